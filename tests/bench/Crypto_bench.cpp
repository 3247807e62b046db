#include <benchmark/benchmark.h>

#include <string>

#include "sdk/crypto/EDcodeString.h"

namespace {

constexpr std::string_view kKey = "Q7W3E9R1T5Y2U8I4O6P0ASDFGHJKLZXCVBNM";

// A reply-like JSON text of about the given size: records with numbers, ids and Chinese names.
std::string Payload(std::size_t size) {
    std::string json = "{\"error\":0,\"nowTime\":1718000000000,\"list\":[";
    for (int i = 0; json.size() + 120 < size; ++i) {
        if (i > 0) json += ',';
        json += "{\"id\":" + std::to_string(1000 + i) + ",\"openId\":\"dev-" + std::to_string(i * 7919) +
                "\",\"name\":\"玩家" + std::to_string(i) +
                "号\",\"redCoin\":" + std::to_string(i * 13 % 997) +
                ",\"isBind\":" + (i % 2 ? "true" : "false") + "}";
    }
    json += "],\"sk\":\"\"}";
    return json;
}

void BM_EncodeString(benchmark::State& state) {
    const std::string json = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(game::EDcodeString::EncodeString(json, kKey));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}

void BM_DecodeString(benchmark::State& state) {
    const std::string json = Payload(static_cast<std::size_t>(state.range(0)));
    const std::string scrambled = game::EDcodeString::EncodeString(json, kKey);
    if (game::EDcodeString::DecodeString(scrambled, kKey) != json) {
        state.SkipWithError("round trip failed");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(game::EDcodeString::DecodeString(scrambled, kKey));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}

}  // namespace

BENCHMARK(BM_EncodeString)->Arg(2 << 10)->Arg(64 << 10);
BENCHMARK(BM_DecodeString)->Arg(2 << 10)->Arg(64 << 10);
