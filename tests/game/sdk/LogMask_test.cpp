/*
 * Checks, text by text, which values the log mask replaces with *** and which it leaves alone.
 * Each row of the table becomes its own named test, in which the whole masked text is compared, so
 * a change outside the hidden value fails too.
 */
#include "sdk/facade/LogMask.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct MaskCase {
    const char* name;
    std::string text;
    std::string masked;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// instead of dumping the struct.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class LogMaskTable : public testing::TestWithParam<MaskCase> {};

TEST_P(LogMaskTable, HidesTokensAndAccountIdentitiesAndKeepsTheRest) {
    EXPECT_EQ(game::MaskSecrets(GetParam().text), GetParam().masked);
}

// The rows fix these rules: a key matches as a whole and in any letter case, so SK is hidden but
// skin, task and tokens are kept. The quotes stay and only the value goes, as ab\"cd becomes ***
// with its escaped quote included. A bare 12345 is hidden as well, an empty string or null is not,
// and a value without a closing quote is hidden to the end of the text. Row names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, LogMaskTable,
    testing::Values(
        MaskCase{"LoginReply",
                 R"(pl_jsbridge_logincomplete({"openId":"o1","accessToken":"SECRET","expireIn":7200}))",
                 R"(pl_jsbridge_logincomplete({"openId":"***","accessToken":"***","expireIn":7200}))"},
        MaskCase{"PlatformIdentity",
                 R"({"wxOpenId":"w1","unionId":"u1","nickName":"玩家","avatarUrl":"https://a/b.png","iconUrl":"i","sex":1})",
                 R"({"wxOpenId":"***","unionId":"***","nickName":"***","avatarUrl":"***","iconUrl":"***","sex":1})"},
        MaskCase{"QuotedParameter", R"(f('{"accessToken" : "SECRET"}'))", R"(f('{"accessToken" : "***"}'))"},
        MaskCase{"AnyLetterCaseAndOtherTokenKeys",
                 R"({"AccessToken":"a","refresh_token":"b","token":"c","tokens":"keep"})",
                 R"({"AccessToken":"***","refresh_token":"***","token":"***","tokens":"keep"})"},
        MaskCase{"EscapedQuotesInsideTheValue", R"({"accessToken":"ab\"cd","next":1})",
                 R"({"accessToken":"***","next":1})"},
        MaskCase{"JsonInsideAJsonString", R"({"data":"{\"accessToken\":\"SECRET\",\"a\":1}"})",
                 R"({"data":"{\"accessToken\":\"***\",\"a\":1}"})"},
        MaskCase{"SealedPayloadKey", R"({"error":0,"sk":"c2VhbGVk","SK":"x","skin":"keep","task":"keep"})",
                 R"({"error":0,"sk":"***","SK":"***","skin":"keep","task":"keep"})"},
        MaskCase{"BareValue", R"({"accessToken":12345,"a":2})", R"({"accessToken":***,"a":2})"},
        MaskCase{"EmptyAndNullStayAsTheyAre", R"({"accessToken":"","token":null})",
                 R"({"accessToken":"","token":null})"},
        MaskCase{"TokenAsAValueIsNoKey", R"({"name":"accessToken","v":"x"})",
                 R"({"name":"accessToken","v":"x"})"},
        MaskCase{"UnterminatedValueHidesTheRest", R"({"accessToken":"SECRET and more)",
                 R"({"accessToken":"***)"},
        MaskCase{"PlainTextUnchanged", "NativeListener::OnNativeListener->pl_jsbridge_onresume()",
                 "NativeListener::OnNativeListener->pl_jsbridge_onresume()"},
        MaskCase{"ChineseTextUnchanged", R"({"title":"玩家","accessToken":"令牌"})",
                 R"({"title":"玩家","accessToken":"***"})"}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

}  // namespace
