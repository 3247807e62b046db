#pragma once
// A scrambled request whose callback hears (ok, reply): ok when the status is 200 and error is 0,
// and then only does it get the reply.
#include <memory>
#include <string>
#include <utility>

#include "framework/core/LogUtil.h"
#include "framework/net/INetManager.h"

namespace game {

class INetManagerExtension {
public:
    template <class R, class T>
    static void Request(fw::INetManager* netManager, const std::string& msgType, T msgData,
                        lang::Delegate<void(bool, std::shared_ptr<R>)> callback) {
        if (!netManager) {
            fw::LogUtil::LogError("INetManagerExtension::Request->没有网络模块 " + msgType);
            callback.Invoke(false, nullptr);
            return;
        }
        netManager->SendObjectReceiveAsync<R>(
            msgType, std::move(msgData),
            lang::Delegate<void(fw::NetResult<R>)>([callback](fw::NetResult<R> result) {
                const bool ok = result.Status == 200 && result.Data && result.Data->error == 0;
                callback.Invoke(ok, ok ? result.Data : nullptr);
            }),
            true);
    }
};

}  // namespace game
