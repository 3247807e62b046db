#pragma once
// The argument records of the withdrawal windows, passed as std::shared_ptr (or by value).
#include <string>

#include "lang/Delegate.h"
#include "rewards/cash/CashRecord.h"

namespace game {

// WinCashMain. Optional: the window works the same without one.
struct ShowCashMainData {
    bool playLightAni = false;  // glow on the current row; nothing sets it
    lang::Action callBack;      // runs when the window closes
};

// WinCashMainRecord: which list of "CashRecord" to show.
struct ShowCashMainRecordData {
    CashRecordType cashRecordType = CashRecordType::MainCash;
};

// WinSuccessDrawCash.
struct ShowSuccessDrawCashData {
    int money = 0;  // cents
    bool IsFalse = false;  // deferred: accepted, not paid yet
};

// WinSuccessDrawCashAlipay.
struct ShowSuccessDrawCashAlipayData {
    int money = 0;
    bool IsFalse = false;
};

// WinLoginWXTips: callBack starts the host's WeChat login.
struct WinLoginWXTipsData {
    lang::Action callBack;
};

// WinTipForBindWX: callBack continues the action that needed WeChat.
struct ShowTipForBindWXData {
    lang::Action callBack;
};

// WinTipCashAlipay.
struct ShowTipCashAlipayData {
    std::string tips;  // with colour markup
    lang::Action CashAction;
};

}  // namespace game
