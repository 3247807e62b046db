#pragma once
// The pass reply. Its window parameters are free-form JSON, so this record needs the JSON library and
// sits apart from the other replies.
#include <map>
#include <string>
#include <vector>

#include "lang/Json.h"
#include "shell/net/ReplyRecords.h"

namespace game {

// "idiom/passLevel".
struct PassLevelNetReceiveData : fw::BaseNetReceiveData {
    int uMoney = 0;
    int level = 0;
    std::vector<EWinType> gameWinList;
    std::vector<EWinType> overWinList;
    // By window kind: that window's parameters, each any JSON value.
    std::map<int, std::map<std::string, lang::json::Json>> winParamMap;
};
JSON_RECORD(PassLevelNetReceiveData, BASE(fw::BaseNetReceiveData), uMoney, level, gameWinList, overWinList,
            winParamMap);

}  // namespace game
