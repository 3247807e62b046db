#pragma once
// The withdrawal side of the economy: the server's cash page, the withdrawal tables, the local
// withdrawal records and the push of the cash window after rewarded videos.
#include <memory>
#include <vector>

#include "framework/singleton/Singleton.h"
#include "lang/Delegate.h"
#include "rewards/cash/CashRecord.h"

namespace game {

struct MainCashInfoReceiveData;

// Why the cash window is offered.
enum class EPushWinCashMainType : int { PassLevel = 0, Eliminate = 1, Video = 2 };

// Where a withdrawal goes.
enum class DrawCashType : int { WX = 0, Alipay = 1 };

class CashMediator : public fw::Singleton<CashMediator> {
public:
    // Parallel tables of the cash window's rows: level bounds, estimated days, withdrawal ratio (percent).
    // The login reply replaces the level and ratio tables when it carries them.
    static inline std::vector<int> LevelConfig = {1, 12, 45, 75, 91, 100};
    static inline std::vector<int> DayConfig = {0, 1, 1, 3, 5, 10};
    static inline std::vector<float> CashRatioConfig = {1.0f, 1.2f, 2.0f, 5.0f, 10.0f, 100.0f};

    // The least withdrawable sum, cents.
    static constexpr int kMinCashOut = 30;
    // Good video replies (or cleared triples) before the cash window is pushed: more than this.
    static constexpr int kPushCount = 9;
    // Records kept per list.
    static constexpr std::size_t kMaxRecords = 20;

    // Asks for "mainCashDrawPage"; the callback (may be empty) runs after any reply.
    void RequestMainCashInfo(lang::Action callback);
    // The page's pre-processor: with error 0 it stores the withdrawable sum, then the balances.
    void MainCashInfoPreProcess(std::shared_ptr<MainCashInfoReceiveData> data);
    bool CanCash() const;
    // Asks the server what the free red packet is worth ("getVideoValue", sent with the best loaded
    // video's eCPM, -1 when none is loaded); the callback gets its noVideoMoney (cents), or -1 when
    // the reply is not good.
    void RequestGetVideoValue(lang::Delegate<void(int)> callback);

    // Counts one reason and, when due, offers the cash window (through the popup queue or at once).
    // True when it pushed or the window was already open; otherwise runs callBack and gives false.
    bool CheckNeedPushWinCashMain(EPushWinCashMainType type, lang::Action callBack, bool needPushWinQueue);
    void ClearPushWinCashMainCount();

    // Records a withdrawal in the local list of cashType (at most 20, oldest dropped) and, with
    // isShowWin, shows its success window.
    void ShowCashOutSuccess(int money, CashRecordType cashType, bool isAlipay, bool isFalse, int titleType,
                            bool isShowWin);

    // A deferred withdrawal of drawmoney cents has been paid: the oldest unpaid MainCash record of
    // that sum is marked paid. At most one record changes.
    void FakeDrawCacheSuccess(int drawmoney);

    // Whether the last good cash page said that a withdrawal has been made.
    bool HasCashOut() const { return hasCashOut; }

protected:
    void OnInit() override;

private:
    friend class fw::SingletonCreator;
    CashMediator() = default;

    void ShowWinCashMain(lang::Action callBack);

    bool hasCashOut = false;
};

}  // namespace game
