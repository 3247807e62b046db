#include "views/BinderRegistry.h"

#include <map>

namespace game::ui {

namespace {

// Filled from a generated list rather than registered from each binder's own file: a static library
// drops object files that nothing refers to, and a binder that registered itself from one would go
// missing.
std::map<std::string, BinderRegistry::BindAllFn, std::less<>>& Table() {
    static std::map<std::string, BinderRegistry::BindAllFn, std::less<>> table = [] {
        std::map<std::string, BinderRegistry::BindAllFn, std::less<>> binders;
        for (auto& [name, bindAll] : detail::GeneratedBinders()) binders[name] = bindAll;
        return binders;
    }();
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
