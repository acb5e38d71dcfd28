#include "machine/ParamConexion.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A record as a device file holds it, written byte by byte.
std::array<std::uint8_t, 96> fileBytes() {
    std::array<std::uint8_t, 96> b{};
    const std::uint8_t modo[] = {0x02, 0x00, 0x00, 0x00};
    const std::uint8_t baudios[] = {0x03, 0xE5, 0x0F, 0x00}; // 1,041,667
    std::memcpy(&b[0], modo, 4);
    std::memcpy(&b[4], baudios, 4);
    std::memcpy(&b[8], "COM12345", 8);           // fills its field: no terminator
    std::memcpy(&b[16], "FTABCDEF01234567", 16); // likewise
    std::memcpy(&b[32], "KELII", 5);
    b[40] = 0x7A; // stray byte after the terminator
    return b;
}

} // namespace

TEST(ParamConexion, ReadsTheFileBytesFieldByField) {
    const auto b = fileBytes();
    TParamConexion p;
    std::memcpy(&p, b.data(), sizeof p);
    EXPECT_EQ(p.Modo, 2u);
    EXPECT_EQ(p.Baudios, 1041667u);
    // Full fields end where the field ends, not at the next field's bytes.
    EXPECT_EQ(p.getPuerto(), "COM12345");
    EXPECT_EQ(p.getNumSerie(), "FTABCDEF01234567");
    EXPECT_EQ(p.getDescripcion(), "KELII") << "text ends at the first zero";

    std::array<std::uint8_t, 96> back{};
    std::memcpy(back.data(), &p, sizeof p);
    EXPECT_EQ(back, b) << "written back unchanged, stray bytes included";
}

TEST(ParamConexion, SettersCutToTheFieldAndZeroFillTheRest) {
    TParamConexion p;
    std::memset(&p, 0x5A, sizeof p);
    p.setPuerto("COM1");
    p.setNumSerie("0123456789ABCDEFGHIJ");
    p.setDescripcion("");
    EXPECT_EQ(std::memcmp(p.Puerto, "COM1\0\0\0\0", 8), 0);
    EXPECT_EQ(std::memcmp(p.NumSerie, "0123456789ABCDEF", 16), 0);
    EXPECT_EQ(p.getNumSerie(), "0123456789ABCDEF");
    for (char c : p.Descripcion)
        ASSERT_EQ(c, 0);
}
