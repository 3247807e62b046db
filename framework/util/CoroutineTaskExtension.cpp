/*
 * Runs tasks on a worker and reports their failures. StartNew settles the value first and then
 * rethrows, so the waiting routine is released while Run catches the exception and logs it.
 */
#include "framework/util/CoroutineTaskExtension.h"

#include "framework/core/LogUtil.h"
#include "platform/engine/MainThread.h"

namespace fw {

void CoroutineTaskExtension::Run(std::function<void()> task) {
    engine::Worker::Run([task = std::move(task)] {
        try {
            task();
        } catch (const std::exception& e) {
            // The text is copied now, because the exception is gone by the time the main thread
            // logs it.
            std::string message = std::string("CoroutineTaskExtension::StartNew->") + e.what();
            engine::MainThread::Post([message] { LogUtil::LogError(message); });
        } catch (...) {
            engine::MainThread::Post(
                [] { LogUtil::LogError("CoroutineTaskExtension::StartNew->unknown error"); });
        }
    });
}

std::shared_ptr<CoroutineValue<int>> CoroutineTaskExtension::StartNew(std::function<void()> callback) {
    auto value = std::make_shared<CoroutineValue<int>>();
    Run([callback = std::move(callback), value] {
        try {
            if (callback) callback();
        } catch (...) {
            // Set before the rethrow, or a routine waiting on the value would never go on. This
            // overload does not mark it as faulted.
            value->SetValue(0);
            throw;
        }
        value->SetValue(0);
    });
    return value;
}

}  // namespace fw
