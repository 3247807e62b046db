#pragma once
// Whether an owner is still there, for whatever may outlive it: a delayed callback, a reply, a load,
// a tween. The owner holds a Life and ends it when it is destroyed, disposed or closed for good; the
// others keep a Weak<T> made from the owner (T::LifeToken() gives the token), which tells both when
// the owner has ended and when its memory is gone. One form for every owner, engine or not.
#include <memory>

namespace lang {

class Life {
public:
    struct State {
        bool ended = false;  // destroyed, disposed or closed (or gone)
        bool gone = false;   // the memory is gone
    };
    using Token = std::shared_ptr<const State>;

    Life() : state_(std::make_shared<State>()) {}
    ~Life() {
        state_->ended = true;
        state_->gone = true;
    }
    Life(const Life&) = delete;
    Life& operator=(const Life&) = delete;

    void End() { state_->ended = true; }
    bool Ended() const { return state_->ended; }
    Token Of() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

// A handle that does not keep the object alive.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : object_(object), life_(object ? object->LifeToken() : nullptr) {}

    // nullptr once the object's memory is gone.
    T* Get() const { return life_ && !life_->gone ? object_ : nullptr; }
    // nullptr once the object has ended (even before its memory is gone).
    T* Live() const { return life_ && !life_->ended ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True for an empty handle, and once the object has ended.
    bool IsDestroyed() const { return !life_ || life_->ended; }
    void Reset() { *this = Weak(); }

private:
    T* object_ = nullptr;
    Life::Token life_;
};

}  // namespace lang
