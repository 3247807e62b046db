#pragma once
// The relife offer of a full slot bar: one more life for a rewarded video or for diamonds, or give
// up and play the level again.
#include <memory>
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

struct EndVideoNetReceiveData;

namespace ui {
class vw_WinGameRelife;
}

// The window's argument: the level's triples not yet cleared.
struct ShowGameReLifeData {
    int RemainingCount = 0;
};

class WinGameReLife : public BasePaneWindow {
public:
    // A relife that was paid for is spent on the server; a failed spending is sent again this often,
    // this many times, before the relife goes ahead on what was paid.
    static constexpr int kSpendAttempts = 3;
    static constexpr float kSpendRetrySeconds = 1.0f;

    std::string UIName() const override { return "WinGameRelife"; }
    std::string PackageName() const override { return "GameScene"; }

    ui::vw_WinGameRelife* GetView() const { return view; }

    void OnVideoClick();
    void DiamondClick();
    void OnGiveUpClick();
    void OnCloseClick();
    void OnReLifeCallback(bool success);
    void OnVideoCloseCallBack(bool success, std::shared_ptr<EndVideoNetReceiveData> reply);

protected:
    void OnInitialize() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnShow() override;
    void OnClose() override;

private:
    // Spends the paid relife ("reducePropCount" {"index": 3}) and runs it on the board; video carries
    // the end-of-video reply whose reward follows the relife, or nothing for diamonds.
    void SpendReLife(std::shared_ptr<EndVideoNetReceiveData> video, int attempt);
    void RunReLife(std::shared_ptr<EndVideoNetReceiveData> video);
    void Restart();

    ui::vw_WinGameRelife* view = nullptr;
    bool spending = false;
};

}  // namespace game
