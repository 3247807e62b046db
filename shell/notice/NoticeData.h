#pragma once
// The records of the notice events, made per request and handed to the event as shared pointers.
#include <string>

#include "lang/Delegate.h"

namespace game {

// Event 1001: a text toast. Message may hold bracket markup.
struct ShowNoticeData {
    std::string Message;
    float Time = 0;  // seconds on screen
    int Size = 0;    // font size
};

// Event 1002: the cash-received banner.
struct ShowNoticeTipCashData {
    int Money = 0;  // cents
    bool IsAlipay = false;
};

// Event 1003: the red-money toast.
struct ShowRedNoticeData {
    float Time = 0;  // seconds on screen
    int Money = 0;   // cents
    lang::Action Callback;
};

}  // namespace game
