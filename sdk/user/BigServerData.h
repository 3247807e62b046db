#pragma once
// The cloud-save client owned by the account. Requests that arrive while a sync runs wait for it and
// share its outcome.
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/user/BigDataInfo.h"

namespace game {

class BigServerData {
public:
    static constexpr std::string_view TAG = "ServerData";

    // Queues info and starts a sync unless one is running.
    void GetBigData(std::shared_ptr<BigDataInfo> info);

    bool IsGetting() const { return getting; }
    std::size_t Waiting() const { return infoQueue.size(); }

private:
    [[maybe_unused]] std::string userBigdataKey;
    [[maybe_unused]] int serverVersion = 0;
    bool getting = false;
    std::deque<std::shared_ptr<BigDataInfo>> infoQueue;
};

}  // namespace game
