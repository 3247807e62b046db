#pragma once
// The main thread's task queue and the worker pool. Continuations of worker tasks come back to the
// main thread through MainThread::Post; the engine runs posted tasks at the start of each frame.
#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
public:
    // Callable from any thread. The task runs at the start of the next frame (a task posted while the
    // queue is being run waits for the frame after).
    static void Post(std::function<void()> task);
    // The thread that runs the frames.
    static bool IsMainThread();
    static std::size_t PendingCount();
};

class Worker {
public:
    // Runs the task on a small pool of worker threads. What the task throws is logged.
    static void Run(std::function<void()> task);
    // Starts the pool's threads now rather than at the first Run; the engine does it when it is set
    // up, so that the first frame does not pay for them.
    static void Start();
    // Blocks until every task handed to Run so far (and those they start) has finished.
    // Call it from a thread that is not a worker.
    static void WaitIdle();
    // Finishes the queued tasks and joins the threads. A later Run starts the pool again.
    // It also runs at process exit.
    static void Shutdown();
};

}  // namespace engine
