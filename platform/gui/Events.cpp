/*
 * Keeps an object's handlers in a shared list that is replaced, not edited, on every change.
 * Adding, setting and removing build a new list and swap it in, while a running Invoke goes on
 * with the list it started with. Call makes a fresh context and hands it to Invoke.
 */
#include "platform/gui/Events.h"

#include "platform/gui/GObject.h"

namespace gui {

void EventListener::Store(Handler handler, bool replaceAll) {
    auto next = std::make_shared<std::vector<Handler>>();
    if (!replaceAll && handlers_) {
        *next = *handlers_;
        // Erasing the equal handler first keeps it single: adding A to A, B gives B, A.
        std::erase(*next, handler);
    }
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
}

void EventListener::Erase(const Handler& handler) {
    if (!handlers_) return;
    for (auto i = handlers_->size(); i-- > 0;) {
        if ((*handlers_)[i] == handler) {
            auto next = std::make_shared<std::vector<Handler>>(*handlers_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            // An emptied list becomes null, the same state as after Clear.
            handlers_ = next->empty() ? nullptr : std::move(next);
            return;
        }
    }
}

void EventListener::Add(EventCallback0 callback) {
    if (callback) Store(std::move(callback), false);
}
void EventListener::Add(EventCallback1 callback) {
    if (callback) Store(std::move(callback), false);
}
void EventListener::Remove(const EventCallback0& callback) { Erase(callback); }
void EventListener::Remove(const EventCallback1& callback) { Erase(callback); }

void EventListener::Set(EventCallback0 callback) {
    if (callback)
        Store(std::move(callback), true);
    else
        Clear();
}
void EventListener::Set(EventCallback1 callback) {
    if (callback)
        Store(std::move(callback), true);
    else
        Clear();
}

void EventListener::Clear() { handlers_.reset(); }

void EventListener::Call(std::any data) {
    EventContext context;
    context.initiator = owner_;
    context.type = type_;
    context.data = std::move(data);
    Invoke(context);
}

void EventListener::Invoke(EventContext& context) {
    // Holding the old list keeps it alive and unchanged: a handler removed during the run is still
    // called this time, one added waits for the next.
    auto snapshot = handlers_;
    if (!snapshot) return;
    context.sender = owner_;
    // A context that already carries a type keeps it, and its initiator is left to the caller.
    if (context.type.empty()) context.type = type_;
    for (const auto& h : *snapshot) {
        // A handler that disposed the owner has detached the rest.
        if (owner_ && owner_->IsDisposed()) return;
        if (auto* c0 = std::get_if<EventCallback0>(&h))
            c0->Invoke();
        else
            std::get<EventCallback1>(h).Invoke(&context);
    }
}

}  // namespace gui
