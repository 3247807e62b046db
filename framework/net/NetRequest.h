#pragma once
#include <utility>

namespace fw {

// A wait object for a reply: a routine that yields it goes on once Response has been set, to anything.
template <class T>
class NetRequest {
public:
    const T& Response() const { return response; }
    void SetResponse(T value) {
        response = std::move(value);
        done = true;
    }
    bool keepWaiting() const { return !done; }

private:
    bool done = false;
    T response{};
};

}  // namespace fw
