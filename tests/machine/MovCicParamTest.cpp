/*
 * Feeds position and velocity pairs to a detector of stroke reversals and checks what it reports.
 * The two flags are checked after every pair, the recorded top, bottom and stroke once after the
 * last pair. Each case starts with a fresh detector, because its results depend on all the pairs
 * before.
 */
#include "machine/MovCicParam.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Par {
    double posicion;
    double velocidad;
    char flag; // 'T' top reversal, 'B' bottom reversal, '-' none
};

struct Caso {
    const char* razon;
    double carreraMin;
    std::vector<Par> pares;
    // Fields that no reversal has written are expected to be 0, as in the cases that never reach a
    // bottom.
    double posMaxima, posMinima, carrera; // after the last pair
};

// In the rejected top case the minimum stroke is 5. The top at 7 is 3 above the bottom at 4, so it
// is not reported and the maximum stays 10, yet the next bottom at 2 is measured from 7 and gives
// a stroke of 5.
const Caso kCasos[] = {
    {"the first pair never reverses, the last velocity starts at 0", 0.0, {{5, -1, '-'}}, 0, 0, 0},
    {"a sign change across zero velocities shows at the first opposite pair, at the last + position",
     0.0,
     {{1, 1, '-'}, {2, 0, '-'}, {3, 0, '-'}, {2.5, -1, 'T'}},
     1,
     0,
     0},
    {"a travel exactly equal to the minimum stroke counts",
     5.0,
     {{0, 1, '-'}, {5, 1, '-'}, {4, -1, 'T'}, {0, -1, '-'}, {1, 1, 'B'}},
     5,
     0,
     5},
    {"with a minimum stroke of 0 every sign change is a reversal",
     0.0,
     {{0, 1, '-'}, {1, 1, '-'}, {0.9, -1, 'T'}, {0.95, 1, 'B'}, {0.94, -1, 'T'}},
     0.95,
     0.9,
     0.1},
    {"a rejected top still becomes the reference the next bottom is measured from",
     5.0,
     {{10, 1, '-'}, {4, -1, 'T'}, {4.5, 1, 'B'}, {7, 1, '-'}, {6, -1, '-'}, {2, -1, '-'}, {3, 1, 'B'}},
     10,
     2,
     5},
    {"a top reversal leaves the stroke of the last bottom",
     1.0,
     {{10, 1, '-'}, {4, -1, 'T'}, {4.5, 1, 'B'}, {12, 1, '-'}, {11, -1, 'T'}},
     12,
     4,
     6},
    {"a bottom short of the minimum stroke records nothing",
     5.0,
     {{10, 1, '-'}, {8, -1, 'T'}, {7, 1, '-'}},
     10,
     0,
     0},
};

TEST(MovCicParam, ReportsReversalsOnlyWhenTheTravelReachesTheMinimumStroke) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.razon);
        TMovCicParam d(c.carreraMin);
        for (std::size_t i = 0; i < c.pares.size(); ++i) {
            const Par& p = c.pares[i];
            d.Actualizar(p.posicion, p.velocidad);
            // A flag belongs to one pair: it has to be false again at the next pair that brings no
            // reversal of its kind.
            EXPECT_EQ(d.MaximoDetectado, p.flag == 'T') << "pair " << i;
            EXPECT_EQ(d.MinimoDetectado, p.flag == 'B') << "pair " << i;
        }
        EXPECT_DOUBLE_EQ(d.PosMaxima, c.posMaxima);
        EXPECT_DOUBLE_EQ(d.PosMinima, c.posMinima);
        EXPECT_DOUBLE_EQ(d.Carrera, c.carrera);
    }
}

} // namespace
