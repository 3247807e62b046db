#pragma once
// The records of the board: the tile, the cell, the slot-bar and side-stack entry, the side stack,
// the level's target groups and the record of a flying target icon. Tiles, cells and entries are
// pooled (fw::IPoolObject) and travel as shared pointers.
#include <map>
#include <memory>
#include <vector>

#include "framework/pool/IObjectPool.h"
#include "lang/Delegate.h"
#include "lang/Record.h"
#include "platform/gui/Types.h"
#include "platform/tween/Tween.h"

namespace gui {
class GButton;
class GObject;
// Saved as {"x": .., "y": ..}.
JSON_RECORD(Vector2, x, y);
}  // namespace gui

namespace game {

// One tile. Its view belongs to the tile-view pool while the tile is not shown.
class BlockItem : public fw::IPoolObject {
public:
    gui::GButton* graphics = nullptr;  // the tile view (ItemIcon); not saved
    int Type = -1;
    int Layer = -1;
    tween::Tween backTween;
    tween::Tween iconTween;

    void SetGraphics(gui::GButton* view) { graphics = view; }
    void Set(gui::GButton* view) { graphics = view; }
    gui::GButton* Get() const { return graphics; }

    void Touchable(bool touchable);
    bool GetTouchable() const;
    // Background and icon together.
    void SetColor(const gui::Color& color);
    gui::Color GetColor() const;
    // Stops both colour tweens, then tweens background and icon to color in 0.2 s.
    void LerpColor(const gui::Color& color);

    // The view reference stays: whoever takes the tile from the pool attaches a view first.
    void Reset() override {
        Type = -1;
        Layer = -1;
    }
};
JSON_RECORD(BlockItem, Type, Layer);

// One cell of the grid: its tiles in layout order, the last one on top.
class RuntimeBlockData : public fw::IPoolObject {
public:
    int Row = -1;
    int Column = -1;
    std::vector<std::shared_ptr<BlockItem>> ItemList;

    void Reset() override {
        Row = -1;
        Column = -1;
        ItemList.clear();
    }
};
JSON_RECORD(RuntimeBlockData, Row, Column, ItemList);

class ReLifeEffectItem;

// A slot-bar entry, or a side-stack entry (Index is then the stack number).
class SelectedItemData : public fw::IPoolObject {
public:
    std::shared_ptr<BlockItem> Item;
    gui::Vector2 TargetXY;
    gui::Vector2 StartXY;
    int Index = -1;
    float CurTime = 0;              // not saved
    bool PlayingAnimation = false;  // not saved
    bool IsMainBoxToSelectArea = false;  // not saved
    std::shared_ptr<game::ReLifeEffectItem> RelifeEffect;  // not saved

    // RelifeEffect is kept.
    void Reset() override {
        Item = nullptr;
        TargetXY = {};
        StartXY = {};
        Index = -1;
        CurTime = 0;
        PlayingAnimation = false;
        IsMainBoxToSelectArea = false;
    }
};
JSON_RECORD(SelectedItemData, Item, TargetXY, StartXY, Index);

// A side stack of the move-out prop, bottom tile first.
class SpecialArea {
public:
    std::vector<std::shared_ptr<SelectedItemData>> ItemDataList;
};
JSON_RECORD(SpecialArea, ItemDataList);

// The level's targets: the target types in the order added and the triples each still needs.
class TargetGroupData {
public:
    TargetGroupData() {
        Type.reserve(3);
        TypeGroupCount.reserve(3);
    }

    std::vector<int> Type;
    std::vector<int> TypeGroupCount;
    std::map<int, int> TypeDic;  // target type -> its position in Type
    int AllGroupCount = 0;

    void AddType(int type) {
        Type.push_back(type);
        TypeDic[type] = static_cast<int>(Type.size()) - 1;
    }
    void AddCount(int count) {
        TypeGroupCount.push_back(count);
        AllGroupCount += count;
    }
    void RemoveCount(int index, int count) {
        if (index < 0 || index >= static_cast<int>(TypeGroupCount.size())) return;
        TypeGroupCount[static_cast<std::size_t>(index)] -= count;
        AllGroupCount -= count;
    }
    // -1 when the type is no target.
    int GetTypeIndex(int type) const {
        auto it = TypeDic.find(type);
        return it == TypeDic.end() ? -1 : it->second;
    }
    bool MissionCompleted() const { return AllGroupCount <= 0; }
};
JSON_RECORD(TargetGroupData, Type, TypeGroupCount, TypeDic, AllGroupCount);

// One cleared target triple's flying icons: three flights share it, and the receiver calls Callback
// once per arriving icon. Travels on the event bus as std::shared_ptr<FlyIconData>.
struct FlyIconData {
    int Type = 0;
    int Index = 0;
    gui::Vector2 StartPos;  // in the coordinates of the slot bar container's parent
    lang::Action Callback;
};

}  // namespace game
