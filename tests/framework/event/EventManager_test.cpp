/*
 * Runs the event bus inside a real App and checks when queued events arrive, in what order and at
 * which handlers. Dispatch queues an event, which reaches its handlers once App::Update gives the
 * event module its turn; the fixture wraps that as Frame(). DispatchNow delivers before it
 * returns. Handlers write to a journal or counter on the test's stack, and the assertions compare
 * it with the whole expected sequence. Rules shared by the handler signatures run in a loop over
 * kShapes. The two start-up tests at the end skip the fixture because they need control over
 * initialization.
 */
#include "framework/event/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/event/EventDefine.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/timer/TimeManager.h"
#include "platform/engine/Debug.h"

using fw::App;
using fw::EventDelegate;
using fw::EventDelegate1;
using fw::EventDelegate2;
using fw::IEventManager;

namespace {

// A module that runs a test's code in its own turn of App::Update.
class Hook : public fw::IGameModule {
public:
    explicit Hook(int priority) : priority_(priority) {}
    std::string Name() const override { return "Hook"; }
    int Priority() const override { return priority_; }
    void Initialize() override {}
    void Update(float) override {
        // Calling an empty std::function throws, so a hook that was given no code has to skip its
        // turn.
        if (onUpdate) onUpdate();
    }
    void Terminate() override {}
    std::function<void()> onUpdate;

private:
    int priority_;
};

// App is reached through static calls, so modules left in it would carry over into the next test;
// building them in SetUp and terminating in TearDown gives each test its own set.
class EventBus : public ::testing::Test {
protected:
    void SetUp() override {
        App::Make<fw::ObjectPoolManager>();
        App::Make<fw::EventManager>();
        // The event module runs at priority 5, so 4 and 8 put one hook ahead of the drain and one
        // behind it within the same App::Update.
        below = App::Make<Hook>(4);
        above = App::Make<Hook>(8);
        App::Initialize();
        bus = App::Module<IEventManager>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use bus
        // without checking it.
        ASSERT_NE(bus, nullptr);
    }
    void TearDown() override { App::Terminate(); }

    void Frame() { App::Update(0.02f, 0.02f); }

    IEventManager* bus = nullptr;
    Hook* below = nullptr;
    Hook* above = nullptr;
};

// The pointer form of any_cast gives null for an empty value and for any type other than
// std::string, a const char* included. Tests that send the literal "a" and expect "x:1(a)"
// therefore also require the bus to store literals as std::string.
std::string Text(const std::any& value) {
    const auto* text = std::any_cast<std::string>(&value);
    return text ? *text : "<none>";
}

// Records every call in one journal, by listener name and shape.
struct Listener {
    std::string name;
    // Not owned: the vector must outlive every delivery that can still reach this listener.
    std::vector<std::string>* journal;
    void On0() { journal->push_back(name + ":0"); }
    void On1(const std::any& args) { journal->push_back(name + ":1(" + Text(args) + ")"); }
    void On2(const std::any& sender, const std::any& args) {
        journal->push_back(name + ":2(" + Text(sender) + "," + Text(args) + ")");
    }
};

// One row per delegate signature. The lambdas capture nothing, so they convert to plain function
// pointers. Each call builds a new delegate from the same object and method, which means
// unsubscribe works only if delegates compare by that pair and not by instance.
struct Shape {
    const char* name;
    void (*subscribe)(IEventManager&, int, Listener&);
    void (*unsubscribe)(IEventManager&, int, Listener&);
    void (*once)(IEventManager&, int, Listener&);
    // What listener "x" writes for Dispatch(key, "s", "a").
    const char* heard;
};

const Shape kShapes[] = {
    {"no argument",
     [](IEventManager& b, int k, Listener& l) { b.Subscribe(k, EventDelegate(&l, &Listener::On0)); },
     [](IEventManager& b, int k, Listener& l) { b.Unsubscribe(k, EventDelegate(&l, &Listener::On0)); },
     [](IEventManager& b, int k, Listener& l) { b.Once(k, EventDelegate(&l, &Listener::On0)); }, "x:0"},
    {"argument",
     [](IEventManager& b, int k, Listener& l) { b.Subscribe(k, EventDelegate1(&l, &Listener::On1)); },
     [](IEventManager& b, int k, Listener& l) { b.Unsubscribe(k, EventDelegate1(&l, &Listener::On1)); },
     [](IEventManager& b, int k, Listener& l) { b.Once(k, EventDelegate1(&l, &Listener::On1)); }, "x:1(a)"},
    {"sender and argument",
     [](IEventManager& b, int k, Listener& l) { b.Subscribe(k, EventDelegate2(&l, &Listener::On2)); },
     [](IEventManager& b, int k, Listener& l) { b.Unsubscribe(k, EventDelegate2(&l, &Listener::On2)); },
     [](IEventManager& b, int k, Listener& l) { b.Once(k, EventDelegate2(&l, &Listener::On2)); }, "x:2(s,a)"},
};

}  // namespace

