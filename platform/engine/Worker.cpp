#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineInternal.h"
#include "platform/engine/MainThread.h"

namespace engine {

namespace {

struct MainQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
    std::atomic<std::thread::id> thread{std::this_thread::get_id()};
};

// Never freed: workers may still post while static destructors run at exit.
MainQueue& Queue() {
    static MainQueue* queue = new MainQueue();
    return *queue;
}

// Until a frame runs, the main thread is the one that started the process.
[[maybe_unused]] const bool kQueueReady = (Queue(), true);

struct Pool {
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable idle;
    std::deque<std::function<void()>> tasks;
    std::vector<std::thread> threads;
    std::vector<std::thread::id> ids;
    int outstanding = 0;  // queued or running
    bool stopping = false;
    bool exitHookSet = false;
};

Pool& Workers() {
    static Pool* pool = new Pool();
    return *pool;
}

bool OnWorker(Pool& pool) {
    auto self = std::this_thread::get_id();
    return std::find(pool.ids.begin(), pool.ids.end(), self) != pool.ids.end();
}

void RunTask(std::function<void()>& task) {
    detail::Guarded([&] { task(); });
}

void WorkerLoop(Pool& pool) {
    std::unique_lock lock(pool.mutex);
    while (true) {
        pool.work.wait(lock, [&] { return pool.stopping || !pool.tasks.empty(); });
        if (pool.tasks.empty()) return;  // stopping, and nothing left
        auto task = std::move(pool.tasks.front());
        pool.tasks.pop_front();
        lock.unlock();
        RunTask(task);
        task = nullptr;  // drop what it captured before counting it done
        lock.lock();
        if (--pool.outstanding == 0) pool.idle.notify_all();
    }
}

void StartOthers(Pool& pool) {
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 4u, 8u);
    for (unsigned i = 1; i < count; ++i) {
        std::lock_guard lock(pool.mutex);
        if (pool.stopping) return;  // a shutdown took the list meanwhile: start no more
        pool.threads.emplace_back([&pool] { WorkerLoop(pool); });
        pool.ids.push_back(pool.threads.back().get_id());
    }
}

void ShutdownAtExit() { Worker::Shutdown(); }

}  // namespace

namespace detail {

void DrainMainThread() {
    auto& q = Queue();
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(q.mutex);
        tasks.swap(q.tasks);
    }
    for (auto& task : tasks) Guarded([&] { task(); });
}

void ClearMainThread() {
    auto& q = Queue();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.tasks);
    }
}

void MarkMainThread() { Queue().thread = std::this_thread::get_id(); }

}  // namespace detail

void MainThread::Post(std::function<void()> task) {
    if (!task) return;
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    q.tasks.push_back(std::move(task));
}

bool MainThread::IsMainThread() { return Queue().thread.load() == std::this_thread::get_id(); }

std::size_t MainThread::PendingCount() {
    auto& q = Queue();
    std::lock_guard lock(q.mutex);
    return q.tasks.size();
}

void Worker::Run(std::function<void()> task) {
    if (!task) return;
    auto& pool = Workers();
    std::lock_guard lock(pool.mutex);
    if (pool.threads.empty() && !pool.stopping) {
        if (!pool.exitHookSet) {
            pool.exitHookSet = true;
            std::atexit(&ShutdownAtExit);
        }
        // One thread from here; it starts the others, so the caller (the launch, on the main thread)
        // does not pay for the stacks of the whole pool.
        pool.threads.emplace_back([&pool] {
            StartOthers(pool);
            WorkerLoop(pool);
        });
        pool.ids.push_back(pool.threads.back().get_id());
    }
    ++pool.outstanding;
    pool.tasks.push_back(std::move(task));
    pool.work.notify_one();
}

void Worker::WaitIdle() {
    auto& pool = Workers();
    std::unique_lock lock(pool.mutex);
    if (OnWorker(pool)) {
        Debug::LogError("Worker::WaitIdle: called from a worker thread");
        return;
    }
    pool.idle.wait(lock, [&] { return pool.outstanding == 0; });
}

void Worker::Shutdown() {
    auto& pool = Workers();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(pool.mutex);
        if (OnWorker(pool)) {
            Debug::LogError("Worker::Shutdown: called from a worker thread");
            return;
        }
        if (pool.stopping) return;  // another thread is shutting down
        pool.stopping = true;
        threads.swap(pool.threads);
        pool.work.notify_all();
    }
    for (auto& t : threads) t.join();
    // Tasks handed in while the threads were leaving run here.
    std::unique_lock lock(pool.mutex);
    while (!pool.tasks.empty()) {
        auto task = std::move(pool.tasks.front());
        pool.tasks.pop_front();
        lock.unlock();
        RunTask(task);
        task = nullptr;
        lock.lock();
        --pool.outstanding;
    }
    pool.ids.clear();
    pool.stopping = false;
    pool.idle.notify_all();
}

}  // namespace engine
