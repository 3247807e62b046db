/*
 * Checks when two delegates are equal, how an event keeps and calls its handlers, and that a
 * closure survives its own removal while it runs. The parts build on each other: Event finds the
 * handler to remove by delegate equality, so the identity rules decide what Remove can take out. A
 * short test of type names stands among them.
 */
#include "lang/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/Event.h"
#include "lang/TypeName.h"

namespace {

// A and B have the same body, so only the method's identity can tell their delegates apart.
struct Target {
    void A() { ++calls; }
    void B() { ++calls; }
    int Twice(int x) const { return 2 * x; }
    int calls = 0;
};

int freeCalls = 0;
void Free() { ++freeCalls; }
void OtherFree() {}

TEST(Delegate, IdentityRules) {
    Target t1, t2;
    auto lambda = [] {};
    lang::Action fromLambda(lambda);
    // Copying a delegate keeps its identity, whereas wrapping the same lambda again makes a new
    // one. A handler to be removed later must therefore be kept as a delegate.
    lang::Action copy = fromLambda;
    struct Case {
        const char* what;
        lang::Action a, b;
        bool equal;
    } cases[] = {
        {"same object and method", {&t1, &Target::A}, {&t1, &Target::A}, true},
        {"same object, other method", {&t1, &Target::A}, {&t1, &Target::B}, false},
        {"other object, same method", {&t1, &Target::A}, {&t2, &Target::A}, false},
        {"same plain function", {&Free}, {&Free}, true},
        {"other plain function", {&Free}, {&OtherFree}, false},
        {"a lambda and its copy", fromLambda, copy, true},
        {"the same lambda wrapped twice", lang::Action(lambda), lang::Action(lambda), false},
        {"two written lambdas", lang::Action([] {}), lang::Action([] {}), false},
        {"empty and empty", {}, {}, true},
        {"empty and a function", {}, {&Free}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.what;

    lang::Delegate<int(int)> twice(&t1, &Target::Twice);
    EXPECT_EQ(twice(21), 42);
    // Invoking an empty delegate is allowed and yields the zero value of its return type.
    EXPECT_EQ(lang::Delegate<int(int)>().Invoke(3), 0);
    EXPECT_FALSE(static_cast<bool>(lang::Action(nullptr)));
}

TEST(Event, RemoveTakesTheMostRecentEqualHandler) {
    std::vector<std::string> order;
    lang::Event<int> e;
    lang::Delegate<void(int)> a([&](int v) { order.push_back("a" + std::to_string(v)); });
    lang::Delegate<void(int)> b([&](int v) { order.push_back("b" + std::to_string(v)); });
    e.Add(a);
    e.Add(b);
    e.Add(a);
    e.Invoke(1);
    e.Remove(a);  // the second a goes
    e.Invoke(2);
    e.Remove(lang::Delegate<void(int)>([&](int) {}));  // never added: nothing changes
    e.Invoke(3);
    // Removing the second a leaves a, b, hence a2 before b2. Had the first one gone, b2 would come
    // before a2.
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "a1", "a2", "b2", "a3", "b3"}));
}

TEST(Event, HandlersAddedOrRemovedDuringInvokeTakeEffectNextTime) {
    lang::Event<> e;
    std::vector<std::string> order;
    lang::Action late([&] { order.push_back("late"); });
    lang::Action second([&] { order.push_back("second"); });
    lang::Action first([&] {
        order.push_back("first");
        e.Remove(second);
        e.Add(late);
    });
    e.Add(first);
    e.Add(second);
    e.Invoke();
    // The running call works on the handlers present when it began: second still runs after its
    // removal, and late has to wait.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    e.Remove(first);
    e.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"late"}));
}

TEST(Event, HandlerRemovingItselfIsNotDestroyedWhileRunning) {
    lang::Event<> e;
    std::string seen;
    // Declared before the closure exists, because the closure captures it by reference to remove
    // itself.
    lang::Action self;
    // Captured by copy below, so it lives inside the closure. At 64 characters it outgrows the
    // usual small-string buffer and owns heap memory, which makes a read after destruction easier
    // to notice.
    std::string payload(64, 'x');
    self = lang::Action([&, payload] {
        e.Remove(self);
        self = nullptr;   // drops the last outside copy
        seen = payload;   // the closure must still be alive
    });
    e.Add(self);
    e.Invoke();
    EXPECT_EQ(seen, payload);
    EXPECT_EQ(e.Count(), 0u);
}

}  // namespace

namespace outer::inner {
template <class T>
struct Box {};
struct Plain {};
}  // namespace outer::inner

TEST(TypeName, SimpleNameWithoutNamespaceOrArguments) {
    EXPECT_EQ(lang::TypeName<outer::inner::Plain>(), "Plain");
    EXPECT_EQ(lang::TypeName<outer::inner::Box<outer::inner::Plain>>(), "Box");
    EXPECT_EQ(lang::TypeName<int>(), "int");
    // The name must also be available at compile time.
    static_assert(lang::TypeName<outer::inner::Plain>() == "Plain");
}

TEST(Delegate, CallbackReplacingItsOwnDelegateKeepsRunning) {
    lang::Action slot;
    std::string payload(64, 'y'), seen;
    slot = lang::Action([&, payload] {
        slot = lang::Action([] {});  // frees the first closure unless the call holds it
        seen = payload;
    });
    // This goes through the call operator and the second half through Invoke, since both ways of
    // calling must hold the closure until it returns.
    slot();
    EXPECT_EQ(seen, payload);
    slot = lang::Action([&, payload] {
        slot = nullptr;
        seen = payload + "!";
    });
    slot.Invoke();
    EXPECT_EQ(seen, payload + "!");
}
