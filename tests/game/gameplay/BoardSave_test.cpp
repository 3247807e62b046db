// The board record as it is saved and read back.
#include <gtest/gtest.h>

#include "tests/game/gameplay/BoardFixture.h"

namespace {

using game::RuntimeGameData;

// Only the type and the layer are set. They are also the two fields a tile has in the saved text,
// so a tile made here can be compared with one read back.
std::shared_ptr<game::BlockItem> Tile(int type, int layer) {
    auto tile = std::make_shared<game::BlockItem>();
    tile->Type = type;
    tile->Layer = layer;
    return tile;
}

// Builds one bar or side-stack entry whose position follows from its index. The flying flag
// switches on three fields together, and the round trip below expects them to come back cleared.
// The tile sits on layer 4 whatever the index.
std::shared_ptr<game::SelectedItemData> Entry(int type, int index, bool flying) {
    auto entry = std::make_shared<game::SelectedItemData>();
    entry->Item = Tile(type, 4);
    entry->Index = index;
    // Slots lie 88 apart, so index 1 gives x = 88, the value the expected text shows for TargetXY.
    entry->TargetXY = {88.0f * index, 0};
    entry->StartXY = {10.5f, -3};
    entry->PlayingAnimation = flying;
    entry->CurTime = flying ? 0.1f : 0;
    entry->IsMainBoxToSelectArea = flying;
    return entry;
}

// Stacks of two and three tiles, two bar slots (one in flight), a side stack, two targets.
RuntimeGameData Sample() {
    RuntimeGameData d;
    d.Initialize(3705, 8);
    auto cell = std::make_shared<game::RuntimeBlockData>();
    cell->Row = 10;
    cell->Column = 20;
    cell->ItemList = {Tile(5, 1), Tile(7, 2)};
    // A cell's index is column + 57 * row, here 20 + 570 = 590. Row and Column in the record must
    // agree with that index, or the shape check rejects the board.
    d.blockArray[20 + 57 * 10] = cell;
    auto deep = std::make_shared<game::RuntimeBlockData>();
    deep->Row = 64;
    deep->Column = 56;
    // Type 29 and layer 200 still fit, while the cases below show that 30 and 201 do not. The cell
    // is the last of the 3705: 56 + 57 * 64 = 3704.
    deep->ItemList = {Tile(0, 0), Tile(29, 100), Tile(3, 200)};
    d.blockArray[3704] = deep;
    d.selectedArea[0] = Entry(9, 0, false);
    d.selectedArea[1] = Entry(9, 1, true);
    d.specialArea[2]->ItemDataList.push_back(Entry(11, 2, true));
    d.clearGroupCount = 3;
    d.allGroupCount = 40;
    d.eliminateLayerProgress = 2;
    d.StartPlayTime = 12.25f;
    d.CurLevel = 5;
    // Maps a cell to the position of its top tile: two tiles in cell 590 give 1, three in cell
    // 3704 give 2.
    d.visibleDic = {{20 + 57 * 10, 1}, {3704, 2}};
    d.TargetGroupData = std::make_shared<game::TargetGroupData>();
    // Types and counts are added in pairs, so that position i in both lists means the same target.
    // The counts 2 and 1 add up to the AllGroupCount of 3 in the expected text.
    d.TargetGroupData->AddType(7);
    d.TargetGroupData->AddCount(2);
    d.TargetGroupData->AddType(12);
    d.TargetGroupData->AddCount(1);
    // Both counters are set above zero so that the zeros expected after reading prove they were
    // dropped, and were not just left alone.
    d.specialCount = 4;
    d.specialAnimationCount = 1;
    return d;
}

// Pins the saved text field by field, then reads it back. A renamed, reordered or newly written
// field fails here, which is a sign that boards already saved may no longer be read the same way.
TEST(BoardSave, WritesTheSavedFieldsInOrderAndReadsTheSameBoardBack) {
    const RuntimeGameData saved = Sample();
    const lang::json::Json tree = lang::json::ToJson(saved);
    // The keys are gathered in iteration order and compared as a list, so their order counts as
    // well as their names.
    std::vector<std::string> keys;
    for (auto it = tree.begin(); it != tree.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"blockArray", "selectedArea", "specialArea", "clearGroupCount",
                                              "allGroupCount", "eliminateLayerProgress", "StartPlayTime",
                                              "CurLevel", "visibleDic", "TargetGroupData",
                                              "ExtraGridState"}));
    EXPECT_EQ(tree["blockArray"].size(), 3705u);
    EXPECT_TRUE(tree["blockArray"][0].is_null());
    EXPECT_EQ(lang::json::Dump(tree["blockArray"][590]),
              R"({"Row":10,"Column":20,"ItemList":[{"Type":5,"Layer":1},{"Type":7,"Layer":2}]})");
    // The entry in flight is written without PlayingAnimation, CurTime or IsMainBoxToSelectArea.
    // The exact text would show it if one of them began to be saved.
    EXPECT_EQ(lang::json::Dump(tree["selectedArea"][1]),
              R"({"Item":{"Type":9,"Layer":4},"TargetXY":{"x":88.0,"y":0.0},"StartXY":{"x":10.5,"y":-3.0},"Index":1})");
    EXPECT_TRUE(tree["selectedArea"][2].is_null());
    // JSON keys are strings, so the integer cell indexes are written as text and must turn into
    // integers again on reading.
    EXPECT_EQ(lang::json::Dump(tree["visibleDic"]), R"({"590":1,"3704":2})");
    EXPECT_EQ(lang::json::Dump(tree["TargetGroupData"]),
              R"({"Type":[7,12],"TypeGroupCount":[2,1],"TypeDic":{"7":0,"12":1},"AllGroupCount":3})");
    EXPECT_EQ(lang::json::Dump(tree["StartPlayTime"]), "12.25");

    auto back = lang::json::Read<RuntimeGameData>(lang::json::Dump(tree));
    ASSERT_TRUE(back);
    // Writing the board a second time and comparing the texts covers the saved fields at once. It
    // cannot see fields that are never written, so those are checked one by one further down.
    EXPECT_EQ(lang::json::Dump(lang::json::ToJson(*back)), lang::json::Dump(tree));
    EXPECT_TRUE(back->CheckShape().empty()) << back->CheckShape();
    EXPECT_EQ(back->visibleDic, saved.visibleDic);
    // Stops the test if the list has the wrong size, since the next line reads its second tile.
    ASSERT_EQ(back->blockArray[3704]->ItemList.size(), 3u);
    EXPECT_EQ(back->blockArray[3704]->ItemList[1]->Layer, 100);
    EXPECT_EQ(back->TargetGroupData->GetTypeIndex(12), 1);
    // Type 3 is not among the targets 7 and 12, and the lookup answers -1 for it.
    EXPECT_EQ(back->TargetGroupData->GetTypeIndex(3), -1);
    // Flights and the side-stack counters are not saved: a board read back has none running.
    for (const auto& entry : {back->selectedArea[1], back->specialArea[2]->ItemDataList[0]}) {
        EXPECT_FALSE(entry->PlayingAnimation);
        EXPECT_FALSE(entry->IsMainBoxToSelectArea);
        EXPECT_EQ(entry->CurTime, 0);
    }
    EXPECT_EQ(back->specialCount, 0);
    EXPECT_EQ(back->specialAnimationCount, 0);
    EXPECT_EQ(back->AnimationCount(), 0);
}