// Which frame's drain delivers an event, by where it was queued. The drain runs in the event
// module's turn (priority 5) of App::Update.
TEST_F(EventBus, DeliveryFrameFollowsWhereTheEventWasQueued) {
    struct Case {
        const char* source;
        int key;
        // Number of the App::Update call, counted from 1, whose drain must deliver the event.
        int frame;
    } cases[] = {
        {"outside App::Update, before it (input, host message)", 10, 1},
        {"fixed-update handler", 11, 1},
        {"module below priority 5", 12, 1},
        {"handler during the drain", 13, 1},
        {"module above priority 5", 14, 2},
        {"App::OnUpdate handler", 15, 2},
        {"timer", 16, 2},
        {"late-update handler", 17, 2},
        {"outside App::Update, after the frame", 18, 2},
    };
    // Captured by reference, so a handler records the frame in which it is called, not the one in
    // which it subscribed.
    int frame = 0;
    std::map<int, std::vector<int>> delivered;
    for (const auto& c : cases) {
        // The lambda outlives this loop pass, so it takes its own copy of the key instead of
        // referring to c.
        int key = c.key;
        bus->Subscribe(key, EventDelegate([&, key] { delivered[key].push_back(frame); }));
    }
    // Queues in frame 1 only, although the hooks and handlers run in all three frames; each key is
    // thus sent once and should be delivered once.
    auto inFirstFrame = [&](int key) {
        if (frame == 1) bus->Dispatch(key);
    };
    // A second handler for key 12, next to the recording one. It queues 13 while the drain is
    // running, and 13 is still expected in frame 1, so the drain must also take events added after
    // it began.
    bus->Subscribe(12, EventDelegate([&] { bus->Dispatch(13); }));
    // These handlers are kept in named variables because Remove at the end has to be given the
    // same handler that was added.
    lang::Event<float, float>::Handler onFixed = [&](float, float) { inFirstFrame(11); };
    lang::Event<float, float>::Handler onUpdate = [&](float, float) { inFirstFrame(15); };
    lang::Event<float, float>::Handler onLate = [&](float, float) { inFirstFrame(17); };
    App::OnFixedUpdate.Add(onFixed);
    App::OnUpdate.Add(onUpdate);
    App::OnLateUpdate.Add(onLate);
    below->onUpdate = [&] { inFirstFrame(12); };
    above->onUpdate = [&] { inFirstFrame(14); };
    // Started before frame 1 with no delay, yet key 16 is expected in frame 2: the callback must
    // not get its event in ahead of the first drain.
    fw::TimeManager::StartDelay(0.0f, [&] { bus->Dispatch(16); });

    // The loop runs one frame past the latest expected delivery, so an event that comes late or
    // twice is recorded as well.
    for (frame = 1; frame <= 3; ++frame) {
        inFirstFrame(10);
        App::FixedUpdate(0.02f, 0.02f);
        App::Update(0.02f, 0.02f);
        App::LateUpdate(0.02f, 0.02f);
        // Here frame is still 1, but its drain is over, so key 18 waits for the App::Update of
        // frame 2.
        inFirstFrame(18);
    }
    // Comparing the whole list catches a missing or repeated delivery too: a key never delivered
    // gives an empty list, and a repeated one gives two entries.
    for (const auto& c : cases) EXPECT_EQ(delivered[c.key], std::vector<int>{c.frame}) << c.source;
    // The App events are static and the handlers refer to locals of this test, so they must be
    // removed before it returns. The checks above use EXPECT, which lets a failing run still get
    // here.
    App::OnFixedUpdate.Remove(onFixed);
    App::OnUpdate.Remove(onUpdate);
    App::OnLateUpdate.Remove(onLate);
}

