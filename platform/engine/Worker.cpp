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
    int outstanding = 0;       // queued or running
    int sleeping = 0;          // threads waiting for work
    bool wakePending = false;  // one of them has been woken and has not yet run
    bool stopping = false;
    bool exitHookSet = false;
};

Pool& Workers() {
    static Pool* pool = new Pool();
    return *pool;
}

// Set first thing on each pool thread, so a task can tell where it runs before its thread is listed.
thread_local bool onWorker = false;

void RunTask(std::function<void()>& task) {
    detail::Guarded([&] { task(); });
}

// One sleeping thread is woken at a time, and it wakes the next when work is left: a burst of tasks
// from the main thread then costs it one wake-up instead of one per task. The lock is held.
void WakeOne(Pool& pool) {
    if (pool.sleeping == 0 || pool.wakePending) return;
    pool.wakePending = true;
    pool.work.notify_one();
}

void WorkerLoop(Pool& pool) {
    onWorker = true;
    std::unique_lock lock(pool.mutex);
    while (true) {
        while (!pool.stopping && pool.tasks.empty()) {
            ++pool.sleeping;
            pool.work.wait(lock);
            --pool.sleeping;
            pool.wakePending = false;  // whichever thread woke, the next task may wake another
        }
        if (pool.tasks.empty()) return;  // stopping, and nothing left
        auto task = std::move(pool.tasks.front());
        pool.tasks.pop_front();
        if (!pool.tasks.empty()) WakeOne(pool);
        lock.unlock();
        RunTask(task);
        task = nullptr;  // drop what it captured before counting it done
        lock.lock();
        if (--pool.outstanding == 0) pool.idle.notify_all();
    }
}

void ShutdownAtExit() { Worker::Shutdown(); }

// Runs on the pool's first thread. Each thread is made outside the lock: making one takes tens of
// microseconds, and the main thread hands in tasks meanwhile. A shutdown cannot finish before this
// returns, as it joins the first thread.
void StartOthers(Pool& pool) {
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 4u, 8u);
    for (unsigned i = 1; i < count; ++i) {
        std::thread thread([&pool] { WorkerLoop(pool); });
        std::unique_lock lock(pool.mutex);
        if (pool.stopping) {  // a shutdown took the list meanwhile: this one leaves, start no more
            lock.unlock();
            thread.join();
            return;
        }
        pool.threads.push_back(std::move(thread));
    }
}

// The caller's lock is held.
void StartLocked(Pool& pool) {
    if (!pool.threads.empty() || pool.stopping) return;
    if (!pool.exitHookSet) {
        pool.exitHookSet = true;
        std::atexit(&ShutdownAtExit);
    }
    // One thread from here; it starts the others, so the caller does not pay for the stacks of the
    // whole pool.
    pool.threads.emplace_back([&pool] {
        StartOthers(pool);
        WorkerLoop(pool);
    });
}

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
    StartLocked(pool);
    ++pool.outstanding;
    pool.tasks.push_back(std::move(task));
    WakeOne(pool);
}

void Worker::Start() {
    auto& pool = Workers();
    std::lock_guard lock(pool.mutex);
    StartLocked(pool);
}

void Worker::WaitIdle() {
    if (onWorker) {
        Debug::LogError("Worker::WaitIdle: called from a worker thread");
        return;
    }
    auto& pool = Workers();
    std::unique_lock lock(pool.mutex);
    pool.idle.wait(lock, [&] { return pool.outstanding == 0; });
}

void Worker::Shutdown() {
    auto& pool = Workers();
    std::vector<std::thread> threads;
    if (onWorker) {
        Debug::LogError("Worker::Shutdown: called from a worker thread");
        return;
    }
    {
        std::lock_guard lock(pool.mutex);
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
    pool.wakePending = false;  // no thread is left to have been woken
    pool.stopping = false;
    pool.idle.notify_all();
}

}  // namespace engine
