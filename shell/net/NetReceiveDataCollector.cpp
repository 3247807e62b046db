/*
 * Gathers reply types in one process-wide table, from which each collector takes its own copy; a
 * type registered after Collect stays unknown to that collector.
 */
#include "shell/net/NetReceiveDataCollector.h"

#include <utility>

namespace game {

// The table is created on first use, so Register also works during static initialization.
std::map<std::string, NetReceiveDataCollector::ReceiveType>& NetReceiveDataCollector::Registry() {
    static std::map<std::string, ReceiveType> registry;
    return registry;
}

void NetReceiveDataCollector::Register(const std::string& msgType, ReceiveType type) {
    // A second registration for a path replaces the first.
    Registry()[msgType] = std::move(type);
}

void NetReceiveDataCollector::Collect() {
    if (collected_) return;
    collected_ = true;
    types_ = Registry();
}

const NetReceiveDataCollector::ReceiveType* NetReceiveDataCollector::GetType(
    const std::string& msgType) const {
    auto it = types_.find(msgType);
    return it != types_.end() ? &it->second : nullptr;
}

}  // namespace game
