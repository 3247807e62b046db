#include "shell/report/ReportUtil.h"

#include "shell/report/ReportUtil2.h"

namespace game {

std::string ReportUtil::ToJson(const std::string& name, const std::string& value) {
    return ReportUtil2::ToJson(name, value);
}

std::string ReportUtil::ToJson(const std::string& name, int value) {
    return ReportUtil2::ToJson(name, value);
}

// Both reporters read the same local-data entry, which the data module hands out as one live object.
std::shared_ptr<SingleReportRecord> ReportUtil::ReportRecord() { return ReportUtil2::ReportRecord(); }

}  // namespace game
