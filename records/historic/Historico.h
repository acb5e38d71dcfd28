#pragma once
// What the records of old test files (versions 4 to 14) share. Each is the raw little-endian image of a block
// as the file holds it; the reader checks the counts it will copy by before any upgrade step runs, so the
// steps can copy without failing and never past an array.

#include "records/SafeSave.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "old test files are read as raw little-endian images");

// Offset of a field inside a record image, as the file lays it out.
#define HIST_OFFSET(T, campo, ofs) static_assert(offsetof(T, campo) == (ofs), #T "." #campo)

// Outcome of reading one historic block: damaged means the bytes were there but a count or kind read from
// them lies outside what it indexes, so the file is refused as unknown.
enum class TLectura { Completa, Corta, Danada };

namespace hist {

template <typename T> bool LeerImagen(std::FILE* f, T& registro) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>);
    return LeerBytes(f, &registro, sizeof registro);
}

// Reads one curve table of n f32 positions (mm). A count larger than the bytes left in the file is treated as
// the short read it would end in, without allocating; n must not be negative (checked with the counts).
bool LeerTablaF32(std::FILE* f, std::int32_t n, std::vector<float>& tabla);

inline bool CantEntre(std::int32_t cant, std::int32_t minimo, std::int32_t maximo) {
    return cant >= minimo && cant <= maximo;
}

// Entries in use of an array of `capacidad`; a damaged count never reaches past the array.
inline int EnUso(std::int32_t cant, int capacidad) {
    return cant < 0 ? 0 : cant > capacidad ? capacidad : cant;
}

// Kinds 0 frequency, 1 static, 2 customized curve, 3 frequency and stroke, 4 production line.
inline bool TipoEnsayoValido(std::int32_t tipo) {
    return CantEntre(tipo, 0, 4);
}

constexpr std::uint32_t kFlagVelocidadPico =
    2; // sweep values are peak velocities (mm/s), not frequencies (Hz)

// A sine of stroke s (mm, peak to peak) at f Hz peaks at v = π s f mm/s.
inline double FrecDeValor(double valor, bool enVelocidad, double carrera) {
    if (!enVelocidad) return valor;
    return carrera == 0 ? 0.0 : valor / (std::numbers::pi * carrera);
}
inline double VelDeValor(double valor, bool enVelocidad, double carrera) {
    return enVelocidad ? valor : std::numbers::pi * carrera * valor;
}

// Copies the sweep rows in use through the blocks' accessors, in the source's own unit, so every stored
// number arrives unchanged.
template <typename O, typename N> void CopiarBarridos(const O& viejo, N& nuevo, bool enVelocidad, int filas) {
    for (int i = 0; i < filas; ++i) {
        nuevo.setPaso(i, enVelocidad ? viejo.getVelPaso(i) : viejo.getFrecPaso(i));
        nuevo.setBarrido(i, enVelocidad ? viejo.getVelBarrido(i) : viejo.getFrecBarrido(i));
    }
}

template <typename T, std::size_t N> void CopiarEnUso(const T (&viejo)[N], T (&nuevo)[N], std::int32_t cant) {
    for (int i = 0; i < EnUso(cant, static_cast<int>(N)); ++i)
        nuevo[i] = viejo[i];
}

// The configuration header of versions 12 to 15 lies in the file field by field, without its alignment word:
// flags, positive and negative thresholds, storage interval, test kind.
constexpr std::size_t kTamCabeceraConfig = 4 + 8 + 8 + 4 + 4;
bool LeerCabeceraConfig(std::FILE* f, std::uint32_t& flags, double& umbralPos, double& umbralNeg,
                        std::int32_t& intervAlmac, std::int32_t& tipoEnsayo);

// A velocity index outside the samples would be read past the channel when the cycle is shown.
inline bool ConteosCicloValidos(std::int32_t cantMuestras, std::int32_t idxVelMax, std::int32_t idxVelMin) {
    if (cantMuestras < 0) return false;
    return cantMuestras == 0 ||
           (CantEntre(idxVelMax, 0, cantMuestras - 1) && CantEntre(idxVelMin, 0, cantMuestras - 1));
}

} // namespace hist
