// The payload scrambler and its lz step on reply-like JSON texts of 2 KB and 64 KB. With
// PT_BENCH_PEER_DIR set, the texts and their outputs are also written there, so that
// tests/bench/peers/compare runs the JavaScript peers on the very same texts and checks their outputs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "lang/Utf16.h"
#include "sdk/crypto/EDcodeString.h"
#include "sdk/crypto/LZString.h"

namespace {

// Used for both directions in the scrambler benchmarks and written to key.txt, so the peers work
// with the same key.
constexpr std::string_view kKey = "Q7W3E9R1T5Y2U8I4O6P0ASDFGHJKLZXCVBNM";
// 2048 and 65536 bytes, serving both as benchmark arguments and as the sizes of the peer files.
constexpr int kSizes[] = {2 << 10, 64 << 10};

// A reply-like JSON text of about the given size: records with numbers, ids and Chinese names.
std::string Payload(std::size_t size) {
    std::string json = "{\"error\":0,\"nowTime\":1718000000000,\"list\":[";
    // Leaves 120 bytes free for one more record and the closing part, so the text ends slightly
    // under the target. For 2048, records are added while the text is shorter than 1928 bytes.
    for (int i = 0; json.size() + 120 < size; ++i) {
        if (i > 0) json += ',';
        // Every value is computed from i, with nothing random, so a given size yields the same
        // text on each run and in the peer files. The Chinese characters take three bytes each in
        // UTF-8 but one unit in UTF-16, so the input is not pure ASCII.
        json += "{\"id\":" + std::to_string(1000 + i) + ",\"openId\":\"dev-" + std::to_string(i * 7919) +
                "\",\"name\":\"玩家" + std::to_string(i) +
                "号\",\"redCoin\":" + std::to_string(i * 13 % 997) +
                ",\"isBind\":" + (i % 2 ? "true" : "false") + "}";
    }
    json += "],\"sk\":\"\"}";
    return json;
}

void SetBytes(benchmark::State& state, std::size_t bytes) {
    // Throughput is the input size times the iterations. Callers pass the size of the plain text,
    // never that of the compressed or scrambled form.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_LzCompress(benchmark::State& state) {
    const std::u16string text = lang::Utf16::FromUtf8(Payload(static_cast<std::size_t>(state.range(0))));
    // DoNotOptimize keeps the result in use; without it the compiler could drop a call whose value
    // nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(game::LZString::CompressToEncodedURIComponent(text));
    // Two bytes per UTF-16 unit. The scrambler benchmarks count UTF-8 bytes instead, so the rates
    // of the two groups have different bases.
    SetBytes(state, text.size() * 2);
}

void BM_LzDecompress(benchmark::State& state) {
    const std::u16string text = lang::Utf16::FromUtf8(Payload(static_cast<std::size_t>(state.range(0))));
    // Prepared outside the loop, so only the decompression is timed.
    const std::string data = game::LZString::CompressToEncodedURIComponent(text);
    for (auto _ : state) benchmark::DoNotOptimize(game::LZString::DecompressFromEncodedURIComponent(data));
    SetBytes(state, text.size() * 2);
}

// What the JavaScript peer is measured on: a text compressed and read back.
void BM_LzRoundTrip(benchmark::State& state) {
    const std::u16string text = lang::Utf16::FromUtf8(Payload(static_cast<std::size_t>(state.range(0))));
    // Checked once before timing, so a codec that is fast but loses data reports an error and not
    // a speed.
    if (game::LZString::DecompressFromEncodedURIComponent(
            game::LZString::CompressToEncodedURIComponent(text)) != text) {
        state.SkipWithError("round trip failed");
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed.
        return;
    }
    for (auto _ : state) {
        std::string data = game::LZString::CompressToEncodedURIComponent(text);
        benchmark::DoNotOptimize(game::LZString::DecompressFromEncodedURIComponent(data));
    }
    SetBytes(state, text.size() * 2);
}

void BM_EncodeString(benchmark::State& state) {
    const std::string json = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(game::EDcodeString::EncodeString(json, kKey));
    // The scrambler takes the UTF-8 text as it is, so its byte count is simply the string's size.
    SetBytes(state, json.size());
}

void BM_DecodeString(benchmark::State& state) {
    const std::string json = Payload(static_cast<std::size_t>(state.range(0)));
    const std::string scrambled = game::EDcodeString::EncodeString(json, kKey);
    // This comparison happens before the timed loop and adds nothing to the measured time.
    if (game::EDcodeString::DecodeString(scrambled, kKey) != json) {
        state.SkipWithError("round trip failed");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(game::EDcodeString::DecodeString(scrambled, kKey));
    SetBytes(state, json.size());
}

// The whole scrambler both ways, as a request and its reply cost.
void BM_ScramblerRoundTrip(benchmark::State& state) {
    const std::string json = Payload(static_cast<std::size_t>(state.range(0)));
    if (game::EDcodeString::DecodeString(game::EDcodeString::EncodeString(json, kKey), kKey) != json) {
        state.SkipWithError("round trip failed");
        return;
    }
    for (auto _ : state) {
        // Scrambling is repeated inside the loop, so each iteration pays for both directions,
        // unlike BM_DecodeString, which reuses one scrambled text.
        std::string scrambled = game::EDcodeString::EncodeString(json, kKey);
        benchmark::DoNotOptimize(game::EDcodeString::DecodeString(scrambled, kKey));
    }
    SetBytes(state, json.size());
}

// The texts and outputs for the JavaScript peers.
[[maybe_unused]] const bool kPeerFilesWritten = [] {
    // Runs while the program's static objects are initialised, before any benchmark, so the files
    // do not depend on which benchmarks are selected on the command line.
    const char* dir = std::getenv("PT_BENCH_PEER_DIR");
    // An unset or empty variable means no files are written.
    if (dir == nullptr || *dir == '\0') return false;
    auto write = [dir](const std::string& name, const std::string& content) {
        // The temporary stream is flushed and closed at the end of the statement. Binary mode
        // keeps the bytes exact, with no newline translation. The directory must already exist, as
        // ofstream creates files but not folders.
        std::ofstream(std::string(dir) + "/" + name, std::ios::binary) << content;
    };
    write("key.txt", std::string(kKey));
    for (int size : kSizes) {
        const std::string json = Payload(static_cast<std::size_t>(size));
        // The size forms part of each name, giving text-2048.json and lz-65536.txt, so a text and
        // its outputs can be matched by number.
        const std::string n = std::to_string(size);
        write("text-" + n + ".json", json);
        // The lz step works on UTF-16 units, hence the conversion, while the scrambler below takes
        // the UTF-8 text directly.
        write("lz-" + n + ".txt", game::LZString::CompressToEncodedURIComponent(lang::Utf16::FromUtf8(json)));
        write("scrambled-" + n + ".txt", game::EDcodeString::EncodeString(json, kKey));
    }
    return true;
}();

}  // namespace

// Each Arg becomes state.range(0) in its own run, so every benchmark reports a 2048 and a 65536
// line. Taking both from kSizes keeps the measured sizes equal to those of the peer files.
BENCHMARK(BM_LzCompress)->Arg(kSizes[0])->Arg(kSizes[1]);
BENCHMARK(BM_LzDecompress)->Arg(kSizes[0])->Arg(kSizes[1]);
BENCHMARK(BM_LzRoundTrip)->Arg(kSizes[0])->Arg(kSizes[1]);
BENCHMARK(BM_EncodeString)->Arg(kSizes[0])->Arg(kSizes[1]);
BENCHMARK(BM_DecodeString)->Arg(kSizes[0])->Arg(kSizes[1]);
BENCHMARK(BM_ScramblerRoundTrip)->Arg(kSizes[0])->Arg(kSizes[1]);
