/*
 * Feeds host messages of the form name(parameter) to the native listener and checks how they are
 * split, which callbacks run and in what order, and what reaches the log. Most tests register
 * recorders, call OnNativeListener directly and compare the shared list of heard calls; one goes
 * through the scripted host to cover delivery by frame. Several handlers change the registrations
 * while they run, which pins down what a dispatch may rely on.
 */
#include "sdk/listener/NativeListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/android/ScriptedHost.h"
#include "platform/engine/GameObject.h"
#include "tests/support/World.h"

namespace {

using game::NativeListener;

class NativeListenerTest : public testing::Test {
protected:
    testsupport::World world;
    // Declared after the world, so the engine side is in place when the instance is first asked
    // for.
    NativeListener* listener = NativeListener::Instance();
    std::vector<std::string> heard;

    // Builds a callback that notes label:parameter, so a single list shows who ran, with what and
    // in which order. The label is captured by copy because the argument is gone by the time a
    // message arrives.
    NativeListener::NativeCallBack Recorder(std::string label) {
        return [this, label](const std::string& param) { heard.push_back(label + ":" + param); };
    }
};

// ---- the reply parser ----

struct ParseCase {
    const char* name;
    const char* text;
    // With f)(x) the name is f), since a closing parenthesis before the first opening one belongs
    // to the name.
    std::optional<std::string> reply;  // the reply's name; nullopt: dropped as malformed
    std::string param;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// Takes the fixture and the parameter interface separately, because TestWithParam would bring in a
// second testing::Test base.
class ReplyParser : public NativeListenerTest, public testing::WithParamInterface<ParseCase> {};

// In a(b)c) the first ( is at index 1 and the last ) at index 5, giving the name a and the
// parameter b)c. In f)x( the last ) comes before the first (, so the message is dropped. Quotes
// come off only as a pair: f(''x'') keeps 'x', and the single quote in f(') stays.
TEST_P(ReplyParser, SplitsAtFirstOpenAndLastCloseAndUnquotesOnce) {
    const ParseCase& c = GetParam();
    // A malformed row has no name to register, so its empty list proves little by itself; the
    // warning checked below shows that the message was dropped.
    if (c.reply) listener->AddSingleCallBack(*c.reply, Recorder("got"));
    listener->OnNativeListener(c.text);
    if (c.reply) {
        EXPECT_EQ(heard, std::vector<std::string>{"got:" + c.param});
        EXPECT_TRUE(world.log.Contains("NativeListener::OnNativeListener->funcname: " + *c.reply +
                                       " param:" + c.param));
    } else {
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(
            world.log.Has(engine::LogLevel::Warning,
                          std::string("NativeListener::OnNativeListener->解析错误,没有匹配 ") + c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReplyParser,
    testing::Values(
        ParseCase{"EmptyParameter", "pl_jsbridge_onresume()", "pl_jsbridge_onresume", ""},
        ParseCase{"Plain", "f(x)", "f", "x"}, ParseCase{"LastCloseEnds", "a(b)c)", "a", "b)c"},
        ParseCase{"NestedParentheses", "f(a(b)c)", "f", "a(b)c"},
        ParseCase{"CloseBeforeTheFirstOpen", "f)(x)", "f)", "x"}, ParseCase{"Quoted", "f('x')", "f", "x"},
        ParseCase{"QuotedEmpty", "f('')", "f", ""}, ParseCase{"LoneQuote", "f(')", "f", "'"},
        ParseCase{"OpeningQuoteOnly", "f('x)", "f", "'x"}, ParseCase{"ClosingQuoteOnly", "f(x')", "f", "x'"},
        ParseCase{"QuotedTwiceLosesOneLayer", "f(''x'')", "f", "'x'"},
        ParseCase{"JsonWithParentheses", "f({\"a\":\"(1)\"})", "f", "{\"a\":\"(1)\"}"},
        ParseCase{"TrailingText", "f(x) trailing", "f", "x"},
        ParseCase{"NumberedReplyName", "pl_jsbridge_loadrewardvideoback_9527(success)",
                  "pl_jsbridge_loadrewardvideoback_9527", "success"},
        ParseCase{"ChineseParameter", "f(成功)", "f", "成功"},
        ParseCase{"NoParentheses", "no parentheses", std::nullopt, ""},
        ParseCase{"OpenOnly", "f(open only", std::nullopt, ""},
        ParseCase{"CloseOnly", "close only)", std::nullopt, ""},
        ParseCase{"CloseBeforeOpen", "f)x(", std::nullopt, ""}, ParseCase{"Empty", "", std::nullopt, ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// ---- callbacks by name ----

TEST_F(NativeListenerTest, SingleRegistrationReplacesAndPlainOnesRunLatestFirst) {
    // The second single registration pushes A out, so only B hears message 1. The plain
    // registrations add up, and the later B runs before A.
    listener->AddSingleCallBack("single", Recorder("A"));
    listener->AddSingleCallBack("single", Recorder("B"));
    listener->AddCallBack("multi", Recorder("A"), false);
    listener->AddCallBack("multi", Recorder("B"), false);
    listener->OnNativeListener("single(1)");
    listener->OnNativeListener("multi(2)");
    EXPECT_EQ(heard, (std::vector<std::string>{"B:1", "B:2", "A:2"}));
}

TEST_F(NativeListenerTest, OnceRunsOnceAndPlainStays) {
    listener->AddCallBack("n", Recorder("plain"), false);
    // The last argument marks a callback that is dropped after one run. Being the latest, it runs
    // before the plain one on message 1 and is gone for message 2.
    listener->AddCallBack("n", Recorder("once"), true);
    listener->OnNativeListener("n(1)");
    listener->OnNativeListener("n(2)");
    EXPECT_EQ(heard, (std::vector<std::string>{"once:1", "plain:1", "plain:2"}));
}

TEST_F(NativeListenerTest, SuffixesKeepRequestsApartAndNamesAreExact) {
    listener->AddSingleCallBack("pl_jsbridge_showrewardvideoback_s1", Recorder("s1"));
    listener->AddSingleCallBack("pl_jsbridge_showrewardvideoback_s2", Recorder("s2"));
    listener->OnNativeListener("pl_jsbridge_showrewardvideoback_s2(close)");
    // Differs from a registered name only in the capital S, and the next message lacks the suffix
    // altogether; both count as unregistered instead of falling back to a similar name.
    listener->OnNativeListener("pl_jsbridge_showrewardvideoback_S1(close)");
    listener->OnNativeListener("pl_jsbridge_showrewardvideoback_(close)");
    EXPECT_EQ(heard, std::vector<std::string>{"s2:close"});
    EXPECT_TRUE(
        world.log.Has(engine::LogLevel::Warning,
                      "NativeListener::triggerListener->方法未注册 pl_jsbridge_showrewardvideoback_S1"));
    EXPECT_TRUE(
        world.log.Has(engine::LogLevel::Warning,
                      "NativeListener::triggerListener->方法未注册 pl_jsbridge_showrewardvideoback_"));
}

TEST_F(NativeListenerTest, RemovedNameStaysRegisteredWithoutAWarning) {
    listener->AddCallBack("gone", Recorder("A"), false);
    listener->AddCallBack("gone", Recorder("B"), false);
    listener->RemoveCallBack("gone");
    // Two callbacks stood under the name, and the removal logs two lines.
    EXPECT_EQ(world.log.Count("NativeListener::RemoveCallBack->gone"), 2);
    listener->OnNativeListener("gone(x)");
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(world.log.Contains("方法未注册 gone"));
}

// Gives the test a callback made of an object and a member function, which can be compared with
// another one; two separately written lambdas have no such identity.
struct Target {
    std::vector<std::string>* heard;
    void On(const std::string& p) { heard->push_back("member:" + p); }
};

TEST_F(NativeListenerTest, RemoveTakesOnlyTheEqualCallback) {
    Target target{&heard};
    listener->AddCallBack("n", Recorder("lambda"), false);
    listener->AddCallBack("n", {&target, &Target::On}, false);
    // This callback is built anew, yet it equals the registered one because object and method are
    // the same. The lambda under the same name stays.
    listener->RemoveCallBack("n", {&target, &Target::On});
    listener->OnNativeListener("n(1)");
    EXPECT_EQ(heard, std::vector<std::string>{"lambda:1"});
}

// A handler whose state lives in its closure: if the closure died while it ran, ASan would say so.
TEST_F(NativeListenerTest, HandlerReplacingItselfWhileRunningFinishesAndTheNewOneWaits) {
    // The use count tells whether the closure still exists: its captured copy adds one owner, and
    // the count falls back to 1 when the closure is destroyed.
    auto label = std::make_shared<std::string>(std::string(64, 'x'));
    std::string tail = "first handler, still alive after replacing itself";
    listener->AddSingleCallBack("self", [this, label, tail](const std::string& param) {
        // Replaces the running handler before its captures are read on the next line, so the
        // dispatch has to keep the old closure alive until the call returns. C is first heard with
        // message 2.
        listener->AddSingleCallBack("self", Recorder("C"));
        heard.push_back(tail + ":" + param + ":" + std::to_string(label->size()));
    });
    listener->OnNativeListener("self(1)");
    listener->OnNativeListener("self(2)");
    EXPECT_EQ(heard, (std::vector<std::string>{tail + ":1:64", "C:2"}));
    EXPECT_EQ(label.use_count(), 1);  // the replaced handler is gone once it returned
}

TEST_F(NativeListenerTest, HandlerRemovingItselfWhileRunningFinishes) {
    std::string tail = "handler that unregisters itself";
    listener->AddCallBack(
        "self",
        [this, tail](const std::string& param) {
            // Removal comes first and the captured tail is used afterwards, so this too depends on
            // the closure outliving its registration until it returns.
            listener->RemoveCallBack("self");
            heard.push_back(tail + ":" + param);
        },
        false);
    listener->OnNativeListener("self(1)");
    listener->OnNativeListener("self(2)");
    EXPECT_EQ(heard, std::vector<std::string>{tail + ":1"});
}

TEST_F(NativeListenerTest, RegistrationsMadeDuringADispatchWaitForTheNextMessage) {
    listener->AddCallBack("n", Recorder("A"), false);
    listener->AddCallBack(
        "n",
        [this](const std::string& p) {
            heard.push_back("B:" + p);
            // Limited to message 1, as otherwise each message would register one more C.
            if (p == "1") listener->AddCallBack("n", Recorder("C"), false);
        },
        false);
    listener->OnNativeListener("n(1)");
    listener->OnNativeListener("n(2)");
    // C is added while message 1 is being handed out and misses it. On message 2 it is the latest
    // registration and so runs first.
    EXPECT_EQ(heard, (std::vector<std::string>{"B:1", "A:1", "C:2", "B:2", "A:2"}));
}

TEST_F(NativeListenerTest, HostMessagesReachTheListenerObjectAtTheNextFrame) {
    ASSERT_NE(engine::GameObject::Find("NativeListenerSingleton"), nullptr);
    // The host addresses its messages by object name and method name, so the object found above
    // must carry exactly this name.
    android::ScriptedHost host("NativeListenerSingleton", "OnNativeListener");
    listener->AddSingleCallBack("pl_jsbridge_onpause", Recorder("pause"));
    host.Send("pl_jsbridge_onpause()");
    // Still empty because sending does not call the listener; the message waits for the step
    // below.
    EXPECT_TRUE(heard.empty());
    world.Step(1);
    EXPECT_EQ(heard, std::vector<std::string>{"pause:"});
}

TEST_F(NativeListenerTest, TokensAndIdsNeverReachTheLogButReachTheHandler) {
    listener->AddSingleCallBack("pl_jsbridge_logincomplete", Recorder("login"));
    listener->OnNativeListener(R"(pl_jsbridge_logincomplete({"openId":"o1","accessToken":"SECRET-123"}))");
    // Masking applies to the log text alone: the handler needs the real token and gets the
    // parameter unchanged.
    EXPECT_EQ(heard, std::vector<std::string>{R"(login:{"openId":"o1","accessToken":"SECRET-123"})"});
    EXPECT_FALSE(world.log.Contains("SECRET-123"));
    // The listener logs the message twice, once whole and once split into name and parameter, and
    // both lines have to be masked.
    EXPECT_TRUE(world.log.Contains(
        R"(NativeListener::OnNativeListener->pl_jsbridge_logincomplete({"openId":"***","accessToken":"***"}))"));
    EXPECT_TRUE(world.log.Contains(
        R"(NativeListener::OnNativeListener->funcname: pl_jsbridge_logincomplete param:{"openId":"***","accessToken":"***"})"));
}

}  // namespace
