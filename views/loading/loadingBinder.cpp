/*
 * Ties the item URLs of the loading package to their view classes. It only registers and makes no
 * object, so it has to run before the package's components are created.
 */
#include "views/loading/loadingBinder.h"

#include "platform/gui/UIObjectFactory.h"
#include "views/loading/vw_BtnConceal.h"
#include "views/loading/vw_BtnLoadingComKnow.h"
#include "views/loading/vw_BtnProtocol.h"
#include "views/loading/vw_LoadingtipsTmp.h"
#include "views/loading/vw_agree1.h"
#include "views/loading/vw_loadingscene.h"
#include "views/loading/vw_winLoadingTip.h"

namespace game::ui {

void loadingBinder::BindAll() {
    using gui::UIObjectFactory;
    UIObjectFactory::SetPackageItemExtension<vw_agree1>(vw_agree1::URL);
    UIObjectFactory::SetPackageItemExtension<vw_BtnConceal>(vw_BtnConceal::URL);
    // vw_LoadingtipsTmp casts its child 3 to this class. Without this line its btn_sure would stay
    // null, even with vw_LoadingtipsTmp itself registered.
    UIObjectFactory::SetPackageItemExtension<vw_BtnLoadingComKnow>(vw_BtnLoadingComKnow::URL);
    UIObjectFactory::SetPackageItemExtension<vw_BtnProtocol>(vw_BtnProtocol::URL);
    UIObjectFactory::SetPackageItemExtension<vw_loadingscene>(vw_loadingscene::URL);
    UIObjectFactory::SetPackageItemExtension<vw_LoadingtipsTmp>(vw_LoadingtipsTmp::URL);
    UIObjectFactory::SetPackageItemExtension<vw_winLoadingTip>(vw_winLoadingTip::URL);
}

}  // namespace game::ui
