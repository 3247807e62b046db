#include "views/BinderRegistry.h"

#include <map>

#include "views/A_Common/A_CommonBinder.h"
#include "views/GameScene/GameSceneBinder.h"
#include "views/Setting/SettingBinder.h"
#include "views/Tips/TipsBinder.h"
#include "views/loading/loadingBinder.h"

namespace game::ui {

namespace {

// Listed here rather than registered from each binder's own file: a static library drops object
// files that nothing refers to, and a binder that registered itself from one would go missing.
std::map<std::string, BinderRegistry::BindAllFn, std::less<>>& Table() {
    static std::map<std::string, BinderRegistry::BindAllFn, std::less<>> table = {
        {"A_Common", &A_CommonBinder::BindAll},   {"loading", &loadingBinder::BindAll},
        {"Setting", &SettingBinder::BindAll},     {"Tips", &TipsBinder::BindAll},
        {"GameScene", &GameSceneBinder::BindAll},
    };
    return table;
}

}  // namespace

void BinderRegistry::Register(std::string packageName, BindAllFn bindAll) {
    if (!bindAll) {
        Table().erase(packageName);
        return;
    }
    Table()[std::move(packageName)] = bindAll;
}

BinderRegistry::BindAllFn BinderRegistry::Find(std::string_view packageName) {
    auto it = Table().find(packageName);
    return it == Table().end() ? nullptr : it->second;
}

}  // namespace game::ui
