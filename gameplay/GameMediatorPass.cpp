// GameMediator's level end: the pass animation and the pass request.
#include <memory>
#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/pool/IObjectPool.h"
#include "framework/pool/IObjectPoolManager.h"
#include "framework/ui/IUIManager.h"
#include "framework/util/CoroutineUtil.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "gameplay/PassLevelSettlement.h"
#include "gameplay/board/MatchClearItem.h"
#include "gameplay/board/RuntimeGameData.h"
#include "platform/engine/Time.h"
#include "platform/gui/GComponent.h"
#include "rewards/ad/AutoAdMgr.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/MessageType.h"
#include "shell/net/PassLevelReceiveData.h"
#include "shell/report/ReportDefine2.h"
#include "shell/report/ReportUtil2.h"
#include "views/A_Common/vw_effectContainer.h"

namespace game {

namespace {

// An effect that never ends (its animation failed to load) must not hold the level's end for good.
constexpr double kEffectWaitSeconds = 5.0;

void LockScene(bool isLock) {
    if (auto* ui = fw::App::Module<fw::IUIManager>()) ui->Lock<GameScene>(isLock);
}

// Effects started and effects finished; the pass animation waits until the two are equal.
struct EffectCounts {
    int maxCount = 0;
    int doneCount = 0;
};

}  // namespace

void GameMediator::StartPassLevelAnimation() {
    // A second routine would walk and recycle the same board while the first is still at it.
    if (PassAnimationRunning()) return;
    passAnimation = fw::CoroutineUtil::StartCoroutine(PassLevelAnimation());
}

bool GameMediator::PassAnimationRunning() const {
    return passAnimation != 0 && fw::CoroutineUtil::IsRunning(passAnimation);
}

// Locks the scene, waits for flying target icons, then clears the board, the bar and the stacks
// tile by tile before the settlement. The icons are tracked by count, which FlyIcon raises at each
// start and lowers at each landing.
engine::Routine GameMediator::PassLevelAnimation() {
    LockScene(true);
    while (count > 0) co_yield nullptr;

    fw::IObjectPool<MatchClearItem>* effects = poolManager ? poolManager->GetPool<MatchClearItem>() : nullptr;
    auto counts = std::make_shared<EffectCounts>();
    // One effect at a place in a container; it counts itself finished and goes back to the pool.
    auto play = [effects, counts](gui::GComponent* box, float x, float y) {
        std::shared_ptr<MatchClearItem> effect = effects ? effects->Get() : nullptr;
        // Nothing is counted when no effect can be had, so the wait at the end is not held up by
        // it.
        if (!effect) return;
        if (effect->Container && !effect->Container->IsDisposed()) {
            effect->Container->SetVisible(true);
            if (box) box->AddChild(effect->Container);
            effect->Container->SetXY(x, y);
        }
        ++counts->maxCount;
        // Held weakly, so an effect that ends after the wait has given up finds the counts gone
        // and merely returns to the pool.
        std::weak_ptr<EffectCounts> weak = counts;
        effect->Play(lang::Action([effects, effect, weak] {
            if (auto alive = weak.lock()) ++alive->doneCount;
            effects->Recycle(effect);
        }));
    };

    auto& data = *runtimeGameData;
    for (int cell = 0; cell < board::kCells; ++cell) {
        // A copy of the pointer, so the record outlives the clearing of its cell and can still be
        // handed to RecycleRuntimeBlockData.
        std::shared_ptr<RuntimeBlockData> record = data.blockArray[static_cast<std::size_t>(cell)];
        if (!record) continue;
        // The effect sits where the cell's top tile is.
        play(mainBox, static_cast<float>(record->Column) * board::kCell, static_cast<float>(record->Row) * board::kCell);
        // The cell and its pickable entry go before the record is recycled, so the board does not
        // point at a pooled record across the yield.
        data.blockArray[static_cast<std::size_t>(cell)] = nullptr;
        data.visibleDic.erase(cell);
        RecycleRuntimeBlockData(std::move(record));
        // Yields after each occupied cell, which makes the tiles vanish one after another; empty
        // cells cost no time.
        co_yield nullptr;
    }
    for (int slot = 0; slot < static_cast<int>(data.selectedArea.size()); ++slot) {
        std::shared_ptr<SelectedItemData> entry = data.selectedArea[static_cast<std::size_t>(slot)];
        if (!entry) continue;
        play(selectedBox, board::kBlock * static_cast<float>(slot), 0);
        data.selectedArea[static_cast<std::size_t>(slot)] = nullptr;
        RecycleSelectedItemData(std::move(entry));
        co_yield nullptr;
    }
    for (int i = 0; i < static_cast<int>(data.specialArea.size()); ++i) {
        const std::shared_ptr<SpecialArea> stack = data.specialArea[static_cast<std::size_t>(i)];
        if (!stack) continue;
        for (int j = 0; j < static_cast<int>(stack->ItemDataList.size()); ++j) {
            // Each place in the list is one kCell higher up, the same spacing that MoveOut gives
            // its flights.
            play(specialBox, board::kBlock * static_cast<float>(i) + specialOffset.x, -board::kCell * static_cast<float>(j));
            RecycleSelectedItemData(stack->ItemDataList[static_cast<std::size_t>(j)]);
            co_yield nullptr;
        }
        // Cleared only after the loop, because removing entries on the way would shift the index
        // that also sets the effect's height.
        stack->ItemDataList.clear();
    }

    // The time limit starts once the last tile is gone, not with the first effect.
    const double waitFrom = engine::Time::timeAsDouble();
    while (counts->doneCount < counts->maxCount) {
        if (engine::Time::timeAsDouble() - waitFrom > kEffectWaitSeconds) {
            fw::LogUtil::LogWaring("GameMediator::PassLevelAnimation->消除特效未结束,继续结算");
            break;
        }
        co_yield nullptr;
    }
    // The lock is released before the settlement takes over, also when the wait was cut short.
    LockScene(false);
    passLevelSettlement->OnPassLevelSuccess();
}

// Asks the server to confirm the passed level. A failed request or a missing reply reaches the
// callback as false, and then the level, the ads and the report stay untouched.
void GameMediator::RequestPassLevel(PassLevelCallback callback) {
    INetManagerExtension::Request<PassLevelNetReceiveData>(
        fw::App::Module<fw::INetManager>(), MessageType::PassLevel, nullptr,
        PassLevelCallback([callback](bool ok, std::shared_ptr<PassLevelNetReceiveData> reply) {
            if (!ok || !reply) {
                callback.Invoke(false, nullptr);
                return;
            }
            // Stored before the callback runs, so that the callback already finds the new level.
            GameMgr::Instance()->RemoteData()->SetLevel(reply->level);
            callback.Invoke(true, reply);
            AutoAdMgr::Instance()->StartInterAdLoop();
            ReportUtil2::Report(ReportDefine2::CORE_EVENTS_CY::EventName, ReportDefine2::CORE_EVENTS_CY::activity_ststus,
                                "通关" + std::to_string(reply->level));
        }));
}

}  // namespace game
