// One number between a grid cell in display units and a metric record, both ways, in both unit systems.

#include "test_dialogs/CeldaGrid.h"

#include "platform/vcl/Grids.h"
#include "platform/vcl/Testing.h"
#include "records/Entorno.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Puts text into a real grid and reads it as a metric value, then writes metric values and
// compares the text left in the cell. The conversion follows SistemaUnidades in the global
// Entorno, which SetUp points at a fresh TEntorno and Sistema switches during a test. TearDown
// clears the global before the fixture destroys the object behind it.
class CeldaGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        entorno = std::make_unique<TEntorno>();
        Entorno = entorno.get();
    }
    void TearDown() override { Entorno = nullptr; }

    void Sistema(int sistema) { Entorno->Config.SistemaUnidades = sistema; }

    std::unique_ptr<TEntorno> entorno;
    TStringGrid grid{nullptr};
};

TEST_F(CeldaGridTest, EveryQuantityConvertsOnlyInTheImperialSystem) {
    struct Caso {
        int sistema, magnitud;
        const char* texto; // a cell's text and the metric value it reads as
        double leido;
        float valor; // a metric value and the text it is written as
        const char* escrito;
    };
    // In the imperial rows 1 in reads as 25.4 mm and 212 °F as (212 - 32) / 1.8 = 100 °C.
    // Quantities 4 and -1 match no known magnitude and pass unchanged even there.
    const Caso casos[] = {
        {0, kMagnitudLongitud, "12.5", 12.5, 12.5f, "12.5"},
        {0, kMagnitudFuerza, "12.5", 12.5, 12.5f, "12.5"},
        {0, kMagnitudTemperatura, "12.5", 12.5, 12.5f, "12.5"},
        {0, kMagnitudRigidez, "12.5", 12.5, 12.5f, "12.5"},
        {1, kMagnitudLongitud, "1", 25.4, 25.4f, "1"},
        {1, kMagnitudFuerza, "2.2046", 2.2046 * 0.45359237, 1.0f, "2.2046"},
        {1, kMagnitudTemperatura, "212", 100, 100.0f, "212"},
        {1, kMagnitudRigidez, "5.5997", 5.5997 * 0.178579673228, 1.0f, "5.5997"},
        {1, 4, "12.5", 12.5, 12.5f, "12.5"},
        {1, -1, "7", 7, 7.0f, "7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "system " << c.sistema << ", quantity " << c.magnitud);
        Sistema(c.sistema);
        // The grid takes column then row, the functions under test row then column, so cell (2, 1)
        // is read back as row 1, column 2.
        grid.setCells(2, 1, c.texto);
        EXPECT_NEAR(LeerCeldaGrid(&grid, 1, 2, c.magnitud), c.leido, 1e-12);
        EscribirCeldaGrid(c.valor, &grid, 3, 0, c.magnitud);
        EXPECT_EQ(grid.getCells(0, 3), c.escrito) << "row and column in the grid's order";
    }
    Sistema(1);
    // 2.2046 * 0.45359237 is about 0.99999: writing 1 kg and reading it back does not give exactly
    // 1.
    grid.setCells(0, 1, "2.2046");
    EXPECT_LT(LeerCeldaGrid(&grid, 1, 0, kMagnitudFuerza), 1.0) << "the shown rounding is not undone";
}

TEST_F(CeldaGridTest, CellsThatAreNoNumberThrowTheConversionError) {
    // Trailing characters are refused, not cut off, and neither an empty nor a blank cell counts
    // as 0.
    for (const char* texto : {"", "abc", "1.5x", " "}) {
        grid.setCells(1, 1, texto);
        EXPECT_THROW(LeerCeldaGrid(&grid, 1, 1, kMagnitudFuerza), EConvertError) << "'" << texto << "'";
    }
}

TEST_F(CeldaGridTest, WritesFiveSignificantDigitsOfTheValueNarrowedTo32Bits) {
    // The fifth digit is rounded, so 123456 becomes 1.2346E5.
    const std::pair<float, const char*> casos[] = {
        {123456.0f, "1.2346E5"}, {0.0f, "0"}, {0.1f, "0.1"}, {-45.359237f, "-45.359"}, {0.000001f, "1E-6"}};
    for (const auto& [valor, texto] : casos) {
        EscribirCeldaGrid(valor, &grid, 1, 1, kMagnitudLongitud);
        EXPECT_EQ(grid.getCells(1, 1), texto);
    }
}

TEST_F(CeldaGridTest, TheUsersDecimalSeparatorIsReadAndWritten) {
    vcl::testing::ScopedDecimalSeparator coma(',');
    Sistema(1);
    grid.setCells(1, 1, "0,5");
    // Half an inch is 0.5 * 25.4 = 12.7 mm.
    EXPECT_DOUBLE_EQ(LeerCeldaGrid(&grid, 1, 1, kMagnitudLongitud), 12.7);
    EscribirCeldaGrid(12.7f, &grid, 1, 1, kMagnitudLongitud);
    EXPECT_EQ(grid.getCells(1, 1), "0,5");
}

} // namespace
