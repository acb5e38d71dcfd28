/*
 * Drives TIdxCirc, the index arithmetic of a ring, through writing, reading, emptying and
 * wrapping, and checks where the head, the oldest and newest entries and the reader stand. Rings
 * of 4 and 8 slots keep most numbers small enough to follow by hand. Steps within a test continue
 * from the state the previous ones left, so their order matters.
 */
#include "machine/IdxCirc.h"

#include <gtest/gtest.h>

namespace {
// The entries held are the steps from the oldest one up to the head: with size 4, head 0 and
// oldest 1, that is 3.
std::int32_t held(const TIdxCirc& r) {
    return r.Distancia(r.getCabeza(), r.getPrimero());
}
} // namespace

TEST(IdxCirc, OverwritesTheOldestEntryOnceFull) {
    TIdxCirc r(4);
    for (int i = 0; i < 3; ++i)
        r.Avanzar();
    EXPECT_EQ(held(r), 3);
    EXPECT_EQ(r.getPrimero(), 0);
    EXPECT_EQ(r.getUltimo(), 2);
    // The head goes from 3 to 0, where the oldest entry stood. Equal indices mean an empty ring,
    // so the oldest has to move on to 1.
    r.Avanzar();
    EXPECT_EQ(held(r), 3) << "at most size - 1 entries";
    EXPECT_EQ(r.getPrimero(), 1);
    EXPECT_EQ(r.getCabeza(), 0);
    EXPECT_EQ(r.getUltimo(), 3);
    r.Avanzar();
    EXPECT_EQ(r.getPrimero(), 2);
    EXPECT_EQ(r.getUltimo(), 0) << "the newest entry wrapped to the start";
}

TEST(IdxCirc, ReaderOnTheDroppedEntryMovesToTheNewOldest) {
    TIdxCirc r(4);
    for (int i = 0; i < 3; ++i)
        r.Avanzar();
    ASSERT_EQ(r.getLector(), 0);
    r.Avanzar();
    EXPECT_EQ(r.getLector(), 1) << "entry 0 is about to be overwritten";
    EXPECT_EQ(r.getLector(), r.getPrimero());
    int unread = 0;
    while (r.AvanzarLector())
        ++unread;
    EXPECT_EQ(unread, 3);

    // A reader standing on the newest entry is left there.
    r.ReiniciarLector();
    // The head goes from 0 to 1, and the reader stays at 0, the slot just filled.
    r.Avanzar();
    EXPECT_EQ(r.getLector(), r.Sumar(r.getCabeza(), -1));
}

TEST(IdxCirc, ReaderOnAnEmptyRingStays) {
    TIdxCirc r(4096);
    EXPECT_FALSE(r.AvanzarLector());
    EXPECT_EQ(r.getLector(), 0);
    r.Avanzar();
    r.Avanzar();
    r.Reiniciar();
    EXPECT_EQ(held(r), 0) << "emptied";
    EXPECT_EQ(r.getCabeza(), 2) << "the head keeps its place";
    EXPECT_FALSE(r.AvanzarLector());
}

TEST(IdxCirc, WrapsIndicesByOneTurn) {
    const TIdxCirc r(8);
    struct Row {
        std::int32_t a, b, result;
        const char* why;
    };
    const Row sums[] = {
        {0, -1, 7, "below 0 wraps to the end"},
        {7, 1, 0, "past the end wraps to 0"},
        {3, 8, 3, "a whole turn lands on itself"},
        {5, -8, 5, "likewise backwards"},
        {6, -3, 3, "no wrap"},
    };
    for (const Row& row : sums)
        EXPECT_EQ(r.Sumar(row.a, row.b), row.result) << row.why;
    const Row distances[] = {
        {1, 7, 2, "across the end"},
        {0, 1, 7, "one behind is a whole turn less one"},
        {4, 4, 0, "same entry"},
        {6, 2, 4, "no wrap"},
    };
    for (const Row& row : distances)
        EXPECT_EQ(r.Distancia(row.a, row.b), row.result) << row.why;
}
