#pragma once
// The storage interval of a test file, applied by every test action when it starts: the samples of the test
// added last are dropped unless its number is a multiple of the file's interval or it was rejected, so a
// long series of tests keeps the samples of every interval-th one.

#include <cstdint>

class TArchivo;

// Whether the samples of test ultimoEnsayo (its number in the file's running count) go. An interval below 1
// acts as 1.
bool DescartaMuestrasPrevio(std::int32_t ultimoEnsayo, std::int32_t intervalo);
// Drops the samples and the tree node of the file's last test when the rule says so.
void AplicarIntervaloAlmacenamiento(TArchivo& archivo);
