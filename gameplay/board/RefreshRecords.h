#pragma once
// The shuffle's records: one per tile view in flight and one per board position a view lands on.
// Both are pooled and reused from one shuffle to the next.
#include <any>
#include <memory>

#include "framework/pool/IObjectPool.h"
#include "platform/gui/Types.h"

namespace gui {
class GButton;
class GComponent;
}  // namespace gui

namespace game {

class BlockItem;

// A board position and how its tile stood before the shuffle.
class ReturnRefreshData : public fw::IPoolObject {
public:
    std::shared_ptr<BlockItem> BlockItemData;
    gui::Vector2 StartSelfVector2;  // in its layer container
    gui::Vector2 StartBoxVector2;   // the same point in the board container
    gui::GComponent* StartParent = nullptr;
    gui::Color color;
    bool Touchable = false;
    std::any FuiData;  // the view's data: the cell index

    void Reset() override {
        BlockItemData = nullptr;
        StartParent = nullptr;
    }
};

// One tile view on its way out to the orbit, round it and down to its landing place.
class FlyRefreshData : public fw::IPoolObject {
public:
    static constexpr int kApproach = 0;
    static constexpr int kOrbit = 1;
    static constexpr int kReturn = 2;
    static constexpr int kLanded = 3;

    static constexpr float BLOCK_SPEED_START = 600;  // units a second, out to the orbit
    static constexpr double RADIUS_SPEED = 200;      // orbit radius growth a second
    static constexpr double RADIAN_SPEED = 4;        // radians a second
    static constexpr float BLOCK_SPEED_END = 4000;   // units a second, down to the landing place

    gui::GButton* ItemIcon = nullptr;
    int State = kApproach;
    gui::Vector2 speedVector2;  // the last step taken
    std::shared_ptr<ReturnRefreshData> ReturnData;
    double Radian = 0;
    double Radius = 0;
    float CircleTime = 0;
    int Type = 0;  // the kind the view shows

    void Reset() override {
        ItemIcon = nullptr;
        ReturnData = nullptr;
        CircleTime = 0;
    }
};

}  // namespace game
