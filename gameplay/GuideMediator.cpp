#include "gameplay/GuideMediator.h"

#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "rewards/guide/FirstRedGuide.h"

namespace game {

void GuideMediator::OnInit() {
    auto* data = fw::App::Module<fw::IDataManager>();
    if (data) guideData = data->LoadData<GuideData>(GuideData::kDataKey);
    if (guideData) return;
    guideData = std::make_shared<GuideData>();
    if (!data) return;
    // An entry that cannot be read back starts the guides from the beginning.
    fw::LogUtil::LogError("GuideMediator::OnInit->GuideData读取失败,从头开始");
    data->SaveData<GuideData>(GuideData::kDataKey, guideData);
}

void GuideMediator::CheckGuide() {
    if (!guideData || guideData->Step > 1) return;
    // One per-frame check, however often the guide is asked for.
    if (!updating) {
        fw::App::OnUpdate.Add(lang::Delegate<void(float, float)>(this, &GuideMediator::OnUpdate));
        updating = true;
    }
    // A step that is still running is entered again, not replaced: its state (a mask it waits on)
    // belongs to it.
    if (!currentGuide || currentGuide->IsCompleted()) currentGuide = Create(guideData->Step);
    if (!currentGuide) {
        CompleteGuide();
        return;
    }
    IsGuide = true;
    currentGuide->OnEnter();
}

void GuideMediator::OnUpdate(float, float) {
    if (!currentGuide || !currentGuide->IsCompleted()) return;
    currentGuide->OnExit();
    ++guideData->Step;
    currentGuide = Create(guideData->Step);
    if (currentGuide)
        currentGuide->OnEnter();
    else
        CompleteGuide();
}

// Steps 1 and 2 (the two cash-window guides) come with the cash window; until then there is no object,
// and the saved step stays where it is.
std::unique_ptr<INewPlayerGuide> GuideMediator::Create(int step) {
    if (step == 0) return std::make_unique<FirstRedGuide>();
    if (step >= 1 && step <= 2)
        fw::LogUtil::LogWaring("GuideMediator::Create->新手引导步骤未接入,跳过 step " + std::to_string(step));
    return nullptr;
}

void GuideMediator::CompleteGuide() {
    if (updating) {
        fw::App::OnUpdate.Remove(lang::Delegate<void(float, float)>(this, &GuideMediator::OnUpdate));
        updating = false;
    }
    IsGuide = false;
    if (auto* events = fw::App::Module<fw::IEventManager>()) events->Dispatch(fw::CompleteNewPlayerGuide);
}

}  // namespace game
