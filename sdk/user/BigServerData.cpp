#include "sdk/user/BigServerData.h"

#include <utility>

namespace game {

// The sync itself (version check, download, unpacking) belongs to the cloud-save client; until it
// runs, requests wait in the queue.
void BigServerData::GetBigData(std::shared_ptr<BigDataInfo> info) {
    if (!info) return;
    infoQueue.push_back(std::move(info));
}

}  // namespace game