TEST_F(EventBus, EventsQueuedByHandlersComeAfterThoseAlreadyQueued) {
    std::vector<std::string> order;
    bus->Subscribe(1, EventDelegate([&] {
                       order.push_back("1");
                       bus->Dispatch(3);
                   }));
    bus->Subscribe(2, EventDelegate([&] { order.push_back("2"); }));
    bus->Subscribe(3, EventDelegate([&] {
                       order.push_back("3");
                       // The queue goes [1,2], then [2,3] after handler 1, then [3]. Key 3 queues
                       // itself again at sizes 3 and 4 and stops at 5, which gives 1,2,3,3,3.
                       // Without this limit the drain would never run out of events.
                       if (order.size() < 5) bus->Dispatch(3);
                   }));
    below->onUpdate = [&] {
        bus->Dispatch(1);
        bus->Dispatch(2);
        below->onUpdate = nullptr;
    };
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "3", "3"}));
}

TEST_F(EventBus, EveryShapeHearsEveryDispatchWithWhatItTakes) {
    std::vector<std::string> journal;
    Listener x{"x", &journal};
    // Subscribed in table order, which is also the order expected in each journal below: no
    // argument, argument, sender and argument.
    for (const auto& shape : kShapes) shape.subscribe(*bus, 7, x);
    struct Case {
        const char* name;
        std::function<void()> send;
        std::vector<std::string> heard;
    } cases[] = {
        {"Dispatch(key)", [&] { bus->Dispatch(7); }, {"x:0", "x:1(<none>)", "x:2(<none>,<none>)"}},
        {"Dispatch(key, args)",
         [&] { bus->Dispatch(7, std::string("a")); },
         {"x:0", "x:1(a)", "x:2(<none>,a)"}},
        {"Dispatch(key, sender, args)", [&] { bus->Dispatch(7, "s", "a"); }, {"x:0", "x:1(a)", "x:2(s,a)"}},
        {"DispatchNow(key, sender, args)",
         [&] { bus->DispatchNow(7, "s", "a"); },
         {"x:0", "x:1(a)", "x:2(s,a)"}},
        {"DispatchNow(key, args)", [&] { bus->DispatchNow(7, "a"); }, {"x:0", "x:1(a)", "x:2(<none>,a)"}},
    };
    for (const auto& c : cases) {
        journal.clear();
        c.send();
        // For the DispatchNow rows this frame should add nothing; it would reveal an event that
        // was delivered at once and queued as well.
        Frame();
        EXPECT_EQ(journal, c.heard) << c.name;
    }
}

TEST_F(EventBus, SubscribingTwiceKeepsOneMovedToTheEnd) {
    for (const auto& shape : kShapes) {
        std::vector<std::string> journal;
        Listener x{"x", &journal}, y{"y", &journal};
        shape.subscribe(*bus, 20, x);
        shape.subscribe(*bus, 20, y);
        // The list was x, y. Subscribing x again must leave y, x: neither x, y nor three entries.
        shape.subscribe(*bus, 20, x);
        bus->Dispatch(20, "s", "a");
        Frame();
        // The expected texts start with the listener's name, so swapping the first letter turns
        // "x:2(s,a)" into "y:2(s,a)".
        std::string heardY = shape.heard;
        heardY[0] = 'y';
        EXPECT_EQ(journal, (std::vector<std::string>{heardY, shape.heard})) << shape.name;
        // The next shape reuses key 20, and the bus still holds delegates that point to this
        // pass's x and y, which are about to go out of scope.
        bus->Clear();
    }
}

