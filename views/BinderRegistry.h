#pragma once
// The package binders by package name: the window manager looks a package's binder up here when it
// adds the package, and runs it before any of the package's components is made. The binders of the
// game's packages are known from the start; Register adds or replaces one.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::ui {

class BinderRegistry {
public:
    using BindAllFn = void (*)();

    // Registering a package again replaces its binder; nullptr removes it.
    static void Register(std::string packageName, BindAllFn bindAll);
    // nullptr for a package without a binder.
    static BindAllFn Find(std::string_view packageName);
};

namespace detail {
// The binder of every package under the assets, written by tools/viewgen.
std::vector<std::pair<std::string, BinderRegistry::BindAllFn>> GeneratedBinders();
}  // namespace detail

}  // namespace game::ui
