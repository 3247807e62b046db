// The shuffle prop on the board: the kinds of the board tiles are redistributed while positions,
// layers, cover and pickability stay; the flight out to the orbit, round it and back at any frame
// time; the in-game window locked meanwhile; the spending; the save; the random order itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/board/ItemIcon.h"
#include "platform/gui/GLoader.h"
#include "tests/game/gameplay/BoardFixture.h"

namespace {

using boardtest::BoardFixture;
using game::GameMediator;

// Records the locks of the in-game window; every other window call goes nowhere.
class RecordingUi : public fw::IUIManager {
public:
    std::vector<bool> locks;

    std::string Name() const override { return "PaneManager"; }
    int Priority() const override { return 10; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}
    gui::Vector2 Resolution() const override { return {720, 1280}; }
    void Back() override {}
    bool IsOpenByPredicate(const fw::UIWindowPredicate&) const override { return false; }
    void CloseAll() override {}
    void CloseAllByCondition(const fw::UIWindowPredicate&) override {}
    void SetAllAlpha(float) override {}
    void LockAll(bool) override {}
    void DestroyAll() override {}
    void Clear() override {}
    void PreloadWindow(const fw::UIWindowType&) override {}
    bool IsContainsWindow(std::string_view) const override { return false; }
    bool IsOpenWindow(std::string_view) const override { return false; }
    void SetWindowSiblingIndex(std::string_view, int) override {}
    void ShowWindow(const fw::UIWindowType&, std::any, int, fw::UILayer, fw::NavigationMode) override {}
    void CloseWindow(std::string_view, fw::NavigationMode) override {}
    void SetWindowAlpha(std::string_view, float) override {}
    void LockWindow(std::string_view key, bool isLock) override {
        if (key == "GameScene") locks.push_back(isLock);
    }
    void DestroyWindow(std::string_view) override {}
};

// How a board tile stands: what a shuffle must leave as it was, kind aside.
struct Standing {
    int cell;
    std::shared_ptr<game::BlockItem> tile;
    int layer;
    gui::Color color;
    bool touchable;
    bool operator==(const Standing&) const = default;
};

class Shuffle : public BoardFixture {
protected:
    Shuffle() {
        auto recording = std::make_unique<RecordingUi>();
        ui = recording.get();
        fw::App::RegisterModule(std::move(recording));
        MakeBoxes();
        main = scene->GetChild("MainBox")->As<gui::GComponent>();
        main->SetSize(704, 792);  // the package's board: its middle is (352, 396)
        GameMediator::Instance()->Initialize(scene);
    }

    // A flat board whose views show the kinds given to its tiles.
    void FlatBoardShown(std::vector<int> types) {
        FlatBoard(std::move(types));
        for (const auto& [cell, tile] : Tiles())
            game::board::IconImage(tile->graphics)
                ->SetURL(Mediator()->ItemArray()[static_cast<std::size_t>(tile->Type)]);
    }

    std::vector<Standing> Stand() {
        std::vector<Standing> all;
        for (const auto& [cell, tile] : Tiles())
            all.push_back({cell, tile, tile->Layer, tile->GetColor(), tile->GetTouchable()});
        return all;
    }
    std::multiset<int> Kinds() {
        std::multiset<int> kinds;
        for (const auto& [cell, tile] : Tiles()) kinds.insert(tile->Type);
        return kinds;
    }
    std::vector<int> KindsByPlace() {
        std::vector<int> kinds;
        for (const auto& [cell, tile] : Tiles()) kinds.push_back(tile->Type);
        return kinds;
    }

    // Frames of dt straight into the shuffle's step until it ends; the seconds it took, or -1.
    double RunShuffle(float dt, double limit = 10) {
        double t = 0;
        while (Mediator()->RefreshRunning()) {
            if (t > limit) return -1;
            Mediator()->updateRefreshFrame(dt, dt);
            t += dt;
        }
        return t;
    }

