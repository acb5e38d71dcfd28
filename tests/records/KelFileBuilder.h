#pragma once
// Test files of version 15 and their records written field by field at the offsets of the ".kel" format, from
// plain values: nothing here goes through the records or readers under test. build() also says where each
// part landed, so a test can damage one field of an otherwise good file.

#include "tests/records/RecordBytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kel {

constexpr std::size_t kConfigImage = 1820;
constexpr std::size_t kInfoArch = 32;
constexpr std::size_t kInfoEns = 280;
constexpr std::size_t kInfoCic = 152;

// Channel order in the file and in Cycle::channels: position, velocity, force, external sensor, time.
constexpr std::uint32_t kAllChannels = 0x1F;

struct Cycle {
    std::int32_t count = 0;
    std::uint32_t mask = 0;
    double period = 0.001;
    std::int32_t idxMax = 0;
    std::int32_t idxMin = 0;
    double start = 0;
    double frequency = 1.0;
    std::string name; // written with its terminator; at most 51 bytes
    std::int32_t step = 0;
    std::vector<float> channels[5];

    RecordBytes bytes() const {
        RecordBytes r(kInfoCic);
        r.put<std::int32_t>(0, count).put<std::uint32_t>(4, mask).put<double>(8, period);
        r.put<std::int32_t>(16, idxMax).put<std::int32_t>(20, idxMin);
        r.put<double>(24, start).put<double>(32, frequency);
        r.putText(40, name);
        r.put<std::int32_t>(104, step);
        std::size_t at = kInfoCic;
        for (int c = 0; c < 5; ++c) {
            if (!(mask & (1u << c)) || count == 0) continue;
            for (float v : channels[c]) {
                r.put<float>(at, v);
                at += 4;
            }
        }
        return r;
    }
};

// n samples on every channel, each channel its own ramp, so a channel read in the wrong place shows.
inline Cycle FullCycle(int n, float seed) {
    Cycle c;
    c.count = n;
    c.mask = kAllChannels;
    for (int ch = 0; ch < 5; ++ch)
        for (int i = 0; i < n; ++i)
            c.channels[ch].push_back(seed + 1000.0f * ch + 0.5f * i);
    c.idxMax = n - 1; // the velocity ramp rises
    c.idxMin = 0;
    return c;
}

struct Config {
    std::uint32_t flags = 0;
    double positiveThreshold = 0.1;
    double negativeThreshold = -0.1;
    std::int32_t interval = 1;
    std::int32_t kind = 0;
    std::int32_t sweepRows = 1;    // block A, 540
    double sweep0 = 1.0;           // block A, 88
    std::uint32_t staticFlags = 7; // block B, 0
    std::vector<float> curve0;     // block C table 0
    // Any other field, at its offset in the image (block A starts at 28, block B at 596), written last.
    std::vector<std::pair<std::size_t, double>> f64;
    std::vector<std::pair<std::size_t, std::int32_t>> i32;

    RecordBytes bytes() const {
        RecordBytes r(kConfigImage);
        r.put<std::uint32_t>(0, flags).put<double>(4, positiveThreshold).put<double>(12, negativeThreshold);
        r.put<std::int32_t>(20, interval).put<std::int32_t>(24, kind);
        constexpr std::size_t a = 28, b = 28 + 568, c = 28 + 568 + 224;
        r.put<double>(a + 88, sweep0).put<std::int32_t>(a + 540, sweepRows);
        r.put<std::uint32_t>(b + 0, staticFlags);
        r.put<std::int32_t>(c + 4, 1); // curves in use
        r.put<std::int32_t>(c + 840, static_cast<std::int32_t>(curve0.size()));
        for (const auto& [at, v] : f64)
            r.put<double>(at, v);
        for (const auto& [at, v] : i32)
            r.put<std::int32_t>(at, v);
        std::size_t at = kConfigImage;
        for (float v : curve0) {
            r.put<float>(at, v);
            at += 4;
        }
        return r;
    }
};

