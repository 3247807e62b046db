/*
 * Answers the game's requests from an Account held by the caller. FindRoute maps a path to its
 * handler, which reads the request in the Call, checks it, changes the account and returns a reply
 * record as JSON; refusals carry an error code instead. Handlers share state through the account:
 * StartVideo opens what EndVideo or TimeOutVideo closes, MatchClear opens red packets that a video
 * or free claim uses up, and red money becomes withdrawable through CountDrawable. RollDay is what
 * resets the daily counters, so it has to run before a handler that reads them. Task handlers also
 * depend on the table from LoadTaskTable.
 */
#include "tools/devserver/Routes.h"

#include <algorithm>
#include <array>
#include <optional>

#include "framework/util/BuiltinText.h"
#include "lang/Clock.h"
#include "platform/engine/Debug.h"
#include "shell/net/MessageType.h"
#include "shell/net/PassLevelReceiveData.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"

namespace devserver {

JSON_RECORD(TaskRow, PassTarget, PassDiamond, ClearTarget, ClearDiamond);

namespace {

using lang::json::Json;
using lang::json::ToJson;

// A request whose body does not read as the path's record.
constexpr int kErrorRefused = 1;

// Refused: no started video to pay.
constexpr int kErrorNoVideo = 2;
// Refused withdrawals: not bound to WeChat; less than the least payout.
constexpr int kErrorNotBound = 3;
// The codes 3 and 4 are used again below with other meanings, so a code can only be read together
// with its path.
constexpr int kErrorTooLittle = 4;
// Refused: the level allows no more of that prop (in all, or by video).
constexpr int kErrorLimit = 3;
// Refused: the diamonds do not cover the price.
constexpr int kErrorShort = 4;
// StartVideo drops the oldest start beyond this, so videos that never end cannot pile up.
constexpr std::size_t kMaxOpenVideos = 10;
constexpr int kVideoRedCoin = 30;
constexpr int kTimeOutRedCoin = 10;
// Kinds 36 to 38 stand for props 0 to 2; EndVideo subtracts this value to get the index.
constexpr int kMovePropKind = 36;
constexpr int kShufflePropKind = 38;
constexpr int kReLifeKind = 39;
// Grants a relife like kind 39, but without the red money.
constexpr int kReLifeWithoutRedKind = 40;
// Red money for each passed level, credited in the pass reply's settlement.
constexpr int kPassRedCoin = 50;
constexpr int kDefaultKind = 0;
constexpr int kFirstReward1Kind = 41;
constexpr int kRedTileType = 3;
// The relife's index in the per-prop arrays. Its use is tracked by relifeSpent, not by a held
// count.
constexpr int kReLife = 3;
// The entry of kPropCost right after those of the props: the price of the extra grid.
constexpr int kExtraGridPrice = Account::kPropKinds;

// Cents paid for sign-in days 1 to 7.
constexpr std::array<int, 7> kSignPay = {200, 200, 300, 500, 800, 1000, 8800};

// Task states: still open, reward waiting, reward taken.
int TaskState(int progress, int target, bool taken) {
    // Taken has to be tested first, because the progress stays at or above the target after the
    // reward is paid.
    if (taken) return 2;
    return progress >= target ? 1 : 0;
}

// Works out the state of each task from the account; the keys are row numbers of the table. The
// taken sets hold the same row numbers, so reordering the table would move past claims to other
// tasks.
std::map<int, game::TaskRewardStateData> TaskStates(const Account& a, const std::vector<TaskRow>& tasks) {
    std::map<int, game::TaskRewardStateData> states;
    // The account's level is the one being played. At level 6 five are passed, so a PassTarget of
    // 3 shows PassCount 3 and a waiting reward.
    const int passed = std::max(0, a.level - 1);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const int row = static_cast<int>(i);
        game::TaskRewardStateData s;
        s.PassCount = std::min(passed, tasks[i].PassTarget);
        s.ClearCount = std::min(a.clearCount, tasks[i].ClearTarget);
        s.PassState = TaskState(passed, tasks[i].PassTarget, a.passTaken.contains(row));
        s.ClearState = TaskState(a.clearCount, tasks[i].ClearTarget, a.clearTaken.contains(row));
        states.emplace(row, s);
    }
    return states;
}

bool AnyTaskWaiting(const Account& a, const std::vector<TaskRow>& tasks) {
    for (const auto& [row, s] : TaskStates(a, tasks))
        if (s.PassState == 1 || s.ClearState == 1) return true;
    return false;
}

// The general refusal for a request that is malformed or not allowed now; Error below carries a
// more specific code.
Json Refused() {
    fw::BaseNetReceiveData reply;
    reply.error = kErrorRefused;
    return ToJson(reply);
}

// ---- handlers, one per path

Json Login(Call& c) {
    // Only reports the account. The sealed key comes ready in the Call.
    const Account& a = c.account;
    game::UserLoginNetReceiveData r;
    r.nowTime = c.nowMs;
    r.CreateTime = a.createTime;
    r.drawSum = a.drawSum;
    r.redCoin = a.redCoin;
    r.wxCoin = a.wxCoin;
    r.isBind = a.isBind;
    // The name and picture are sent only for a bound account.
    if (a.isBind) r.userBindInfo = game::UserBindInfo{a.nickName, a.avatarUrl};
    r.videoCount = a.videoCount;
    r.roi = static_cast<float>(a.Roi());
    r.playerValue = a.PlayerValue();
    r.videoValue = a.videoRevenue;
    r.idiomLevel = a.level;
    r.sk = c.sealedKey;
    return ToJson(r);
}

Json SyncPLData(Call& c) {
    // Keeps the whole request as text, replacing the previous one, with no check of its content.
    c.account.plData = lang::json::Dump(c.request);
    return ToJson(fw::BaseNetReceiveData{});
}

Json Home(Call& c) {
    game::HomeInfoReceiveData r;
    r.uMoney = c.account.redCoin;
    r.wxCoin = c.account.wxCoin;
    r.videoCount = c.account.videoCount;
    return ToJson(r);
}

Json AdInfo(Call& c) {
    std::optional<game::RequestGameAdInfoData> report =
        lang::json::FromJson<game::RequestGameAdInfoData>(c.request);
    if (!report) return Refused();
    Account& a = c.account;
    // A negative value counts as zero, so a report cannot lower the sums. The ecpm is revenue per
    // thousand impressions, hence the division below: 50 adds 0.05.
    const double ecpm = std::max(0.0, report->ecpm);
    ++a.impressions;
    a.ecpmSum += ecpm;
    // A preloaded ad was only loaded; revenue comes from the ones shown.
    if (!report->isPreLoad) a.videoRevenue += ecpm / 1000.0;
    game::GameAdInfoNetReceiveData r;
    r.PlayerValue = a.PlayerValue();
    r.todayVideoCount = a.todayVideoCount;
    r.roi = a.Roi();
    return ToJson(r);
}

Json LevelInfo(Call& c) {
    game::LevelInfoNetReceiveData r;
    r.level = c.account.level;
    // Levels passed, one less than the level being played.
    r.levelCount = std::max(0, c.account.level - 1);
    return ToJson(r);
}

Json MatchClear(Call& c) {
    std::optional<game::RequestMatchClearData> triple = lang::json::FromJson<game::RequestMatchClearData>(c.request);
    // Tile types run from 0 to 29; anything else changes nothing.
    if (!triple || triple->type < 0 || triple->type >= 30) return Refused();
    // A cleared red tile opens one red packet. At the limit the packet is lost, but the clear
    // still counts.
    if (triple->type == kRedTileType)
        c.account.openRedPackets = std::min(c.account.openRedPackets + 1, Account::kMaxOpenRedPackets);
    game::MatchClearReceiveData r;
    r.clearCount = ++c.account.clearCount;
    return ToJson(r);
}

Json PassLevel(Call& c) {
    Account& a = c.account;
    // Taken before the level goes up, because the level just passed decides the red packet:
    // passing level 1 pays red money, passing level 2 pays diamonds.
    const bool oddLevel = a.level % 2 == 1;
    ++a.level;
    a.redCoin += kPassRedCoin;
    game::PassLevelNetReceiveData r;
    r.level = a.level;
    r.gameWinList = {game::EWinType::PASS_LEVEL};
    r.overWinList = {game::EWinType::CASH_GET, game::EWinType::APPLELEVEL};
    if (a.offerPassVideo) r.overWinList.push_back(game::EWinType::VIDEO_JUMP);
    // Tells the client about the amount already credited above, so it must not be paid again on a
    // later claim.
    r.winParamMap[static_cast<int>(game::EWinType::CASH_GET)]["noVideoMoney"] = kPassRedCoin;
    // The level red packet, granted with the pass.
    const int appleRed = oddLevel ? Account::kAppleRedCoin : 0;
    // Exactly one of the two amounts is paid; the other goes out as zero.
    const int appleWx = oddLevel ? 0 : Account::kAppleWxCoin;
    a.redCoin += appleRed;
    a.wxCoin += appleWx;
    auto& apple = r.winParamMap[static_cast<int>(game::EWinType::APPLELEVEL)];
    apple["redCoin"] = appleRed;
    apple["wxCoin"] = appleWx;
    // Read after both credits, so the client sees the final balance.
    r.uMoney = a.redCoin;
    return ToJson(r);
}

Json Error(int code) {
    fw::BaseNetReceiveData reply;
    reply.error = code;
    return ToJson(reply);
}

// Converts an index for the vectors. It checks nothing: callers pass an index already known to be
// in range.
std::size_t At(int index) { return static_cast<std::size_t>(index); }

// How many more of the prop the level allows, in all and by video.
int LeftToObtain(const Account& a, int i) {
    // Never negative, even if the count has gone past the limit.
    return std::max(0, Account::kPropMax[i] - a.propsGot[At(i)]);
}
int LeftByVideo(const Account& a, int i) {
    // The tighter of the two limits. If a level allowed 5 in all and 2 by video, then after 4
    // obtained, none by video, one more would be left.
    return std::min(LeftToObtain(a, i), std::max(0, Account::kPropVideoMax[i] - a.propsVideo[At(i)]));
}

// One more of the prop obtained in the level; a relife is not held.
void Grant(Account& a, int i, bool byVideo) {
    // Does not check the limits; callers test LeftToObtain or LeftByVideo first.
    ++a.propsGot[At(i)];
    if (byVideo) ++a.propsVideo[At(i)];
    if (i != kReLife) ++a.props[At(i)];
}

Json PropCount(Call& c) {
    const Account& a = c.account;
    game::PropReceiveData r;
    r.getPropCount = a.propsGot;
    r.currentPropCount = a.props;
    r.maxCount.assign(std::begin(Account::kPropMax), std::end(Account::kPropMax));
    for (int i = 0; i < Account::kPropKinds; ++i) r.videoTimes.push_back(LeftByVideo(a, i));
    // Copies the whole price list, so the extra grid's price goes along at index kPropKinds.
    r.propCost.assign(std::begin(Account::kPropCost), std::end(Account::kPropCost));
    return ToJson(r);
}

Json ResetPropCount(Call& c) {
    Account& a = c.account;
    // Clears the counts of one level; held props stay. The obtained and spent relifes must be
    // cleared together, or an old relifeSpent would block the relifes of the next level.
    std::fill(a.propsGot.begin(), a.propsGot.end(), 0);
    std::fill(a.propsVideo.begin(), a.propsVideo.end(), 0);
    a.relifeSpent = 0;
    a.extraGrid = false;
    return ToJson(fw::BaseNetReceiveData{});
}

// Spends one held prop, or one relife obtained in the level and not yet spent.
Json ReducePropCount(Call& c) {
    // Testing for the member first means that a missing index is refused rather than looked up.
    const Json* index = c.request.contains("index") ? &c.request["index"] : nullptr;
    if (!index || !index->is_number_integer()) return Refused();
    const int i = index->get<int>();
    if (i < 0 || i >= Account::kPropKinds) return Refused();
    Account& a = c.account;
    if (i == kReLife) {
        // With two relifes obtained and one spent, one more passes and the next is refused.
        if (a.relifeSpent >= a.propsGot[At(kReLife)]) return Refused();
        ++a.relifeSpent;
    } else {
        // A reference, so the decrement below changes the account itself.
        int& held = a.props[At(i)];
        if (held <= 0) return Refused();
        --held;
    }
    return ToJson(fw::BaseNetReceiveData{});
}

Json DiamondAddProp(Call& c) {
    const Json* type = c.request.contains("type") ? &c.request["type"] : nullptr;
    if (!type || !type->is_number_integer()) return Refused();
    const int i = type->get<int>();
    if (i < 0 || i >= Account::kPropKinds) return Refused();
    Account& a = c.account;
    // Both tests come before the charge, so a refusal costs nothing.
    if (LeftToObtain(a, i) <= 0) return Error(kErrorLimit);
    if (a.wxCoin < Account::kPropCost[i]) return Error(kErrorShort);
    a.wxCoin -= Account::kPropCost[i];
    // Not marked as by video, so the video allowance is reduced only when the total left falls
    // below it.
    Grant(a, i, false);
    game::DiamondReLifeReceiveData r;
    r.wxCoin = a.wxCoin;
    return ToJson(r);
}

Json UnlockExtraGrid(Call& c) {
    Account& a = c.account;
    // A repeated request succeeds without a second charge until ResetPropCount locks the grid
    // again.
    if (!a.extraGrid) {
        if (a.wxCoin < Account::kPropCost[kExtraGridPrice]) return Error(kErrorShort);
        a.wxCoin -= Account::kPropCost[kExtraGridPrice];
        a.extraGrid = true;
    }
    game::UnlockExtraGridReceiveData r;
    r.wxCoin = a.wxCoin;
    r.unlock = 1;
    return ToJson(r);
}

Json HeartBeat(Call& c) {
    game::HeartBeatReceiveData r;
    r.uMoney = c.account.redCoin;
    // Lights the red point while at least one task reward is waiting.
    r.taskRedPoint = AnyTaskWaiting(c.account, c.tasks);
    return ToJson(r);
}

// Counts the red money credited since the last look into the withdrawable sum.
void CountDrawable(Account& a) {
    // With 120 red money and 50 counted, 70 becomes withdrawable. When the balance is below the
    // counted sum nothing is added and only the mark moves, so calling this twice in a row adds
    // nothing.
    if (a.redCoin > a.redCoinCounted) a.drawMoney += a.redCoin - a.redCoinCounted;
    a.redCoinCounted = a.redCoin;
}

// A refused withdrawal with its message for the player.
Json DrawRefused(int error, const char* info) {
    game::MainCashOutReceiveData r;
    r.error = error;
    r.errorInfo = info;
    return ToJson(r);
}

Json MainCashDraw(Call& c) {
    Account& a = c.account;
    // Comes first so that money credited since the last look is included; it takes effect even if
    // the withdrawal is then refused.
    CountDrawable(a);
    if (!a.isBind) return DrawRefused(kErrorNotBound, "请先绑定微信再提现");
    // Pays out everything withdrawable at once, but never more than the balance. The request names
    // no amount.
    const int pay = std::min(a.drawMoney, a.redCoin);
    if (pay < Account::kMinDraw) return DrawRefused(kErrorTooLittle, "满0.3元可提现");
    a.redCoin -= pay;
    a.drawMoney -= pay;
    // The mark follows the balance down. After paying out 120 it would otherwise stay at 120, and
    // a later credit of 50 would be missed by CountDrawable.
    a.redCoinCounted = a.redCoin;
    a.drawSum += pay;
    ++a.drawCount;
    ++a.todayDrawCount;
    a.todayDrawSum += pay;
    game::MainCashOutReceiveData r;
    r.ecpmSum = a.ecpmSum;
    r.ecpmVal = a.PlayerValue();
    r.drawSum = a.drawSum;
    r.money = pay;
    r.dailyDrawCount = a.todayDrawCount;
    r.dailyDrawSum = a.todayDrawSum;
    r.sumDrawCount = a.drawCount;
    // A large payout is flagged and queued. The account is already debited here; EndVideo later
    // reports the queued amounts, oldest first.
    r.fake = pay >= Account::kDeferDrawFrom;
    if (r.fake) a.pendingDraws.push_back(pay);
    return ToJson(r);
}

Json BindWX(Call& c) {
    std::optional<game::RequestWeiXinBindData> bind = lang::json::FromJson<game::RequestWeiXinBindData>(c.request);
    // A non-empty open id is required but not stored. Binding again overwrites the name and
    // picture, and a missing one becomes empty text.
    if (!bind || !bind->wxOpenId || bind->wxOpenId->empty()) return Refused();
    Account& a = c.account;
    a.isBind = true;
    a.nickName = bind->nickName.value_or("");
    a.avatarUrl = bind->avatarUrl.value_or("");
    return ToJson(fw::BaseNetReceiveData{});
}

Json MainCashPage(Call& c) {
    // Counted before the page is filled, so it shows the same withdrawable sum that MainCashDraw
    // would work with.
    CountDrawable(c.account);
    game::MainCashInfoReceiveData r;
    r.uMoney = c.account.redCoin;
    r.wxCoin = c.account.wxCoin;
    r.drawMoney = c.account.drawMoney;
    r.mCount = c.account.drawCount;
    return ToJson(r);
}

Json SignHomePage(Call& c) {
    const Account& a = c.account;
    game::SignHomePageReceiveData r;
    r.showList.assign(kSignPay.begin(), kSignPay.end());
    // In this list -1 is a day not open, 1 a drawn day and 0 the day open now. With two days drawn
    // and none today it reads 1, 1, 0, then -1 four times.
    r.drawHistroy.assign(kSignPay.size(), -1);
    const int drawn = std::clamp(a.signedDays, 0, static_cast<int>(kSignPay.size()));
    std::fill_n(r.drawHistroy.begin(), drawn, 1);
    // After a draw today no day is open, so the next one stays at -1 until the date changes.
    if (drawn < static_cast<int>(kSignPay.size()) && a.lastSignDay != LocalDay(c.nowMs))
        r.drawHistroy[static_cast<std::size_t>(drawn)] = 0;
    return ToJson(r);
}

Json TaskRewardState(Call& c) {
    game::TaskRewardStateReceiveData r;
    r.rewardState = TaskStates(c.account, c.tasks);
    return ToJson(r);
}

// Pays a waiting task reward once: refused for a row out of the table, a tab other than 0 or 1, or a
// task that is not waiting (still open, or already taken).
Json TaskGetReward(Call& c) {
    std::optional<game::RequestTaskGetRewardData> claim =
        lang::json::FromJson<game::RequestTaskGetRewardData>(c.request);
    // The order matters: the null test guards the fields, and the test for a negative id comes
    // before the cast to an unsigned size.
    if (!claim || claim->taskId < 0 || static_cast<std::size_t>(claim->taskId) >= c.tasks.size() ||
        (claim->taskType != 0 && claim->taskType != 1))
        return Refused();
    Account& a = c.account;
    // The row exists in the map because the id was checked against the table.
    const game::TaskRewardStateData s = TaskStates(a, c.tasks)[claim->taskId];
    const bool pass = claim->taskType == 0;
    if ((pass ? s.PassState : s.ClearState) != 1) return Refused();
    const TaskRow& row = c.tasks[static_cast<std::size_t>(claim->taskId)];
    const int diamonds = pass ? row.PassDiamond : row.ClearDiamond;
    (pass ? a.passTaken : a.clearTaken).insert(claim->taskId);
    a.wxCoin += diamonds;
    game::TaskGetRewardReceiveData r;
    // The amount just paid, not the balance, unlike the wxCoin that DiamondAddProp returns.
    r.wxCoin = diamonds;
    return ToJson(r);
}

// Pays the open sign-in day: the day after the last one drawn, when none was drawn today.
Json SignDrawByDay(Call& c) {
    Account& a = c.account;
    const int drawn = std::clamp(a.signedDays, 0, static_cast<int>(kSignPay.size()));
    const int today = LocalDay(c.nowMs);
    // Only a draw on the same day blocks; days missed in between do not restart the sequence.
    if (drawn >= static_cast<int>(kSignPay.size()) || a.lastSignDay == today) return Refused();
    const int money = kSignPay[static_cast<std::size_t>(drawn)];
    a.signedDays = drawn + 1;
    a.lastSignDay = today;
    // Sign-in money is added to the Alipay total and does not touch the red money.
    a.alipayPaid += money;
    game::SignDrawByDayReceiveData r;
    r.money = money;
    return ToJson(r);
}

Json AlipayRTAState(Call& c) {
    if (!lang::json::FromJson<game::RequestAlipayRTAStateData>(c.request)) return Refused();
    game::AlipayRTAStateNetReceiveData r;
    // Once the packet is drawn the state is 1 and the amount on offer 0.
    r.RTAState = c.account.alipayPacketDrawn ? 1 : 0;
    r.RTAMoney = c.account.alipayPacketDrawn ? 0 : Account::kAlipayPacket;
    return ToJson(r);
}

Json DrawAlipayRTA(Call& c) {
    Account& a = c.account;
    // The packet is paid once per account; no daily reset brings it back.
    if (a.alipayPacketDrawn) return Refused();
    a.alipayPacketDrawn = true;
    a.alipayPaid += Account::kAlipayPacket;
    game::DrawAlipayRTANetReceiveData r;
    r.money = Account::kAlipayPacket;
    return ToJson(r);
}

Json NoVideo() {
    fw::BaseNetReceiveData reply;
    reply.error = kErrorNoVideo;
    return ToJson(reply);
}

Json StartVideo(Call& c) {
    std::optional<game::RequestStartVideoData> start = lang::json::FromJson<game::RequestStartVideoData>(c.request);
    if (!start) return Refused();
    auto& open = c.account.openVideos;
    // The same type may be open several times; each start can pay for one end.
    open.push_back(start->type);
    if (open.size() > kMaxOpenVideos) open.pop_front();
    return ToJson(fw::BaseNetReceiveData{});
}

// Counts a paid video as watched.
void Watched(Account& a) {
    ++a.videoCount;
    ++a.todayVideoCount;
}

Json EndVideo(Call& c) {
    std::optional<game::RequestEndVideoData> end = lang::json::FromJson<game::RequestEndVideoData>(c.request);
    if (!end) return Refused();
    Account& a = c.account;
    // A video pays only against a start of the same type, and erasing that start keeps it from
    // paying twice.
    auto open = std::find(a.openVideos.begin(), a.openVideos.end(), end->type);
    if (open == a.openVideos.end()) return NoVideo();
    a.openVideos.erase(open);
    Watched(a);
    // The default kind uses up an open red packet if there is one, but it pays the red money below
    // either way.
    if (end->type == kDefaultKind && a.openRedPackets > 0) --a.openRedPackets;

    game::EndVideoNetReceiveData r;
    // Type 37 gives prop 1 and no red money, 39 a relife and 30 red money, 40 a relife alone, and
    // type 0 only the 30.
    int prop = -1;
    if (end->type >= kMovePropKind && end->type <= kShufflePropKind) prop = end->type - kMovePropKind;
    if (end->type == kReLifeKind || end->type == kReLifeWithoutRedKind) prop = kReLife;
    // The start is already used and the view counted at this point, so a refusal for the limit
    // does not undo them. It also returns before a queued withdrawal is taken, which then waits
    // for the next video.
    if (prop >= 0) {
        // Watched, but the level allows no more of it: nothing is granted.
        if (LeftByVideo(a, prop) <= 0) return Error(kErrorLimit);
        Grant(a, prop, true);
    }
    if (prop < 0 || end->type == kReLifeKind) {
        r.currentUMoney = kVideoRedCoin;
        a.redCoin += kVideoRedCoin;
    }
    // One queued withdrawal is reported per video. Nothing is credited here, since the amount left
    // the balance in MainCashDraw.
    if (!a.pendingDraws.empty()) {
        r.fakeDrawSend = a.pendingDraws.front();
        a.pendingDraws.pop_front();
    }
    r.VideoCount = a.videoCount;
    r.videoRevenue = a.videoRevenue;
    r.roi = a.Roi();
    r.userNearestEcpm20 = a.PlayerValue();
    r.uMoney = a.redCoin;
    return ToJson(r);
}

Json TimeOutVideo(Call& c) {
    Account& a = c.account;
    if (a.openVideos.empty()) return NoVideo();
    // The request names no type, so the oldest start is closed. It pays the smaller sum and does
    // not count as watched.
    a.openVideos.pop_front();
    a.redCoin += kTimeOutRedCoin;
    game::TimeOutVideoNetReceiveData r;
    r.msg = "视频加载超时,送您一个红包";
    r.currentRedCoin = kTimeOutRedCoin;
    return ToJson(r);
}

Json VideoValue(Call& c) {
    if (!lang::json::FromJson<game::RequestCashMainGetVideoValue>(c.request)) return Refused();
    game::MainCashGetVideoValueReceiveData r;
    // Only quotes the two amounts; EndVideo and FreeReward do the paying.
    r.videoMoney = kVideoRedCoin;
    r.noVideoMoney = Account::kFreeRedCoin;
    return ToJson(r);
}

// The free claims by reward kind.
Json FreeReward(Call& c) {
    std::optional<game::RequestGetFreeRewardData> claim =
        lang::json::FromJson<game::RequestGetFreeRewardData>(c.request);
    if (!claim) return Refused();
    Account& a = c.account;
    game::GetFreeRewardNetReceiveData r;
    if (claim->type == kDefaultKind) {
        // Needs a packet opened by MatchClear, and uses it up without a video.
        if (a.openRedPackets <= 0) return Refused();
        --a.openRedPackets;
        r.currentUMoney = Account::kFreeRedCoin;
    } else if (claim->type == kFirstReward1Kind) {
        // Paid once per account; BabyReward reads the same flag.
        if (a.babyTaken) return Refused();
        a.babyTaken = true;
        r.currentUMoney = Account::kBabyRedCoin;
    } else {
        return Refused();
    }
    // Reached only by an accepted claim, as the refusals above have returned.
    a.redCoin += r.currentUMoney;
    a.wxCoin += r.currentWXCoin;
    r.uMoney = a.redCoin;
    return ToJson(r);
}

Json BabyReward(Call& c) {
    // Shows the amount without paying it or setting the flag; the claim itself goes through
    // FreeReward with kind 41.
    if (c.account.babyTaken) return Refused();
    game::BabyRewardGetReceive r;
    r.freeValue = Account::kBabyRedCoin;
    return ToJson(r);
}

Json CashApple(Call& c) {
    Account& a = c.account;
    game::AppleCashCacheReceive r;
    const int today = LocalDay(c.nowMs);
    // Pays on the first call of a local day. A later call that day is no error: it credits nothing
    // and leaves redCoin at its default.
    if (a.lastCashAppleDay != today) {
        a.lastCashAppleDay = today;
        r.redCoin = Account::kCashAppleRedCoin;
        a.redCoin += r.redCoin;
    }
    return ToJson(r);
}

Json InterBtnHome(Call& c) {
    Account& a = c.account;
    game::InterBtnHomeReceiveData r;
    // Only shows what InterBtnGet would pay. When the day's claims are used up, the amounts keep
    // their defaults.
    if (a.todayInterBtn < Account::kInterBtnDaily) {
        r.wxCoin = Account::kInterBtnWxCoin;
        r.redCoin = Account::kInterBtnRedCoin;
    }
    return ToJson(r);
}

Json InterBtnGet(Call& c) {
    Account& a = c.account;
    // Tested again here, because the page shown by InterBtnHome reserves nothing.
    if (a.todayInterBtn >= Account::kInterBtnDaily) return Refused();
    ++a.todayInterBtn;
    a.wxCoin += Account::kInterBtnWxCoin;
    a.redCoin += Account::kInterBtnRedCoin;
    game::InterBtnGetReceiveData r;
    r.wxCoin = Account::kInterBtnWxCoin;
    r.redCoin = Account::kInterBtnRedCoin;
    return ToJson(r);
}

// The paths the server answers. The game's login path constant changes at run time, so the two
// logins are written out.
constexpr Route kRoutes[] = {
    {"userLogin", true, &Login},
    {game::MessageType::UserDebugLogin, true, &Login},
    {game::MessageType::SyncPLData, false, &SyncPLData},
    {game::MessageType::Home, false, &Home},
    {game::MessageType::ReportAdInfo, false, &AdInfo},
    {game::MessageType::LevelInfo, false, &LevelInfo},
    {game::MessageType::MatchClear, false, &MatchClear},
    {game::MessageType::PassLevel, false, &PassLevel},
    {game::MessageType::GetPropCount, false, &PropCount},
    {game::MessageType::ResetPropCount, false, &ResetPropCount},
    {game::MessageType::ReducePropCount, false, &ReducePropCount},
    {game::MessageType::DiamondAddProp, false, &DiamondAddProp},
    {game::MessageType::UnlockExtraGrid, false, &UnlockExtraGrid},
    {game::MessageType::HeartBeat, false, &HeartBeat},
    {game::MessageType::MainCashInfo, false, &MainCashPage},
    {game::MessageType::MainCashOut, false, &MainCashDraw},
    {game::MessageType::BindWeiXin, false, &BindWX},
    {game::MessageType::SignHomePage, false, &SignHomePage},
    {game::MessageType::SignDrawByDay, false, &SignDrawByDay},
    {game::MessageType::GetAliPayRTAState, false, &AlipayRTAState},
    {game::MessageType::DrawAlipayRTA, false, &DrawAlipayRTA},
    {game::MessageType::TaskRewardState, false, &TaskRewardState},
    {game::MessageType::TaskGetReward, false, &TaskGetReward},
    {game::MessageType::StartVideo, false, &StartVideo},
    {game::MessageType::EndVideo, false, &EndVideo},
    {game::MessageType::VideoTimeOut, false, &TimeOutVideo},
    {game::MessageType::MainCashGetVideoValue, false, &VideoValue},
    {game::MessageType::GetFreeReward, false, &FreeReward},
    {game::MessageType::BabyReward1, false, &BabyReward},
    {game::MessageType::getCashApple, false, &CashApple},
    {game::MessageType::InterBtnRewardHome, false, &InterBtnHome},
    {game::MessageType::GetInterBtnFreeReward, false, &InterBtnGet},
};

}  // namespace

