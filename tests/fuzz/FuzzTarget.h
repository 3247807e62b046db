#pragma once
// One fuzz target, written once for both of its builds: with libFuzzer (the fuzz build) it is the
// process's LLVMFuzzerTestOneInput; in the test build it joins the table of targets whose checked-in
// corpus the replay test runs through it, so every target keeps compiling and passing in CI.
//
//     PT_FUZZ_TARGET(ServerReply) { ... return 0; }   // data, size in scope
//
// A target sets up what it needs once, on its first input, and aborts on a broken rule.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

using TestOneInput = int (*)(const std::uint8_t* data, std::size_t size);

// Adds a target to the table the replay test reads; returns true so it can initialize a static.
bool Register(std::string_view name, TestOneInput run);

// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

#ifdef PT_LIBFUZZER
#define PT_FUZZ_ENTRY(name)                                                                 \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {   \
        return name##_FuzzOne(data, size);                                                  \
    }
#else
#define PT_FUZZ_ENTRY(name) [[maybe_unused]] static const bool name##_registered = fuzz::Register(#name, name##_FuzzOne);
#endif

#define PT_FUZZ_TARGET(name)                                                      \
    static int name##_FuzzOne(const std::uint8_t* data, std::size_t size);       \
    PT_FUZZ_ENTRY(name)                                                           \
    static int name##_FuzzOne([[maybe_unused]] const std::uint8_t* data, [[maybe_unused]] std::size_t size)
