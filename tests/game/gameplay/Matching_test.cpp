// Matching: the scan, the slide, the server report, targets and their flying icons, combos and the
// lose decision.
#include <gtest/gtest.h>

#include "framework/event/EventDefine.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class Matching : public BoardFixture {
protected:
    // Follows the order of the sent list, so the result also shows the order in which the triples
    // were reported. A report without a type becomes -99 and shows up as a mismatch instead of
    // dropping out of the list.
    std::vector<int> AnswerTypes() {
        std::vector<int> types;
        for (const auto& s : net->sent)
            if (s.path == "idiom/answer") types.push_back(s.body.value("type", -99));
        return types;
    }
    // Targets: type -> triples still to clear.
    void Targets(const std::vector<std::pair<int, int>>& targets) {
        // A fresh list replaces the targets the board had. AddType and AddCount go in pairs, so a
        // kind and its count share one index: {1, 2}, {6, 1} means three triples in all.
        Board().TargetGroupData = std::make_shared<game::TargetGroupData>();
        for (const auto& [type, count] : targets) {
            Board().TargetGroupData->AddType(type);
            Board().TargetGroupData->AddCount(count);
        }
    }
};

struct ScanCase {
    const char* name;
    std::vector<int> bar;
    // Slots still in flight; left empty when all tiles of the bar have landed.
    std::vector<bool> flying;
    std::vector<std::pair<int, int>> targets;
    std::vector<int> reported;  // "idiom/answer" types, in order
    std::vector<int> after;     // the bar once the scan has closed the gaps
    bool goal;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScanCase; a failing case then shows its name.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class Scan : public Matching, public testing::WithParamInterface<ScanCase> {};

// The scan clears and closes the gaps within one call, so the checks need no frame to pass. They
// look at the bar's records, not at where the icons are drawn.
TEST_P(Scan, TriplesOfLandedTilesClearAndTheRestSlidesLeft) {
    const ScanCase& c = GetParam();
    Mediator();
    Targets(c.targets);
    PutBar(c.bar, c.flying);
    const bool cleared = Mediator()->CheckMatch();
    EXPECT_EQ(cleared, !c.reported.empty());
    EXPECT_EQ(AnswerTypes(), c.reported);
    EXPECT_EQ(Board().clearGroupCount, static_cast<int>(c.reported.size()));
    EXPECT_EQ(BarTypes(), c.after);
    EXPECT_EQ(Mediator()->CheckGoalAccomplished(), c.goal);
    // A slid entry has to carry its new slot number: in AABBB the two tiles of kind 1 keep 0 and
    // 1, in AAABBBC the tile of kind 3 goes from 6 to 0.
    for (int s = 0; s < static_cast<int>(c.after.size()); ++s)
        EXPECT_EQ(Board().selectedArea[static_cast<std::size_t>(s)]->Index, s);
}

// With the third of four equal tiles in flight, slots 0, 1 and 3 form the triple and the flying
// one stays. A met goal ends the walk: with target {1, 1} the first triple uses up the count and
// the three 2s stay, while {1, 2} leaves one to go and both triples clear. An empty target list
// counts as met, yet the first triple still clears.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scan,
    testing::Values(
        ScanCase{"AABBB", {1, 1, 2, 2, 2}, {}, {{9, 1}}, {2}, {1, 1}, false},
        ScanCase{"AAABBBCLandingTogether", {1, 1, 1, 2, 2, 2, 3}, {}, {{9, 1}}, {1, 2}, {3}, false},
        ScanCase{"ATileInFlightInsideTheRun", {1, 1, 1, 1}, {false, false, true, false}, {{9, 1}}, {1}, {1}, false},
        ScanCase{"TwoOfAKindWaitForTheThird", {1, 1, 2, 2}, {}, {{9, 1}}, {}, {1, 1, 2, 2}, false},
        ScanCase{"TheLastTargetStopsTheWalk", {1, 1, 1, 2, 2, 2}, {}, {{1, 1}}, {1}, {2, 2, 2}, true},
        ScanCase{"ATargetThatIsNotTheLast", {1, 1, 1, 2, 2, 2}, {}, {{1, 2}}, {1, 2}, {}, false},
        ScanCase{"NoTargetsCountAsMet", {4, 4, 4, 5, 5, 5}, {}, {}, {4}, {5, 5, 5}, true}));

TEST_F(Matching, ClearedTilesShrinkAndGoBackToTheirPoolsWithAnEffectPerSlot) {
    // Kind 9 is not in the bar, so the goal stays open and the clear is an ordinary one.
    Targets({{9, 1}});
    PutBar({1, 1, 1, 2});
    // Held from before the scan, because slot 0 belongs to the slid tile of kind 2 afterwards.
    auto view = Board().selectedArea[0]->Item->graphics;
    // Read once the bar is filled, so the difference of three comes from the cleared tiles alone.
    const int idleBefore = Mediator()->ItemIconPool()->IdleCount();
    Mediator()->CheckMatch();
    EXPECT_EQ(audio->played, std::vector<std::string>{"eliminate.ogg"});
    world.Step(3);
    EXPECT_EQ(Mediator()->ItemIconPool()->IdleCount(), idleBefore + 3);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(view->parent(), nullptr);
    // The slid tile lands and the bar is examined again.
    world.RunFor(0.4);
    EXPECT_EQ(BarTypes(), std::vector<int>{2});
    EXPECT_FALSE(Board().selectedArea[0]->PlayingAnimation);
}

