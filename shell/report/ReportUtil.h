#pragma once
// The legacy analytics reporter. Gameplay and the reward windows still call it, but its reports go
// nowhere: nothing is logged, recorded or sent.
#include <memory>
#include <string>

namespace game {

class SingleReportRecord;

class ReportUtil {
public:
    static void Report(const std::string&, const std::string&, const std::string&) {}
    static void Report(const std::string&, const std::string&, int) {}
    static void ReportSingle(const std::string&, const std::string&, const std::string&) {}
    static void ReportSingle(const std::string&, const std::string&, int) {}

    static std::string ToJson(const std::string& name, const std::string& value);
    static std::string ToJson(const std::string& name, int value);
    static std::shared_ptr<SingleReportRecord> ReportRecord();
};

}  // namespace game
