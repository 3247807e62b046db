#pragma once
// The two halves of lz-string's URI-component form, for callers that make or read the units
// themselves (the scrambler feeds its digit groups straight in, unit by unit, and reads the units
// straight out). Both work in per-thread scratch memory that one call leaves to the next: the
// phrase table and the buffers keep their size, so a steady stream of payloads allocates nothing
// beyond its results.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game::lz {

// Output symbol of each mirrored six-bit value (the format fills each character from its top bit).
extern const char kSymbolOfBits[64];

class Compressor {
public:
    // Compresses into out, which it replaces. The hints are the expected numbers of units and of
    // phrases (units that extend no known phrase end one); they only size the buffers.
    Compressor(std::string& out, std::size_t unitsHint, std::size_t phrasesHint);
    ~Compressor();
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    void Push(char16_t unit) { Push(&unit, 1); }
    // The units in order; the loop keeps the walk's state in registers, so callers push in blocks.
    void Push(const char16_t* units, std::size_t count);
    // Groups of units that the caller names by symbols, until next gives none: next(symbol, units)
    // writes a group's units (at most four) and its symbol and returns how many units it wrote, 0 at
    // the end. A symbol always stands for the same units. Once the walk has gone through a group
    // whole from a phrase without making one, the next time it is one look-up: that walk never
    // changes, since phrases are never dropped. A walk that made a phrase at its k-th unit goes the
    // next time through those k units to that phrase, also in one look-up.
    template <class Next>
    void PushGroups(Next&& next);
    // Writes the end mark and trims out to the data.
    void Finish();

private:
    static constexpr char16_t kSmall = 256;
    static constexpr std::uint32_t kPending = 0x10000;  // a single unit whose literal is not out yet

    // A slot holds (w << 16 | unit) << 24 | phrase: the phrase that extends phrase w by the unit, or
    // 0 when free (phrase 0 is a code, never a phrase). Phrases from 2^24 on, which only texts of
    // many millions of units reach, go to the overflow map.
    static constexpr int kPhraseBits = 24;
    static constexpr std::uint64_t kPhraseMask = (std::uint64_t{1} << kPhraseBits) - 1;
    static constexpr std::uint64_t kHash = 0x9E3779B97F4A7C15ull;
    struct Scratch;

    // The groups' walks are kept in a table of their own, one word per slot (a newer walk takes the
    // slot of an older one): from which phrase with which symbol, and to which phrase after how many
    // of the group's units, as (from << kSymbolBits | symbol) << kWalkToBits | to << 3 | taken; 0 is
    // free (phrase 0 is a code). A walk is looked up on every group, one after the other, so the
    // table is kept small enough for the nearer caches; walks from phrases past kWalkFrom (texts of
    // megabytes) and of symbols past kGroupSymbols (characters of no common script) are not kept.
    static constexpr int kSymbolBits = 17;
    static constexpr std::uint32_t kGroupSymbols = 1u << kSymbolBits;
    static constexpr int kWalkFromBits = 20;
    static constexpr std::uint32_t kWalkFrom = 1u << kWalkFromBits;
    static constexpr int kWalkToBits = kPhraseBits + 3;
    using GroupWalk = std::uint64_t;
    static_assert(kWalkFromBits + kSymbolBits + kWalkToBits == 64);
    void StartGroups();

    // Where the walk starts looking for (w, unit): the phrase plus a hash of the unit. The unit is
    // known ahead of the phrase, so its hash is off the walk's chain of dependent steps, which is
    // then one addition and one load per unit. Phrases are numbered in sequence, so they spread.
    static std::size_t Start(std::uint64_t key, int shift, std::size_t mask) {
        return static_cast<std::size_t>((key >> 16) + (((key & 0xFFFFu) * kHash) >> shift)) & mask;
    }
    // The slot holding key, or the free slot where it belongs.
    std::uint64_t* Probe(std::uint64_t key) {
        std::size_t i = Start(key, shift_, mask_);
        for (;; i = (i + 1) & mask_) {
            std::uint64_t* s = slots_ + i;
            if (*s == 0 || (*s >> kPhraseBits) == key) return s;
        }
    }

