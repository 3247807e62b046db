/*
 * Shows the stored debug messages as a list of key and value rows. OnInitialize installs the row
 * renderer, OnShow copies the messages and sets the row count, and the list then calls
 * ItemRenderer for the rows it needs.
 */
#include "shell/debug/WinGMMessage.h"

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "platform/gui/GList.h"
#include "platform/gui/GTextField.h"
#include "shell/debug/GMMediator.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/A_Common/vw_GMMessageItem.h"
#include "views/A_Common/vw_winGMMessage.h"

namespace game {

void WinGMMessage::OnInitialize() {
    view = Component<ui::vw_winGMMessage>();
    uiManager = fw::App::Module<fw::IUIManager>();
    dataList.reserve(4);
    // Set before the first OnShow, because setting the item count there makes the list ask for its
    // rows.
    if (view && view->messageList)
        view->messageList->itemRenderer = gui::ListItemRenderer(this, &WinGMMessage::ItemRenderer);
}

void WinGMMessage::AddEvent() {
    if (view && view->btn_close)
        view->btn_close->onClick().Add(gui::EventCallback0(this, &WinGMMessage::OnClickClose));
}

void WinGMMessage::RemoveEvent() {
    if (view && view->btn_close)
        view->btn_close->onClick().Remove(gui::EventCallback0(this, &WinGMMessage::OnClickClose));
}

void WinGMMessage::OnShow() {
    BasePaneWindow::OnShow();
    dataList.clear();
    // The texts are copied, so later changes in GMMediator appear only at the next show.
    for (const auto& [key, value] : GMMediator::Instance()->MessageDict()) dataList.push_back({key, value});
    // Comes after the copy, since ItemRenderer reads dataList by index: three messages give rows 0
    // to 2.
    if (view && view->messageList) view->messageList->SetNumItems(static_cast<int>(dataList.size()));
}

void WinGMMessage::ItemRenderer(int index, gui::GObject* item) {
    auto* row = item ? item->As<ui::vw_GMMessageItem>() : nullptr;
    // An index the list holds no entry for renders nothing.
    if (!row || index < 0 || index >= static_cast<int>(dataList.size())) return;
    const GMMessageItemData& entry = dataList[static_cast<std::size_t>(index)];
    if (row->t_key) row->t_key->SetText(entry.key);
    if (row->t_value) row->t_value->SetText(entry.value);
}

}  // namespace game