// Initialize leaves TargetGroupData null. The null must survive the round trip, and the shape
// check must accept a board without targets.
TEST(BoardSave, ABoardSavedBeforeAnyBuildHasNoTargets) {
    RuntimeGameData empty;
    empty.Initialize(3705, 8);
    const std::string text = lang::json::Write(empty);
    auto back = lang::json::Read<RuntimeGameData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TargetGroupData, nullptr);
    EXPECT_TRUE(back->CheckShape().empty());
}

// One way to break a saved board. The function edits the JSON tree of the sample, and the reason
// is a piece of the message the check must log.
struct ShapeCase {
    const char* name;
    void (*spoil)(lang::json::Json&);
    const char* reason;
};
// GoogleTest finds this by its name and argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Joins the board fixture with the case parameter. The plain TEST_F at the end shares the fixture
// too, and must not call GetParam because it has no parameter.
class SavedShape : public boardtest::BoardFixture, public testing::WithParamInterface<ShapeCase> {};

// The saved text as the data store holds it after reading the save file.
TEST_P(SavedShape, ABoardThatDoesNotFitIsLoggedAndReplacedByAnEmptyOne) {
    // The sample is spoiled and stored before the mediator is asked for, because the expected
    // message comes from its OnInit, which has to find the bad board already there.
    lang::json::Json tree = lang::json::ToJson(Sample());
    GetParam().spoil(tree);
    // The spoiled tree must still parse as a record, since the result is dereferenced at once. The
    // cases therefore change the shape of the board and not the kind of its values.
    data->SaveData<RuntimeGameData>(RuntimeGameData::kDataKey,
                                    std::make_shared<RuntimeGameData>(*lang::json::FromJson<RuntimeGameData>(tree)));
    auto* mediator = game::GameMediator::Instance();
    EXPECT_TRUE(world.log.Contains("GameMediator::OnInit->存档棋盘数据错误,重新开始"));
    EXPECT_TRUE(world.log.Contains(GetParam().reason));
    const auto& board = *mediator->GameData();
    EXPECT_EQ(board.blockArray.size(), 3705u);
    EXPECT_EQ(board.TargetGroupData, nullptr);
    // Compares pointers: the empty board must also replace the bad one in the data store, so that
    // both sides go on with the same object.
    EXPECT_EQ(data->LoadData<RuntimeGameData>(RuntimeGameData::kDataKey), mediator->GameData());
}

