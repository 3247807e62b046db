#pragma once
// The entry point for toasts: each request becomes a queued event (1001, 1002 or 1003) that the
// always-open toast window renders. Toasts do not queue behind each other; each starts at once.
#include <string>

#include "framework/singleton/Singleton.h"
#include "lang/Delegate.h"

namespace fw {
class IEventManager;
}

namespace game {

class NoticeMgr : public fw::Singleton<NoticeMgr> {
public:
    // Opens the toast window on the Dynamic layer; once, right after the package A_Common is loaded.
    void PreInit();
    // A text toast of time seconds with the font size (callers pass 2.5 and 30).
    void Show(const std::string& msg, float time, int size);
    // A red-money toast of money cents; callback runs once it has gone.
    void ShowRedTips(int money, lang::Action callback, float time);
    void ShowRedTips(int money, float time);
    // The cash-received banner.
    void ShowTipCash(int money, bool isAlipay);
    void showCashOutCDTips();

protected:
    void OnInit() override;

private:
    friend class fw::SingletonCreator;
    NoticeMgr() = default;

    fw::IEventManager* eventManager = nullptr;
};

}  // namespace game
