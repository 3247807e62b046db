/*
 * Queues taps and turns them into touch and click events. Tap stores the point; ProcessInput takes
 * the queue and hands the points in order to RunTap, which finds the target through HitTest,
 * records time and target, sends touch-begin up the parent chain and then dispatches the click.
 * The static methods share their state through one Input object.
 */
#include "platform/gui/Stage.h"

#include <vector>

#include "lang/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/gui/GComponent.h"
#include "platform/gui/GList.h"
#include "platform/gui/GRoot.h"

namespace gui {

namespace {

struct Input {
    std::vector<Vector2> taps;
    std::int64_t lastTouch = -1;
    GObject* lastTarget = nullptr;
    bool registered = false;
};

Input& In() {
    static Input& input = *new Input;
    return input;
}

bool Inside(const GObject* o, Vector2 p) {
    // The right and bottom edges are outside, so two objects side by side do not both claim a
    // point on their shared edge.
    return p.x >= 0 && p.y >= 0 && p.x < o->width() && p.y < o->height();
}

// p is in the parent's coordinates.
GObject* HitIn(GObject* object, Vector2 p) {
    if (object->IsDisposed() || !object->internalVisible() || !object->touchable()) return nullptr;
    Vector2 local = object->ParentToLocal(p);
    if (auto* component = object->As<GComponent>()) {
        bool clips = object->As<GList>() != nullptr;
        if (!clips || Inside(object, local)) {
            const auto& children = component->children();
            // Later children are tried first; local serves as the parent's coordinates one level
            // down.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if (GObject* hit = HitIn(*it, local)) return hit;
        }
        return component->opaque() && Inside(object, local) ? object : nullptr;
    }
    return Inside(object, local) ? object : nullptr;
}

void RunTap(Vector2 point) {
    Input& in = In();
    GObject* hit = Stage::HitTest(point.x, point.y);
    in.lastTouch = lang::Clock::NowMs();
    in.lastTarget = hit;
    // The chain is fixed before a handler runs, so a handler that moves objects does not change
    // the path; links no longer live are skipped.
    std::vector<lang::Weak<GObject>> chain;
    for (GObject* o = hit; o; o = o->parent()) chain.emplace_back(o);
    EventContext context;
    context.initiator = hit;
    context.type = "onTouchBegin";
    context.position = point;
    for (const lang::Weak<GObject>& link : chain) {
        GObject* object = link.Live();
        if (!object) continue;
        object->onTouchBegin().Invoke(context);
        // Stopping ends touch-begin alone; the click below still goes out.
        if (context.isPropagationStopped()) break;
    }
    if (!hit->IsDisposed()) DispatchClick(hit, point);
}

}  // namespace

void Stage::Tap(float x, float y) {
    Input& in = In();
    if (!in.registered) {
        in.registered = true;
        engine::Engine::AddFrameStep(engine::FramePhase::Input, [] { Stage::ProcessInput(); });
    }
    in.taps.push_back({x, y});
}

int Stage::PendingTaps() { return static_cast<int>(In().taps.size()); }

void Stage::ProcessInput() {
    // Taken out first, so a tap queued by a handler waits for the next call and the vector being
    // walked does not change.
    auto taps = std::move(In().taps);
    In().taps.clear();
    for (Vector2 p : taps) RunTap(p);
}

GObject* Stage::HitTest(float x, float y) {
    GRoot* root = GRoot::inst();
    GObject* hit = HitIn(root, {x, y});
    return hit ? hit : root;
}

std::int64_t Stage::LastTouchTime() { return In().lastTouch; }

GObject* Stage::LastTouchTarget() { return In().lastTarget; }

void Stage::Reset() {
    // registered is kept, so the next Tap does not add the frame step twice.
    Input& in = In();
    in.taps.clear();
    in.lastTouch = -1;
    in.lastTarget = nullptr;
}

}  // namespace gui
