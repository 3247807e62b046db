#pragma once
// One ad slot of the remote configuration.
#include <optional>
#include <string>
#include <vector>

#include "lang/Record.h"

namespace game {

struct ConfigAdBean {
    std::string code;  // the slot id of the host's ad calls
    double ecpm = 0;
};
JSON_RECORD(ConfigAdBean, code, ecpm);

// A slot list in configuration order; a JSON null entry stays an empty entry, which the rules stop at.
using ConfigAdList = std::vector<std::optional<ConfigAdBean>>;

}  // namespace game
