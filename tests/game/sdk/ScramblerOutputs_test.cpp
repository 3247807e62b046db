// The scrambler's and the lz step's outputs are a wire format: the development server and every peer
// read them. This holds them to the outputs of the first implementation, kept as digests over a
// fixed corpus (random and game-like texts, CJK, emoji, lone surrogates, the empty text, damaged
// data), and to a plain reference of the published lz-string compressor.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lang/Utf16.h"
#include "platform/engine/Debug.h"
#include "sdk/crypto/EDcodeString.h"
#include "sdk/crypto/LZString.h"

using game::EDcodeString;
using game::LZString;

namespace {

// Folds a sequence of outputs into one 64-bit FNV-1a hash, so that six constants can stand for the
// whole corpus. The hash depends on the order of the Add calls: moving, adding or dropping one
// item changes the value.
class Digest {
public:
    void Add(std::string_view bytes) {
        for (unsigned char b : bytes) Byte(b);
        Byte(0xFF);  // separates items, so "ab"+"c" differs from "a"+"bc"
    }
    void Add(std::u16string_view units) {
        for (char16_t u : units) {
            // Low byte first by arithmetic, not by memory layout, so the digest does not depend on
            // the machine's byte order.
            Byte(static_cast<unsigned char>(u & 0xFF));
            Byte(static_cast<unsigned char>(u >> 8));
        }
        Byte(0xFE);
    }
    template <typename T>
    void Add(const std::optional<T>& value) {
        // A missing value gets a mark of its own. An empty byte string adds 0xFF, an empty UTF-16
        // text 0xFE and nullopt 0xFD, so a decoder that starts to fail where it gave an empty text
        // changes the digest.
        if (value) {
            Add(*value);
        } else {
            Byte(0xFD);
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    void Byte(unsigned char b) {
        hash_ ^= b;
        // Unsigned multiplication wraps modulo 2^64, which the hash relies on.
        hash_ *= 0x100000001B3ull;
    }
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Raw engine bits only: the standard distributions differ between libraries.
class Bits {
public:
    explicit Bits(std::uint32_t seed) : random_(seed) {}
    // Gives 0 to n - 1, so n must not be 0. Each call takes one draw, so an added or removed call
    // shifts all later values of the same generator.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }

private:
    std::mt19937 random_;
};

// A reply-like JSON text of about the given size, as the game server sends them.
std::string GameJson(std::size_t size, std::uint32_t seed) {
    Bits bits(seed);
    const char* names[] = {"玩家", "金币", "红包", "提现", "签到", "任务", "关卡", "道具"};
    std::string json = "{\"error\":0,\"nowTime\":1718000000000,\"list\":[";
    // Keeps 120 bytes back for the next entry. The opening is 43 bytes, so a size of 100 gives an
    // empty list (163 is not below 100), while 2048 and 65536 fill up with entries.
    for (int i = 0; json.size() + 120 < size; ++i) {
        if (i > 0) json += ',';
        json += "{\"id\":" + std::to_string(1000 + bits.Below(90000)) + ",\"name\":\"" +
                names[bits.Below(8)] + std::to_string(bits.Below(1000)) +
                "号\",\"redCoin\":" + std::to_string(bits.Below(100000)) + ",\"rate\":0." +
                std::to_string(bits.Below(100)) + ",\"isBind\":" + (bits.Below(2) ? "true" : "false") +
                ",\"tip\":\"🎉恭喜\"}";
    }
    return json + "]}";
}

// UTF-16 texts for the lz step.
std::vector<std::u16string> UnitTexts() {
    // Edge cases of the compressor: no input, phrases that overlap themselves, one very long run,
    // surrogates alone or in the wrong order, and units on both sides of 256, where the literal
    // form goes from 8 to 16 bits.
    std::vector<std::u16string> texts = {
        u"",
        u"A",
        u"AB",
        u"AAA",
        u"ABABABABAB",
        std::u16string(5000, u'x'),
        u"中文汉字测试",
        u"\U0001F600\U0001F389",
        std::u16string(1, u'\xD800'),
        std::u16string(1, u'\xDC00'),
        u"a\xDC00\xD800z",
        u"\xFFFF\x0001\x00FF\x0100",
    };
    for (std::size_t size : {100, 2048, 65536}) texts.push_back(lang::Utf16::FromUtf8(GameJson(size, 1)));
    Bits bits(99);
    for (int n : {1, 2, 3, 17, 255, 256, 257, 1000, 4097, 20000}) {
        // Three kinds of text: units from the whole 16-bit range, three letters that repeat often,
        // and a mix of 8-bit and 16-bit literals. They share one generator, so splitting the inner
        // loop in three would change the texts and the digests.
        std::u16string any, few, wide;
        for (int i = 0; i < n; ++i) {
            any += static_cast<char16_t>(bits.Below(0x10000));
            few += static_cast<char16_t>(u'a' + bits.Below(3));
            wide +=
                static_cast<char16_t>(bits.Below(4) == 0 ? 0x4E00 + bits.Below(40) : 0x20 + bits.Below(90));
        }
        texts.push_back(any);
        texts.push_back(few);
        texts.push_back(wide);
    }
    return texts;
}

// UTF-8 texts for the scrambler; ill-formed bytes included, which the UTF-8 reading turns into U+FFFD.
std::vector<std::string> Utf8Texts() {
    // The literal ending in "B" is in two pieces because a hex escape takes every hex digit after
    // it, and B is one.
    std::vector<std::string> texts = {
        "",
        "A",
        "AB",
        "中",
        "e\xCC\x81",
        "\xF0\x9F\x98\x80",
        "A\xF0\x9F\x98\x80"
        "B",
        "\xF4\x8F\xBF\xBF",
        "\xEF\xBF\xBF\x01\x7F",
        "\xED\xA0\x80",
        "\xFF\xFE",
        "\xC3",
        "{\"a\":1}",
        "hello, 你好，世界！ \xF0\x9F\x8E\x89",
    };
    for (std::size_t size : {100, 2048, 65536}) texts.push_back(GameJson(size, 2));
    Bits bits(5);
    for (int n : {1, 2, 5, 64, 300, 3000}) {
        std::u16string any, cjk;
        for (int i = 0; i < n; ++i) {
            std::uint32_t cp = bits.Below(0x110000);
            // Surrogate code points become 'A', so this text is well formed; the ill-formed cases
            // are in the fixed list above.
            if (cp >= 0xD800 && cp < 0xE000) cp = 0x41;
            if (cp >= 0x10000) {
                // Code points past 0xFFFF need two units. For example 0x1F600 less 0x10000 is
                // 0xF600; its top bits give 0xD83D and its low ten bits 0xDE00.
                any += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                any += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                any += static_cast<char16_t>(cp);
            }
            cjk += static_cast<char16_t>(bits.Below(3) ? 0x4E00 + bits.Below(2000) : 0x30 + bits.Below(10));
        }
        texts.push_back(lang::Utf16::ToUtf8(any));
        texts.push_back(lang::Utf16::ToUtf8(cjk));
    }
    return texts;
}

// The digests run over the keys in this order, so a new, removed or moved key changes the three
// scrambler digests.
const std::string_view kKeys[] = {
    "Q7W3E9R1T5Y2U8I4O6P0ASDFGHJKLZXCVBNM",  // the development server's kind of key
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "ZABCDEFGHIJKLMNOPQRSTUVWXY0123456789",
    "0123456789ABCDEF",                            // base 16: values past four digits lose their top
    "0123456789ABCDEFGHIJKLMN甲乙丙丁戊己庚辛壬",  // units outside ASCII
    "Z",                                           // base 1
    "aAbB",                                        // lower-case units and what the short form makes of them
    "ABAB",                                        // repeated units
};

// Damaged forms of compressed data: cut, a symbol changed, a foreign symbol put in.
std::vector<std::string> Damaged(const std::string& data, Bits& bits) {
    std::vector<std::string> out;
    // Leaves before any draw; Below(0) would divide by zero further down.
    if (data.empty()) return out;
    // With data of a single symbol both cuts give the empty string.
    out.push_back(data.substr(0, data.size() - 1));
    out.push_back(data.substr(0, data.size() / 2));
    for (int k = 0; k < 3; ++k) {
        std::string changed = data;
        // The right side of an assignment is evaluated first, so the symbol is drawn before the
        // position. The drawn symbol may equal the old one, which leaves the data whole; the
        // digest takes that case as it comes.
        changed[bits.Below(static_cast<std::uint32_t>(data.size()))] =
            LZString::KeyStrUriSafe[bits.Below(static_cast<std::uint32_t>(LZString::KeyStrUriSafe.size()))];
        out.push_back(changed);
    }
    std::string foreign = data;
    foreign.insert(bits.Below(static_cast<std::uint32_t>(data.size())), 1, "+$ %"[bits.Below(4)]);
    out.push_back(foreign);
    std::string noise;
    // Between 2 and 98 symbols, unrelated to the data except for the length: 100 symbols of data
    // give 5 of noise.
    for (std::size_t i = 0; i < data.size() % 97 + 2; ++i) noise += LZString::KeyStrUriSafe[bits.Below(65)];
    out.push_back(noise);
    return out;
}

// The published compressor, written out plainly: string-keyed dictionary, one bit at a time.
std::string ReferenceCompress(std::u16string_view input) {
    std::string out;
    // Maps each phrase to its code. toCreate holds the single units that have a code but have not
    // been written yet.
    std::unordered_map<std::u16string, int> dictionary;
    std::unordered_map<std::u16string, bool> toCreate;
    std::u16string w;
    // Codes 0, 1 and 2 are taken: 0 announces an 8-bit unit, 1 a 16-bit unit, and 2 ends the
    // stream. The first phrase therefore gets 3. enlargeIn counts down to the next widening of the
    // codes.
    int enlargeIn = 2, dictSize = 3, numBits = 2, value = 0, position = 0;
    auto bit = [&](int b) {
        value = (value << 1) | b;
        if (position == 5) {
            position = 0;
            out += LZString::KeyStrUriSafe[value];
            value = 0;
        } else {
            ++position;
        }
    };
    auto bits = [&](int v, int n) {
        // Sends the lowest bit first, while bit() fills each six-bit symbol from the top: 2 in two
        // bits goes out as 0, then 1.
        for (int i = 0; i < n; ++i, v >>= 1) bit(v & 1);
    };
    auto emit = [&] {
        // Only single units enter toCreate, so w[0] is the whole phrase here.
        if (toCreate.count(w)) {
            if (w[0] < 256) {
                bits(0, numBits);
                bits(w[0], 8);
            } else {
                bits(1, numBits);
                bits(w[0], 16);
            }
            // A literal counts twice towards the width, here and after the branch. The first unit
            // takes enlargeIn from 2 to 0, which sets it to 4 and the width to 3 bits.
            if (--enlargeIn == 0) enlargeIn = 1 << numBits++;
            toCreate.erase(w);
        } else {
            bits(dictionary[w], numBits);
        }
        if (--enlargeIn == 0) enlargeIn = 1 << numBits++;
    };
    for (char16_t c : input) {
        std::u16string single(1, c);
        // The unit gets its code before the longer phrase does: in "AB", A is 3, B is 4 and AB is
        // 5.
        if (!dictionary.count(single)) {
            dictionary[single] = dictSize++;
            toCreate[single] = true;
        }
        std::u16string wc = w + c;
        // Extends the phrase as long as it is known. For "AAA" the first A goes out as a literal,
        // AA becomes 4, and the remaining AA goes out as code 4.
        if (dictionary.count(wc)) {
            w = wc;
            continue;
        }
        emit();
        dictionary[wc] = dictSize++;
        w = single;
    }
    // Writes the last phrase, which the loop still holds; w is empty only for empty input.
    if (!w.empty()) emit();
    bits(2, numBits);
    // Pads with zero bits to a full symbol and writes one even when the last symbol was just
    // completed. Empty input has sent 0 and 1 by now, and four zeros make the symbol at index 16.
    for (;;) {
        value <<= 1;
        if (position == 5) {
            out += LZString::KeyStrUriSafe[value];
            break;
        }
        ++position;
    }
    return out;
}

}  // namespace

TEST(ScramblerOutputs, LzStepMatchesThePublishedCompressor) {
    for (const std::u16string& text : UnitTexts()) {
        ASSERT_EQ(LZString::CompressToEncodedURIComponent(text), ReferenceCompress(text)) << text.size();
    }
}

TEST(ScramblerOutputs, AreThoseOfTheFirstImplementation) {
    engine::Debug::SetSilent(true);
    // One generator serves all the damage below, so an extra text or key changes the damage done
    // to everything after it.
    Bits bits(2024);
    Digest compressed, decompressed, damagedLz, scrambled, unscrambled, damagedScrambled;
    for (const std::u16string& text : UnitTexts()) {
        const std::string data = LZString::CompressToEncodedURIComponent(text);
        compressed.Add(data);
        const auto back = LZString::DecompressFromEncodedURIComponent(data);
        decompressed.Add(back);
        // The round trip is also checked directly, so a loss shows as a text and not just as a
        // changed number.
        EXPECT_EQ(back, text);
        for (const std::string& bad : Damaged(data, bits))
            damagedLz.Add(LZString::DecompressFromEncodedURIComponent(bad));
    }
    for (std::string_view key : kKeys) {
        for (const std::string& text : Utf8Texts()) {
            const std::string data = EDcodeString::EncodeString(text, key);
            scrambled.Add(data);
            // Held by digest only: ill-formed bytes and the shorter keys do not bring every text
            // back.
            unscrambled.Add(EDcodeString::DecodeString(data, key));
            for (const std::string& bad : Damaged(data, bits))
                damagedScrambled.Add(EDcodeString::DecodeString(bad, key));
        }
    }
    // Digit texts with every unit the key may or may not hold, straight into the unscrambler.
    for (std::string_view key : kKeys) {
        // Lengths on and off a multiple of four, the digit count that the base 16 note in kKeys
        // speaks of.
        for (int n : {1, 3, 4, 7, 8, 64, 1001}) {
            // About two units in three come from the 23 listed, the others from the whole 16-bit
            // range. Compressing them first gets them through the lz step unchanged.
            std::u16string digits;
            for (int i = 0; i < n; ++i)
                digits += static_cast<char16_t>(bits.Below(3) ? u"0123456789ABCDEFabcdz!乙"[bits.Below(23)]
                                                              : bits.Below(0x10000));
            damagedScrambled.Add(
                EDcodeString::DecodeString(LZString::CompressToEncodedURIComponent(digits), key));
        }
    }
    const std::map<std::string, std::uint64_t> actual = {
        {"compressed", compressed.Value()},   {"decompressed", decompressed.Value()},
        {"damagedLz", damagedLz.Value()},     {"scrambled", scrambled.Value()},
        {"unscrambled", unscrambled.Value()}, {"damagedScrambled", damagedScrambled.Value()},
    };
    const std::map<std::string, std::uint64_t> expected = {
        {"compressed", 0x931d3e1cf853450aull},  {"decompressed", 0x52d131a46a4c2616ull},
        {"damagedLz", 0xdb03b33396e24756ull},   {"scrambled", 0x4328df7b5b413fbeull},
        {"unscrambled", 0x29655a2881cdf429ull}, {"damagedScrambled", 0x884d8189fccee86dull},
    };
    // Checks every digest even after a mismatch and prints the actual value in hex. The names in
    // both maps must agree, as at() throws on an unknown one.
    for (const auto& [name, value] : actual) {
        EXPECT_EQ(value, expected.at(name)) << name << " 0x" << std::hex << value;
    }
}
