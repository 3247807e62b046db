#pragma once
// The open data of the two reward windows: the reward window and the coin flight.
#include <optional>

#include "lang/Delegate.h"
#include "platform/gui/Types.h"

namespace game {

// WinFlyReward. Amounts in cents (money) and whole diamonds; a currency with an amount of 0 or less
// does not fly.
struct ShowFlyRewardData {
    float AddMoney = 0;
    float TargetMoney = 0;
    float AddWXCoin = 0;
    float TargetWXCoin = 0;
    // Screen points the icons start from; the window's centre when absent.
    std::optional<gui::Vector2> MoneyStartGlobalPos;
    std::optional<gui::Vector2> GoldStartGlobalPos;
    // Runs when the flight window closes.
    lang::Action Callback;
};

// WinGetReward.
struct ShowGetRewardData {
    int AddMoney = 0;
    int AddWXCoin = 0;
    // Handed on to the flight.
    lang::Action Callback;
    // 1: the video layout.
    int WinGetRewardType = 0;
};

}  // namespace game
