#pragma once
// The engine log. Lines go out unchanged to standard error; tests can capture them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view message) { Write(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level do not reach standard error (captures still see them).
    static void SetMinimumLevel(LogLevel level);
    // When set, standard error gets nothing; captures still run.
    static void SetSilent(bool silent);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Adds a listener for every line; returns a handle for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every log line while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;            // some line contains text
    bool Has(LogLevel level, std::string_view text) const; // a line of that level contains text
    int Count(std::string_view text) const;                // lines that contain text
    void Clear();

private:
    struct State;
    // Shared with the sink, so a line written on another thread never reaches freed memory.
    std::shared_ptr<State> state_;
    int handle_;
};

}  // namespace engine
