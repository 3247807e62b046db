/*
 * Declares a view holding a pair of text fields; both pointers are null on a new object and get
 * their targets when OnConstruct runs, not when the constructor returns.
 */
#pragma once
// Generated view of the component "GMMessageItem" of package A_Common.
#include "platform/gui/GComponent.h"
#include "platform/gui/GTextField.h"

namespace game::ui {

class vw_GMMessageItem : public gui::GComponent {
public:
    static constexpr const char* URL = "ui://h1px0nlmzrq312j2pyq";
    static constexpr const char* PackageName = "A_Common";
    static constexpr const char* ResourceName = "GMMessageItem";

    gui::GTextField* t_key = nullptr;
    gui::GTextField* t_value = nullptr;

    static vw_GMMessageItem* CreateInstance();

protected:
    void OnConstruct() override;
};

}  // namespace game::ui
