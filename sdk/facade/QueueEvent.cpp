/*
 * Looks up the event module on each call and hands it the event; without a module the event and
 * its arguments are dropped and an error naming the key is logged.
 */
#include "sdk/facade/QueueEvent.h"

#include <string>
#include <utility>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/IEventManager.h"

namespace game {

namespace {
fw::IEventManager* Bus(int key) {
    fw::IEventManager* bus = fw::App::Module<fw::IEventManager>();
    if (!bus) fw::LogUtil::LogError("QueueEvent->没有事件模块,丢弃事件 " + std::to_string(key));
    return bus;
}
}  // namespace

void QueueEvent(int key) {
    if (fw::IEventManager* bus = Bus(key)) bus->Dispatch(key);
}

void QueueEvent(int key, std::any args) {
    if (fw::IEventManager* bus = Bus(key)) bus->Dispatch(key, std::move(args));
}

}  // namespace game
