#pragma once
// Writes a 24-bit BMP file byte by byte and loads it, so picture tests do not build their input through the
// classes they check.

#include "platform/vcl/Graphics.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fixture {

inline void PutU16(std::vector<unsigned char>& b, std::size_t at, std::uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}

inline void PutU32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}

// colourAt gives 0x00BBGGRR for each pixel, (0, 0) top left.
inline void LoadBitmap(TBitmap& bitmap, const TempDir& dir, int width, int height,
                       const std::function<int(int x, int y)>& colourAt) {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t size = 54 + stride * height;
    std::vector<unsigned char> b(size, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, static_cast<std::uint32_t>(size));
    PutU32(b, 10, 54);
    PutU32(b, 14, 40);
    PutU32(b, 18, static_cast<std::uint32_t>(width));
    PutU32(b, 22, static_cast<std::uint32_t>(height)); // bottom-up rows
    PutU16(b, 26, 1);
    PutU16(b, 28, 24);
    PutU32(b, 34, static_cast<std::uint32_t>(stride * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int c = colourAt(x, y);
            const std::size_t at = 54 + stride * (height - 1 - y) + 3 * x;
            b[at] = (c >> 16) & 0xFF; // blue
            b[at + 1] = (c >> 8) & 0xFF;
            b[at + 2] = c & 0xFF;
        }
    static int serial = 0;
    const std::string name = "fixture" + std::to_string(++serial) + ".bmp";
    dir.write(name, b);
    bitmap.LoadFromFile(AnsiString(dir.file(name)));
}

inline void LoadSolid(TBitmap& bitmap, const TempDir& dir, int width, int height, int colour) {
    LoadBitmap(bitmap, dir, width, height, [colour](int, int) { return colour; });
}

} // namespace fixture
