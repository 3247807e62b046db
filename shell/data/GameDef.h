#pragma once
// Game constants. GameName is replaced at launch by the host's game name.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class GameDef {
public:
    static constexpr int GameLineCount = 9;
    static constexpr int EnergyRecoverTime = 1200000;
    static constexpr int MaxEnergy = 10;
    static constexpr int AddEnergy = 3;
    static constexpr int FreeEnergy = 3;
    static inline std::vector<float> LeadClickAdDelayTimeList = {0.5f, 1.5f};
    static constexpr int CommonLevelLimitNum = 5;
    static constexpr int defaultWifeIdInWin = 6;
    static constexpr int MinDrawMoneyNum = 30;
    static constexpr int MinDrawAliMoneyNum = 1;
    static constexpr int MaxDrawAliMoneyNum = 100;
    // Shown while no WeChat account is bound.
    static constexpr const char* PlayerDefaultName = "游客";
    static inline std::string GameName = "橙子猜谜屋";
    // The head icon shown while no avatar is bound.
    static constexpr const char* DefaultIconUrl = "ui://A_Common/UI_0_icon_app";
    static constexpr const char* DefaultDownloadUrl = "";
    static constexpr std::int64_t CashOutInterval = 1000;
    static constexpr int FirstReward = 1688;
};

}  // namespace game
