#pragma once
// The debug panel's message store: key and value texts, listed by the message window in the order
// in which the keys were first set. Nothing in the game writes to it.
#include <string>
#include <utility>
#include <vector>

#include "framework/singleton/Singleton.h"

namespace game {

class GMMediator : public fw::Singleton<GMMediator> {
public:
    using MessageList = std::vector<std::pair<std::string, std::string>>;

    // Sets the value of key, or replaces it in place.
    void SetMessage(const std::string& key, const std::string& value);
    // Removes key when it is there.
    void RemoveMessage(const std::string& key);
    const MessageList& MessageDict() const { return messageDict; }

protected:
    void OnInit() override { messageDict.clear(); }

private:
    friend class fw::SingletonCreator;
    GMMediator() = default;

    MessageList messageDict;
};

}  // namespace game
