/*
 * Turns one PATH=KIND[:COUNT] text into a fault for a path. ParseFaultOption splits at the first
 * "=", then takes an optional count off the kind, then matches the kind; Number does the strict
 * reading of both counts and statuses. A failing step fills error with the reason and the whole
 * text, and success leaves error untouched.
 */
#include "tools/devserver/FaultOption.h"

#include <charconv>

namespace devserver {

namespace {

constexpr int kMaxCount = 1000000;

// The whole text must be one decimal number within the bounds. "12x" stops before the end, "+5"
// and " 5" do not parse, and a value too large for int sets ec; all give nullopt.
std::optional<int> Number(std::string_view text, int lowest, int highest) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<FaultOption> ParseFaultOption(std::string_view text, std::string& error) {
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        error = "a fault is PATH=KIND[:COUNT]: " + std::string(text);
        return std::nullopt;
    }
    // For "/userLogin=503:2" the path becomes "userLogin", the count 2 and the status 503. The
    // path is not checked against the served ones.
    std::string_view path = text.substr(0, eq);
    while (path.starts_with('/')) path.remove_prefix(1);
    if (path.empty()) {
        error = "the fault has no path: " + std::string(text);
        return std::nullopt;
    }
    std::string_view kind = text.substr(eq + 1);
    // Negative means no limit: the fault applies to every request of the path.
    int times = -1;
    if (const std::size_t colon = kind.find(':'); colon != std::string_view::npos) {
        // Zero is refused. A second colon, as in "503:2:3", leaves "2:3" as the count and fails
        // too.
        const std::optional<int> count = Number(kind.substr(colon + 1), 1, kMaxCount);
        if (!count) {
            error = "the fault's count is not a number from 1 to " + std::to_string(kMaxCount) + ": " +
                    std::string(text);
            return std::nullopt;
        }
        times = *count;
        kind = kind.substr(0, colon);
    }

    FaultOption option{std::string(path), {}};
    // Tested before the statuses, because 306 also lies within 100 to 599.
    if (kind == "306") {
        option.fault = Fault::Of(FaultKind::Error306, times);
    } else if (std::optional<int> status = Number(kind, 100, 599)) {
        option.fault = Fault::HttpStatus(*status, times);
    } else if (kind == "delay") {
        option.fault = Fault::Delayed(std::chrono::milliseconds(6000), times);
    } else if (kind == "empty") {
        option.fault = Fault::Of(FaultKind::EmptyBody, times);
    } else if (kind == "garbled") {
        option.fault = Fault::Of(FaultKind::GarbledBody, times);
    } else if (kind == "notjson") {
        option.fault = Fault::Of(FaultKind::NotJson, times);
    } else {
        error = "unknown fault kind \"" + std::string(kind) +
                "\" (an HTTP status 100-599, delay, empty, garbled, 306 or notjson): " + std::string(text);
        return std::nullopt;
    }
    return option;
}

}  // namespace devserver
