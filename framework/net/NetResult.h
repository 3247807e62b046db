#pragma once
#include <memory>

namespace fw {

// What a typed request hands its callback: the reply record (nullptr when there is none) and the HTTP
// status, or a client-side code of the network module.
template <class T>
struct NetResult {
    std::shared_ptr<T> Data;
    int Status = 0;
};

}  // namespace fw