    // Every tile shows a view of its own, at home in its layer with its cell, showing its kind.
    void ExpectTilesAtHome() {
        std::set<gui::GButton*> views;
        for (const auto& [cell, tile] : Tiles()) {
            gui::GButton* view = tile->graphics;
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(views.insert(view).second) << "a view on two tiles, cell " << cell;
            EXPECT_EQ(view->parent(), main->GetChildAt(tile->Layer)) << cell;
            EXPECT_EQ(view->xy(), (gui::Vector2{11.0f * static_cast<float>(cell % 57),
                                                11.0f * static_cast<float>(cell / 57)}))
                << cell;
            EXPECT_EQ(std::any_cast<int>(view->data()), cell);
            EXPECT_EQ(game::board::IconImage(view)->url(),
                      Mediator()->ItemArray()[static_cast<std::size_t>(tile->Type)])
                << cell;
        }
    }

    float Distance(gui::GButton* view) {
        const gui::Vector2 d = view->xy() - gui::Vector2{352, 396};
        return std::sqrt(d.x * d.x + d.y * d.y);
    }

    // A board of these blocks (row, column, layer) with targets of kind 28, as level 2.
    void BoardOf(const std::vector<std::array<int, 3>>& blocks) {
        config->SetLayouts({boardtest::Layout(blocks), boardtest::Layout(blocks)});
        config->SetLevels({boardtest::Row(1, 1, {1}, 0), boardtest::Row(1, 2, {1}, 0)});
        Mediator()->Reset();
        Mediator()->SetGameItem(2);
        Board().TargetGroupData = std::make_shared<game::TargetGroupData>();
        Board().TargetGroupData->AddType(28);
        Board().TargetGroupData->AddCount(5);
    }

    RecordingUi* ui = nullptr;
    gui::GComponent* main = nullptr;
};

// ---- the whole shuffle

enum class Layout { Flat, Level };
struct ShuffleCase {
    const char* name;
    Layout layout;
    float frameSeconds;
};
void PrintTo(const ShuffleCase& c, std::ostream* os) { *os << c.name; }

class WholeShuffle : public Shuffle, public testing::WithParamInterface<ShuffleCase> {};

TEST_P(WholeShuffle, OnlyTheKindsMoveAndTheWindowIsFreedAtTheEnd) {
    const ShuffleCase& c = GetParam();
    if (c.layout == Layout::Flat) {
        FlatBoardShown({5, 6, 7, 5, 6, 7, 8, 8, 8, 9, 9, 9, 10, 10, 10});
    } else {
        Mediator()->StartGame(5, true);  // the game's own level: layers, covered grey tiles
    }
    PutBar({1, 2});
    const std::vector<Standing> before = Stand();
    const std::multiset<int> kinds = Kinds();
    const std::map<int, int> visible = Board().visibleDic;
    ASSERT_GT(before.size(), 3u);
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const Standing& s) { return !s.touchable; }) ||
                c.layout == Layout::Flat);

    ASSERT_TRUE(Mediator()->StartRefresh());
    EXPECT_EQ(ui->locks, std::vector<bool>{true});
    const double took = RunShuffle(c.frameSeconds);
    ASSERT_GT(took, 0) << "the shuffle never ended";
    EXPECT_GE(took, GameMediator::CIRCLE_TIME);
    // Out, round for its time and back, and a few frames of turning points at a low frame rate.
    EXPECT_LE(took, 4.5 + 5 * c.frameSeconds);
    EXPECT_EQ(ui->locks, (std::vector<bool>{true, false}));

    EXPECT_EQ(Stand(), before);
    EXPECT_EQ(Kinds(), kinds);
    EXPECT_EQ(Board().visibleDic, visible);
    ExpectTilesAtHome();
    EXPECT_EQ(BarTypes(), (std::vector<int>{1, 2}));  // the bar is not touched
    EXPECT_EQ(Board().selectedArea[1]->Item->graphics->parent(), Mediator()->SelectedBox());
    EXPECT_TRUE(Mediator()->CanUseShuffle());  // and another may follow
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeShuffle,
                         testing::Values(ShuffleCase{"FlatAt64Fps", Layout::Flat, 1.0f / 64},
                                         ShuffleCase{"LayeredAt30Fps", Layout::Level, 1.0f / 30},
                                         // The approach step of a long frame is far wider than the
                                         // capture band: the view still stops at the orbit.
                                         ShuffleCase{"QuarterSecondFrames", Layout::Flat, 0.25f},
                                         ShuffleCase{"LayeredQuarterSecondFrames", Layout::Level, 0.25f},
                                         ShuffleCase{"OneSecondFrames", Layout::Flat, 1.0f}));

