/*
 * Collects one forget function per singleton type made, so ForgetAll can reset them without
 * knowing their types.
 */
#include "framework/singleton/Singleton.h"

#include <vector>

namespace fw {

namespace {
struct Registry {
    std::vector<void* (*)()> forgetters;
    // Forgotten instances, still reachable: they are never freed.
    std::vector<void*> retired;
};

Registry& registry() {
    // Never deleted, so the lists stay usable during static destruction at exit.
    static Registry* r = new Registry();
    return *r;
}
}  // namespace

void SingletonCreator::OnForget(void* (*forget)()) { registry().forgetters.push_back(forget); }

void SingletonCreator::ForgetAll() {
    auto& r = registry();
    for (auto forget : r.forgetters)
        if (void* old = forget()) r.retired.push_back(old);
}

}  // namespace fw