TEST_F(EventBus, UnsubscribeRemovesAnEqualHandlerOnly) {
    for (const auto& shape : kShapes) {
        std::vector<std::string> journal;
        Listener x{"x", &journal}, y{"y", &journal};
        shape.unsubscribe(*bus, 21, x);  // no entry yet: ignored
        shape.subscribe(*bus, 21, x);
        shape.unsubscribe(*bus, 21, y);  // not subscribed: nothing happens
        bus->Dispatch(21, "s", "a");
        Frame();
        EXPECT_EQ(journal, std::vector<std::string>{shape.heard}) << shape.name;

        journal.clear();
        shape.unsubscribe(*bus, 21, x);  // a separately made delegate of the same pair
        bus->Dispatch(21, "s", "a");
        Frame();
        EXPECT_TRUE(journal.empty()) << shape.name;
        bus->Clear();
    }
}

TEST_F(EventBus, LambdaIdentityIsSharedByCopiesOnly) {
    int calls = 0;
    EventDelegate handler = [&] { ++calls; };
    EventDelegate copy = handler;
    bus->Subscribe(22, handler);
    // The copy counts as the same handler as the original, so the list keeps one entry and the
    // DispatchNow below raises calls to 1, not 2.
    bus->Subscribe(22, copy);
    bus->Unsubscribe(22, EventDelegate([&] { ++calls; }));  // written apart: another handler
    bus->DispatchNow(22);
    EXPECT_EQ(calls, 1);
    bus->Unsubscribe(22, copy);
    bus->DispatchNow(22);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventBus, OnceRunsAtTheFirstDeliveryOnly) {
    for (const auto& shape : kShapes) {
        std::vector<std::string> journal;
        Listener x{"x", &journal};
        shape.once(*bus, 23, x);
        // An equal one-shot handler added twice still yields one call, even with two events queued
        // below.
        shape.once(*bus, 23, x);
        shape.unsubscribe(*bus, 23, x);  // one-shot handlers cannot be unsubscribed
        bus->Dispatch(23, "s", "a");
        bus->Dispatch(23, "s", "a");
        Frame();
        EXPECT_EQ(journal, std::vector<std::string>{shape.heard}) << shape.name;
    }
}

TEST_F(EventBus, OnceAddedWhileItsKeyRunsGoesWithoutBeingCalled) {
    int late = 0;
    // The inner handler is added while key 24 is being delivered. It is neither called in that
    // delivery nor kept for the second one, so a one-shot handler cannot re-arm itself from inside
    // its own call.
    bus->Once(24, EventDelegate([&] { bus->Once(24, EventDelegate([&] { ++late; })); }));
    bus->DispatchNow(24);
    bus->DispatchNow(24);
    EXPECT_EQ(late, 0);
}

TEST_F(EventBus, ChangesDuringADeliveryTakeEffectFromTheNext) {
    std::vector<std::string> journal;
    Listener y{"y", &journal};
    EventDelegate yHandler(&y, &Listener::On0);
    bus->Subscribe(25, EventDelegate([&] {
                       journal.push_back("x");
                       // y is still called in the delivery that removes it, because that delivery
                       // keeps to the handlers it started with. The second delivery reaches x
                       // alone, hence x, y:0, x.
                       bus->Unsubscribe(25, yHandler);
                   }));
    bus->Subscribe(25, yHandler);
    bus->DispatchNow(25);
    bus->DispatchNow(25);
    EXPECT_EQ(journal, (std::vector<std::string>{"x", "y:0", "x"}));
}

