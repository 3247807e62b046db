#pragma once
// Work done off the main thread whose answer comes back to it.
//
// On the virtual clock an answer lands a fixed span of game time after its work began, however long
// the work takes in real time. The engine does not move its clock on while an answer is still in
// flight: the next frame waits for it. So a run repeats frame for frame on a fast or a slow machine,
// and what the work reads of the clock (a server in the same process) is the moment it began.
// In real time an answer lands at the next frame, as a posted task does.
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Arrival {
public:
    // Begins now; the answer is due `seconds` of game time (unscaled, paused time included) from now.
    // Call it on the main thread, where frames run.
    static Arrival Begin(double seconds);

    Arrival() = default;

    // Callable from any thread, once; later calls do nothing. `then` runs on the main thread when the
    // answer lands, at the start of a frame before the posted tasks. `seconds` replaces the span given
    // to Begin (a time-out lands when the time-out has run in game time).
    void Land(std::function<void()> then, std::optional<double> seconds = std::nullopt) const;

    // Answers in flight, not yet landed.
    static int Pending();

    // An arrival whose last copy goes without Land lands with nothing to do, so no frame waits for it.
    struct Ticket;

private:
    std::shared_ptr<Ticket> ticket_;
};

}  // namespace engine