// Each case makes one change to the sample. Cell 590 has two tiles, so its top is at 1 and a
// listing of 2 points past the end. Cell 7 has no record, so no listing of it can be right.
// Emptying slot 0 leaves slot 1 behind a gap.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedShape,
    testing::Values(
        ShapeCase{"ShortBlockArray", [](lang::json::Json& t) { t["blockArray"].erase(10); }, "3704 cells"},
        ShapeCase{"CellAtAnotherIndex", [](lang::json::Json& t) { t["blockArray"][590]["Row"] = 11; },
                  "cell 590 has row 11"},
        ShapeCase{"UnknownType", [](lang::json::Json& t) { t["blockArray"][3704]["ItemList"][0]["Type"] = 30; },
                  "cell 3704 has a bad tile"},
        ShapeCase{"LayerOffTheBoard", [](lang::json::Json& t) { t["blockArray"][590]["ItemList"][0]["Layer"] = 201; },
                  "cell 590 has a bad tile"},
        ShapeCase{"GapInTheBar", [](lang::json::Json& t) { t["selectedArea"][0] = nullptr; },
                  "slot 1 follows an empty slot"},
        ShapeCase{"PickableCellPastItsList", [](lang::json::Json& t) { t["visibleDic"]["590"] = 2; },
                  "visibleDic lists cell 590 at 2"},
        ShapeCase{"PickableEmptyCell", [](lang::json::Json& t) { t["visibleDic"]["7"] = 0; },
                  "visibleDic lists cell 7 at 0"}));

// Pointer equality shows that a board that fits is taken over as the same object, neither copied
// nor rebuilt.
TEST_F(SavedShape, AFittingSavedBoardIsUsedAsItStands) {
    auto saved = std::make_shared<RuntimeGameData>(Sample());
    data->SaveData<RuntimeGameData>(RuntimeGameData::kDataKey, saved);
    EXPECT_EQ(game::GameMediator::Instance()->GameData(), saved);
    EXPECT_FALSE(world.log.Contains("存档棋盘数据错误"));
}

}  // namespace
