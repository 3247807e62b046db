#pragma once
// Binding of a generated view's members by their index in the component, and creation of a view
// from its package. A member that is missing or of another kind than the view expects is logged with
// the view, the index and the expected kind, and its field stays null: the package is faulty, and
// nothing is looked up elsewhere.
#include <string_view>

#include "lang/TypeName.h"
#include "platform/gui/GComponent.h"

namespace game::ui {

namespace detail {
void LogBadMember(std::string_view view, std::string_view member, int index, const gui::GObject* found,
                  std::string_view expected);
gui::GObject* CreateFromPackage(std::string_view packageName, std::string_view resourceName);
void LogWrongClass(std::string_view view, std::string_view packageName, std::string_view resourceName);
}  // namespace detail

class ViewBinder {
public:
    ViewBinder(gui::GComponent& owner, std::string_view view) : owner_(owner), view_(view) {}

    template <class T>
    T* Child(int index) const {
        gui::GObject* child = owner_.GetChildAt(index);
        T* typed = child ? child->As<T>() : nullptr;
        if (!typed) detail::LogBadMember(view_, "child", index, child, lang::TypeName<T>());
        return typed;
    }
    gui::Controller* Controller(int index) const;
    gui::Transition* Transition(int index) const;

private:
    gui::GComponent& owner_;
    std::string_view view_;
};

// The component of that name made from its loaded package, as view class T; nullptr when the package
// is not loaded, has no such component, or built it as another class (its binder has not run).
template <class T>
T* CreateView(std::string_view packageName, std::string_view resourceName) {
    gui::GObject* made = detail::CreateFromPackage(packageName, resourceName);
    if (!made) return nullptr;
    if (T* view = made->As<T>()) return view;
    detail::LogWrongClass(lang::TypeName<T>(), packageName, resourceName);
    made->Dispose();
    return nullptr;
}

}  // namespace game::ui
