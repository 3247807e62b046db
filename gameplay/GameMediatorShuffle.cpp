// GameMediator's shuffle prop: every tile view of the board cells flies out to an orbit round the
// middle of the board, circles it and lands on a board position drawn at random, whose tile then
// shows that view and takes its kind. Positions, layers, cover and pickability stay as they were.
#include <algorithm>
#include <cmath>
#include <random>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/pool/IObjectPoolManager.h"
#include "framework/pool/ObjectPool.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "gameplay/board/RuntimeGameData.h"
#include "platform/engine/Random.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GComponent.h"

namespace game {

namespace {

const gui::Color kWhite{1, 1, 1, 1};

void LockScene(bool lock) {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Lock<GameScene>(lock);
}

template <class T>
std::shared_ptr<T> Take(fw::IObjectPool<T>* pool) {
    return pool ? pool->Get() : std::make_shared<T>();
}

template <class T>
void Give(fw::IObjectPool<T>* pool, std::shared_ptr<T> record) {
    if (pool) pool->Recycle(std::move(record));
}

}  // namespace

void GameMediator::initRefreshData() {
    if (poolManager) {
        poolManager->CreateObjectPool<fw::ObjectPool<FlyRefreshData>>();
        poolManager->CreateObjectPool<fw::ObjectPool<ReturnRefreshData>>();
        flyDataPool = poolManager->GetPool<FlyRefreshData>();
        returnDataPool = poolManager->GetPool<ReturnRefreshData>();
    }
    circleCenter = mainBox ? gui::Vector2{mainBox->width() / 2, mainBox->height() / 2} : gui::Vector2{};
}

bool GameMediator::StartRefresh() {
    if (!initialized || !mainBox || running || CheckGoalAccomplished()) return false;
    LockScene(true);
    getBlockPointList();
    running = true;
    return true;
}

void GameMediator::getBlockPointList() {
    flyRefreshes.clear();
    returnRefreshes.clear();
    const auto& cells = runtimeGameData->blockArray;
    for (int cell = 0; cell < board::kCells; ++cell) {
        const std::shared_ptr<RuntimeBlockData>& record = cells[static_cast<std::size_t>(cell)];
        if (!record) continue;
        for (const std::shared_ptr<BlockItem>& tile : record->ItemList) {
            gui::GButton* view = tile ? tile->graphics : nullptr;
            // A tile without a view has nothing to fly and keeps its kind.
            if (!view) continue;
            // A whitening under way ends first: the tint kept is the one it was heading to, and no
            // tween goes on working on a view that is about to belong to another tile.
            tile->backTween.Kill(true);
            tile->iconTween.Kill(true);

            std::shared_ptr<ReturnRefreshData> landing = Take(returnDataPool);
            landing->BlockItemData = tile;
            landing->StartParent = view->parent();
            landing->StartSelfVector2 = view->xy();
            landing->color = tile->GetColor();
            landing->Touchable = tile->GetTouchable();
            landing->FuiData = view->data();
            tile->SetColor(kWhite);
            tile->Touchable(false);

            std::shared_ptr<FlyRefreshData> flight = Take(flyDataPool);
            flight->ItemIcon = view;
            flight->State = FlyRefreshData::kApproach;
            flight->Type = tile->Type;

            const gui::Vector2 inBox =
                landing->StartParent ? mainBox->GlobalToLocal(landing->StartParent->LocalToGlobal(view->xy()))
                                     : view->xy();
            landing->StartBoxVector2 = inBox;
            mainBox->AddChild(view);
            view->SetXY(inBox);

            flyRefreshes.push_back(std::move(flight));
            returnRefreshes.push_back(std::move(landing));
        }
    }
    returnRefreshes = DisorderItems(returnRefreshes);

    // Each flight takes its landing place now, the last flight the last place still in the list, and
    // the place's tile takes the view and its kind at once. The board record is thus a whole shuffle
    // from the first frame on: a save or a reset in the middle of the flight finds every kind once
    // and every view on one tile.
    for (std::size_t i = flyRefreshes.size(); i-- > 0;) {
        FlyRefreshData& flight = *flyRefreshes[i];
        flight.ReturnData = std::move(returnRefreshes.back());
        returnRefreshes.pop_back();
        BlockItem& tile = *flight.ReturnData->BlockItemData;
        tile.SetGraphics(flight.ItemIcon);
        tile.Type = flight.Type;
    }
}

std::vector<std::size_t> GameMediator::DisorderPlaces(std::size_t count) {
    std::mt19937 random{engine::Random::FreshSeed()};
    std::vector<std::size_t> places(count, 0);
    // The element placed i-th may go before any of the i placed already or after all of them: every
    // order comes out equally often.
    for (std::size_t i = 1; i < count; ++i)
        places[i] = std::uniform_int_distribution<std::size_t>(0, i)(random);
    return places;
}

void GameMediator::updateRefreshFrame(float deltaTime, float) {
    if (!running) return;
    const double approach = FlyRefreshData::BLOCK_SPEED_START * deltaTime;
    const double back = FlyRefreshData::BLOCK_SPEED_END * deltaTime;
    const double grow = FlyRefreshData::RADIUS_SPEED * deltaTime;
    const double turn = FlyRefreshData::RADIAN_SPEED * deltaTime;
    const double cx = circleCenter.x;
    const double cy = circleCenter.y;

    std::size_t landed = 0;
    for (std::size_t i = flyRefreshes.size(); i-- > 0;) {
        FlyRefreshData& flight = *flyRefreshes[i];
        gui::GButton* view = flight.ItemIcon;
        if (flight.State == FlyRefreshData::kLanded || !view) {
            ++landed;
            continue;
        }
        const gui::Vector2 at = view->xy();
        if (flight.State == FlyRefreshData::kApproach) {
            const double dx = at.x - cx;
            const double dy = at.y - cy;
            const double length = std::sqrt(dx * dx + dy * dy);
            // A view right on the centre goes out along the x axis.
            const double nx = length > 0 ? dx / length : 1;
            const double ny = length > 0 ? dy / length : 0;
            const double vx = cx + CIRCLE_RADIUS_MIN * nx - at.x;
            const double vy = cy + CIRCLE_RADIUS_MIN * ny - at.y;
            const double distance2 = vx * vx + vy * vy;
            if (distance2 > CIRCLE_RANGE) {
                // Never past the orbit point: a long frame would jump across the capture band.
                const double distance = std::sqrt(distance2);
                const double step = std::min(approach, distance);
                flight.speedVector2 = {static_cast<float>(vx / distance * step),
                                       static_cast<float>(vy / distance * step)};
                view->SetXY(at + flight.speedVector2);
            } else {
                flight.State = FlyRefreshData::kOrbit;
                flight.Radian = std::atan2(ny, nx);
                flight.CircleTime = 0;
                flight.Radius = length;
            }
        } else if (flight.State == FlyRefreshData::kOrbit) {
            flight.Radian += turn;
            if (flight.Radius < CIRCLE_RADIUS_MAX) flight.Radius += grow;
            view->SetXY(static_cast<float>(cx + std::cos(flight.Radian) * flight.Radius),
                        static_cast<float>(cy + std::sin(flight.Radian) * flight.Radius));
            flight.CircleTime += deltaTime;
            if (flight.CircleTime > CIRCLE_TIME) flight.State = FlyRefreshData::kReturn;
        } else if (!flight.ReturnData) {
            flight.State = FlyRefreshData::kLanded;
        } else {
            ReturnRefreshData& landing = *flight.ReturnData;
            const double vx = landing.StartBoxVector2.x - at.x;
            const double vy = landing.StartBoxVector2.y - at.y;
            const double distance2 = vx * vx + vy * vy;
            if (back * back >= distance2) {
                flight.State = FlyRefreshData::kLanded;
                // Last in its layer, so above the other tiles there.
                if (landing.StartParent) landing.StartParent->AddChild(view);
                view->SetXY(landing.StartSelfVector2);
                view->SetData(landing.FuiData);
                landing.BlockItemData->SetColor(landing.color);
                landing.BlockItemData->Touchable(landing.Touchable);
                Give(returnDataPool, std::move(flight.ReturnData));
            } else {
                const double distance = std::sqrt(distance2);
                flight.speedVector2 = {static_cast<float>(vx / distance * back),
                                       static_cast<float>(vy / distance * back)};
                view->SetXY(at + flight.speedVector2);
            }
        }
    }
    if (landed < flyRefreshes.size()) return;
    LockScene(false);
    running = false;
    for (std::size_t i = flyRefreshes.size(); i-- > 0;) Give(flyDataPool, std::move(flyRefreshes[i]));
    flyRefreshes.clear();
}

void GameMediator::AbortRefresh() {
    if (!running) return;
    fw::LogUtil::LogWaring("GameMediator::AbortRefresh->棋盘重置,洗牌中止");
    // The views belong to their tiles already; the board's own reset or rebuild takes them back.
    for (std::size_t i = flyRefreshes.size(); i-- > 0;) {
        FlyRefreshData& flight = *flyRefreshes[i];
        if (flight.ReturnData) Give(returnDataPool, std::move(flight.ReturnData));
        Give(flyDataPool, std::move(flyRefreshes[i]));
    }
    flyRefreshes.clear();
    returnRefreshes.clear();
    running = false;
    LockScene(false);
}

}  // namespace game