struct Test {
    Config config;
    std::uint32_t flags = 1;
    std::int32_t number = 0;
    std::uint32_t colour = 0x1FFFFFFF;
    double date = 45000.5;
    double positive = 0;
    std::int32_t positiveCycle = -1;
    double negative = 0;
    std::int32_t negativeCycle = -1;
    double stroke = 0;
    std::int32_t registerPoints = 0;
    // Any other field of TInfoEns, at its offset in the record, written last.
    std::vector<std::pair<std::size_t, double>> info64;
    std::vector<std::pair<std::size_t, std::int32_t>> info32;
    std::string name;
    std::string notes;
    std::vector<Cycle> cycles;
};

struct File {
    unsigned char head[8] = {0xFF, 0xFF, 0xFF, 0xFF, 'K', 'E', 'L', 0};
    std::int32_t version = 15;
    Config config;
    std::uint32_t infoFlags = 1;
    double date = 45000.25;
    std::int32_t counter = 0;
    std::uint32_t colour = 0xFF0000;
    std::int32_t rejected = 0;
    std::optional<std::int32_t> testCount; // the list's size unless set
    std::string batch, client, notes;
    std::optional<Test> master;
    std::vector<Test> tests;
};

// Where the parts of a built file start.
struct TestAt {
    std::size_t at = 0;
    std::size_t info = 0;
    std::size_t name = 0;
    std::vector<std::size_t> cycles;
};

struct Image {
    RecordBytes bytes;
    std::size_t infoArch = 0;
    std::size_t batch = 0;
    std::optional<TestAt> master;
    std::vector<TestAt> tests;
};

inline void PutText(RecordBytes& r, std::size_t& at, const std::string& s) {
    r.put<std::int32_t>(at, static_cast<std::int32_t>(s.size()));
    r.putText(at + 4, s);
    at += 4 + s.size();
}

inline TestAt PutTest(RecordBytes& r, std::size_t at, const Test& t) {
    TestAt where;
    where.at = at;
    r.append(t.config.bytes());
    at = r.size();
    where.info = at;
    r.put<std::uint32_t>(at + 0, t.flags).put<std::int32_t>(at + 4, t.config.kind);
    r.put<std::int32_t>(at + 8, t.number).put<std::uint32_t>(at + 12, t.colour);
    r.put<double>(at + 16, t.date).put<std::int32_t>(at + 32, static_cast<std::int32_t>(t.cycles.size()));
    r.put<double>(at + 40, t.positive).put<std::int32_t>(at + 48, t.positiveCycle);
    r.put<double>(at + 56, t.negative).put<std::int32_t>(at + 64, t.negativeCycle);
    r.put<double>(at + 144, t.stroke).put<std::int32_t>(at + 180, t.registerPoints);
    for (const auto& [off, v] : t.info64)
        r.put<double>(at + off, v);
    for (const auto& [off, v] : t.info32)
        r.put<std::int32_t>(at + off, v);
    at += kInfoEns;
    where.name = at;
    PutText(r, at, t.name);
    PutText(r, at, t.notes);
    for (const Cycle& c : t.cycles) {
        where.cycles.push_back(at);
        r.append(c.bytes());
        at = r.size();
    }
    return where;
}

inline Image Build(const File& f) {
    Image img;
    RecordBytes& r = img.bytes;
    for (std::size_t i = 0; i < 8; ++i)
        r.put<std::uint8_t>(i, f.head[i]);
    r.put<std::int32_t>(8, f.version);
    r.append(f.config.bytes());
    std::size_t at = r.size();
    img.infoArch = at;
    r.put<std::uint32_t>(at + 0, f.infoFlags)
        .put<double>(at + 8, f.date)
        .put<std::int32_t>(at + 16, f.counter);
    r.put<std::uint32_t>(at + 20, f.colour);
    r.put<std::int32_t>(at + 24, f.testCount.value_or(static_cast<std::int32_t>(f.tests.size())));
    r.put<std::int32_t>(at + 28, f.rejected);
    at += kInfoArch;
    img.batch = at;
    PutText(r, at, f.batch);
    PutText(r, at, f.client);
    PutText(r, at, f.notes);
    if (f.master) img.master = PutTest(r, at, *f.master);
    for (const Test& t : f.tests)
        img.tests.push_back(PutTest(r, r.size(), t));
    return img;
}

} // namespace kel
