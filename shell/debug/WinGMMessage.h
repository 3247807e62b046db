#pragma once
// The debug panel's message window: the key and value entries of GMMediator, one list item each.
// Nothing in the game opens it or writes a message.
#include <string>
#include <vector>

#include "shell/ui/BasePaneWindow.h"

namespace fw {
class IUIManager;
}

namespace gui {
class GObject;
}

namespace game {

namespace ui {
class vw_winGMMessage;
}

struct GMMessageItemData {
    std::string key;
    std::string value;
};

class WinGMMessage : public BasePaneWindow {
public:
    std::string UIName() const override { return "winGMMessage"; }
    std::string PackageName() const override { return "A_Common"; }

    const std::vector<GMMessageItemData>& DataList() const { return dataList; }

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;

private:
    void OnClickClose() { Close(); }
    void ItemRenderer(int index, gui::GObject* item);

    ui::vw_winGMMessage* view = nullptr;
    fw::IUIManager* uiManager = nullptr;
    std::vector<GMMessageItemData> dataList;
};

}  // namespace game
