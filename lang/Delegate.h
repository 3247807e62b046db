#pragma once
// A callable with the identity rules of a managed delegate:
//  - made from (object, member function) it equals another made from the same pair;
//  - made from a plain function it equals the same function;
//  - made from a lambda or other functor it gets a fresh identity that its copies share.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace lang {

namespace detail {
inline std::uint64_t NextDelegateId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

struct DelegateKey {
    enum class Kind : std::uint8_t { Empty, Function, Member, Functor };
    Kind kind = Kind::Empty;
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::uint64_t id = 0;

    bool operator==(const DelegateKey&) const = default;
};

template <class M>
DelegateKey MemberKey(const void* target, M method) {
    static_assert(sizeof(M) <= 2 * sizeof(void*));
    DelegateKey k;
    k.kind = DelegateKey::Kind::Member;
    k.target = target;
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
}
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    using Signature = R(A...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(R (*fn)(A...)) {
        if (!fn) return;
        key_.kind = detail::DelegateKey::Kind::Function;
        std::memcpy(key_.method.data(), &fn, sizeof(fn));
        call_ = std::make_shared<const std::function<R(A...)>>(fn);
    }

    template <class T>
    Delegate(T* target, R (T::*method)(A...)) {
        key_ = detail::MemberKey(target, method);
        call_ = std::make_shared<const std::function<R(A...)>>(
            [target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); });
    }

    template <class T>
    Delegate(const T* target, R (T::*method)(A...) const) {
        key_ = detail::MemberKey(target, method);
        call_ = std::make_shared<const std::function<R(A...)>>(
            [target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); });
    }

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_pointer_v<std::decay_t<F>> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& functor) {
        key_.kind = detail::DelegateKey::Kind::Functor;
        key_.id = detail::NextDelegateId();
        call_ = std::make_shared<const std::function<R(A...)>>(std::forward<F>(functor));
    }

    // The call holds its own reference, so a callback that replaces the delegate it was called
    // through keeps running on a live closure.
    R operator()(A... args) const {
        auto keep = call_;
        return (*keep)(std::forward<A>(args)...);
    }

    // Calls when set; a default result otherwise.
    R Invoke(A... args) const {
        auto keep = call_;
        if (!keep) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return (*keep)(std::forward<A>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    bool operator==(const Delegate& other) const { return key_ == other.key_; }
    bool operator==(std::nullptr_t) const { return !call_; }

    // The object a member delegate was made from (nullptr for others).
    const void* Target() const { return key_.target; }

private:
    detail::DelegateKey key_;
    std::shared_ptr<const std::function<R(A...)>> call_;
};

using Action = Delegate<void()>;

}  // namespace lang
