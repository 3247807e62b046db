/*
 * Keeps debug messages as a list of pairs searched from the front, which preserves the order of
 * first setting that a map would lose.
 */
#include "shell/debug/GMMediator.h"

#include <algorithm>

namespace game {

namespace {

auto FindKey(GMMediator::MessageList& list, const std::string& key) {
    return std::find_if(list.begin(), list.end(), [&key](const auto& entry) { return entry.first == key; });
}

}  // namespace

void GMMediator::SetMessage(const std::string& key, const std::string& value) {
    if (auto entry = FindKey(messageDict, key); entry != messageDict.end()) {
        entry->second = value;
        return;
    }
    messageDict.emplace_back(key, value);
}

void GMMediator::RemoveMessage(const std::string& key) {
    // Later entries move up one place, so a key set again afterwards goes to the end.
    if (auto entry = FindKey(messageDict, key); entry != messageDict.end()) messageDict.erase(entry);
}

}  // namespace game
