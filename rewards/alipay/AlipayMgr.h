#pragma once
// The Alipay new-user red packet: from lobby entry a 30 s poll asks whether a packet is on offer and
// shows the packet window when it is, until the server has decided. Also owns the Alipay login that
// every Alipay payout needs (the packet and the sign-in), and answers the remote switch they depend on.
#include <memory>

#include "framework/singleton/Singleton.h"
#include "lang/Delegate.h"

namespace game {

struct AlipayRTAStateNetReceiveData;
struct DrawAlipayRTANetReceiveData;
struct PlatformData;

class AlipayMgr : public fw::Singleton<AlipayMgr> {
public:
    static constexpr float kCheckInterval = 30.0f;
    // A player at level 0 or below is asked only after this many seconds online today.
    static constexpr int kMinOnlineSeconds = 120;
    // AliRTAResult: not asked yet or offered, paid, not decided yet.
    static constexpr int kStateOffered = 0;
    static constexpr int kStatePaid = 1;
    static constexpr int kStatePending = 3;

    using StateCallback = lang::Delegate<void(bool, std::shared_ptr<AlipayRTAStateNetReceiveData>)>;
    using DrawCallback = lang::Delegate<void(bool, std::shared_ptr<DrawAlipayRTANetReceiveData>)>;
    using BindCallback = lang::Delegate<void(bool)>;

    // Once, at lobby entry.
    void Init();
    // An endless 30 s loop (update tick, scaled time) running checkRTA; keeps its id.
    void StartRTACheck();
    // The remote configuration holds "alipay_fornewuser_open" and it reads as an int other than 0.
    bool CheckAlipayVKSOpen() const;
    bool CheckAlipayRedBagOpen() const { return CheckAlipayVKSOpen(); }
    // One poll step.
    void checkRTA();
    // Sends "alipay/getAliPayRTAState" with the device's advertising id; (true, reply) for a good reply.
    void RequestAlipayRTAState(StateCallback callBack);
    void AlipayRTAStateCallBack(bool result, std::shared_ptr<AlipayRTAStateNetReceiveData> data);

    // true at once when Alipay is logged in this run; else the host's Alipay login first.
    void DrawCashFilterBindAlipay(BindCallback callBack);
    void LoginByBindAlipay(lang::Action successCallBack, lang::Action failCallBack);
    void OnLoginSuccessAlipay(std::shared_ptr<PlatformData> data, lang::Action successCallBack,
                              lang::Action failCallBack);
    void OnLoginFailedAlipay(lang::Action failCallBack);
    void OnBindAlipay(bool success, lang::Action successCallBack, lang::Action failCallBack);

    // The packet's payout: the Alipay login when needed, then "alipay/drawAlipayRTA". A good draw
    // stamps the payout and marks the packet paid; the callback gets the reply as delivered.
    void AlipayDrawRTA(DrawCallback callBack);
    // After a failed draw the offer stands: the poll goes on, so the packet comes back at its next
    // tick in this run.
    void KeepOffer();

    int CheckTimerId() const { return checkTimerId; }

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    AlipayMgr() = default;

    int checkTimerId = 0;
};

}  // namespace game
