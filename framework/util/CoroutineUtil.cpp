#include "framework/util/CoroutineUtil.h"

namespace fw {

CoroutineUtil::State& CoroutineUtil::state() {
    // Never destroyed: a routine frame torn down at exit may still release its id here.
    static State* s = new State();
    return *s;
}

void CoroutineUtil::Reset() {
    auto& s = state();
    s.routines.clear();
    s.idPool = IDPool{1};
    s.host = {};
}

CoroutineInstance* CoroutineUtil::Instance() {
    auto& s = state();
    if (CoroutineInstance* host = s.host.Live()) return host;
    // Normally made once; made again only after the engine itself was torn down.
    engine::GameObject* object = engine::GameObject::Create("CoroutineInstance");
    auto* host = object->AddComponent<CoroutineInstance>();
    engine::GameObject::DontDestroyOnLoad(object);
    s.host = host;
    return host;
}

void CoroutineUtil::Finish(int id) {
    auto& s = state();
    auto it = s.routines.find(id);
    if (it == s.routines.end()) return;
    s.routines.erase(it);
    s.idPool.Recycle(id);
}

engine::Routine CoroutineUtil::ExecuteCoroutine(engine::Routine routine, int id) {
    // Runs however the frame ends: the routine's end, a throw out of it, or a stop that destroys it.
    struct Release {
        int id;
        ~Release() { Finish(id); }
    } release{id};
    co_yield std::move(routine);
}

int CoroutineUtil::StartCoroutine(engine::Routine routine) {
    CoroutineInstance* host = Instance();
    auto& s = state();
    int id = s.idPool.Get();
    // Listed before the start: a routine that ends in its first step removes itself again.
    s.routines.emplace(id, engine::RoutineHandle());
    engine::RoutineHandle handle = host->CoroutineStart(ExecuteCoroutine(std::move(routine), id));
    if (!handle || handle.IsDone()) {
        Finish(id);
        return handle ? id : 0;
    }
    if (auto it = s.routines.find(id); it != s.routines.end()) it->second = handle;
    return id;
}

void CoroutineUtil::StopCoroutine(int id) {
    auto& s = state();
    auto it = s.routines.find(id);
    if (it == s.routines.end()) return;
    engine::RoutineHandle handle = it->second;
    if (CoroutineInstance* host = s.host.Get()) host->CoroutineStop(handle);
    Finish(id);
}

bool CoroutineUtil::IsRunning(int id) { return state().routines.count(id) != 0; }

}  // namespace fw