    // A walk's state, held in registers while it runs and in the members between runs (Load,
    // Store), and around anything out of the common way.
    struct Run {
        std::int32_t w;
        std::uint64_t* last;
        std::uint64_t* slots;
        std::size_t mask;
        int shift;
        const std::int32_t* small;
        std::uint32_t* info;
        std::uint8_t* at;
        std::uint8_t* end;
        std::uint64_t buffer;
        int count;
        int numBits;
        std::uint32_t enlargeIn;
        std::uint32_t dictSize;
        std::uint32_t stop;  // below this number new phrases fit the tables as they are

        // One step: true when w + unit is a phrase, with w moved on to it; otherwise i is the free
        // slot where it belongs. The way taken from w last time is tried first, and needs no hash.
        [[gnu::always_inline]] bool Step(char16_t unit, std::size_t& i) {
            const std::uint64_t guess = last[w];
            if ((guess >> 32) == unit + 1u) {
                w = static_cast<std::int32_t>(guess);
                return true;
            }
            const std::uint64_t key = (static_cast<std::uint64_t>(w) << 16) | unit;
            i = (static_cast<std::size_t>(w) + ((unit * kHash) >> shift)) & mask;
            std::uint64_t slot = slots[i];
            while (slot != 0 && (slot >> kPhraseBits) != key) {
                i = (i + 1) & mask;
                slot = slots[i];
            }
            if (slot == 0) return false;
            const auto next = static_cast<std::int32_t>(slot & kPhraseMask);
            last[w] = (std::uint64_t{unit + 1u} << 32) | static_cast<std::uint32_t>(next);
            w = next;
            return true;
        }
        // The phrase of a unit from kSmall on, -1 while it has none.
        std::int32_t Single(char16_t unit) const {
            std::size_t i = ((unit * kHash) >> shift) & mask;
            for (std::uint64_t slot = slots[i]; slot != 0; slot = slots[i = (i + 1) & mask]) {
                if ((slot >> kPhraseBits) == unit) return static_cast<std::int32_t>(slot & kPhraseMask);
            }
            return -1;
        }
    };
    Run Load() const {
        const std::size_t half = (mask_ + 1) / 2;  // the slots that may be used before the table grows
        std::uint64_t stop = std::min<std::uint64_t>(infoSize_, kPhraseMask);
        stop = std::min<std::uint64_t>(stop, used_ < half ? dictSize_ + (half - used_) : dictSize_);
        return Run{w_,     last_,    slots_,     mask_,     shift_,
                   small_, info_,    at_,        end_,      buffer_,
                   count_, numBits_, enlargeIn_, dictSize_, static_cast<std::uint32_t>(stop)};
    }
    void Store(const Run& r) {
        used_ += r.dictSize - dictSize_;  // every phrase made in a run went into a slot
        w_ = r.w;
        at_ = r.at;
        buffer_ = r.buffer;
        count_ = r.count;
        numBits_ = r.numBits;
        enlargeIn_ = r.enlargeIn;
        dictSize_ = r.dictSize;
    }
    // The unit ends phrase w, which goes out as a code, and w + unit becomes a phrase in slot i;
    // the walk goes on from the unit's own phrase. In registers when the unit has its phrase, w's
    // literal is out and the tables have room; otherwise through EndPhraseSlow. False once the
    // phrases have moved to the overflow map.
    [[gnu::always_inline]] bool EndPhrase(Run& r, char16_t unit, std::size_t i) {
        const std::int32_t w = r.w;
        const std::int32_t single = unit < kSmall ? r.small[unit] : r.Single(unit);
        if (single >= 0 && !(r.info[w] & kPending) && r.dictSize < r.stop && r.end - r.at >= 16) {
            Put(static_cast<std::uint32_t>(w), r.numBits, r.buffer, r.count, r.at);
            if (--r.enlargeIn == 0) {
                r.enlargeIn = 1u << r.numBits;
                ++r.numBits;
            }
            const std::uint64_t key = (static_cast<std::uint64_t>(w) << 16) | unit;
            r.info[r.dictSize] = 0;
            r.last[r.dictSize] = 0;
            r.last[w] = (std::uint64_t{unit + 1u} << 32) | r.dictSize;
            r.slots[i] = (key << kPhraseBits) | r.dictSize++;
            r.w = single;
            return true;
        }
        Store(r);
        EndPhraseSlow(unit);
        r = Load();
        return !overflow_;
    }
    void EndPhraseSlow(char16_t unit);

