#pragma once
// The paths of the development server: one table, one handler per path. Adding a path is one line
// of the table in Routes.cpp and its handler beside it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lang/Json.h"
#include "tools/devserver/Account.h"

namespace devserver {

// One row of the game's TaskConfig table, as far as the server needs it.
struct TaskRow {
    int PassTarget = 0;
    int PassDiamond = 0;
    int ClearTarget = 0;
    int ClearDiamond = 0;
};

// What a handler works on. The server holds its lock for the whole call.
struct Call {
    std::string_view openId;
    Account& account;
    // The decoded request: the unscrambled JSON object, or for the logins the plain fields as texts.
    const lang::json::Json& request;
    std::int64_t nowMs;
    const std::vector<TaskRow>& tasks;
    std::string sealedKey;  // logins only: the new payload key, sealed to the login's token
};

// Answers the reply record as a JSON tree.
using Handler = lang::json::Json (*)(Call& call);

struct Route {
    std::string_view path;
    bool login;  // plain form, makes the account and hands out a payload key
    Handler handler;
};

// nullptr for a path the server does not know.
const Route* FindRoute(std::string_view path);

// The game's task table from its resources; empty (with a warning) when it cannot be read.
std::vector<TaskRow> LoadTaskTable();

// The local calendar day (yyyymmdd) of an instant, in the process's time zone.
int LocalDay(std::int64_t epochMs);
// Starts the daily counters again on a new local day.
void RollDay(Account& account, std::int64_t nowMs);

}  // namespace devserver
