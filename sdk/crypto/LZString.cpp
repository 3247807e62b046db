#include "sdk/crypto/LZString.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "sdk/crypto/LzStream.h"

namespace game::lz {
namespace {

// The format sends each code lowest bit first and fills each character from its top bit down. With
// the six bits of every character mirrored, the stream becomes a plain little-endian bit stream.
constexpr std::uint8_t Mirror6(std::uint32_t v) {
    std::uint8_t out = 0;
    for (int i = 0; i < 6; ++i) out = static_cast<std::uint8_t>(out | (((v >> i) & 1u) << (5 - i)));
    return out;
}

// Mirrored value of each character, or -1 for one outside the alphabet. The 65th symbol has no
// bits inside the six that are read.
constexpr std::array<std::int8_t, 256> MakeBitsOfSymbol() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (std::size_t i = 0; i < LZString::KeyStrUriSafe.size(); ++i) {
        table[static_cast<unsigned char>(LZString::KeyStrUriSafe[i])] =
            static_cast<std::int8_t>(Mirror6(static_cast<std::uint32_t>(i) & 63u));
    }
    return table;
}
constexpr std::array<std::int8_t, 256> kBitsOfSymbol = MakeBitsOfSymbol();

static_assert(LZString::KeyStrUriSafe.size() == 65);

// Kept at most this big between calls, so one huge payload does not pin its memory for the run.
constexpr std::size_t kKeepBytes = std::size_t{8} << 20;

}  // namespace

const char kSymbolOfBits[64] = {
#define S(v) LZString::KeyStrUriSafe[Mirror6(v)]
    S(0),  S(1),  S(2),  S(3),  S(4),  S(5),  S(6),  S(7),  S(8),  S(9),  S(10), S(11), S(12),
    S(13), S(14), S(15), S(16), S(17), S(18), S(19), S(20), S(21), S(22), S(23), S(24), S(25),
    S(26), S(27), S(28), S(29), S(30), S(31), S(32), S(33), S(34), S(35), S(36), S(37), S(38),
    S(39), S(40), S(41), S(42), S(43), S(44), S(45), S(46), S(47), S(48), S(49), S(50), S(51),
    S(52), S(53), S(54), S(55), S(56), S(57), S(58), S(59), S(60), S(61), S(62), S(63),
#undef S
};

namespace {

// The characters of each twelve bits of the output stream, low six bits first.
struct SymbolPairs {
    char pair[4096][2];
};
constexpr SymbolPairs MakeSymbolPairs() {
    SymbolPairs table{};
    for (std::uint32_t v = 0; v < 4096; ++v) {
        table.pair[v][0] = LZString::KeyStrUriSafe[Mirror6(v & 63u)];
        table.pair[v][1] = LZString::KeyStrUriSafe[Mirror6(v >> 6)];
    }
    return table;
}
constexpr SymbolPairs kSymbolPairs = MakeSymbolPairs();

}  // namespace

// --- Compressor ---

struct Compressor::Scratch {
    std::vector<std::uint64_t> slots;
    std::vector<std::uint64_t> moving;  // the live entries while the table grows
    std::vector<GroupWalk> groups;
    std::unordered_map<std::uint64_t, std::int32_t> overflow;
    std::vector<std::uint32_t> info;
    std::vector<std::uint64_t> last;
    std::vector<std::uint8_t> bits;  // the output as a bit stream
    std::array<std::int32_t, kSmall> small;
    bool inUse = false;

    void Trim() {
        if (slots.capacity() * sizeof(std::uint64_t) > kKeepBytes) std::vector<std::uint64_t>().swap(slots);
        if (info.capacity() * sizeof(std::uint32_t) > kKeepBytes) std::vector<std::uint32_t>().swap(info);
        if (last.capacity() * sizeof(std::uint64_t) > kKeepBytes) std::vector<std::uint64_t>().swap(last);
        if (groups.capacity() * sizeof(GroupWalk) > kKeepBytes) std::vector<GroupWalk>().swap(groups);
        if (bits.capacity() > kKeepBytes) std::vector<std::uint8_t>().swap(bits);
        std::vector<std::uint64_t>().swap(moving);
        std::unordered_map<std::uint64_t, std::int32_t>().swap(overflow);
    }
};