TEST_F(Shuffle, ASingleTileGoesOutRoundTheOrbitAndBackToItself) {
    FlatBoardShown({5, 6, 7});
    Mediator()->GuideAssignClick(FlatCell(1));
    Mediator()->GuideAssignClick(FlatCell(2));
    world.RunFor(0.5);
    ASSERT_EQ(Tiles().size(), 1u);
    const auto tile = TileAt(0);
    gui::GButton* view = tile->graphics;

    ASSERT_TRUE(Mediator()->StartRefresh());
    EXPECT_EQ(view->parent(), main);  // above every layer
    EXPECT_EQ(view->xy(), (gui::Vector2{0, 0}));
    EXPECT_FALSE(tile->GetTouchable());
    world.RunFor(1.5);  // the board's own frames
    EXPECT_EQ(view->parent(), main);
    EXPECT_GE(Distance(view), GameMediator::CIRCLE_RADIUS_MIN - 5);
    EXPECT_LE(Distance(view), GameMediator::CIRCLE_RADIUS_MAX + 5);
    world.RunFor(3);
    EXPECT_FALSE(Mediator()->RefreshRunning());
    EXPECT_EQ(tile->graphics, view);
    EXPECT_EQ(tile->Type, 5);
    EXPECT_TRUE(tile->GetTouchable());
    ExpectTilesAtHome();
    EXPECT_EQ(BarTypes(), (std::vector<int>{6, 7}));
}

TEST_F(Shuffle, TilesInsideTheInnerOrbitMoveOutAndTilesOutsideMoveIn) {
    // Right on the middle, inside the inner orbit, and far out in the corner.
    BoardOf({{36, 32, 1}, {32, 28, 1}, {0, 0, 1}});
    std::vector<gui::GButton*> views;
    for (const auto& [cell, tile] : Tiles()) views.push_back(tile->graphics);
    ASSERT_TRUE(Mediator()->StartRefresh());
    std::vector<float> start;
    for (gui::GButton* view : views) start.push_back(Distance(view));
    Mediator()->updateRefreshFrame(1.0f / 30, 1.0f / 30);
    for (std::size_t i = 0; i < views.size(); ++i) {
        const float now = Distance(views[i]);
        EXPECT_TRUE(std::isfinite(now));
        if (start[i] < GameMediator::CIRCLE_RADIUS_MIN)
            EXPECT_GT(now, start[i]) << i;
        else
            EXPECT_LT(now, start[i]) << i;
    }
    // All on the orbit before the first has circled its time.
    for (int f = 0; f < 30; ++f) Mediator()->updateRefreshFrame(1.0f / 30, 1.0f / 30);
    for (gui::GButton* view : views) EXPECT_GE(Distance(view), GameMediator::CIRCLE_RADIUS_MIN - 5);
    EXPECT_GT(RunShuffle(1.0f / 30), 0);
    ExpectTilesAtHome();
}

TEST_F(Shuffle, ItIsRefusedWithoutABoardWhileOneRunsAndOnceTheGoalIsMet) {
    Mediator()->Reset();
    EXPECT_FALSE(Mediator()->StartRefresh());  // no board
    FlatBoardShown({5, 6, 7});
    ASSERT_TRUE(Mediator()->StartRefresh());
    EXPECT_FALSE(Mediator()->StartRefresh());
    EXPECT_FALSE(Mediator()->CanUseShuffle());
    EXPECT_EQ(ui->locks, std::vector<bool>{true});
    EXPECT_GT(RunShuffle(1.0f / 64), 0);
    Board().TargetGroupData->AllGroupCount = 0;
    EXPECT_FALSE(Mediator()->StartRefresh());
    EXPECT_EQ(ui->locks, (std::vector<bool>{true, false}));
}

