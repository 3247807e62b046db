#pragma once
// The Alipay sign-in: the last sign-in page from the server, and whether the window should be offered.
#include <memory>
#include <vector>

#include "framework/singleton/Singleton.h"
#include "lang/Delegate.h"

namespace game {

struct SignHomePageReceiveData;
struct SignDrawByDayReceiveData;
struct EndVideoNetReceiveData;

class SignInMediator : public fw::Singleton<SignInMediator> {
public:
    using HomeCallback = lang::Delegate<void(bool, std::shared_ptr<SignHomePageReceiveData>)>;
    using SignCallback = lang::Delegate<void(bool, std::shared_ptr<SignDrawByDayReceiveData>)>;
    // The openings of the window by videos watched that push it.
    static constexpr int kPushByVideoFirst = 5;
    static constexpr int kPushByVideoSecond = 10;

    // Cents paid for day 1, 2, ...
    std::vector<int> ShowList = {200, 200, 300, 500, 800, 1000, 8800};
    // State of day 1, 2, ...: below 0 a later day, 0 drawable now, above 0 drawn.
    std::vector<int> DrawHistroy = std::vector<int>(7, -1);

    // Once, at lobby entry: installs the page's pre-processor and asks for the page.
    void Init();
    // ok: status 200 and error 0; the reply as delivered (null on a transport failure).
    void RequestSignInHomeData(HomeCallback callback);
    // Runs before the page's observers and the caller's callback.
    void OnPreSignHomePageReceiveData(std::shared_ptr<SignHomePageReceiveData> data);

    // The day's draw: the Alipay login when needed, then "alipay/signDrawByDay" (the server picks the
    // day). A good draw reads the page again; the callback gets (ok, the reply as delivered), and
    // (false, null) when the login failed and nothing was sent.
    void Sign(SignCallback callBack);

    // Level 2 or more, the Alipay switch on, the window not yet shown today, and a drawable day.
    bool CheckCanSign() const;
    // The same, whether or not the window was shown today: a day can be drawn now.
    bool CanDrawNow() const;
    // With CheckCanSign: counts a video and at the 5th and 10th queues the window 0.5 s later.
    // Nothing calls it.
    bool CheckPushSignByVideo();
    // With CheckCanSign: queues the window. Nothing calls it.
    bool CheckPushSignByDrawCash();
    // The switch off, no page, or every day drawn.
    bool CheckIsSignAll() const;

protected:
    void OnInit() override {}

private:
    friend class fw::SingletonCreator;
    SignInMediator() = default;

    void OnEndVideoReceive(std::shared_ptr<EndVideoNetReceiveData>) {}
};

}  // namespace game