// Single units below 256 are the common case and get a table of their own; phrase index 0 is never
// a phrase, so (0, unit) keys the other single units in the phrase table.
Compressor::Compressor(std::string& out, std::size_t unitsHint, std::size_t phrasesHint) : out_(out) {
    static thread_local std::unique_ptr<Scratch> owned;
    if (!owned) owned = std::make_unique<Scratch>();
    scratch_ = owned.get();
    if (scratch_->inUse) {
        scratch_ = new Scratch();
        ownScratch_ = true;
    }
    scratch_->inUse = true;

    // Sized for the phrases, not the units: a roomy table costs more in cache misses than growing.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(64, phrasesHint + phrasesHint / 2));
    if (scratch_->slots.size() < capacity) scratch_->slots.resize(capacity);
    std::fill_n(scratch_->slots.begin(), capacity, 0);
    slots_ = scratch_->slots.data();
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
    groupsHint_ = phrasesHint;

    scratch_->small.fill(-1);
    small_ = scratch_->small.data();
    infoSize_ = std::max<std::size_t>(scratch_->info.size(), 64);
    if (scratch_->info.size() < infoSize_) scratch_->info.resize(infoSize_);
    if (scratch_->last.size() < infoSize_) scratch_->last.resize(infoSize_);
    info_ = scratch_->info.data();
    last_ = scratch_->last.data();

    // About three units a code and ten bits a code make less than half a byte a unit.
    std::vector<std::uint8_t>& bits = scratch_->bits;
    if (bits.size() < unitsHint / 2 + 32) bits.resize(unitsHint / 2 + 32);
    at_ = bits.data();
    end_ = at_ + bits.size();
}

Compressor::~Compressor() {
    scratch_->inUse = false;
    scratch_->Trim();
    if (ownScratch_) delete scratch_;
}

// A group's walk ends a phrase about every few groups, so half as many slots as phrases hold the
// walks that come back; the table only starts when the caller pushes groups.
void Compressor::StartGroups() {
    constexpr std::size_t kMost = std::size_t{1} << 16;
    const std::size_t capacity = std::bit_ceil(std::clamp<std::size_t>(groupsHint_ / 2, 256, kMost));
    if (scratch_->groups.size() < capacity) scratch_->groups.resize(capacity);
    std::fill_n(scratch_->groups.begin(), capacity, GroupWalk{0});
    groups_ = scratch_->groups.data();
    groupMask_ = capacity - 1;
    groupShift_ = 64 - std::countr_zero(capacity);
}

void Compressor::MoreInfo() {
    scratch_->info.resize(infoSize_ * 2);
    scratch_->last.resize(infoSize_ * 2);
    infoSize_ = scratch_->info.size();
    info_ = scratch_->info.data();
    last_ = scratch_->last.data();
}

std::int32_t Compressor::Single(char16_t unit) {
    if (unit < kSmall) return small_[unit] = NewPhrase(kPending | unit);
    const std::uint64_t key = unit;
    if (overflow_) {
        auto [it, added] = scratch_->overflow.try_emplace(key, 0);
        if (added) it->second = NewPhrase(kPending | unit);
        return it->second;
    }
    std::uint64_t* s = Probe(key);
    if (*s != 0) return static_cast<std::int32_t>(*s & kPhraseMask);
    const std::int32_t single = NewPhrase(kPending | unit);
    if (overflow_) {
        AddOverflow(key, single);
    } else {
        Insert(s, key, single);
    }
    return single;
}

void Compressor::ToOverflow() {
    auto& map = scratch_->overflow;
    map.clear();
    for (std::size_t i = 0; i <= mask_; ++i) {
        if (slots_[i] != 0)
            map.emplace(slots_[i] >> kPhraseBits, static_cast<std::int32_t>(slots_[i] & kPhraseMask));
    }
    overflow_ = true;
}

void Compressor::AddOverflow(std::uint64_t key, std::int32_t phrase) {
    scratch_->overflow.emplace(key, phrase);
}

void Compressor::StepOverflow(char16_t unit) {
    const std::int32_t single = SingleOf(unit);
    const std::uint64_t key = (static_cast<std::uint64_t>(w_) << 16) | unit;
    auto& map = scratch_->overflow;
    auto it = map.find(key);
    if (it != map.end()) {
        w_ = it->second;
        return;
    }
    Emit(static_cast<std::uint32_t>(w_));
    const std::int32_t phrase = NewPhrase(0);
    map.emplace(key, phrase);
    w_ = single;
}

void Compressor::Push(const char16_t* units, std::size_t count) {
    const char16_t* p = units;
    const char16_t* const end = units + count;
    if (p == end) return;
    if (w_ < 0) w_ = SingleOf(*p++);
    if (!overflow_) {
        Run r = Load();
        while (p != end) {
            const char16_t unit = *p++;
            std::size_t i;
            if (!r.Step(unit, i) && !EndPhrase(r, unit, i)) break;
        }
        Store(r);
    }
    while (p != end) StepOverflow(*p++);
}

