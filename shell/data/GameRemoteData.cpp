/*
 * Changes the mirrored balances and level and queues the matching event; both balances share
 * MoneyChanged.
 */
#include "shell/data/GameRemoteData.h"

#include "framework/event/EventDefine.h"
#include "sdk/facade/QueueEvent.h"

namespace game {

void GameRemoteData::SetMoney(int value) {
    // Saved before the overwrite: going from 500 to 700 leaves preMoney at 500.
    preMoney = curMoney;
    curMoney = value;
    QueueEvent(fw::MoneyChanged);
}

void GameRemoteData::SetWxCoin(int value) {
    preWxCoin = curWxCoin;
    curWxCoin = value;
    QueueEvent(fw::MoneyChanged);
}

void GameRemoteData::SetLevel(int value) {
    if (level == value) return;
    level = value;
    QueueEvent(fw::UpdateLevel);
}

}  // namespace game
