/*
 * Sends each log message to the registered sinks and then, if its level reaches the minimum and
 * output is not silenced, to stderr. The sinks see every message, whatever those two settings say.
 * LogCapture is such a sink: it registers in its constructor, collects lines under its own mutex
 * and unregisters in its destructor.
 */
#include "platform/engine/Debug.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextHandle = 1;
    std::atomic<int> minimum{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> silent{false};
};

LogState& State() {
    static LogState* state = new LogState();  // outlives static destructors that still log
    return *state;
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Sinks are copied and called without the lock, so a sink may itself log or add and remove
    // sinks. A sink removed meanwhile can still get the message being written.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [_, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, message);
    if (!s.silent && static_cast<int>(level) >= s.minimum) {
        std::string line(message);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

void Debug::SetMinimumLevel(LogLevel level) { State().minimum = static_cast<int>(level); }
void Debug::SetSilent(bool silent) { State().silent = silent; }

int Debug::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int handle = s.nextHandle++;
    s.sinks.emplace(handle, std::move(sink));
    return handle;
}

void Debug::RemoveSink(int handle) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(handle);
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    // The lambda shares ownership of the state, so a Write still under way on another thread can
    // append after the capture is destroyed.
    handle_ = Debug::AddSink([s = state_](LogLevel level, std::string_view text) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Debug::RemoveSink(handle_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    std::lock_guard lock(state_->mutex);
    for (auto& l : state_->lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line that holds text twice adds one. Empty text matches every
// line.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (auto& l : state_->lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