// EndPhrase the long way: the unit's first phrase, w's literal, or a table that grows. As in the
// published writer, a unit seen for the first time gets its own phrase before w + unit does, and
// the first code of a phrase made from a single unit is its literal.
void Compressor::EndPhraseSlow(char16_t unit) {
    const std::int32_t w = w_;
    const std::uint64_t key = (static_cast<std::uint64_t>(w) << 16) | unit;
    const std::int32_t single = SingleOf(unit);
    Emit(static_cast<std::uint32_t>(w));
    const std::int32_t phrase = NewPhrase(0);
    if (overflow_) {
        AddOverflow(key, phrase);
    } else {
        Insert(Probe(key), key, phrase);
    }
    last_[w] = (std::uint64_t{unit + 1u} << 32) | static_cast<std::uint32_t>(phrase);
    w_ = single;
}

void Compressor::Emit(std::uint32_t phrase) {
    if (end_ - at_ < 16) Room();
    const std::uint32_t info = info_[phrase];
    if (info & kPending) {
        const auto unit = static_cast<char16_t>(info);
        if (unit < 256) {
            Write(0, numBits_);
            Write(unit, 8);
        } else {
            Write(1, numBits_);
            Write(unit, 16);
        }
        ShrinkWindow();
        info_[phrase] = 0;
    } else {
        Write(phrase, numBits_);
    }
    ShrinkWindow();
}

void Compressor::Room() {
    std::vector<std::uint8_t>& bits = scratch_->bits;
    const std::size_t used = static_cast<std::size_t>(at_ - bits.data());
    bits.resize(bits.size() * 2 + 32);
    at_ = bits.data() + used;
    end_ = bits.data() + bits.size();
}

void Compressor::Grow() {
    std::vector<std::uint64_t>& moving = scratch_->moving;
    moving.clear();
    for (std::size_t i = 0; i <= mask_; ++i) {
        if (slots_[i] != 0) moving.push_back(slots_[i]);
    }
    const std::size_t capacity = (mask_ + 1) * 2;
    if (scratch_->slots.size() < capacity) scratch_->slots.resize(capacity);
    std::fill_n(scratch_->slots.begin(), capacity, 0);
    slots_ = scratch_->slots.data();
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
    for (std::uint64_t e : moving) *Probe(e >> kPhraseBits) = e;
}

void Compressor::Finish() {
    if (w_ >= 0) Emit(static_cast<std::uint32_t>(w_));
    while (end_ - at_ < 24) Room();
    Write(2, numBits_);
    // The bytes past the bits are read as zeros.
    std::memcpy(at_, &buffer_, sizeof buffer_);
    std::memset(at_ + 8, 0, 8);
    // Like the published writer, one more character than the bits fill, padded with zeros, even
    // when the bits end on a character boundary.
    const std::uint8_t* const bits = scratch_->bits.data();
    const std::size_t characters =
        (static_cast<std::size_t>(at_ - bits) * 8 + static_cast<std::size_t>(count_)) / 6 + 1;
    out_.resize(characters);
    char* out = out_.data();
    std::size_t c = 0;
    for (; c + 8 <= characters; c += 8) {  // eight characters are six bytes
        std::uint64_t word;
        std::memcpy(&word, bits + c / 8 * 6, sizeof word);
        for (int k = 0; k < 4; ++k)
            std::memcpy(out + c + 2 * k, kSymbolPairs.pair[(word >> (12 * k)) & 4095u], 2);
    }
    for (; c < characters; ++c) {
        std::uint64_t word;
        std::memcpy(&word, bits + c * 6 / 8, sizeof word);
        out[c] = kSymbolOfBits[(word >> (c * 6 % 8)) & 63u];
    }
}

// --- Decompression ---

std::u16string& ThreadUnits() {
    static thread_local std::u16string units;
    return units;
}

void KeepSmall(std::u16string& units) {
    if (units.capacity() * sizeof(char16_t) > kKeepBytes) std::u16string().swap(units);
}