    std::int32_t SingleOf(char16_t unit) {
        const std::int32_t single = unit < kSmall ? small_[unit] : -1;
        return single >= 0 ? single : Single(unit);
    }

    void Insert(std::uint64_t* s, std::uint64_t key, std::int32_t phrase) {
        if ((used_ + 1) * 2 > mask_ + 1) {
            Grow();
            s = Probe(key);
        }
        *s = (key << kPhraseBits) | static_cast<std::uint64_t>(phrase);
        ++used_;
    }
    // The table becomes a map when a phrase no longer fits a slot.
    void ToOverflow();
    void AddOverflow(std::uint64_t key, std::int32_t phrase);
    void StepOverflow(char16_t unit);

    std::int32_t NewPhrase(std::uint32_t info) {
        if (dictSize_ >= infoSize_) MoreInfo();
        if (dictSize_ > kPhraseMask && !overflow_) ToOverflow();
        info_[dictSize_] = info;
        last_[dictSize_] = 0;
        return static_cast<std::int32_t>(dictSize_++);
    }
    void MoreInfo();
    std::int32_t Single(char16_t unit);
    void Emit(std::uint32_t phrase);
    void Grow();
    void Room();
    // The output is kept as a plain little-endian bit stream (the format's mirrored characters, see
    // kSymbolOfBits), stored eight bytes at a time and moved on by its whole bytes, without a loop
    // or a branch; Finish turns it into characters.
    static void Put(std::uint32_t value, int bits, std::uint64_t& buffer, int& count, std::uint8_t*& at) {
        buffer |= static_cast<std::uint64_t>(value & ((std::uint64_t{1} << bits) - 1)) << count;
        count += bits;
        std::memcpy(at, &buffer, sizeof buffer);
        at += count >> 3;
        buffer >>= count & ~7;
        count &= 7;
    }
    void Write(std::uint32_t value, int bits) { Put(value, bits, buffer_, count_, at_); }
    void ShrinkWindow() {
        if (--enlargeIn_ == 0) {
            enlargeIn_ = 1u << numBits_;
            ++numBits_;
        }
    }

    Scratch* scratch_;
    bool ownScratch_ = false;
    std::string& out_;
    std::uint8_t* at_ = nullptr;  // the bit stream; a write stores 8 bytes, so room is checked first
    std::uint8_t* end_ = nullptr;
    std::uint64_t buffer_ = 0;  // the bits past the last whole byte, fewer than 8
    int count_ = 0;

    std::uint64_t* slots_ = nullptr;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t used_ = 0;
    bool overflow_ = false;
    GroupWalk* groups_ = nullptr;
    std::size_t groupMask_ = 0;
    int groupShift_ = 64;
    std::size_t groupsHint_ = 0;
    std::int32_t* small_ = nullptr;
    std::uint32_t* info_ = nullptr;  // per phrase: kPending | unit, or 0
    // Per phrase, the unit and phrase the walk went on to from it last time, (unit + 1) << 32 |
    // phrase: the walk mostly takes the same way again, and this look-up needs no hash.
    std::uint64_t* last_ = nullptr;
    std::size_t infoSize_ = 0;

    std::int32_t w_ = -1;
    std::uint32_t dictSize_ = 3;
    std::uint32_t enlargeIn_ = 2;
    int numBits_ = 2;
};

