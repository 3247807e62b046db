#pragma once
// Optional on a window that animates its opening and closing. A manager starts ShowAnimation after
// showing such a window; closing runs CloseAnimation first and hides the window in its completion.
#include "lang/Delegate.h"

namespace fw {

class IUIAnimation {
public:
    virtual ~IUIAnimation() = default;
    virtual void ShowAnimation(lang::Action onComplete) = 0;
    virtual void CloseAnimation(lang::Action onComplete) = 0;
};

}  // namespace fw
