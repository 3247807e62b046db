#pragma once
// Hostile inputs and the measure of what they cost: an lz body that expands with the square of its
// length, and the peak resident memory of the test process.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "sdk/crypto/LzStream.h"

namespace testsupport {

// Compressed data of `codes` codes, each naming the phrase that is being defined: phrase k is one
// unit longer than phrase k - 1, so the text is 1 + codes * (codes + 3) / 2 units of 'A' from about
// two bytes a code.
inline std::string QuadraticLz(std::size_t codes) {
    std::string out;
    std::uint64_t buffer = 0;
    int count = 0;
    auto write = [&](std::uint32_t value, int bits) {
        buffer |= static_cast<std::uint64_t>(value & ((std::uint64_t{1} << bits) - 1)) << count;
        count += bits;
        while (count >= 6) {
            out += game::lz::kSymbolOfBits[buffer & 63u];
            buffer >>= 6;
            count -= 6;
        }
    };
    write(0, 2);  // an 8-bit literal
    write('A', 8);
    std::uint32_t phrases = 4;
    std::uint32_t enlargeIn = 4;
    int numBits = 3;
    for (std::size_t i = 0; i < codes; ++i) {
        write(phrases++, numBits);
        if (--enlargeIn == 0) {
            enlargeIn = 1u << numBits;
            ++numBits;
        }
    }
    write(2, numBits);  // the end mark
    out += game::lz::kSymbolOfBits[buffer & 63u];
    return out;
}

// The growth of the process's peak resident memory from the moment it was made. The peak is reset
// then where the kernel allows it (clear_refs), so earlier work in the process does not count.
class PeakMemory {
public:
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = Read("VmRSS:");
    }
    std::size_t GrowthMb() const {
        const std::size_t peak = Read("VmHWM:");
        return peak > start_ ? (peak - start_) / 1024 : 0;
    }

private:
    // A field of /proc/self/status in kB; 0 when it cannot be read.
    static std::size_t Read(const std::string& field) {
        std::ifstream status("/proc/self/status");
        std::string name;
        while (status >> name) {
            if (name == field) {
                std::size_t kb = 0;
                status >> kb;
                return kb;
            }
            status.ignore(1 << 12, '\n');
        }
        return 0;
    }
    std::size_t start_ = 0;
};

}  // namespace testsupport
