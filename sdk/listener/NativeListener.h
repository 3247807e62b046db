#pragma once
// The one engine object that the host's answers reach: "NativeListenerSingleton", method
// "OnNativeListener", with a text name(parameter). Callbacks are registered by reply name; a request's
// reply finds it by that name alone, which the bridges make unique with a suffix where needed.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton/NodeSingleton.h"
#include "lang/Delegate.h"

namespace game {

// One host message split into its reply name and parameter.
struct NativeReply {
    std::string name;
    std::string param;
};

class NativeListener : public fw::NodeSingleton<NativeListener> {
public:
    using NativeCallBack = lang::Delegate<void(const std::string& param)>;

    struct NativeCallData {
        std::string Name;
        bool Once = false;  // removed after its first call
        int CallIndex = 0;  // the running number at registration
        NativeCallBack Callback;
    };

    static constexpr std::string_view TAG = "NativeListener";

    NativeListener();

    // The entry point of host messages.
    void OnNativeListener(const std::string& str);

    // Makes callBack the only registration of name.
    void AddSingleCallBack(const std::string& name, NativeCallBack callBack);
    void AddCallBack(const std::string& name, NativeCallBack callBack, bool once);
    // Removes the registrations of name whose callback equals callBack; every one when it is unset.
    void RemoveCallBack(const std::string& name, const NativeCallBack& callBack = nullptr);

    // Splits name(parameter) at the first "(" and the last ")", and takes one pair of single quotes
    // off the parameter. nullopt for a text without that shape.
    static std::optional<NativeReply> Parse(std::string_view str);

protected:
    void OnInit() override;

private:
    void triggerListener(const std::string& funcname, const std::string& param);

    int callIndex = 0;
    // Absent until OnInit. A name stays once registered, even when its list empties.
    std::optional<std::map<std::string, std::vector<NativeCallData>>> callDatas;
};

}  // namespace game
