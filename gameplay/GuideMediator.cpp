#include "gameplay/GuideMediator.h"

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "rewards/guide/FirstRedGuide.h"
#include "rewards/guide/MainCashGuide1.h"
#include "rewards/guide/MainCashGuide2.h"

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
    // A step saved while it ran (the last cash hint, left by closing the app) is taken up again after
    // the steps before it, so a saved step 2 is not counted as done unseen.
    if (!guideData || guideData->Step > kLastStep) return;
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

std::unique_ptr<INewPlayerGuide> GuideMediator::Create(int step) {
    switch (step) {
        case 0:
            return std::make_unique<FirstRedGuide>();
        case 1:
            return std::make_unique<MainCashGuide1>();
        case 2:
            return std::make_unique<MainCashGuide2>();
        default:
            return nullptr;
    }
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