namespace {

// Every phrase is a stretch of the output that was written before: the previous phrase plus the
// first unit of the one after it. So a phrase is just where it starts and how long it is; the
// output's bound keeps both in 32 bits, which halves the table that every code looks up.
struct Phrase {
    std::uint32_t start;
    std::uint32_t length;
};
static_assert(kMaxUnits < UINT32_MAX / 2);

// The data's bits packed in order, eight to a byte, with eight bytes of zeros after them: a code
// is one unaligned load and a shift.
class Reader {
public:
    // Fails (false) on a character outside the alphabet.
    static bool Pack(std::string_view input, std::vector<std::uint8_t>& packed) {
        packed.resize(input.size() * 6 / 8 + 16);
        std::uint8_t* out = packed.data();
        const auto* in = reinterpret_cast<const unsigned char*>(input.data());
        const std::size_t size = input.size();
        // Eight characters make six whole bytes; one test of their bits' union finds a stranger.
        std::size_t i = 0;
        int stranger = 0;
        // Written out as two halves of four, so that the characters' look-ups and shifts do not wait
        // on one another.
        auto half = [](const unsigned char* c, int& stranger) {
            const std::int8_t b0 = kBitsOfSymbol[c[0]];
            const std::int8_t b1 = kBitsOfSymbol[c[1]];
            const std::int8_t b2 = kBitsOfSymbol[c[2]];
            const std::int8_t b3 = kBitsOfSymbol[c[3]];
            stranger |= (b0 | b1) | (b2 | b3);
            auto u = [](std::int8_t b) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)); };
            return (u(b0) | u(b1) << 6) | (u(b2) << 12 | u(b3) << 18);
        };
        for (; i + 8 <= size; i += 8) {
            const std::uint64_t word =
                half(in + i, stranger) | static_cast<std::uint64_t>(half(in + i + 4, stranger)) << 24;
            std::memcpy(out, &word, 8);  // six bytes are whole; the rest is written again
            out += 6;
        }
        if (stranger < 0) return false;
        std::uint64_t buffer = 0;
        int count = 0;
        for (; i < size; ++i) {
            const std::int8_t bits = kBitsOfSymbol[in[i]];
            if (bits < 0) return false;
            buffer |= static_cast<std::uint64_t>(bits) << count;
            count += 6;
        }
        std::memcpy(out, &buffer, 8);
        std::memset(out + 8, 0, 8);
        return true;
    }

    Reader(const std::vector<std::uint8_t>& packed, std::size_t characters)
        : data_(packed.data()), bits_(characters * 6) {}

    // False once the data runs out: truncated data never reads as zeros.
    bool Read(int bits, std::uint32_t& result) {
        if (bits_ - at_ < static_cast<std::size_t>(bits)) return false;
        std::uint64_t word;
        std::memcpy(&word, data_ + at_ / 8, 8);
        result = static_cast<std::uint32_t>((word >> (at_ % 8)) & ((std::uint64_t{1} << bits) - 1));
        at_ += static_cast<std::size_t>(bits);
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t bits_;
    std::size_t at_ = 0;
};
// Past its limit the writer refuses: the reader sees Full() and fails the call. The buffer keeps
// kSlack units beyond what is written, so that phrases are copied in whole blocks of that size.
class Writer {
public:
    static constexpr std::size_t kSlack = 16;
    // Longer phrases, which only texts that repeat themselves make, are copied in one call.
    static constexpr std::size_t kLongPhrase = 128;

    Writer(std::u16string& units, std::size_t limit)
        : units_(units), limit_(std::min({limit, units.max_size() - kSlack, std::size_t{UINT32_MAX / 2}})) {
        if (units_.size() < 256) units_.resize(256);
        data_ = units_.data();
        room_ = units_.size();
    }
    std::size_t Size() const { return size_; }

    // The one place where the output grows: by doubling (amortised linear), never past the limit
    // (and its slack).
    [[gnu::always_inline]] bool Room(std::size_t more) {
        if (more > limit_ - size_) return false;
        if (room_ - size_ < more + kSlack) Grow(more);
        return true;
    }
    [[gnu::noinline]] void Grow(std::size_t more) {
        units_.resize(std::min(std::max(units_.size() * 2, size_ + more + kSlack), limit_ + kSlack));
        data_ = units_.data();
        room_ = units_.size();
    }
    bool Unit(char16_t unit) {
        if (!Room(1)) return false;
        data_[size_++] = unit;
        return true;
    }
    // A phrase that lies wholly before the end; npos when it does not fit under the limit.
    [[gnu::always_inline]] std::size_t Copy(const Phrase& phrase) {
        if (!Room(phrase.length)) return std::string::npos;
        const std::size_t at = size_;
        const char16_t* from = data_ + phrase.start;
        char16_t* to = data_ + at;
        if (phrase.length <= kLongPhrase) {
            // In blocks of kSlack units, each read whole before it is written. A block may reach past
            // the phrase, even into where it goes; the units read there lie past the phrase's end, and
            // they land past its copy, which is written over next.
            for (std::size_t k = 0; k < phrase.length; k += kSlack) {
                char block[kSlack * sizeof(char16_t)];
                std::memcpy(block, from + k, sizeof block);
                std::memcpy(to + k, block, sizeof block);
            }
        } else {
            std::memcpy(to, from, phrase.length * sizeof(char16_t));
        }
        size_ += phrase.length;
        return at;
    }

private:
    std::u16string& units_;
    const std::size_t limit_;
    char16_t* data_;
    std::size_t room_;  // the buffer's size, kept here: the copies may write over anything else
    std::size_t size_ = 0;
};

