#pragma once

namespace game {

// The argument of the sign-in window. The game manager's daily push sets the flag; the window does
// not read it.
struct ShowSignInData {
    bool isHideInterstitial = false;
};

}  // namespace game
