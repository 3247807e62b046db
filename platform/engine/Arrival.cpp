/*
 * Keeps answers from other threads in step with the engine's clock. On virtual time Begin enters a
 * Flight in one shared table, Land marks it from whichever thread finished the work,
 * WaitForArrivals blocks until no flight is open, and LandArrivals takes out those due and runs
 * their callbacks. In real time there is no Flight, and Land posts the callback to the main
 * thread. The table's mutex guards the list and the flights in it.
 */
#include "platform/engine/Arrival.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineInternal.h"
#include "platform/engine/MainThread.h"

namespace engine {

namespace {

struct Flight {
    double start = 0;
    double due = 0;
    std::uint64_t seq = 0;
    bool landed = false;
    std::function<void()> then;
};

struct Flights {
    std::mutex mutex;
    std::condition_variable landed;
    std::vector<std::shared_ptr<Flight>> list;  // in the order begun
    std::uint64_t nextSeq = 0;
};

// Never freed: workers may still land while static destructors run at exit.
Flights& Table() {
    static Flights* table = new Flights();
    return *table;
}

}  // namespace

struct Arrival::Ticket {
    std::shared_ptr<Flight> flight;  // none in real time
    bool done = false;
    std::mutex mutex;  // guards done in real time

    void Land(std::function<void()> then, std::optional<double> seconds) {
        if (!flight) {
            {
                std::lock_guard lock(mutex);
                if (done) return;
                done = true;
            }
            if (then) MainThread::Post(std::move(then));
            return;
        }
        auto& table = Table();
        {
            std::lock_guard lock(table.mutex);
            if (flight->landed) return;
            flight->then = std::move(then);
            // Counted from the start, not from the moment of landing: start 10 with 5 seconds
            // gives 15. A negative span counts as 0.
            if (seconds) flight->due = flight->start + std::max(0.0, *seconds);
            flight->landed = true;
        }
        table.landed.notify_all();
    }

    // Runs when the last copy goes; after an earlier Land it finds the flight landed, or done set,
    // and does nothing.
    ~Ticket() { Land(nullptr, std::nullopt); }
};

Arrival Arrival::Begin(double seconds) {
    Arrival arrival;
    arrival.ticket_ = std::make_shared<Ticket>();
    if (!Engine::IsVirtualTime()) return arrival;
    auto flight = std::make_shared<Flight>();
    flight->start = detail::Frame().realtime;
    flight->due = flight->start + std::max(0.0, seconds);
    auto& table = Table();
    {
        std::lock_guard lock(table.mutex);
        flight->seq = table.nextSeq++;
        table.list.push_back(flight);
    }
    arrival.ticket_->flight = std::move(flight);
    return arrival;
}

void Arrival::Land(std::function<void()> then, std::optional<double> seconds) const {
    if (ticket_) ticket_->Land(std::move(then), seconds);
}

int Arrival::Pending() {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    return static_cast<int>(std::count_if(table.list.begin(), table.list.end(),
                                          [](const auto& f) { return !f->landed; }));
}

namespace detail {

void WaitForArrivals() {
    auto& table = Table();
    std::unique_lock lock(table.mutex);
    table.landed.wait(lock, [&] {
        return std::all_of(table.list.begin(), table.list.end(), [](const auto& f) { return f->landed; });
    });
}

void LandArrivals(double now) {
    std::vector<std::shared_ptr<Flight>> due;
    {
        auto& table = Table();
        std::lock_guard lock(table.mutex);
        // Flights still waiting keep their order at the front; the due ones are moved out so that
        // callbacks run without the lock and may call Begin or Land themselves.
        auto split = std::stable_partition(table.list.begin(), table.list.end(), [now](const auto& f) {
            return !(f->landed && f->due <= now + kTimeEpsilon);
        });
        due.assign(split, table.list.end());
        table.list.erase(split, table.list.end());
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (auto& f : due)
        if (f->then) Guarded([&] { f->then(); });
}

void ClearArrivals() {
    // Declared before the lock, so it is destroyed after the lock is released. Freeing a callback
    // may drop the last copy of an arrival, whose ticket then locks the same mutex.
    std::vector<std::shared_ptr<Flight>> dropped;
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    dropped.swap(table.list);
}

}  // namespace detail

}  // namespace engine
