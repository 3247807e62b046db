#pragma once
// The withdrawal side of the economy: the server's cash page, the withdrawal tables, the withdraw-all
// road with its click guard and the WeChat login and binding it needs, the local withdrawal records,
// the push of the cash window after rewarded videos and the value of a red packet claimed without a
// video. The server decides every amount; the mediator asks, shows and records.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/singleton/Singleton.h"
#include "lang/Delegate.h"
#include "rewards/cash/CashRecord.h"

namespace fw {
class IEventManager;
class IUIManager;
}  // namespace fw

namespace game {

struct MainCashInfoReceiveData;
struct MainCashOutReceiveData;
struct PlatformData;
struct RequestWeiXinBindData;

// Why the cash window is offered.
enum class EPushWinCashMainType : int { PassLevel = 0, Eliminate = 1, Video = 2 };

// Where a withdrawal goes.
enum class DrawCashType : int { WX = 0, Alipay = 1 };

class CashMediator : public fw::Singleton<CashMediator> {
public:
    using ResultCallback = lang::Delegate<void(bool)>;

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
    // Least time between two accepted withdrawal clicks, ms.
    static constexpr std::int64_t kClickGapMs = 1000;

    static constexpr const char* kTipsWX = "满[color=#FF4800]0.3元[/color]可全部提现到微信";
    static constexpr const char* kTipsAlipayMin = "满[color=#FF4800]0.01元[/color]可全部提现到支付宝";
    static constexpr const char* kTipsAlipayMax = "提现大于[color=#FF4800]1元[/color]请使用微信提现";
    static constexpr const char* kTipsClickGap = "两次点击间隔的时间太短，请稍后再试";
    // A withdrawal that got no good answer: the money stays on the account.
    static constexpr const char* kTipsNoAnswer = "提现请求未成功,请稍后再试";

    // The rows the cash window can show: as far as every table reaches.
    static int RowCount();

    // Asks for "mainCashDrawPage"; the callback (may be empty) runs after any reply.
    void RequestMainCashInfo(lang::Action callback);
    // The page's pre-processor: with error 0 it stores the withdrawable sum, then the balances.
    void MainCashInfoPreProcess(std::shared_ptr<MainCashInfoReceiveData> data);
    bool CanCash() const;
    // The row of the level table the player's level falls in, within the rows the window shows.
    int GetCurConfigIndex() const;

    // The withdraw-all button: the whole sum to WeChat from 30 cents, else a tip.
    void DrawWxHandle();
    // The small-sum tip's Alipay branch; no control reaches it.
    void DrawAlipayHandle(bool isFromTip);
    void RequestCashOut(ResultCallback callback, DrawCashType type, bool isFromTip);
    void RequestCashOut(ResultCallback callback);
    // The click guard: true when the click comes too soon after the last accepted one.
    bool CheckCashCondition(bool isResetTime);
    // Runs action at once when WeChat is bound; otherwise after the login and bind, with the retry tip
    // when they fail.
    void DrawCashFilterBindWX(lang::Action action);
    void LoginByBindWX(lang::Action success, lang::Action failure);
    void RequestBindWeiXin(const RequestWeiXinBindData& data, ResultCallback callback);
    // Sends "mainCashDraw", unless one is still unanswered.
    void MainCashOut(ResultCallback callback);
    void OnMainCashCallback(std::shared_ptr<MainCashOutReceiveData> data, int status, ResultCallback callback,
                            DrawCashType type, bool isFromTip);
    // Whether a "mainCashDraw" is out and unanswered.
    bool IsCashOutInFlight() const { return cashOutInFlight; }

    // Counts one reason and, when due, offers the cash window (through the popup queue or at once).
    // True when it pushed or the window was already open; otherwise runs callBack and gives false.
    bool CheckNeedPushWinCashMain(EPushWinCashMainType type, lang::Action callBack, bool needPushWinQueue);
    void ClearPushWinCashMainCount();

    // Records a withdrawal in the local list of cashType (at most 20, oldest dropped), writes the save
    // file and, with isShowWin, shows its success window.
    void ShowCashOutSuccess(int money, CashRecordType cashType, bool isAlipay, bool isFalse, int titleType,
                            bool isShowWin);

    // A deferred withdrawal of drawmoney cents has been paid: the oldest unpaid MainCash record of
    // that sum is marked paid. At most one record changes.
    void FakeDrawCacheSuccess(int drawmoney);

    // Whether the last good cash page said that a withdrawal has been made.
    bool HasCashOut() const { return hasCashOut; }

    // Asks the server what the free red packet is worth ("getVideoValue", sent with the best loaded
    // video's eCPM, -1 when none is loaded); the callback gets its noVideoMoney (cents), or -1 when
    // the reply is not good.
    void RequestGetVideoValue(lang::Delegate<void(int)> callback);

    // The live "CashRecord" map, or nullptr when the local data cannot give it.
    static std::shared_ptr<CashRecordMap> Records();

protected:
    void OnInit() override;

private:
    friend class fw::SingletonCreator;
    CashMediator() = default;

    void OnLoginSuccess(std::shared_ptr<PlatformData> data, lang::Action success, lang::Action failure);
    void ShowWinCashMain(lang::Action callBack);
    // The withdrawal reached no good answer: say so and read the page again.
    void OnCashOutUnanswered(const ResultCallback& callback);
    static void SaveRecords();

    std::int64_t preCashOutTime = 0;
    fw::IEventManager* eventManager = nullptr;
    fw::IUIManager* uiManager = nullptr;
    bool hasCashOut = false;
    bool cashOutInFlight = false;
};

}  // namespace game
