#pragma once
#include <any>

#include "framework/pool/IObjectPool.h"

namespace fw {

// One queued event; pooled.
class EventData : public IPoolObject {
public:
    int Key = 0;
    std::any Sender;
    std::any Args;

    void Reset() override {
        Key = -1;
        Sender.reset();
        Args.reset();
    }
};

}  // namespace fw
