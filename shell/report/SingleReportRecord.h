#pragma once
// The once-only reports already sent, kept in the local data so that they stay sent across runs.
#include <map>
#include <string>

#include "lang/Record.h"

namespace game {

class SingleReportRecord {
public:
    // Key: event name + property name.
    std::map<std::string, bool> recordDic;

    void Record(const std::string& key) { recordDic[key] = true; }
    bool IsRecord(const std::string& key) const {
        auto it = recordDic.find(key);
        return it != recordDic.end() && it->second;
    }
};
JSON_RECORD(SingleReportRecord, recordDic);

}  // namespace game
