/*
 * Runs the SDK layer by hand: login with save download, ad shows and closes, and text scrambling,
 * with results written to the engine log or shown as a toast. The ad operations go through the
 * rules of PL::Rule and do nothing more than log when a rule does not exist yet. The crypto
 * operations decode what was encoded with the same key and log the text; nothing is compared, so
 * whoever runs them has to read the log.
 */
#include "sdk/test/PLTest.h"

#include <memory>

#include "lang/Clock.h"
#include "lang/Json.h"
#include "platform/engine/Debug.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/bridge/PLRecords.h"
#include "sdk/crypto/ICrypto.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/IRule.h"
#include "sdk/user/BigDataInfo.h"
#include "sdk/user/IAccount.h"
#include "sdk/user/PlatformData.h"

namespace game::Tests {

namespace {

void Log(const std::string& text) { engine::Debug::Log(text); }

// Texts scrambled with Key1 (made from these plain texts the first time they are asked for) and one
// with Key2.
const std::vector<std::string>& StoredTexts() {
    // Built on the first call and not during static initialisation, because encoding needs
    // PL::Crypto and Key1 to be ready.
    static const std::vector<std::string> stored = [] {
        std::vector<std::string> out;
        for (const char* plain : {R"({"error":0,"curMoney":1250})", "提现成功", "level 12 🎯"})
            out.push_back(PL::Crypto()->EncodeString(plain, PLTest::Key1));
        return out;
    }();
    return stored;
}

}  // namespace

const std::string PLTest::Key1 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const std::string PLTest::Key2 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@";

const std::vector<std::string>& PLTest::Samples() {
    // Covers characters outside the basic plane, control characters, an empty text, rare
    // ideographs and a multi-line JSON text.
    static const std::vector<std::string> samples = {
        "纸鹤飞舞, hello! 🎉",
        "ABC",
        "1😀2",
        "😀",
        "?",
        "\n",
        "",
        "1\n 2",
        "!#$%&()*+,-./:;<=>?@[]^_`{|}~ ⠁⠃⠉⠙ ①②③ ㈠㈡ ㍿㎏ ┌─┐│└┘ ■□▲△○● 龘靐齉",
        "[\n  {\"id\": 1, \"content\": \"第一关\"},\n  {\"id\": 2, \"content\": \"第二关\"},\n"
        "  {\"id\": 3, \"content\": \"第三关\"},\n  {\"id\": 4, \"content\": \"第四关\"},\n"
        "  {\"id\": 5, \"content\": \"第五关\"},\n  {\"id\": 6, \"content\": \"第六关\"}\n]",
    };
    return samples;
}

void PLTest::testLogin() {
    Log("testLogin");
    auto info = std::make_shared<LoginPlatformInfo>();
    info->PlatformType = "wx";
    // The save download starts inside the login callback, so it is not tried when the login never
    // succeeds. One of its three callbacks then logs the outcome.
    info->LoginSuccess = [](std::shared_ptr<PlatformData> data) {
        Log("LoginSuccess: " + (data ? data->openId : std::string()));
        auto bigData = std::make_shared<BigDataInfo>();
        bigData->Error = [] { Log("Error: 获取存档失败,使用本地存档"); };
        bigData->UseServer = [](const std::string& text) { Log("UseServer: 获取存档成功,使用远程存档: " + text); };
        bigData->UseLocal = [] { Log("UseLocal: 使用本地存档"); };
        PL::Account()->GetBigData(bigData);
    };
    PL::PlatformBridge()->LoginPlatform(info);
}

void PLTest::testRewardVideo() {
    Log("testRewardVideo");
    // The request carries callbacks but no slot code, so the choice of the slot is left to the
    // rule.
    auto info = std::make_shared<RewardAdInfo>();
    info->Reward = [] { Log("rewardFunc"); };
    info->Close = [] { Log("closeFunc"); };
    if (auto* rule = PL::Rule()->RewardRule()) rule->Show(info);
}

void PLTest::testLoadedInfo() {
    std::optional<std::vector<AdPlayInfo>> loaded = PL::PlatformBridge()->GetRewardLoadedInfo();
    PL::PlatformBridge()->ShowToast(loaded ? lang::json::Write(*loaded) : std::string("null"));
}

void PLTest::testInterstitial() {
    Log("testInterstitial");
    // A null request is allowed: the rule chooses the slot and a fresh request is made for it.
    if (auto* rule = PL::Rule()->InterstitialRule()) rule->Show(nullptr);
}

void PLTest::testExpress() {
    Log("testExpress");
    if (auto* rule = PL::Rule()->ExpressRule()) rule->Show(nullptr);
}

void PLTest::testBanner() {
    Log("testBanner");
    if (auto* rule = PL::Rule()->BannerRule()) rule->Show(nullptr);
}

void PLTest::tesCloseBanner() {
    Log("tesCloseBanner");
    if (auto* rule = PL::Rule()->BannerRule()) rule->CloseAll();
}

void PLTest::testCloseExpress() {
    Log("testCloseExpress");
    if (auto* rule = PL::Rule()->ExpressRule()) rule->CloseAll();
}

void PLTest::testCrypto1() {
    const std::int64_t start = lang::Clock::NowMs();
    for (const std::string& sample : Samples()) {
        const std::string encoded = PL::Crypto()->EncodeString(sample, Key1);
        // A failed decode becomes an empty text, so it looks the same in the log as the empty
        // sample.
        const std::string decoded = PL::Crypto()->DecodeString(encoded, Key1).value_or("");
        Log("输入: " + sample);
        Log("编码: " + encoded);
        Log("输出: " + decoded);
    }
    // The time covers the whole loop, logging included.
    Log("耗时: " + std::to_string(lang::Clock::NowMs() - start));
}

void PLTest::testCrypto2() {
    for (const std::string& stored : StoredTexts())
        Log("输出: " + PL::Crypto()->DecodeString(stored, Key1).value_or(""));
}

void PLTest::testCrypto3() {
    // Encoded once, at the first call; later calls decode the same stored text.
    static const std::string stored = PL::Crypto()->EncodeString("第二把钥匙", Key2);
    Log(PL::Crypto()->DecodeString(stored, Key2).value_or(""));
}

}  // namespace game::Tests
