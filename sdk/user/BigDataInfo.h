#pragma once
// One cloud-save download request; the callback of the sync's outcome is called.
#include <string>

#include "lang/Delegate.h"

namespace game {

struct BigDataInfo {
    using NullDelegate = lang::Delegate<void()>;
    using DataDelegate = lang::Delegate<void(const std::string& data)>;

    NullDelegate Error;      // the sync failed
    NullDelegate UseLocal;   // the device's save is current, or there is none anywhere
    DataDelegate UseServer;  // the server's save text, downloaded and unpacked
};

}  // namespace game
