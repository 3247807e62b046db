#pragma once
// Window and event arguments arrive as std::any. A record may come as a shared pointer (the usual
// form, as a reference would) or by value; either way the receiver gets a shared pointer that keeps
// the record alive while it is used, even if the argument is cleared meanwhile.
#include <any>
#include <memory>

namespace game {

// nullptr for an argument of any other type.
template <class T>
std::shared_ptr<T> RecordArg(const std::any& arg) {
    if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&arg)) return *shared;
    if (const auto* value = std::any_cast<T>(&arg)) return std::make_shared<T>(*value);
    return nullptr;
}

}  // namespace game
