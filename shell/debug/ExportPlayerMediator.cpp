/*
 * Reads one switch from the remote configuration and answers false whenever a part is absent or of
 * another type.
 */
#include "shell/debug/ExportPlayerMediator.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"

namespace game {

bool ExportPlayerMediator::IsOpenExportPlayer() const {
    IPLConfig* config = PL::PLConfig();
    std::shared_ptr<const nlohmann::ordered_json> root = config ? config->ConfigJObject() : nullptr;
    if (!root || !root->is_object()) return false;
    auto download = root->find("downloadUrl");
    if (download == root->end() || !download->is_object()) return false;
    auto open = download->find("open");
    // The type test comes before get, which throws on a text; "1", 1.0 and true all count as off.
    return open != download->end() && open->is_number_integer() && open->get<long long>() == 1;
}

}  // namespace game
