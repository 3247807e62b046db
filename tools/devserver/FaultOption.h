#pragma once
// The command-line form of a fault, PATH=KIND[:COUNT], shared by pickthree-devserver --fault and
// pickthree --server-fault. KIND is one of:
//   100-599  that HTTP status with an empty body (306 excepted, below)
//   delay    the normal reply, held back past the client's time-out
//   empty    status 200 with no body
//   garbled  status 200 with a body that is no scrambler output
//   306      the reply {"error":306}: the client is outdated
//   notjson  status 200, scrambled as usual, but the text inside is not JSON
// COUNT is how many requests of the path get the fault before it answers normally again; without
// it every request does.
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Server.h"

namespace devserver {

struct FaultOption {
    std::string path;  // without a leading "/"
    Fault fault;
};

// nullopt, with the reason in error, for a text that is not of the form above.
std::optional<FaultOption> ParseFaultOption(std::string_view text, std::string& error);

}  // namespace devserver
