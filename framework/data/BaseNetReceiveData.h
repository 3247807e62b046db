#pragma once
// The base of every game-server reply: error 0 is success, -2 means no data.
#include "lang/Record.h"

namespace fw {

struct BaseNetReceiveData {
    int error = 0;
};
JSON_RECORD(BaseNetReceiveData, error);

}  // namespace fw
