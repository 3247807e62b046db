#pragma once
// Helpers of the SDK tests: the event bus set up on first use in a test, and a recorder of what one event
// key delivers.
#include <any>
#include <memory>
#include <vector>

#include "framework/core/App.h"
#include "framework/event/EventManager.h"
#include "framework/event/IEventManager.h"
#include "framework/pool/ObjectPoolManager.h"

namespace sdktest {

inline fw::IEventManager* Bus() {
    if (!fw::App::Module<fw::IEventManager>()) {
        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        fw::App::RegisterModule(std::make_unique<fw::EventManager>());
        fw::App::Initialize();
    }
    return fw::App::Module<fw::IEventManager>();
}

// Delivers what is queued, as the event module's turn in a frame does.
inline void Drain() {
    Bus();
    fw::App::Update(0.f, 0.f);
}

// Every delivery of one key while alive.
class EventLog {
public:
    explicit EventLog(int key) : key_(key) {
        handler_ = [this](const std::any&, const std::any& args) { args_.push_back(args); };
        Bus()->Subscribe(key_, handler_);
    }
    ~EventLog() { Bus()->Unsubscribe(key_, handler_); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    int Count() const { return static_cast<int>(args_.size()); }
    const std::vector<std::any>& Args() const { return args_; }

private:
    int key_;
    fw::EventDelegate2 handler_;
    std::vector<std::any> args_;
};

}  // namespace sdktest
