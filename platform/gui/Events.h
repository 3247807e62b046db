#pragma once
// Touch and click events of the UI objects.
//
// A listener holds handlers of two shapes, without argument or with the event's context, and calls
// them in order of adding, on a snapshot, so handlers may add or remove handlers while it runs.
// Adding a handler that is already there leaves one (it moves to the end). Remove takes out the
// equal handler (delegate identity, see lang/Delegate.h).
#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "lang/Delegate.h"
#include "platform/gui/Types.h"

namespace gui {

class GObject;

class EventContext {
public:
    // The object whose listener runs now; while an event bubbles, it moves up the parents.
    GObject* sender = nullptr;
    // The object the event started at (the object hit by a tap).
    GObject* initiator = nullptr;
    std::string type;
    // The tap's point in screen coordinates (zero for events not started by a tap).
    Vector2 position;
    std::any data;

    // Bubbling ends after the current object's listener.
    void StopPropagation() { stopped_ = true; }
    bool isPropagationStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

using EventCallback0 = lang::Delegate<void()>;
using EventCallback1 = lang::Delegate<void(EventContext*)>;

class EventListener {
public:
    EventListener(GObject* owner, std::string type) : owner_(owner), type_(std::move(type)) {}
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    void Add(EventCallback0 callback);
    void Add(EventCallback1 callback);
    void Remove(const EventCallback0& callback);
    void Remove(const EventCallback1& callback);
    // Makes callback the only handler.
    void Set(EventCallback0 callback);
    void Set(EventCallback1 callback);
    void Clear();
    bool isEmpty() const { return Count() == 0; }
    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    const std::string& type() const { return type_; }

    // Calls this listener's handlers only (no bubbling), with a context whose sender and initiator
    // are the owner.
    void Call(std::any data = {});
    // Calls the handlers with the given context (its sender is set to the owner).
    void Invoke(EventContext& context);

private:
    using Handler = std::variant<EventCallback0, EventCallback1>;
    void Store(Handler handler, bool replaceAll);
    void Erase(const Handler& handler);

    GObject* owner_;
    std::string type_;
    std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace gui
