#pragma once
// The Alipay sign-in window. Each opening marks the window as seen today and asks for the page again.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

class WinSignIn : public BasePaneWindow {
public:
    std::string UIName() const override { return "winSignIn"; }
    std::string PackageName() const override { return "SignIn"; }

protected:
    void OnInitialize() override {}
    void OnShow() override;
};

}  // namespace game
