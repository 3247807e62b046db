#pragma once
// The Alipay new-user red packet: from lobby entry a 30 s poll asks whether a packet is on offer. Also
// answers the remote switch that the Alipay payouts (the packet and the sign-in) depend on.
#include "framework/singleton/Singleton.h"

namespace game {

class AlipayMgr : public fw::Singleton<AlipayMgr> {
public:
    static constexpr float kCheckInterval = 30.0f;

    // Once, at lobby entry.
    void Init();
    // An endless 30 s loop (update tick, scaled time) running checkRTA; keeps its id.
    void StartRTACheck();
    // The remote configuration holds "alipay_fornewuser_open" and it reads as an int other than 0.
    bool CheckAlipayVKSOpen() const;
    bool CheckAlipayRedBagOpen() const { return CheckAlipayVKSOpen(); }
    // One poll step.
    void checkRTA();

    int CheckTimerId() const { return checkTimerId; }

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    AlipayMgr() = default;

    int checkTimerId = 0;
};

}  // namespace game