// Compares whole paths, so a leading slash or a query would not match. The pointer refers to the
// static table and stays valid; null means an unknown path.
const Route* FindRoute(std::string_view path) {
    for (const Route& route : kRoutes)
        if (route.path == path) return &route;
    return nullptr;
}

std::vector<TaskRow> LoadTaskTable() {
    std::optional<std::string> text = fw::BuiltinText::ReadFromFolder("Config/TaskConfig");
    std::optional<std::vector<TaskRow>> rows =
        text ? lang::json::Read<std::vector<TaskRow>>(*text) : std::nullopt;
    // A missing or unreadable table is not fatal: with no rows the task list is empty, claims are
    // refused and the red point stays off.
    if (!rows) {
        engine::Debug::LogWarning("DevServer::LoadTaskTable->TaskConfig读取失败,没有任务");
        return {};
    }
    return *rows;
}

int LocalDay(std::int64_t epochMs) {
    lang::DateTime d = lang::Clock::ToLocal(epochMs);
    // Packs the date into one number: year 2000, month 3, day 7 gives 20000307. It serves to
    // compare days for equality; the difference of two values is not a count of days.
    return d.year * 10000 + d.month * 100 + d.day;
}

void RollDay(Account& account, std::int64_t nowMs) {
    const int day = LocalDay(nowMs);
    // Any other day resets the counters, even an earlier one after the clock is set back. The
    // sign-in and cash apple days are stored as dates of their own and need no reset here.
    if (account.today == day) return;
    account.today = day;
    account.todayVideoCount = 0;
    account.todayInterBtn = 0;
    account.todayDrawCount = 0;
    account.todayDrawSum = 0;
}

}  // namespace devserver
