#include "rewards/alipay/AlipayMgr.h"

#include "framework/core/LogUtil.h"
#include "framework/timer/TimeManager.h"
#include "rewards/ad/RemoteConfigValue.h"

namespace game {

void AlipayMgr::Init() { StartRTACheck(); }

void AlipayMgr::StartRTACheck() {
    checkTimerId = fw::TimeManager::StartLoop(-1, kCheckInterval, lang::Action(this, &AlipayMgr::checkRTA));
}

bool AlipayMgr::CheckAlipayVKSOpen() const {
    return RemoteConfigValue::TopLevelInt("alipay_fornewuser_open", "AlipayMgr::CheckAlipayVKSOpen")
               .value_or(0) != 0;
}

void AlipayMgr::checkRTA() {
    // The state request and the packet window come with the new-user packet itself; until then the
    // poll only ticks.
    fw::LogUtil::Log("AlipayMgr::checkRTA->");
}

}  // namespace game
