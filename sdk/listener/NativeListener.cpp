/*
 * Turns one host text into callback calls: the text is split into name and parameter, the name is
 * looked up in a map, and its registrations run from newest to oldest. Registering works only
 * after OnInit has made the map; before that it logs an error and drops the callback. The running
 * callIndex gives each registration an identity that survives shifts in its list.
 */
#include "sdk/listener/NativeListener.h"

#include <algorithm>

#include "framework/core/LogUtil.h"
#include "sdk/facade/LogMask.h"

namespace game {

using fw::LogUtil;

NativeListener::NativeListener() {
    RegisterMessage("OnNativeListener", [this](const std::string& text) { OnNativeListener(text); });
}

void NativeListener::OnInit() {
    callIndex = 0;
    callDatas.emplace();
}

std::optional<NativeReply> NativeListener::Parse(std::string_view str) {
    // For onLogin('{"a":1}') the name is onLogin and the parameter {"a":1}. Searching for the last
    // ")" lets the parameter itself contain brackets.
    std::size_t open = str.find('(');
    std::size_t close = str.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    NativeReply reply;
    reply.name = std::string(str.substr(0, open));
    std::string_view param = str.substr(open + 1, close - open - 1);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (param.size() >= 2 && param.front() == '\'' && param.back() == '\'')
        param = param.substr(1, param.size() - 2);
    reply.param = std::string(param);
    return reply;
}

void NativeListener::OnNativeListener(const std::string& str) {
    // Only the log gets the masked text; parsing and the callbacks use the original, since they
    // need the real values.
    const std::string shown = MaskSecrets(str);
    LogUtil::Log("NativeListener::OnNativeListener->" + shown);
    std::optional<NativeReply> reply = Parse(str);
    if (!reply) {
        LogUtil::LogWaring("NativeListener::OnNativeListener->解析错误,没有匹配 " + shown);
        return;
    }
    LogUtil::Log("NativeListener::OnNativeListener->funcname: " + reply->name +
                 " param:" + MaskSecrets(reply->param));
    triggerListener(reply->name, reply->param);
}

void NativeListener::AddSingleCallBack(const std::string& name, NativeCallBack callBack) {
    // An unset callback matches every registration, so this empties the name's list before the new
    // one is added.
    RemoveCallBack(name, nullptr);
    AddCallBack(name, std::move(callBack), false);
}

void NativeListener::AddCallBack(const std::string& name, NativeCallBack callBack, bool once) {
    if (!callDatas) {
        LogUtil::LogError("NativeListener::AddCallBack->组件未初始化");
        return;
    }
    LogUtil::Log("NativeListener::AddCallBack->" + name);
    NativeCallData data;
    data.Name = name;
    data.Callback = std::move(callBack);
    data.CallIndex = callIndex++;
    data.Once = once;
    (*callDatas)[name].push_back(std::move(data));
}

void NativeListener::RemoveCallBack(const std::string& name, const NativeCallBack& callBack) {
    if (!callDatas) return;
    auto it = callDatas->find(name);
    if (it == callDatas->end()) return;
    auto& list = it->second;
    // Going backwards keeps the positions still to be visited valid after an erase.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (callBack && !(list[i].Callback == callBack)) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        LogUtil::Log("NativeListener::RemoveCallBack->" + name);
    }
}

void NativeListener::triggerListener(const std::string& funcname, const std::string& param) {
    if (!callDatas) {
        LogUtil::LogError("NativeListener::triggerListener->组件未初始化");
        return;
    }
    auto it = callDatas->find(funcname);
    if (it == callDatas->end()) {
        LogUtil::LogWaring("NativeListener::triggerListener->方法未注册 " + funcname);
        return;
    }
    // Map nodes are never removed, so the list stays reachable however the callbacks change it.
    std::vector<NativeCallData>& list = it->second;
    // Registrations made from here on have a number at or past this one and wait for the next message.
    const int firstNew = callIndex;
    for (std::size_t pos = list.size(); pos-- > 0;) {
        // A callback may have shortened the list: if the last of three removes them all, pos is
        // next 1 while the size is 0.
        if (pos >= list.size()) break;
        if (list[pos].CallIndex >= firstNew) continue;
        // A copy: the callback may replace or remove its own registration while it runs.
        NativeCallData data = list[pos];
        data.Callback.Invoke(param);
        if (data.Once) {
            // Found again by number, because the callback may have moved or removed its entry. A
            // registration it added under the same name has another number and stays.
            auto done = std::find_if(list.begin(), list.end(),
                                     [&](const NativeCallData& d) { return d.CallIndex == data.CallIndex; });
            if (done != list.end()) list.erase(done);
        }
    }
}

}  // namespace game