template <class Next>
void Compressor::PushGroups(Next&& next) {
    if (groups_ == nullptr) StartGroups();
    GroupWalk* const groups = groups_;
    const std::size_t groupMask = groupMask_;
    const int groupShift = groupShift_;
    Run r = Load();
    char16_t units[4];
    std::uint32_t symbol = 0;
    for (std::size_t count; (count = next(symbol, units)) != 0;) {
        const auto at = static_cast<std::uint32_t>(r.w);
        if (r.w < 0 || overflow_ || symbol >= kGroupSymbols || at >= kWalkFrom) {
            Store(r);
            Push(units, count);
            r = Load();
            continue;
        }
        const std::uint64_t key = (static_cast<std::uint64_t>(at) << kSymbolBits) | symbol;
        GroupWalk& slot = groups[(at + ((symbol * kHash) >> groupShift)) & groupMask];
        std::size_t k = 0;
        if ((slot >> kWalkToBits) == key) {
            r.w = static_cast<std::int32_t>((slot >> 3) & kPhraseMask);
            k = slot & 7u;
            if (k == count) continue;
        }
        std::uint32_t made = 0;
        std::uint32_t madeAt = 0;
        bool onward = true;
        while (k < count && onward) {
            const char16_t unit = units[k++];
            std::size_t i;
            if (!r.Step(unit, i)) {
                onward = EndPhrase(r, unit, i);
                if (made == 0) {
                    made = r.dictSize - 1;
                    madeAt = static_cast<std::uint32_t>(k);
                }
            }
        }
        if (!onward) {  // the rest of the group walks the overflow map
            Store(r);
            Push(units + k, count - k);
            r = Load();
        } else {
            const std::uint64_t to = made == 0 ? static_cast<std::uint32_t>(r.w) : made;
            const std::uint64_t taken = made == 0 ? count : madeAt;
            slot = key << kWalkToBits | to << 3 | taken;
        }
    }
    Store(r);
}

// Decompressed text grows with the square of its data at worst (each phrase may be one unit longer
// than the one before), so a few kilobytes from outside could ask for gigabytes. The output is held to
// kUnitsPerCharacter units per input character (plus kSlackUnits), and never beyond kMaxUnits. The
// game's replies come to about six units a character; only a text that repeats itself over and over
// comes near the bound.
inline constexpr std::size_t kUnitsPerCharacter = 1024;
inline constexpr std::size_t kSlackUnits = 4096;
inline constexpr std::size_t kMaxUnits = std::size_t{8} << 20;  // 16 MB of UTF-16
// The most units that data of this many characters may decompress to.
constexpr std::size_t OutputLimit(std::size_t inputSize) {
    return inputSize >= (kMaxUnits - kSlackUnits) / kUnitsPerCharacter
               ? kMaxUnits
               : inputSize * kUnitsPerCharacter + kSlackUnits;
}

// What Decompress writes in place of each literal unit it reads. Every other unit of the output is
// a copy of one written before, so the whole text comes out mapped: the scrambler has its digits'
// values written straight out, a look-up per literal instead of one per unit.
struct LiteralMap {
    char16_t (*map)(char16_t unit, const void* context);
    const void* context;
};

// Decompresses into units, which it reuses: the text is units[0, length), its literals mapped when
// a map is given. Fails (false) on the empty text, on any character outside the alphabet, on data
// that ends before its end mark, on a reference to a phrase that does not exist yet, and on output
// beyond maxUnits (the buffer then stops growing at that size).
bool Decompress(std::string_view input, std::u16string& units, std::size_t& length, std::size_t maxUnits,
                const LiteralMap* map = nullptr);
inline bool Decompress(std::string_view input, std::u16string& units, std::size_t& length) {
    return Decompress(input, units, length, OutputLimit(input.size()));
}

// The calling thread's reusable unit buffer for Decompress (one per thread; not for nested use).
std::u16string& ThreadUnits();
// Lets go of a buffer that a huge text left big.
void KeepSmall(std::u16string& units);

}  // namespace game::lz
