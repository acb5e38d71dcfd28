// The frame scanner on a stream of 60-byte frames with 1 % noise, beside the rate the link itself carries at
// 1,041,667 baud and beside a plain copy of the same bytes.

#include "bench/Limite.h"
#include "machine/AnilloTramas.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// About 104,167 bytes/s, the rate the scanner must reach for main to return 0.
constexpr double LinkBytesPerSecond = 1041667.0 / 10.0; // 10 bits a byte on the wire
constexpr std::size_t Chunk = 4096;                     // bytes handed over per read

// Frames of 60 bytes (57-byte payloads); before each byte, with probability 1 %, one random noise byte.
const std::vector<std::uint8_t>& stream() {
    // Built once, on the first call, from a fixed seed, so both benchmarks work on the same bytes.
    static const std::vector<std::uint8_t> s = [] {
        std::mt19937 rng(1);
        std::uniform_int_distribution<int> byte(0, 255);
        std::bernoulli_distribution noise(0.01);
        std::vector<std::uint8_t> out;
        for (int f = 0; f < 20000; ++f) {
            // Start byte, payload length, 57 payload bytes at indexes 2 to 58, and the end byte at
            // 59: 60 in all. The payload takes any value, so it can hold the start and end bytes
            // too.
            std::uint8_t frame[60] = {0x23, 57};
            for (int i = 2; i < 59; ++i)
                frame[i] = static_cast<std::uint8_t>(byte(rng));
            frame[59] = 0x0D;
            for (std::uint8_t b : frame) {
                // Noise can fall inside a frame as well as between two. The 1,200,000 frame bytes
                // gain about 12,000 this way.
                if (noise(rng)) out.push_back(static_cast<std::uint8_t>(byte(rng)));
                out.push_back(b);
            }
        }
        return out;
    }();
    return s;
}

void BM_FrameScanner(benchmark::State& state) {
    const auto& s = stream();
    // One ring serves all iterations, so bytes left at the end of one pass are still there when
    // the next begins.
    auto ring = std::make_unique<TAnilloTramas>();
    std::uint8_t out[128];
    std::uint8_t len = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        for (std::size_t at = 0; at < s.size(); at += Chunk) {
            const std::size_t n = std::min(Chunk, s.size() - at);
            ring->Escribir(s.data() + at, static_cast<std::uint32_t>(n));
            // Emptied of whole frames after each write, before the next chunk comes in; a frame
            // cut by the chunk's end is completed by a later write.
            while (ring->ExtraerTrama(out, len))
                ++frames;
        }
        benchmark::DoNotOptimize(out);
    }
    // The library turns this into the "bytes_per_second" counter that main captures.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.size()));
    state.counters["frames_per_pass"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameScanner);

// Same stream and same chunk size as the scanner, so the two rates compare directly.
void BM_Memcpy(benchmark::State& state) {
    const auto& s = stream();
    std::vector<std::uint8_t> dst(Chunk);
    for (auto _ : state) {
        for (std::size_t at = 0; at < s.size(); at += Chunk) {
            const std::size_t n = std::min(Chunk, s.size() - at);
            std::memcpy(dst.data(), s.data() + at, n);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.size()));
}
BENCHMARK(BM_Memcpy);

} // namespace

int main(int argc, char** argv) {
    // Not const, because looking up a missing name inserts 0. A missing scanner run therefore
    // fails, while the copy's rate is only printed and does not affect the exit code.
    auto rates = limite::Capturar(argc, argv, "bytes_per_second");
    const double scanner = rates["BM_FrameScanner"];
    const double copy = rates["BM_Memcpy"];
    std::printf("frame scanner %.1f MB/s | limit: the link at 1,041,667 baud, %.3f MB/s | memcpy %.1f MB/s\n",
                scanner / 1e6, LinkBytesPerSecond / 1e6, copy / 1e6);
    std::printf("scanner is %.0f times the link's rate: %s\n", scanner / LinkBytesPerSecond,
                scanner >= LinkBytesPerSecond ? "PASS" : "FAIL");
    return scanner >= LinkBytesPerSecond ? 0 : 1;
}
