#pragma once
// One player's account on the development game server, kept in memory by open id.
//
// House rules (where the game leaves the server's working open):
//  - An account is made at the first login of an open id: level 1, no money, no diamonds, nothing
//    withdrawable, one of each prop, no videos, no task progress, no sign-in day drawn, not bound to
//    WeChat. Its creation time is the server clock at that login.
//  - Every login hands out a fresh payload key; the previous key of that open id stops working.
//  - Amounts are cents, diamonds are counts. The withdrawable sum is kept apart from red money.
//  - Daily counters (today's videos) start again at the first request of a new local calendar day of
//    the server (the process's time zone).
//  - Tasks: row i of the game's TaskConfig table. The pass task of a row is reached once the levels
//    passed (level - 1) reach its PassTarget, the clear task once the triples cleared reach its
//    ClearTarget. A reached task waits (state 1) until claimed (state 2).
//  - Sign-in: seven days, paid straight out, one draw per local day. The day after the last one drawn
//    is open (0) unless a draw was made today; drawn days are 1, later days -1.
//  - A sign-in draw pays the open day's sum (200, 200, 300, 500, 800, 1000, 8800 cents) straight out
//    to Alipay: it is added to alipayPaid, never to red money. Without an open day it is refused.
//  - The Alipay new-user packet is offered once per account (kAlipayPacket cents, state 0) until it is
//    drawn; then its state is 1 (paid) and a second draw is refused. It is paid out to Alipay like
//    the sign-in.
//  - Every ad-impression report adds its eCPM to the account's average (the player value); a shown
//    ad (not a preload) also adds a thousandth of it, in yuan, to the video revenue. The ROI is that
//    revenue over the yuan withdrawn (0 while nothing was withdrawn).
//  - The level request answers the account's level and, as its level count, the levels passed. The
//    level moves on only with a passed level ("idiom/passLevel"), one level per request.
//  - A passed level pays 50 cents of red money. Its reply lists the pass window (501) to show first
//    and then that credit (2, with winParamMap {"2": {"noVideoMoney": 50}}), then the level red
//    packet (11): kAppleRedCoin cents for an odd level passed, kAppleWxCoin diamonds for an even one,
//    credited with the pass (winParamMap {"11": {"redCoin": ..., "wxCoin": ...}}). An account made to
//    offer videos (offerPassVideo, set by hand) also lists a rewarded video (500) after the credit.
//  - Rewarded videos: "startVideo" opens a video of its reward kind (at most 10 open; the oldest is
//    dropped beyond that). "endVideo" pays one open video of its kind and closes it; without one it is
//    refused. "timeoutVideoReward" pays the oldest open video, of any kind, the time-out sum instead and
//    closes it; without one it is refused. So each started video is paid once, by its end or by its
//    time-out. The server cannot see whether the player watched to the end: a skipped video is paid.
//  - What a video pays, by reward kind: the props' kinds (36 to 38) one of that prop and nothing else;
//    the relife without red money (40) one relife; the relife with red money (39) one relife and 30
//    cents; every other kind 30 cents of red money. The time-out pays 10 cents. A video paid by its
//    end counts as watched (today's and ever).
//  - Props by index (0 move-out, 1 clear, 2 shuffle, 3 relife): up to kPropMax of each may be
//    obtained in one level, of them up to kPropVideoMax by video; one more is granted only while both
//    allow it, else the request is refused (kErrorLimit) and nothing is granted. The per-level counts
//    and the extra slot start again with "resetPropCount".
//  - Prices in diamonds are kPropCost, the last one being the extra slot's. "diamondAddProp" and
//    "unlockExtraGrid" spend diamonds only when the balance covers the price (a balance equal to it
//    does), else they are refused (kErrorShort) and nothing changes. The extra slot is bought once a
//    level: asked again, it answers unlocked and takes nothing.
//  - A relife is never held: "reducePropCount" with index 3 spends one relife obtained in the level
//    and not yet spent, and is refused without one. Any other index spends one held prop, refused
//    when none is held.
//  - Every reported triple ("idiom/answer") counts towards the clear tasks.
//  - Red packets: every reported triple of red-packet tiles (kind 3) opens one red packet (at most
//    kMaxOpenRedPackets wait; the oldest is dropped beyond that). "getVideoValue" tells the free sum of
//    one (kFreeRedCoin) and its video sum (the video pay). The free claim ("getFreeReward", kind 0)
//    pays an open red packet kFreeRedCoin and closes it; without one it is refused. A video of kind 0
//    closes an open red packet as well (it pays as every video). So each red packet is claimed once.
//  - The interaction red packet: "redbag/interBtnRewardHome" offers kInterBtnWxCoin diamonds and
//    kInterBtnRedCoin cents while fewer than kInterBtnDaily have been paid this local day, and nothing
//    after that; "redbag/getInterBtnFreeReward" pays that sum while the day's count is under the
//    limit and is refused after it. The button may show an offer again before its window's claim
//    has been answered, so a claim is not tied to one offer.
//  - The first big red packet: "redbag/babyReward1" offers kBabyRedCoin cents, free, until it has been
//    claimed ("getFreeReward", kind 41), once per account; after that both are refused.
//  - The cash-window packet ("redbag/getCashApple"): the first request of a local day grants
//    kCashAppleRedCoin cents; later ones that day grant nothing (redCoin 0).
//  - Every credit reaches the account when it is granted: the balances after a reply are what the
//    next "mainCashDrawPage" answers.
//  - Withdrawals: every cent of red money credited becomes withdrawable as well; the cash page and
//    the withdrawal first count in the red money credited since they last looked. "mainCashDraw"
//    needs an account bound to WeChat ("bind/bindWX" with an open id) and pays the whole withdrawable
//    sum, at most the red money held, from kMinDraw cents; it leaves both red money and the
//    withdrawable sum lower by what it paid. A payout of kDeferDrawFrom cents or more is deferred: the
//    reply says fake, and the next good "endVideo" reports it paid (fakeDrawSend), oldest first.
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace devserver {

struct Account {
    std::int64_t createTime = 0;  // epoch ms
    std::int64_t loginTime = 0;   // epoch ms of the last login
    int level = 1;
    int redCoin = 0;    // red money, cents
    int wxCoin = 0;     // diamonds
    int drawMoney = 0;  // withdrawable, cents
    int drawSum = 0;    // withdrawn so far, cents
    int drawCount = 0;  // withdrawals made
    int redCoinCounted = 0;  // red money already counted into the withdrawable sum
    int todayDrawCount = 0;  // withdrawals made today
    int todayDrawSum = 0;    // cents withdrawn today
    std::deque<int> pendingDraws;  // deferred payouts not yet reported paid, oldest first

    static constexpr int kMinDraw = 30;
    static constexpr int kDeferDrawFrom = 100;

    bool isBind = false;
    bool offerPassVideo = false;  // the pass replies offer a rewarded video
    std::string nickName;
    std::string avatarUrl;

    static constexpr int kPropKinds = 4;
    static constexpr int kPropMax[kPropKinds] = {3, 3, 3, 2};
    static constexpr int kPropVideoMax[kPropKinds] = {2, 2, 2, 2};
    static constexpr int kPropCost[kPropKinds + 1] = {20, 20, 20, 30, 50};

    std::vector<int> props = {1, 1, 1, 0};       // held, by prop index: move out, clear, shuffle, relife
    std::vector<int> propsGot = {0, 0, 0, 0};    // obtained in the current level
    std::vector<int> propsVideo = {0, 0, 0, 0};  // of them by video
    int relifeSpent = 0;                         // relifes spent in the current level
    bool extraGrid = false;                      // the extra slot of the current level is bought

    int videoCount = 0;       // rewarded videos watched, ever
    int todayVideoCount = 0;  // of them today
    int impressions = 0;      // ad impressions reported
    double ecpmSum = 0;       // their eCPM, summed
    double videoRevenue = 0;  // yuan

    static constexpr int kMaxOpenRedPackets = 10;
    static constexpr int kFreeRedCoin = 5;
    int openRedPackets = 0;  // red-packet triples reported and not yet claimed

    static constexpr int kBabyRedCoin = 250;
    bool babyTaken = false;  // the first big red packet was claimed

    static constexpr int kAppleRedCoin = 20;
    static constexpr int kAppleWxCoin = 30;
    static constexpr int kCashAppleRedCoin = 20;
    int lastCashAppleDay = 0;  // local day (yyyymmdd) of the last cash-window packet, 0 for none

    static constexpr int kInterBtnWxCoin = 20;
    static constexpr int kInterBtnRedCoin = 5;
    static constexpr int kInterBtnDaily = 10;
    int todayInterBtn = 0;  // interaction rewards paid today

    std::deque<int> openVideos;  // reward kinds of the videos started and not yet paid, oldest first

    int clearCount = 0;        // triples cleared, ever
    std::set<int> passTaken;   // task rows whose pass reward was claimed
    std::set<int> clearTaken;  // task rows whose clear reward was claimed

    int signedDays = 0;   // sign-in days drawn
    int lastSignDay = 0;  // local day (yyyymmdd) of the last draw, 0 for none

    int today = 0;  // local day (yyyymmdd) the daily counters belong to

    static constexpr int kAlipayPacket = 128;  // the new-user packet, cents
    bool alipayPacketDrawn = false;
    int alipayPaid = 0;  // cents paid straight out to Alipay (sign-in days and the packet)

    std::string plData;  // the last host data the game sent, as JSON

    double PlayerValue() const { return impressions > 0 ? ecpmSum / impressions : 0.0; }
    double Roi() const { return drawSum > 0 ? videoRevenue / (drawSum / 100.0) : 0.0; }
};

}  // namespace devserver
