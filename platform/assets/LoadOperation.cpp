#include "platform/assets/LoadOperation.h"

#include "platform/engine/MainThread.h"

namespace assets {

void LoadOperation::Finish(std::shared_ptr<LoadOperation> operation,
                           std::function<void(LoadOperation&)> work) {
    engine::MainThread::Post([operation = std::move(operation), work = std::move(work)] {
        // Whatever the work does, the operation completes, so no waiting routine is left behind.
        struct Completer {
            LoadOperation& op;
            ~Completer() { op.Complete(); }
        } completer{*operation};
        work(*operation);
    });
}

}  // namespace assets
