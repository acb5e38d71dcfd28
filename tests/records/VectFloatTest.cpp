/*
 * Runs one set of typed tests on TVectFloat and TVectDouble, so both growing arrays must behave
 * alike. They pin the doubling of the capacity, the link between count and block, and what remains
 * after a failed allocation. Failure is forced by HeapAgotado, which swaps the allocator of the
 * array type and puts the former one back when its scope ends.
 */
#include "records/VectFloat.h"
#include "records/VectDouble.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Refuses each request without touching the old block, as realloc does when memory runs out.
void* SinMemoria(void*, std::size_t) {
    return nullptr;
}

// Makes the array's allocator fail while in scope.
template <class V> struct HeapAgotado {
    // The setting belongs to the type, not to one array, so while this object lives no array of
    // type V can get a block. The former allocator is kept for the destructor.
    typename V::Realocador anterior = V::setRealocador(&SinMemoria);
    ~HeapAgotado() { V::setRealocador(anterior); }
};

// Halves are exact in float and double, so the tests may compare with ==. A failed ASSERT leaves
// only this helper, not the test that called it.
template <class V> void Llenar(V& v, int n) {
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(v.Agregar(static_cast<float>(i) + 0.5f));
}

} // namespace

template <class V> class VectCreciente : public ::testing::Test {};
using Vectores = ::testing::Types<TVectFloat, TVectDouble>;
TYPED_TEST_SUITE(VectCreciente, Vectores);

TYPED_TEST(VectCreciente, DoublesItsCapacityAndKeepsEveryValue) {
    struct Caso {
        int agregados;
        int capacidad;
    };
    // Growth happens on the append that finds the block full: 1, 2, 4, 8, ...
    for (const Caso c :
         {Caso{1, 1}, Caso{2, 2}, Caso{3, 4}, Caso{5, 8}, Caso{8, 8}, Caso{9, 16}, Caso{1000, 1024}}) {
        TypeParam v;
        Llenar(v, c.agregados);
        EXPECT_EQ(v.getCantidad(), c.agregados);
        EXPECT_EQ(v.getCapacidad(), c.capacidad) << c.agregados << " appends";
        for (int i = 0; i < c.agregados; ++i)
            ASSERT_EQ(v[i], i + 0.5) << "element " << i;
    }
}

TYPED_TEST(VectCreciente, VaciarReleasesAndGrowthStartsAgainAtOne) {
    TypeParam v;
    v.Vaciar();
    EXPECT_EQ(v.getCapacidad(), 0);
    EXPECT_EQ(v.getCantidad(), 0);
    EXPECT_EQ(v.getDatos(), nullptr);

    Llenar(v, 5);
    v.Vaciar();
    EXPECT_EQ(v.getCantidad(), 0);
    EXPECT_EQ(v.getDatos(), nullptr);
    // One append after five must give a capacity of 1; continuing from the old 8 would mean Vaciar
    // kept a stale capacity.
    ASSERT_TRUE(v.Agregar(7));
    EXPECT_EQ(v.getCapacidad(), 1);
    EXPECT_EQ(v[0], 7);
}

TYPED_TEST(VectCreciente, AFailedGrowthKeepsTheArrayAsItWasAndUsable) {
    TypeParam v;
    Llenar(v, 4); // full: the next append must grow
    const auto* antes = v.getDatos();
    {
        // The inner scope restores the allocator before the append further down, which has to grow
        // from 4 to 8.
        HeapAgotado<TypeParam> sinHeap;
        EXPECT_FALSE(v.Agregar(99));
        EXPECT_FALSE(v.Reservar(100));
    }
    EXPECT_EQ(v.getCantidad(), 4);
    EXPECT_EQ(v.getCapacidad(), 4);
    // The same address proves that the old block was neither moved nor replaced.
    EXPECT_EQ(v.getDatos(), antes);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v[i], i + 0.5);

    EXPECT_TRUE(v.Agregar(4.5f));
    EXPECT_EQ(v.getCapacidad(), 8);
    EXPECT_EQ(v[4], 4.5);
}

TYPED_TEST(VectCreciente, AppendsWithinCapacityNeedNoAllocation) {
    TypeParam v;
    ASSERT_TRUE(v.Reservar(3));
    // Comes after Reservar, which needs a working allocator. Declared after v, it is also
    // destroyed first, so v is released with the former allocator back in place.
    HeapAgotado<TypeParam> sinHeap;
    EXPECT_TRUE(v.Agregar(1));
    EXPECT_TRUE(v.Agregar(2));
    EXPECT_TRUE(v.Agregar(3));
    EXPECT_FALSE(v.Agregar(4));
    EXPECT_EQ(v.getCantidad(), 3);
}

TYPED_TEST(VectCreciente, ReservarResizesWithoutLettingTheCountPassTheBlock) {
    TypeParam v;
    Llenar(v, 6);

    ASSERT_TRUE(
        v.Reservar(3)); // shrinking below the count cuts the count, or readers would run past the block
    EXPECT_EQ(v.getCapacidad(), 3);
    EXPECT_EQ(v.getCantidad(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(v[i], i + 0.5);

    ASSERT_TRUE(v.Reservar(10)); // growing keeps the count
    EXPECT_EQ(v.getCapacidad(), 10);
    EXPECT_EQ(v.getCantidad(), 3);

    // A negative size is refused and changes nothing, unlike zero, which frees the block.
    EXPECT_FALSE(v.Reservar(-1));
    EXPECT_EQ(v.getCapacidad(), 10);

    ASSERT_TRUE(v.Reservar(0));
    EXPECT_EQ(v.getCapacidad(), 0);
    EXPECT_EQ(v.getCantidad(), 0);
    EXPECT_EQ(v.getDatos(), nullptr);
}