struct DecompressScratch {
    std::vector<Phrase> phrases;
    std::vector<std::uint8_t> packed;
};

}  // namespace

bool Decompress(std::string_view input, std::u16string& units, std::size_t& length, std::size_t maxUnits,
                const LiteralMap* map) {
    length = 0;
    if (input.empty()) return false;
    static thread_local DecompressScratch scratch;
    // Let go of on the way out when a huge text made them big; otherwise they keep their size.
    struct Release {
        DecompressScratch& scratch;
        ~Release() {
            if (scratch.phrases.capacity() * sizeof(Phrase) > kKeepBytes)
                std::vector<Phrase>().swap(scratch.phrases);
            if (scratch.packed.capacity() > kKeepBytes) std::vector<std::uint8_t>().swap(scratch.packed);
        }
    } release{scratch};
    if (!Reader::Pack(input, scratch.packed)) return false;
    // Every code takes three bits or more and makes at most one phrase, a literal (eleven bits or
    // more) two: the table never needs more room than this, so it is written without checks.
    const std::size_t most = input.size() * 2 + 8;
    if (scratch.phrases.size() < most) scratch.phrases.resize(most);
    Phrase* const phrases = scratch.phrases.data();
    std::uint32_t made = 3;  // 0-2 are the codes and hold nothing

    Reader reader(scratch.packed, input.size());
    Writer out(units, maxUnits);
    auto readLiteral = [&](std::uint32_t code) {
        std::uint32_t unit = 0;
        if (!reader.Read(code == 0 ? 8 : 16, unit)) return false;
        phrases[made++] = {static_cast<std::uint32_t>(out.Size()), 1};
        if (map != nullptr) unit = map->map(static_cast<char16_t>(unit), map->context);
        return out.Unit(static_cast<char16_t>(unit));
    };

    std::uint32_t code = 0;
    if (!reader.Read(2, code)) return false;
    if (code == 2) return true;
    if (code == 3 || !readLiteral(code)) return false;
    Phrase w = phrases[made - 1];

    std::uint32_t enlargeIn = 4;
    int numBits = 3;
    auto shrinkWindow = [&] {
        if (--enlargeIn == 0) {
            enlargeIn = 1u << numBits;
            ++numBits;
        }
    };
    for (;;) {
        if (numBits > 31 || !reader.Read(numBits, code)) return false;
        Phrase entry;
        if (code >= 3 && code < made) {
            entry = phrases[code];
            const std::size_t at = out.Copy(entry);
            if (at == std::string::npos) return false;
            entry.start = static_cast<std::uint32_t>(at);
        } else if (code == 2) {
            length = out.Size();
            return true;
        } else if (code < 2) {
            if (!readLiteral(code)) return false;
            shrinkWindow();
            entry = phrases[made - 1];
        } else if (code == made) {
            // The phrase being defined: the previous one and its own first unit.
            const std::size_t at = out.Copy(w);
            if (at == std::string::npos || !out.Unit(units[w.start])) return false;
            entry = Phrase{static_cast<std::uint32_t>(at), w.length + 1};
            phrases[made++] = entry;
            shrinkWindow();
            w = entry;
            continue;
        } else {
            return false;
        }
        // The previous phrase plus the first unit of this one, which follows it in the output.
        phrases[made++] = {w.start, w.length + 1};
        shrinkWindow();
        w = entry;
    }
}

}  // namespace game::lz

namespace game {

std::string LZString::CompressToEncodedURIComponent(std::u16string_view input) {
    std::string out;
    // Text phrases are about three units long.
    lz::Compressor compressor(out, input.size(), input.size() / 4 + 256);
    compressor.Push(input.data(), input.size());
    compressor.Finish();
    return out;
}

std::optional<std::u16string> LZString::DecompressFromEncodedURIComponent(std::string_view input) {
    std::u16string& units = lz::ThreadUnits();
    std::size_t length = 0;
    std::optional<std::u16string> text;
    if (lz::Decompress(input, units, length)) text.emplace(units.data(), length);
    lz::KeepSmall(units);
    return text;
}

}  // namespace game
