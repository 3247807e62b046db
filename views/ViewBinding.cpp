/*
 * Holds the parts of view binding that are not templates: the package call, the error lines and
 * the lookup of controllers and transitions. The templates in the header call into it, so that
 * header needs neither the package nor the log include.
 */
#include "views/ViewBinding.h"

#include <string>

#include "framework/core/LogUtil.h"
#include "platform/gui/UIPackage.h"

namespace game::ui {

namespace detail {

void LogBadMember(std::string_view view, std::string_view member, int index, const gui::GObject* found,
                  std::string_view expected) {
    // With child 2 of vw_WinMask absent, the line begins "vw_WinMask: child 2 is missing,
    // expected". A child of the wrong kind is reported with its own name.
    std::string line = std::string(view) + ": " + std::string(member) + " " + std::to_string(index);
    if (!found)
        line += " is missing, expected " + std::string(expected);
    else
        line += " (" + found->name() + ") is not a " + std::string(expected);
    fw::LogUtil::LogError(line);
}

gui::GObject* CreateFromPackage(std::string_view packageName, std::string_view resourceName) {
    return gui::UIPackage::CreateObject(packageName, resourceName);
}

void LogWrongClass(std::string_view view, std::string_view packageName, std::string_view resourceName) {
    fw::LogUtil::LogError(std::string(view) + ": " + std::string(packageName) + "/" +
                          std::string(resourceName) + " was not built as " + std::string(view) +
                          " (is the package's binder bound?)");
}

}  // namespace detail

gui::Controller* ViewBinder::Controller(int index) const {
    gui::Controller* controller = owner_.GetControllerAt(index);
    // There is no cast here, so null means missing and no found object is passed.
    if (!controller) detail::LogBadMember(view_, "controller", index, nullptr, "Controller");
    return controller;
}

gui::Transition* ViewBinder::Transition(int index) const {
    gui::Transition* transition = owner_.GetTransitionAt(index);
    if (!transition) detail::LogBadMember(view_, "transition", index, nullptr, "Transition");
    return transition;
}

}  // namespace game::ui