TEST_F(EventBus, AThrowingHandlerEndsItsStepOnly) {
    engine::LogCapture log;
    std::vector<std::string> journal;
    bool onceThrows = true;
    // The handlers of one signature form a step. This throw skips the next no-argument handler,
    // but the argument step and the one-shot step still run.
    bus->Subscribe(42, EventDelegate([] { throw std::runtime_error("boom"); }));
    bus->Subscribe(42, EventDelegate([&] { journal.push_back("after the throw"); }));
    bus->Subscribe(42, EventDelegate1([&](const std::any&) { journal.push_back("argument"); }));
    bus->Once(42, EventDelegate2([&](const std::any&, const std::any&) {
                  journal.push_back("once");
                  if (onceThrows) throw std::runtime_error("once failed");
              }));
    bus->Dispatch(42);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"argument", "once"}));
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Error, "Event Invoke Error , Key = 42 ,Error Message boom , Trace : "));
    EXPECT_TRUE(log.Contains("Event Invoke Error , Key = 42 ,Error Message once failed , Trace : "));

    // The one-shot handler threw, so it stays for the next delivery; then it is gone.
    onceThrows = false;
    journal.clear();
    // The first call runs "argument" and then "once", which now returns normally and is removed;
    // the second call finds only "argument".
    bus->DispatchNow(42);
    bus->DispatchNow(42);
    EXPECT_EQ(journal, (std::vector<std::string>{"argument", "once", "argument"}));
}

TEST_F(EventBus, ClearDropsQueueAndHandlers) {
    int calls = 0;
    bus->Subscribe(30, EventDelegate([&] { ++calls; }));
    bus->Once(30, EventDelegate1([&](const std::any&) { ++calls; }));
    bus->Dispatch(30);
    // Clear comes between queueing and draining. The Frame below would count a call if the queue
    // had survived, and the DispatchNow after it would if the handlers had.
    bus->Clear();
    Frame();
    bus->DispatchNow(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(EventBus, RecordsGoBackToThePoolReset) {
    auto* pools = App::Module<fw::IObjectPoolManager>();
    ASSERT_TRUE(pools->ContainsPool<fw::EventData>());
    // Sender and argument are both set so that the record has something to lose when it is reset.
    bus->Dispatch(31, std::string("sender"), 5);
    Frame();
    auto record = pools->Get<fw::EventData>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Key, -1);
    EXPECT_FALSE(record->Sender.has_value());
    EXPECT_FALSE(record->Args.has_value());

    // A steady stream reuses the same record.
    pools->Recycle(record);
    for (int i = 0; i < 3; ++i) {
        bus->Dispatch(31);
        Frame();
    }
    EXPECT_EQ(pools->Get<fw::EventData>(), record);
}

TEST(EventBusStartUp, DispatchBeforeInitializeIsDroppedWithAnError) {
    engine::LogCapture log;
    auto* events = App::Make<fw::EventManager>();
    App::Make<fw::ObjectPoolManager>();
    int calls = 0;
    // Subscribe already works before Initialize; only the dispatch that follows is refused.
    events->Subscribe(fw::EventDefine::LoginServerSuccess, EventDelegate1([&](const std::any& args) {
                          EXPECT_EQ(Text(args), "LoginServerSuccess");
                          ++calls;
                      }));
    events->Dispatch(fw::EventDefine::LoginServerSuccess, "LoginServerSuccess");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "BaseEventManager::Dispatch->event module not initialized, event dropped, Key = 2"));
    // Shows that the early event was dropped and not held back for a later drain.
    App::Update(0.02f, 0.02f);
    EXPECT_EQ(calls, 0);

    // Handlers subscribed before Initialize stay.
    App::Initialize();
    events->Dispatch(fw::EventDefine::LoginServerSuccess, "LoginServerSuccess");
    App::Update(0.02f, 0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(events->Name(), "EventManager");
    EXPECT_EQ(events->Priority(), 5);
}

TEST(EventBusStartUp, WithoutAPoolModuleRecordsAreMadeFresh) {
    engine::LogCapture log;
    fw::EventManager events;
    // The bus is built outside App and finds no pool. That is logged as an error but does not stop
    // it: dispatching still works, and calling Update directly performs the drain.
    events.Initialize();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "BaseEventManager::Initialize->no object pool module"));
    int calls = 0;
    events.Subscribe(1, EventDelegate([&] { ++calls; }));
    events.Dispatch(1);
    events.Update(0.02f);
    EXPECT_EQ(calls, 1);
}
