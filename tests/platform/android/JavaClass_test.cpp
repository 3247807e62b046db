/*
 * Checks the way from a Java call to the host and back. JavaClass hands each call, with typed
 * arguments, to the one installed host; ScriptedHost records it and gives the scripted result, and
 * its replies reach a named engine object a frame later. SetHost must come before the calls that
 * should reach a host. The installed host is shared state, so the tests set or clear it
 * themselves.
 */
#include "platform/android/JavaClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/android/ScriptedHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/support/World.h"

namespace {

using android::Call;
using android::CallKind;
using android::JavaClass;
using android::ScriptedHost;

TEST(JavaClass, WithoutAHostCallsGoNowhere) {
    android::SetHost(nullptr);
    JavaClass bridge("com.example.Bridge");
    bridge.CallStatic("anything", "x");
    EXPECT_EQ(bridge.CallStaticString("text"), std::nullopt);
    EXPECT_FALSE(bridge.CallStaticBool("flag"));
}

TEST(JavaClass, AHostThatGoesAwayIsUninstalled) {
    {
        // The inner scope ends the host's life while it is still installed; CurrentHost would
        // dangle if the host did not take itself out.
        ScriptedHost host;
        android::SetHost(&host);
        EXPECT_EQ(android::CurrentHost(), &host);
    }
    EXPECT_EQ(android::CurrentHost(), nullptr);
    EXPECT_FALSE(JavaClass("c").CallStaticBool("flag"));
}

// A binding to the phone needs each argument's Java kind; the texts are what the recorders compare.
TEST(JavaClass, ArgumentsCrossWithTheirKinds) {
    ScriptedHost host;
    android::SetHost(&host);
    JavaClass bridge("com.example.Bridge");
    // "literal" must arrive as Text: in C++ a char pointer converts to bool more readily than to
    // std::string, so it could pass for true.
    bridge.CallStatic("m", std::string("文本"), "literal", true, false, 42, std::int64_t{1700000000123},
                      29.9f, 0.1);
    ASSERT_EQ(host.Calls().size(), 1u);
    const Call& call = host.Calls()[0];
    EXPECT_EQ(call.className, "com.example.Bridge");
    EXPECT_EQ(call.kind, CallKind::Void);
    EXPECT_EQ(call.args, (std::vector<std::string>{"文本", "literal", "true", "false", "42", "1700000000123",
                                                   "29.9", "0.1"}));
    using android::ArgKind;
    EXPECT_EQ(call.kinds, (std::vector<ArgKind>{ArgKind::Text, ArgKind::Text, ArgKind::Boolean, ArgKind::Boolean,
                                                ArgKind::Int, ArgKind::Long, ArgKind::Float, ArgKind::Double}));
}

// The host sees the values themselves, not only their texts.
TEST(JavaClass, TheHostGetsTypedValues) {
    struct Recorder : android::Host {
        std::vector<android::Arg> got;
        void OnCall(const std::string&, const std::string&, const std::vector<android::Arg>& args) override {
            got = args;
        }
    } host;
    android::SetHost(&host);
    JavaClass("c").CallStatic("m", true, 7, 29.9f, "t");
    EXPECT_EQ(host.got, (std::vector<android::Arg>{android::Arg::Boolean(true), android::Arg::Int(7),
                                                   android::Arg::Float(29.9f), android::Arg::Text("t")}));
    EXPECT_EQ(std::get<float>(host.got[2].value), 29.9f);
    // This host is a local of the test, so it is taken out by hand while it still exists.
    android::SetHost(nullptr);
}

TEST(JavaClass, ScriptsGiveResultsByMethod) {
    ScriptedHost host;
    android::SetHost(&host);
    host.Returns("city", "上海");
    host.Returns("nothing", std::nullopt);
    // On runs its function at the call, so the result can depend on the arguments; the second part
    // of the Answer lists replies to send, none here.
    host.On("echo", [](const Call& c) { return ScriptedHost::Answer{c.args.empty() ? "" : c.args[0], {}}; });
    host.Returns("yes", "true");
    // Only the exact text true counts as true, so TRUE gives false below.
    host.Returns("no", "TRUE");
    JavaClass bridge("c");
    EXPECT_EQ(bridge.CallStaticString("city"), "上海");
    // A scripted nullopt and a missing script look the same to the caller.
    EXPECT_EQ(bridge.CallStaticString("nothing"), std::nullopt);
    EXPECT_EQ(bridge.CallStaticString("unscripted"), std::nullopt);
    EXPECT_EQ(bridge.CallStaticString("echo", "abc"), "abc");
    EXPECT_TRUE(bridge.CallStaticBool("yes"));
    EXPECT_FALSE(bridge.CallStaticBool("no"));
    EXPECT_EQ(host.Count("echo"), 1);
    EXPECT_EQ(host.Last("city")->kind, CallKind::String);
    EXPECT_EQ(host.Last("yes")->kind, CallKind::Bool);
}

class Receiver : public engine::Component {
public:
    Receiver() {
        RegisterMessage("OnMessage", [this](const std::string& text) { texts.push_back(text); });
    }
    std::vector<std::string> texts;
};

TEST(ScriptedHost, RepliesReachTheNamedObjectAtTheNextFrame) {
    testsupport::World world;
    auto* receiver = world.Spawn<Receiver>("Listener");
    ScriptedHost host("Listener", "OnMessage");
    android::SetHost(&host);
    host.On("ask", [](const Call& c) {
        return ScriptedHost::Answer{std::nullopt, {"back(" + c.args[0] + ")", "done()"}};
    });
    JavaClass("c").CallStatic("ask", "1");
    // The call itself delivers nothing; both replies arrive in one frame, in the order the script
    // listed them.
    EXPECT_TRUE(receiver->texts.empty());
    world.Step(1);
    EXPECT_EQ(receiver->texts, (std::vector<std::string>{"back(1)", "done()"}));
}

}  // namespace
