/*
 * Works out the asset root afresh on each call from one process-wide state.
 */
#include "platform/assets/Paths.h"

#include <cstdlib>

namespace assets {

namespace {
struct State {
    std::string root;
    int generation = 0;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

std::string Paths::Root() {
    const State& s = state();
    if (!s.root.empty()) return s.root;
    // A variable that is set but empty counts as unset.
    if (const char* fromEnvironment = std::getenv("PT_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
#ifdef PT_ASSETS_DIR
    return PT_ASSETS_DIR;
#else
    return "assets";
#endif
}

void Paths::SetRoot(std::string root) {
    state().root = std::move(root);
    // Counts up even when the same root is set again, so caches are emptied then too.
    ++state().generation;
}

int Paths::Generation() { return state().generation; }

}  // namespace assets
