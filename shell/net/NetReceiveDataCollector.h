#pragma once
// Reply types by the path they declare. A record type that answers one path of its own registers
// itself with Register; none does, so a collected map stays empty. Nothing calls this.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/data/BaseNetReceiveData.h"

namespace game {

class NetReceiveDataCollector {
public:
    struct ReceiveType {
        std::string_view name;
        std::function<std::shared_ptr<fw::BaseNetReceiveData>()> create;
    };

    static void Register(const std::string& msgType, ReceiveType type);

    // Takes the registered types, once per instance.
    void Collect();
    // The type for a path, or nullptr.
    const ReceiveType* GetType(const std::string& msgType) const;

private:
    static std::map<std::string, ReceiveType>& Registry();

    bool collected_ = false;
    std::map<std::string, ReceiveType> types_;
};

}  // namespace game
