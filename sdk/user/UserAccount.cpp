/*
 * Keeps platform login results by type and passes login and cloud-save requests on. LoginPlatform
 * only forwards to the platform bridge; a result gets into the map through BindPlatformData, and
 * GetPlatformData reads it from there.
 */
#include "sdk/user/UserAccount.h"

#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "sdk/bridge/IPlatformBridge.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/QueueEvent.h"

namespace game {

void UserAccount::init() {
    ecpmAve = 29.9;
    platformDatas.clear();
    bigData = std::make_shared<BigServerData>();
}

void UserAccount::BindPlatformData(const std::string& type, std::shared_ptr<PlatformData> platformData) {
    // emplace leaves an existing entry alone, so without this erase a second login of the same
    // type would keep the old result.
    platformDatas.erase(type);
    platformDatas.emplace(type, std::move(platformData));
    QueueEvent(fw::PL_LOGINPLATFORM_SUCCESS);
}

void UserAccount::LoginPlatform(std::shared_ptr<LoginPlatformInfo> info) {
    PL::PlatformBridge()->LoginPlatform(std::move(info));
}

std::shared_ptr<PlatformData> UserAccount::GetPlatformData(const std::string& type) {
    auto it = platformDatas.find(type);
    return it == platformDatas.end() ? nullptr : it->second;
}

void UserAccount::GetBigData(std::shared_ptr<BigDataInfo> info) {
    // Without account data the request ends here: info is neither queued nor answered.
    if (!PL::GlobalData()) {
        fw::LogUtil::LogWaring("UserAccount::GetBigData->没有账号数据,不可使用");
        return;
    }
    // init makes the client; should it not have run yet, make one rather than fail.
    if (!bigData) bigData = std::make_shared<BigServerData>();
    bigData->GetBigData(std::move(info));
}

}  // namespace game