TEST_F(Shuffle, TheServerSpendsThePropFirstAndAUseWhileItRunsSendsNothing) {
    net->Answer("getPropCount", 200,
                R"({"error":0,"getPropCount":[0,0,0,0],"currentPropCount":[1,1,2,0],"maxCount":[3,3,3,2],)"
                R"("videoTimes":[2,2,2,2],"propCost":[20,20,20,30,50]})");
    world.Step(1);
    FlatBoardShown({5, 6, 7, 5, 6, 7});
    Mediator()->UserProp(2);
    ASSERT_EQ(net->Count("reducePropCount"), 1);
    EXPECT_EQ(net->sent.back().body, lang::json::Json::parse(R"({"index":2})"));
    net->Answer("reducePropCount", 200, R"({"error":3})");
    EXPECT_FALSE(Mediator()->RefreshRunning());
    Mediator()->UserProp(2);
    net->Answer("reducePropCount", 200, R"({"error":0})");
    EXPECT_TRUE(Mediator()->RefreshRunning());
    const int reads = net->Count("getPropCount");
    Mediator()->UserProp(2);
    EXPECT_EQ(net->Count("reducePropCount"), 2);
    world.RunFor(4.5);
    EXPECT_FALSE(Mediator()->RefreshRunning());
    EXPECT_EQ(ui->locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(net->Count("getPropCount"), reads);
}

TEST_F(Shuffle, TheNewKindsAreSavedWithTheBoardFromTheFirstFrameOn) {
    FlatBoardShown({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const std::vector<int> before = KindsByPlace();
    auto savedKinds = [this] {
        auto saved = lang::json::Read<game::RuntimeGameData>(lang::json::Write(Board()));
        std::vector<int> kinds;
        for (const auto& cell : saved->blockArray)
            if (cell)
                for (const auto& tile : cell->ItemList) kinds.push_back(tile->Type);
        return kinds;
    };
    ASSERT_TRUE(Mediator()->StartRefresh());
    for (int f = 0; f < 64; ++f) Mediator()->updateRefreshFrame(1.0f / 64, 1.0f / 64);
    // Paused in the middle of the flight: the save holds a whole shuffle, every kind once.
    const std::vector<int> during = savedKinds();
    EXPECT_EQ(std::multiset<int>(during.begin(), during.end()),
              std::multiset<int>(before.begin(), before.end()));
    EXPECT_NE(during, before);
    EXPECT_GT(RunShuffle(1.0f / 64), 0);
    EXPECT_EQ(savedKinds(), KindsByPlace());
    EXPECT_EQ(savedKinds(), during);
}

TEST_F(Shuffle, ABoardResetInTheMiddleEndsItAndEveryViewGoesBackOnce) {
    FlatBoardShown({5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(Mediator()->StartRefresh());
    for (int f = 0; f < 64; ++f) Mediator()->updateRefreshFrame(1.0f / 64, 1.0f / 64);
    Mediator()->ResetGame();
    EXPECT_FALSE(Mediator()->RefreshRunning());
    EXPECT_EQ(ui->locks, (std::vector<bool>{true, false}));
    // Nothing is left flying above the layers, and the new board's views are all its own.
    for (int i = game::board::kLayers; i < main->numChildren(); ++i)
        ADD_FAILURE() << "left in the board container: " << main->GetChildAt(i)->name();
    ExpectTilesAtHome();
}

// ---- the random order

TEST_F(Shuffle, DisorderingGivesEveryOrderOfThreeAboutEquallyOftenAndLeavesTheInputAlone) {
    const std::vector<char> abc{'A', 'B', 'C'};
    std::map<std::vector<char>, int> seen;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) ++seen[GameMediator::DisorderItems(abc)];
    EXPECT_EQ(abc, (std::vector<char>{'A', 'B', 'C'}));
    EXPECT_EQ(seen.size(), 6u);
    // 1000 each is expected; the spread of one count is about 29.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, kDraws / 6, 150) << std::string(order.begin(), order.end());
}

TEST_F(Shuffle, DisorderingKeepsEveryElementOnce) {
    for (const std::vector<int>& list :
         {std::vector<int>{}, {4}, {4, 4}, {1, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}) {
        const std::vector<int> result = GameMediator::DisorderItems(list);
        EXPECT_EQ(std::multiset<int>(result.begin(), result.end()),
                  std::multiset<int>(list.begin(), list.end()));
    }
}

}  // namespace
