/*
 * Turns an event, a property and a value into one-property JSON, logs it and passes it to the
 * host. ReportSingle puts a check in front of that path: it looks the pair up in a shared record
 * and marks it after the report. The record is the only state kept here.
 */
#include "shell/report/ReportUtil2.h"

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/data/IDataManager.h"
#include "lang/Format.h"
#include "sdk/facade/PL.h"
#include "shell/data/DataKeys.h"
#include "shell/report/SingleReportRecord.h"

namespace game {

namespace {

// A function-local static is built on first call, so use during another file's static
// initialisation still finds it ready.
std::shared_ptr<SingleReportRecord>& reportRecord() {
    static std::shared_ptr<SingleReportRecord> record;
    return record;
}

}  // namespace

void ReportUtil2::Reset() { reportRecord().reset(); }

std::shared_ptr<SingleReportRecord> ReportUtil2::ReportRecord() {
    auto& record = reportRecord();
    if (record) return record;
    if (auto* data = fw::App::Module<fw::IDataManager>()) {
        record = data->LoadData<SingleReportRecord>(LocalDataKey::SingleReportRecord);
    }
    // Without a data module (or with a stored value that does not read) the record lives in memory only.
    if (!record) record = std::make_shared<SingleReportRecord>();
    return record;
}

std::string ReportUtil2::ToJson(const std::string& name, const std::string& value) {
    return "{\"" + name + "\":\"" + value + "\"}";
}

// Doubled braces stand for literal ones. The value stays unquoted, so it reads as a JSON number:
// ("title_cy", 3) gives {"title_cy":3}.
std::string ReportUtil2::ToJson(const std::string& name, int value) {
    return lang::Format("{{\"{0}\":{1}}}", name, value);
}

void ReportUtil2::Send(const std::string& eventName, const std::string& json) {
    fw::LogUtil::Log("Report Event : " + eventName + ", Value : " + json);
    PL::reportEvent(eventName, json);
}

void ReportUtil2::Report(const std::string& eventName, const std::string& propertyName,
                         const std::string& propertyValue) {
    Send(eventName, ToJson(propertyName, propertyValue));
}

void ReportUtil2::Report(const std::string& eventName, const std::string& propertyName, int propertyValue) {
    Send(eventName, ToJson(propertyName, propertyValue));
}

void ReportUtil2::ReportSingle(const std::string& eventName, const std::string& propertyName,
                               const std::string& propertyValue) {
    // The value is not part of the key: after title_cy went out with "a", a call with "b" is
    // dropped.
    const std::string key = eventName + propertyName;
    auto record = ReportRecord();
    if (record->IsRecord(key)) return;
    Report(eventName, propertyName, propertyValue);
    record->Record(key);
}

// Shares its keys with the string overload, so a pair reported through either one is closed to
// both.
void ReportUtil2::ReportSingle(const std::string& eventName, const std::string& propertyName,
                               int propertyValue) {
    const std::string key = eventName + propertyName;
    auto record = ReportRecord();
    if (record->IsRecord(key)) return;
    Report(eventName, propertyName, propertyValue);
    record->Record(key);
}

}  // namespace game
