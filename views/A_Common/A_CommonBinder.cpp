/*
 * Ties each view class of the package to the URL of its item in the object factory. BindAll has to
 * run before the first object of the package is made, whether through a view's CreateInstance or
 * as a child of another component. The OnConstruct methods of the views then bind nested children
 * as view types, which relies on those children having been registered here too.
 */
#include "views/A_Common/A_CommonBinder.h"

#include "platform/gui/UIObjectFactory.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/A_Common/vw_BtnClose_White.h"
#include "views/A_Common/vw_BtnComCashRecord.h"
#include "views/A_Common/vw_BtnComKnow.h"
#include "views/A_Common/vw_BtnComKnow2.h"
#include "views/A_Common/vw_BtnComRule.h"
#include "views/A_Common/vw_BtnGM.h"
#include "views/A_Common/vw_BtnLevelTurnTable.h"
#include "views/A_Common/vw_ButtonBackgroundAndIconTemplate.h"
#include "views/A_Common/vw_ButtonCloseGreen.h"
#include "views/A_Common/vw_ButtonIconTemplate.h"
#include "views/A_Common/vw_ButtonTipCashAlipay.h"
#include "views/A_Common/vw_ButtonTipGoMoney.h"
#include "views/A_Common/vw_ButtonUnlock.h"
#include "views/A_Common/vw_ComTipComp.h"
#include "views/A_Common/vw_CommonProgress.h"
#include "views/A_Common/vw_CommonTipCashSuccess.h"
#include "views/A_Common/vw_Common_Progress_1.h"
#include "views/A_Common/vw_CompVideoGoldTip.h"
#include "views/A_Common/vw_CompVideoWXTip.h"
#include "views/A_Common/vw_DiamondComp.h"
#include "views/A_Common/vw_GMButton.h"
#include "views/A_Common/vw_GMMessageItem.h"
#include "views/A_Common/vw_MainCashRedComp.h"
#include "views/A_Common/vw_MainHeadIcon.h"
#include "views/A_Common/vw_RedTips.h"
#include "views/A_Common/vw_Tips.h"
#include "views/A_Common/vw_WinNotice.h"
#include "views/A_Common/vw_btnSettingInGame.h"
#include "views/A_Common/vw_comEmptyContainer.h"
#include "views/A_Common/vw_comheadIcon.h"
#include "views/A_Common/vw_comheadIconCircular.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/A_Common/vw_fingerCommon.h"
#include "views/A_Common/vw_fingerSpecial.h"
#include "views/A_Common/vw_flyRed.h"
#include "views/A_Common/vw_flyRedCoin.h"
#include "views/A_Common/vw_redPoint.h"
#include "views/A_Common/vw_tipCashSuccess.h"
#include "views/A_Common/vw_tipCashSuccessAlipay.h"
#include "views/A_Common/vw_tipsTmp.h"
#include "views/A_Common/vw_videoLoadingEffectContainer.h"
#include "views/A_Common/vw_winGM.h"
#include "views/A_Common/vw_winGMMessage.h"
#include "views/A_Common/vw_winTip.h"
#include "views/A_Common/vw_winTipCashAlipay.h"
#include "views/A_Common/vw_winTipCashAlipayContent.h"