// Three triples are asked for, two of kind 1 and one of kind 6. Clearing one of kind 1 leaves {1,
// 1} and a total of 2; the counts drop during the scan, before an icon has flown.
TEST_F(Matching, ATargetTripleCountsDownAndSendsThreeIconsTenFramesApart) {
    Targets({{1, 2}, {6, 1}});
    PutBar({1, 1, 1});
    std::vector<std::shared_ptr<game::FlyIconData>> flights;
    std::vector<int> frames;
    events->Subscribe(fw::FlyIcon, fw::EventDelegate1([&](const std::any& a) {
                          flights.push_back(std::any_cast<std::shared_ptr<game::FlyIconData>>(a));
                          frames.push_back(engine::Time::frameCount());
                      }));
    std::vector<int> arrived;
    events->Subscribe(fw::UpdateTargetGroup,
                      fw::EventDelegate1([&](const std::any& a) { arrived.push_back(std::any_cast<int>(a)); }));
    const int start = engine::Time::frameCount();
    Mediator()->CheckMatch();
    EXPECT_EQ(Board().TargetGroupData->TypeGroupCount, (std::vector<int>{1, 1}));
    EXPECT_EQ(Board().TargetGroupData->AllGroupCount, 2);
    // Enough for all three icons: one frame for the first event and two waits of about ten frames.
    world.Step(25);
    ASSERT_EQ(flights.size(), 3u);
    // The first at once (heard in the next frame), then two frame timers ten frames apart.
    EXPECT_EQ(frames[0], start + 1);
    // The first gap runs from an event to a timer and may take a little longer than ten frames;
    // the second lies between two timers and is exact.
    EXPECT_GE(frames[1] - frames[0], 10);
    EXPECT_EQ(frames[2] - frames[1], 10);
    // The three events share one data object, so its Callback is called three times below, once
    // per icon that lands. Each call lowers the flying count and raises UpdateTargetGroup with
    // index 0, the place of kind 1 in the target list.
    EXPECT_EQ(flights[0], flights[2]);
    EXPECT_EQ(flights[0]->Type, 1);
    EXPECT_EQ(flights[0]->Index, 0);
    // The middle slot of the triple, in the coordinates of the bar's parent.
    EXPECT_EQ(flights[0]->StartPos, gui::Vector2(Mediator()->SelectedBox()->x() + 88, Mediator()->SelectedBox()->y()));
    EXPECT_EQ(Mediator()->FlyingIconCount(), 3);
    for (int i = 0; i < 3; ++i) flights[0]->Callback();
    world.Step(1);
    EXPECT_EQ(arrived, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Mediator()->FlyingIconCount(), 0);
}

TEST_F(Matching, EveryTripleIsReportedAndAGoodReplyCountsTowardsTheAutomaticInterstitial) {
    Targets({{9, 1}});
    PutBar({3, 3, 3});
    Mediator()->CheckMatch();
    ASSERT_EQ(AnswerTypes(), std::vector<int>{3});
    EXPECT_TRUE(net->sent.back().encrypted);
    net->Answer("idiom/answer", 200, R"({"error":0,"clearCount":1})");
    EXPECT_TRUE(world.log.Contains("AutoAdMgr::AddMergeCNT-> "));
}

// The clear does not wait for the server: the tiles are gone and counted when the error arrives,
// and neither is undone. What the error prevents is the count towards the interstitial.
TEST_F(Matching, AFailedReportLeavesTheClearStanding) {
    Targets({{9, 1}});
    PutBar({4, 4, 4});
    Mediator()->CheckMatch();
    net->Answer("idiom/answer", 200, R"({"error":5})");
    EXPECT_FALSE(world.log.Contains("AutoAdMgr::AddMergeCNT-> "));
    EXPECT_EQ(Board().clearGroupCount, 1);
    EXPECT_TRUE(BarTypes().empty());
}

// The scan clears slots 0 to 2, then fails on slot 3. The three nulls in the logged dump show that
// it was taken before the gaps closed. The result is false although a triple went, and the slot
// without a tile is dropped too, so kind 2 moves from slot 4 to 0.
TEST_F(Matching, AFailureInsideTheScanIsLoggedAndLeavesNoGapInTheBar) {
    Targets({{9, 1}});
    PutBar({1, 1, 1, 7, 2});
    Board().selectedArea[3]->Item = nullptr;  // a slot that lost its tile
    EXPECT_FALSE(Mediator()->CheckMatch());
    EXPECT_TRUE(world.log.Contains("消除错误 : slot 3 has no tile ,堆栈 : "));
    EXPECT_TRUE(world.log.Contains("消除数据信息 : [null,null,null,{\"Item\":null"));
    EXPECT_TRUE(world.log.Contains("消除selectedAreaCount : 5"));
    EXPECT_EQ(BarTypes(), std::vector<int>{2});
    EXPECT_EQ(Board().selectedArea[0]->Index, 0);
    EXPECT_TRUE(Board().CheckShape().empty()) << Board().CheckShape();
}

