#pragma once
// The device-local withdrawal records of one list, newest first, with the account's withdrawal total.
#include <cstdint>
#include <string>
#include <vector>

#include "rewards/cash/CashRecord.h"
#include "shell/ui/BasePaneWindow.h"

namespace gui {
class GObject;
}

namespace game {

namespace ui {
class vw_winCashMainRecord;
}

class WinCashMainRecord : public BasePaneWindow {
public:
    std::string UIName() const override { return "winCashMainRecord"; }
    std::string PackageName() const override { return "CashMain"; }

    // A deferred record stays pending until the server confirms its payout.
    static bool IsPending(const CashLogVO& record) { return record.isFalse; }
    static std::string TitleOf(const CashLogVO& record);
    // The local time of day, "HH:MM:SS".
    static std::string TimeOfDay(std::int64_t epochMs);

    const std::vector<CashLogVO>& Rows() const { return dataList; }
    ui::vw_winCashMainRecord* View() const { return view; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void RenderList(int index, gui::GObject* item);
    void OnClickclose();

    ui::vw_winCashMainRecord* view = nullptr;
    std::vector<CashLogVO> dataList;
};

}  // namespace game
