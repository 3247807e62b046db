#pragma once
// The live analytics reporter: one event with one property, sent through the host.
#include <memory>
#include <string>

namespace game {

class SingleReportRecord;

class ReportUtil2 {
public:
    static void Report(const std::string& eventName, const std::string& propertyName,
                       const std::string& propertyValue);
    static void Report(const std::string& eventName, const std::string& propertyName, int propertyValue);
    // Sent at most once per event and property, over all runs.
    static void ReportSingle(const std::string& eventName, const std::string& propertyName,
                             const std::string& propertyValue);
    static void ReportSingle(const std::string& eventName, const std::string& propertyName,
                             int propertyValue);

    // The one-property JSON text, built as it stands: nothing in name or value is escaped.
    static std::string ToJson(const std::string& name, const std::string& value);
    static std::string ToJson(const std::string& name, int value);

    // The once-only record, loaded from the local data on first use.
    static std::shared_ptr<SingleReportRecord> ReportRecord();

    // Back to the state of a fresh process. For tests that run many cases in one process.
    static void Reset();

private:
    static void Send(const std::string& eventName, const std::string& json);
};

}  // namespace game
