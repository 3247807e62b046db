// Server replies of every record type, through the path a reply takes: the game-server client sends a
// request to a loopback server, which answers with the input (scrambled with the payload key, or as it
// is); the client unscrambles, reads the record, publishes it to the game's observers and calls back. The first byte picks the
// record type, and whether the server scrambles the rest.
//
// Rules: every request completes, with one callback; a status of 200 comes with a record, and that
// record, written and read back, writes the same again.
#include <cstdlib>
#include <string>
#include <vector>

#include "lang/Json.h"
#include "sdk/crypto/EDcodeString.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/PassLevelReceiveData.h"
#include "shell/net/ReplyRecords.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/support/NetApp.h"

namespace {

using namespace game;

template <class T>
void Ask(const std::string& path, const std::string& body) {
    fuzz::NetApp& app = fuzz::NetApp::Get();
    app.server.Reply(path, {200, body, {}});
    int calls = 0;
    std::shared_ptr<T> record;
    int status = 0;
    app.net->SendObjectReceiveAsync<T>(path, nullptr, lang::Delegate<void(fw::NetResult<T>)>([&](fw::NetResult<T> r) {
                                           ++calls;
                                           record = r.Data;
                                           status = r.Status;
                                       }));
    if (!app.RunUntil([&] { return calls > 0; })) std::abort();  // a request that never completes
    if (status == 200 && !record) std::abort();
    // A second of the game's own clock, which runs on the server's time once a login reply has set it.
    app.RunFor(1.1);
    if (record) {
        const std::string once = lang::json::Write(*record);
        std::optional<T> again = lang::json::Read<T>(once);
        if (!again || lang::json::Write(*again) != once) std::abort();
    }
}

using Asker = void (*)(const std::string& path, const std::string& body);

struct Kind {
    const char* path;
    Asker ask;
};

#define PT_REPLY(path, type) Kind{path, &Ask<type>}
const std::vector<Kind> kKinds = {
    PT_REPLY("userLogin", UserLoginNetReceiveData),
    PT_REPLY("home", HomeInfoReceiveData),
    PT_REPLY("endVideo", EndVideoNetReceiveData),
    PT_REPLY("adInfo", GameAdInfoNetReceiveData),
    PT_REPLY("idiom/levelinfo", LevelInfoNetReceiveData),
    PT_REPLY("idiom/answer", MatchClearReceiveData),
    PT_REPLY("idiom/passLevel", PassLevelNetReceiveData),
    PT_REPLY("getPropCount", PropReceiveData),
    PT_REPLY("unlockExtraGrid", UnlockExtraGridReceiveData),
    PT_REPLY("diamondAddProp", DiamondReLifeReceiveData),
    PT_REPLY("rank/getHorseRunList", HorseRunReceiveData),
    PT_REPLY("timeoutVideoReward", TimeOutVideoNetReceiveData),
    PT_REPLY("heartBeat", HeartBeatReceiveData),
    PT_REPLY("mainCashDrawPage", MainCashInfoReceiveData),
    PT_REPLY("mainCashDraw", MainCashOutReceiveData),
    PT_REPLY("getVideoValue", MainCashGetVideoValueReceiveData),
    PT_REPLY("getFreeReward", GetFreeRewardNetReceiveData),
    PT_REPLY("bind/bindWX", NoDataReceiveData),
    PT_REPLY("redbag/babyReward1", BabyRewardGetReceive),
    PT_REPLY("redbag/interBtnRewardHome", InterBtnHomeReceiveData),
    PT_REPLY("redbag/getInterBtnFreeReward", InterBtnGetReceiveData),
    PT_REPLY("redbag/getCashApple", AppleCashCacheReceive),
    PT_REPLY("alipay/getAliPayRTAState", AlipayRTAStateNetReceiveData),
    PT_REPLY("alipay/drawAlipayRTA", DrawAlipayRTANetReceiveData),
    PT_REPLY("alipay/signHomePage", SignHomePageReceiveData),
    PT_REPLY("alipay/signDrawByDay", SignDrawByDayReceiveData),
    PT_REPLY("task/getRewardState", TaskRewardStateReceiveData),
    PT_REPLY("task/getReward", TaskGetRewardReceiveData),
    PT_REPLY("allMainCashMoney", AllMainCashMoneyReceiveData),
    PT_REPLY("drawRedAlipay", DrawRedAlipayNetReceiveData),
    PT_REPLY("freeEnergy", FreeEnergyReceiveData),
    PT_REPLY("firstRed", FirstRedGetReceive),
    PT_REPLY("giftBox/draw", GiftBoxDrawReceiveData),
    PT_REPLY("giftBox/endVideo", GiftBoxEndVideoReceiveData),
    PT_REPLY("giftBox/home", GiftBoxHomeInfoReceiveData),
    PT_REPLY("giftRed", GiftRedReceiveData),
    PT_REPLY("newPlayerLobbyRed", NewPlayerLobbyRedReceiveData),
    PT_REPLY("highDrawMoney", HighDrawMoneyReceiveData),
    PT_REPLY("highPriceFareExp", HighPriceFareExpReceiveData),
    PT_REPLY("highPriceHomePage", HighPriceHomePageReceiveData),
    PT_REPLY("moreGame/boxReward", MoreGameBoxRewardReceiveData),
    PT_REPLY("moreGame/cashList", MoreGameCashListReceiveData),
    PT_REPLY("moreGame/gameList", MoreGameGameListReceiveData),
    PT_REPLY("moreGame/moneyDraw", MoreGameMoneyDrawReceiveData),
    PT_REPLY("moreGame/updateState", MoreGameUpdateStateReceiveData),
    PT_REPLY("shareMoney/draw", ShareMoneyDrawReceiveData),
    PT_REPLY("shareMoney/rank", ShareMoneyRankReceiveData),
    PT_REPLY("shareMoney/home", ShareMoneyReceiveData),
    PT_REPLY("rank/list", RankListNetReceiveData),
};
#undef PT_REPLY

}  // namespace

PT_FUZZ_TARGET(ServerReply) {
    if (size == 0) return 0;
    fuzz::NetApp::Get();
    const Kind& kind = kKinds[(data[0] & 0x7f) % kKinds.size()];
    const bool scramble = (data[0] & 0x80) == 0;
    const std::string rest(fuzz::Text(data + 1, size - 1));
    // Whatever the login reply did to it, every reply is scrambled with the same key.
    HttpNetSetting::SetSecretKey(fuzz::kPayloadKey);
    kind.ask(kind.path, scramble ? EDcodeString::EncodeString(rest, fuzz::kPayloadKey) : rest);
    return 0;
}