namespace game::ui {

// Each line names the same class twice, as the type to build and as the source of the URL. The
// compiler accepts a mismatched pair, which would build one item as another item's view, so change
// both together. The lines are sorted by name without regard to case, unlike the includes, which
// put capitals first: vw_btnSettingInGame follows vw_BtnLevelTurnTable here but comes after
// vw_WinNotice above.
void A_CommonBinder::BindAll() {
    using gui::UIObjectFactory;
    // vw_ComTipComp binds its child 2 as this class, so the entry matters even where nobody calls
    // CreateInstance.
    UIObjectFactory::SetPackageItemExtension<vw_BtnClose_Bule>(vw_BtnClose_Bule::URL);
    UIObjectFactory::SetPackageItemExtension<vw_BtnClose_White>(vw_BtnClose_White::URL);
    UIObjectFactory::SetPackageItemExtension<vw_BtnComCashRecord>(vw_BtnComCashRecord::URL);
    // Needed by vw_ComTipComp as well, for its child 5.
    UIObjectFactory::SetPackageItemExtension<vw_BtnComKnow>(vw_BtnComKnow::URL);
    // Has the same members as vw_BtnComKnow but is a separate item with its own URL, so the entry
    // above doesn't cover it.
    UIObjectFactory::SetPackageItemExtension<vw_BtnComKnow2>(vw_BtnComKnow2::URL);
    UIObjectFactory::SetPackageItemExtension<vw_BtnComRule>(vw_BtnComRule::URL);
    UIObjectFactory::SetPackageItemExtension<vw_BtnGM>(vw_BtnGM::URL);
    // Its children 0 and 2 are vw_effectContainer and vw_fingerSpecial, registered further down.
    // That order is fine as long as the whole list has run before a button is built.
    UIObjectFactory::SetPackageItemExtension<vw_BtnLevelTurnTable>(vw_BtnLevelTurnTable::URL);
    UIObjectFactory::SetPackageItemExtension<vw_btnSettingInGame>(vw_btnSettingInGame::URL);
    UIObjectFactory::SetPackageItemExtension<vw_ButtonBackgroundAndIconTemplate>(
        vw_ButtonBackgroundAndIconTemplate::URL);
    UIObjectFactory::SetPackageItemExtension<vw_ButtonCloseGreen>(vw_ButtonCloseGreen::URL);
    UIObjectFactory::SetPackageItemExtension<vw_ButtonIconTemplate>(vw_ButtonIconTemplate::URL);
    UIObjectFactory::SetPackageItemExtension<vw_ButtonTipCashAlipay>(vw_ButtonTipCashAlipay::URL);
    UIObjectFactory::SetPackageItemExtension<vw_ButtonTipGoMoney>(vw_ButtonTipGoMoney::URL);
    UIObjectFactory::SetPackageItemExtension<vw_ButtonUnlock>(vw_ButtonUnlock::URL);
    UIObjectFactory::SetPackageItemExtension<vw_comEmptyContainer>(vw_comEmptyContainer::URL);
    UIObjectFactory::SetPackageItemExtension<vw_comheadIcon>(vw_comheadIcon::URL);
    UIObjectFactory::SetPackageItemExtension<vw_comheadIconCircular>(vw_comheadIconCircular::URL);
    // Differs from the next entry only by underscores and a number in the name. Both are progress
    // bars, but this one binds an image and the other a text field, so they can't be swapped.
    UIObjectFactory::SetPackageItemExtension<vw_Common_Progress_1>(vw_Common_Progress_1::URL);
    UIObjectFactory::SetPackageItemExtension<vw_CommonProgress>(vw_CommonProgress::URL);
    // Its two children are the views vw_tipCashSuccess and vw_tipCashSuccessAlipay, which have
    // their own entries below.
    UIObjectFactory::SetPackageItemExtension<vw_CommonTipCashSuccess>(vw_CommonTipCashSuccess::URL);
    UIObjectFactory::SetPackageItemExtension<vw_CompVideoGoldTip>(vw_CompVideoGoldTip::URL);
    UIObjectFactory::SetPackageItemExtension<vw_CompVideoWXTip>(vw_CompVideoWXTip::URL);
    // Contains vw_BtnClose_Bule and vw_BtnComKnow, so three entries in this list serve one tip.
    UIObjectFactory::SetPackageItemExtension<vw_ComTipComp>(vw_ComTipComp::URL);
    UIObjectFactory::SetPackageItemExtension<vw_DiamondComp>(vw_DiamondComp::URL);
    // Child 0 of vw_BtnLevelTurnTable is bound as this type.
    UIObjectFactory::SetPackageItemExtension<vw_effectContainer>(vw_effectContainer::URL);
    UIObjectFactory::SetPackageItemExtension<vw_fingerCommon>(vw_fingerCommon::URL);
    // Child 2 of vw_BtnLevelTurnTable is bound as this type, not as vw_fingerCommon.
    UIObjectFactory::SetPackageItemExtension<vw_fingerSpecial>(vw_fingerSpecial::URL);
    UIObjectFactory::SetPackageItemExtension<vw_flyRed>(vw_flyRed::URL);
    UIObjectFactory::SetPackageItemExtension<vw_flyRedCoin>(vw_flyRedCoin::URL);
    UIObjectFactory::SetPackageItemExtension<vw_GMButton>(vw_GMButton::URL);
    UIObjectFactory::SetPackageItemExtension<vw_GMMessageItem>(vw_GMMessageItem::URL);
    UIObjectFactory::SetPackageItemExtension<vw_MainCashRedComp>(vw_MainCashRedComp::URL);
    UIObjectFactory::SetPackageItemExtension<vw_MainHeadIcon>(vw_MainHeadIcon::URL);
    UIObjectFactory::SetPackageItemExtension<vw_redPoint>(vw_redPoint::URL);
    UIObjectFactory::SetPackageItemExtension<vw_RedTips>(vw_RedTips::URL);
    // Child 0 of vw_CommonTipCashSuccess.
    UIObjectFactory::SetPackageItemExtension<vw_tipCashSuccess>(vw_tipCashSuccess::URL);
    // Child 1 of vw_CommonTipCashSuccess.
    UIObjectFactory::SetPackageItemExtension<vw_tipCashSuccessAlipay>(vw_tipCashSuccessAlipay::URL);
    UIObjectFactory::SetPackageItemExtension<vw_Tips>(vw_Tips::URL);
    UIObjectFactory::SetPackageItemExtension<vw_tipsTmp>(vw_tipsTmp::URL);
    UIObjectFactory::SetPackageItemExtension<vw_videoLoadingEffectContainer>(
        vw_videoLoadingEffectContainer::URL);
    UIObjectFactory::SetPackageItemExtension<vw_winGM>(vw_winGM::URL);
    UIObjectFactory::SetPackageItemExtension<vw_winGMMessage>(vw_winGMMessage::URL);
    UIObjectFactory::SetPackageItemExtension<vw_WinNotice>(vw_WinNotice::URL);
    UIObjectFactory::SetPackageItemExtension<vw_winTip>(vw_winTip::URL);
    UIObjectFactory::SetPackageItemExtension<vw_winTipCashAlipay>(vw_winTipCashAlipay::URL);
    UIObjectFactory::SetPackageItemExtension<vw_winTipCashAlipayContent>(vw_winTipCashAlipayContent::URL);
}

}  // namespace game::ui
