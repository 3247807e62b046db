#pragma once
// The new-player guide sequencer: runs the guide steps in a fixed order, remembers across runs how far
// the player got ("GuideData"), and tells the rest of the game through IsGuide that a guide is running,
// so that popups such as the daily sign-in are held back.
#include <memory>

#include "framework/singleton/Singleton.h"
#include "lang/Record.h"

namespace game {

// The saved progress: the next step to run. It only grows.
class GuideData {
public:
    static constexpr const char* kDataKey = "GuideData";
    int Step = 0;
};
JSON_RECORD(GuideData, Step);

// One guide step.
class INewPlayerGuide {
public:
    virtual ~INewPlayerGuide() = default;
    // Starts the step; it may decline silently and stay incomplete.
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual bool IsCompleted() = 0;
};

class GuideMediator : public fw::Singleton<GuideMediator> {
public:
    // True while a guide step or the level-1 tap guide runs.
    bool IsGuide = false;

    // The last guide step: the first big red packet (0) and the two cash hints (1, 2).
    static constexpr int kLastStep = 2;

    // Starts the saved step, or enters the running one again.
    void CheckGuide();
    // Each frame while a sequence runs: a completed step gives way to the next.
    void OnUpdate(float deltaTime, float unscaledDeltaTime);
    // The guide object of a step, or none.
    std::unique_ptr<INewPlayerGuide> Create(int step);
    void CompleteGuide();
    bool CheckGuideCompleted() const { return guideData && guideData->Step > 1; }

    const std::shared_ptr<GuideData>& Data() const { return guideData; }
    INewPlayerGuide* CurrentGuide() const { return currentGuide.get(); }

protected:
    void OnInit() override;

private:
    friend class fw::SingletonCreator;
    GuideMediator() = default;

    std::shared_ptr<GuideData> guideData;
    std::unique_ptr<INewPlayerGuide> currentGuide;
    bool updating = false;
};

}  // namespace game
