#include "sdk/crypto/LZString.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace game {
namespace {

constexpr int kBitsPerChar = 6;

// Phrase table of the compressor: (index of the known phrase, next unit) -> index of the longer phrase.
// Phrases are never removed, so plain open addressing with linear probing is enough. The lookup is
// the compressor's critical path, so it is kept small and inline.
class PhraseTable {
public:
    explicit PhraseTable(std::size_t expected) {
        std::size_t capacity = 64;
        while (capacity < expected * 2) capacity <<= 1;
        Reset(capacity);
    }

    static std::uint64_t Key(std::uint32_t phrase, char16_t unit) {
        return (static_cast<std::uint64_t>(phrase) << 16) | unit;
    }

    // The phrase index for the key, or -1.
    std::int32_t Find(std::uint64_t key) const {
        const Entry* slots = slots_.data();
        for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
            if (slots[i].key == key) return slots[i].value;
            if (slots[i].key == kEmpty) return -1;
        }
    }

    // The key must not be in the table yet.
    void Insert(std::uint64_t key, std::int32_t value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place(key, value);
        ++count_;
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    struct Entry {
        std::uint64_t key;
        std::int32_t value;
    };

    std::size_t Slot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void Place(std::uint64_t key, std::int32_t value) {
        std::size_t i = Slot(key);
        while (slots_[i].key != kEmpty) i = (i + 1) & mask_;
        slots_[i] = {key, value};
    }

    void Reset(std::size_t capacity) {
        slots_.assign(capacity, Entry{kEmpty, -1});
        mask_ = capacity - 1;
        int log = 0;
        while ((std::size_t{1} << log) < capacity) ++log;
        shift_ = 64 - log;
    }

    void Grow() {
        std::vector<Entry> old = std::move(slots_);
        Reset(old.size() * 2);
        for (const Entry& e : old) {
            if (e.key != kEmpty) Place(e.key, e.value);
        }
    }

    std::vector<Entry> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t count_ = 0;
};

// The format sends each code lowest bit first and fills each character from its top bit down. With
// the six bits of every character mirrored, the stream becomes a plain little-endian bit stream.
constexpr std::uint8_t Mirror6(std::uint32_t v) {
    std::uint8_t out = 0;
    for (int i = 0; i < kBitsPerChar; ++i)
        out = static_cast<std::uint8_t>(out | (((v >> i) & 1u) << (5 - i)));
    return out;
}

class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}

    void Write(std::uint32_t value, int bits) {
        buffer_ |= static_cast<std::uint64_t>(value & ((std::uint64_t{1} << bits) - 1)) << count_;
        count_ += bits;
        while (count_ >= kBitsPerChar) {
            out_ += LZString::KeyStrUriSafe[Mirror6(static_cast<std::uint32_t>(buffer_ & 63u))];
            buffer_ >>= kBitsPerChar;
            count_ -= kBitsPerChar;
        }
    }

    // Pads the last character with zeros; like the published writer it always emits one more, even
    // when the bits end on a character boundary.
    void Finish() { out_ += LZString::KeyStrUriSafe[Mirror6(static_cast<std::uint32_t>(buffer_ & 63u))]; }

private:
    std::string& out_;
    std::uint64_t buffer_ = 0;
    int count_ = 0;
};

class BitReader {
public:
    explicit BitReader(const std::vector<std::uint8_t>& mirrored) : values_(mirrored) {}

    // False once the data runs out: truncated data never reads as zeros.
    bool Read(int bits, std::uint32_t& result) {
        while (count_ <= 64 - kBitsPerChar && index_ < values_.size()) {
            buffer_ |= static_cast<std::uint64_t>(values_[index_++]) << count_;
            count_ += kBitsPerChar;
        }
        if (count_ < bits) return false;
        result = static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << bits) - 1));
        buffer_ >>= bits;
        count_ -= bits;
        return true;
    }

private:
    const std::vector<std::uint8_t>& values_;
    std::size_t index_ = 0;
    std::uint64_t buffer_ = 0;
    int count_ = 0;
};

constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (std::size_t i = 0; i < LZString::KeyStrUriSafe.size(); ++i) {
        table[static_cast<unsigned char>(LZString::KeyStrUriSafe[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}
constexpr std::array<std::int8_t, 256> kReverse = MakeReverse();

static_assert(LZString::KeyStrUriSafe.size() == 65);

}  // namespace

std::string LZString::CompressToEncodedURIComponent(std::u16string_view input) {
    std::string out;
    out.reserve(input.size() / 2 + 8);
    BitWriter writer(out);
    // Sized for the phrases, not the units: a roomy table costs more in cache misses than growing.
    PhraseTable table(input.size() / 32 + 64);

    // Per phrase index: whether it is a single unit whose literal has not been written yet, and which.
    std::vector<std::uint8_t> pending(3, 0);
    std::vector<char16_t> literal(3, 0);
    std::uint32_t dictSize = 3;
    std::uint32_t enlargeIn = 2;
    int numBits = 2;

    auto shrinkWindow = [&] {
        if (--enlargeIn == 0) {
            enlargeIn = 1u << numBits;
            ++numBits;
        }
    };
    auto emit = [&](std::uint32_t phrase) {
        if (pending[phrase]) {
            char16_t unit = literal[phrase];
            if (unit < 256) {
                writer.Write(0, numBits);
                writer.Write(unit, 8);
            } else {
                writer.Write(1, numBits);
                writer.Write(unit, 16);
            }
            shrinkWindow();
            pending[phrase] = 0;
        } else {
            writer.Write(phrase, numBits);
        }
        shrinkWindow();
    };
    auto newPhrase = [&](bool single, char16_t unit) {
        pending.push_back(single ? 1 : 0);
        literal.push_back(unit);
        return static_cast<std::int32_t>(dictSize++);
    };
    // Single units below 256 are the common case and get a table of their own; phrase index 0 is
    // never used, so (0, unit) keys the others in the phrase table.
    std::array<std::int32_t, 256> small;
    small.fill(-1);
    auto singleOf = [&](char16_t c) {
        std::int32_t single = c < small.size() ? small[c] : table.Find(PhraseTable::Key(0, c));
        if (single >= 0) return single;
        single = newPhrase(true, c);
        if (c < small.size()) {
            small[c] = single;
        } else {
            table.Insert(PhraseTable::Key(0, c), single);
        }
        return single;
    };

    if (!input.empty()) {
        auto w = static_cast<std::uint32_t>(singleOf(input[0]));
        for (std::size_t i = 1; i < input.size(); ++i) {
            char16_t c = input[i];
            std::int32_t single = c < small.size() ? small[c] : -1;
            if (single < 0) single = singleOf(c);
            // A unit seen for the first time is in no longer phrase, so the lookup misses then too.
            std::uint64_t key = PhraseTable::Key(w, c);
            std::int32_t longer = table.Find(key);
            if (longer >= 0) {
                w = static_cast<std::uint32_t>(longer);
                continue;
            }
            emit(w);
            table.Insert(key, newPhrase(false, 0));
            w = static_cast<std::uint32_t>(single);
        }
        emit(w);
    }
    writer.Write(2, numBits);
    writer.Finish();
    return out;
}

std::optional<std::u16string> LZString::DecompressFromEncodedURIComponent(std::string_view input) {
    if (input.empty()) return std::nullopt;
    std::vector<std::uint8_t> values(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        std::int8_t v = kReverse[static_cast<unsigned char>(input[i])];
        if (v < 0) return std::nullopt;
        // The 65th symbol has no bits inside the six that are read.
        values[i] = Mirror6(static_cast<std::uint32_t>(v) & 63u);
    }
    BitReader reader(values);

    // Every phrase is a stretch of the output that was written before: the previous phrase plus the
    // first unit of the one after it. So a phrase is just where it starts and how long it is.
    struct Phrase {
        std::size_t start;
        std::size_t length;
    };
    std::vector<Phrase> phrases(3, Phrase{0, 0});  // 0-2 are the codes and hold nothing
    std::u16string result;
    auto copy = [&](const Phrase& phrase) {
        std::size_t at = result.size();
        result.resize(at + phrase.length);
        if (phrase.start + phrase.length <= at) {
            std::copy_n(result.begin() + static_cast<std::ptrdiff_t>(phrase.start), phrase.length,
                        result.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            // The phrase that is being defined ends with its own first unit: copy forwards.
            for (std::size_t i = 0; i < phrase.length; ++i) result[at + i] = result[phrase.start + i];
        }
        return at;
    };
    auto readLiteral = [&](std::uint32_t code) {
        std::uint32_t unit = 0;
        if (!reader.Read(code == 0 ? 8 : 16, unit)) return false;
        phrases.push_back({result.size(), 1});
        result += static_cast<char16_t>(unit);
        return true;
    };

    std::uint32_t code = 0;
    if (!reader.Read(2, code)) return std::nullopt;
    if (code == 2) return std::u16string();
    if (code == 3 || !readLiteral(code)) return std::nullopt;
    Phrase w = phrases.back();

    std::uint32_t enlargeIn = 4;
    int numBits = 3;
    auto shrinkWindow = [&] {
        if (--enlargeIn == 0) {
            enlargeIn = 1u << numBits;
            ++numBits;
        }
    };
    for (;;) {
        if (numBits > 31 || !reader.Read(numBits, code)) return std::nullopt;
        if (code == 2) return result;
        Phrase entry;
        if (code < 2) {
            if (!readLiteral(code)) return std::nullopt;
            shrinkWindow();
            entry = phrases.back();
        } else if (code < phrases.size()) {
            entry = phrases[code];
            entry.start = copy(entry);
        } else if (code == phrases.size()) {
            entry = Phrase{w.start, w.length + 1};
            entry.start = copy(entry);
            phrases.push_back(entry);
            shrinkWindow();
            w = entry;
            continue;
        } else {
            return std::nullopt;
        }
        // The previous phrase plus the first unit of this one, which follows it in the output. For the
        // phrase that was being defined this is that phrase itself.
        phrases.push_back({w.start, w.length + 1});
        shrinkWindow();
        w = entry;
    }
}

}  // namespace game
