#pragma once
// Runs a function on a worker thread and hands its result to a waiting routine:
//
//     auto result = CoroutineTaskExtension::StartNew<int>([] { return Compute(); });
//     co_yield result;              // goes on once the worker has finished
//     Use(result->Value());
//
// A function that throws is logged and ends the wait with a faulted value (IsFaulted, default value),
// so no routine waits forever on a failed task.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "framework/util/CoroutineValue.h"

namespace fw {

class CoroutineTaskExtension {
public:
    template <class TValue>
    static std::shared_ptr<CoroutineValue<TValue>> StartNew(std::function<TValue()> function) {
        auto value = std::make_shared<CoroutineValue<TValue>>();
        Run([function = std::move(function), value] {
            try {
                TValue result = function();
                value->SetValue(std::move(result));
            } catch (...) {
                value->SetFaulted();
                throw;
            }
        });
        return value;
    }

    // The value becomes 0 once the callback has finished, whether or not it threw.
    static std::shared_ptr<CoroutineValue<int>> StartNew(std::function<void()> callback);

private:
    // Runs on a worker; what the task throws is logged on the main thread.
    static void Run(std::function<void()> task);
};

}  // namespace fw