struct LoseCase {
    int usable;
    int tiles;
    bool lost;
};
void PrintTo(const LoseCase& c, std::ostream* os) { *os << c.tiles << " of " << c.usable; }

class Lose : public Matching, public testing::WithParamInterface<LoseCase> {};

TEST_P(Lose, AFullBarWithoutATripleEndsTheLevelOnceNothingFlies) {
    const LoseCase& c = GetParam();
    FlatBoard({1});
    Mediator()->GetMapSetting().currentAreaLength = c.usable;
    std::vector<int> types(static_cast<std::size_t>(c.tiles));
    // Kinds 10, 11, 12 and so on are all different, so no triple can free a slot.
    std::iota(types.begin(), types.end(), 10);
    std::vector<bool> flying(types.size(), false);
    flying.back() = true;  // the last one lands in the next frames
    PutBar(types, flying);
    Mediator()->GuideAssignClick(FlatCell(0));  // a tap is refused only on a full bar
    EXPECT_EQ(Mediator()->GetSelectedCount(), c.tiles + (c.tiles < c.usable ? 1 : 0));
    const char* lostReport = R"(Report Event : core_events_cy, Value : {"activity_ststus":"失败"})";
    // At 0.1 s a tile is still in flight, so a full bar is not yet a loss; by 0.5 s all have
    // landed.
    world.RunFor(0.1);
    EXPECT_FALSE(world.log.Contains(lostReport));
    world.RunFor(0.4);
    EXPECT_EQ(world.log.Contains(lostReport), c.lost);
}

// With seven slots, six tiles plus the tap fill the bar, and seven refuse the tap; both lose. With
// eight slots, six plus one leaves a slot free.
INSTANTIATE_TEST_SUITE_P(Cases, Lose,
                         testing::Values(LoseCase{7, 6, true}, LoseCase{7, 7, true}, LoseCase{8, 6, false},
                                         LoseCase{8, 7, true}));

// The window runs from the previous clear, not from the first: the third comes 9.8 s after the
// first and still counts. A gap of 5.1 s starts again at 1.
TEST_F(Matching, ClearsWithinFiveSecondsOfEachOtherMakeACombo) {
    Targets({{9, 5}});
    auto clear = [this](int type) {
        PutBar({type, type, type});
        Mediator()->CheckMatch();
    };
    clear(1);
    EXPECT_EQ(audio->played, std::vector<std::string>{"eliminate.ogg"});
    world.RunFor(4.9);
    clear(2);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"eliminate.ogg", "eliminate.ogg", "good.ogg"}));
    world.RunFor(4.9);
    clear(4);
    EXPECT_EQ(audio->played.back(), "great.ogg");
    world.RunFor(5.1);
    clear(5);
    EXPECT_EQ(audio->played.back(), "eliminate.ogg");
    EXPECT_EQ(Mediator()->CombeCount(), 1);
}

// Six clears without a frame between them give five combo sounds, as the first is no combo. From
// the fifth clear on the sound stays the same.
TEST_F(Matching, LongCombosPlayTheirSounds) {
    Targets({{9, 9}});
    for (int type = 0; type < 6; ++type) {
        PutBar({type, type, type});
        Mediator()->CheckMatch();
    }
    std::vector<std::string> combos;
    for (const auto& s : audio->played)
        if (s != "eliminate.ogg") combos.push_back(s);
    EXPECT_EQ(combos, (std::vector<std::string>{"good.ogg", "great.ogg", "excellent.ogg", "unbelievable.ogg",
                                                "unbelievable.ogg"}));
}

TEST_F(Matching, TheLastTargetTripleStartsThePassAnimation) {
    FlatBoard({1, 1, 1});
    Targets({{1, 1}});
    for (int i = 0; i < 3; ++i) Mediator()->GuideAssignClick(FlatCell(i));
    std::vector<std::shared_ptr<game::FlyIconData>> flights;
    // Subscribing after the taps is early enough, since the triple cannot clear until its tiles
    // have landed.
    events->Subscribe(fw::FlyIcon, fw::EventDelegate1([&](const std::any& a) {
                          flights.push_back(std::any_cast<std::shared_ptr<game::FlyIconData>>(a));
                      }));
    world.RunFor(1);
    EXPECT_TRUE(Mediator()->CheckGoalAccomplished());
    // The animation waits for the target icons; once they have landed, the settlement sends the pass.
    EXPECT_TRUE(Mediator()->PassAnimationRunning());
    EXPECT_EQ(net->Count("idiom/passLevel"), 0);
    // Calling the callbacks by hand stands for the icons landing, which is what the pass waits
    // for.
    for (const auto& flight : flights) flight->Callback();
    world.RunFor(0.5);
    EXPECT_EQ(net->Count("idiom/passLevel"), 1);
}

}  // namespace
