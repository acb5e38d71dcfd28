#pragma once
// Connection record: the first 96 bytes of every device file, stored and read as raw little-endian bytes.
// Its character fields are zero-filled; a text that fills its field has no terminator, so they are read only
// through the accessors below, never as C strings.

#include "platform/vcl/AnsiString.h"

#include <cstddef>
#include <cstdint>

struct TParamConexion {
    static constexpr std::uint32_t ModoNinguno = 0;
    static constexpr std::uint32_t ModoSerie = 1; // serial port opened by name
    static constexpr std::uint32_t ModoFtdi = 2;  // FTDI device opened by serial number

    std::uint32_t Modo;
    std::uint32_t Baudios;
    char Puerto[8];
    char NumSerie[16];
    char Descripcion[64];

    AnsiString getPuerto() const { return Campo(Puerto, sizeof Puerto); }
    AnsiString getNumSerie() const { return Campo(NumSerie, sizeof NumSerie); }
    AnsiString getDescripcion() const { return Campo(Descripcion, sizeof Descripcion); }
    // Longer texts are cut to the field; the rest of the field is zeroed.
    void setPuerto(const AnsiString& s) { FijarCampo(Puerto, sizeof Puerto, s); }
    void setNumSerie(const AnsiString& s) { FijarCampo(NumSerie, sizeof NumSerie, s); }
    void setDescripcion(const AnsiString& s) { FijarCampo(Descripcion, sizeof Descripcion, s); }

    // The text of a zero-filled field of size bytes.
    static AnsiString Campo(const char* campo, std::size_t size);
    static void FijarCampo(char* campo, std::size_t size, const AnsiString& s);
};

static_assert(offsetof(TParamConexion, Modo) == 0);
static_assert(offsetof(TParamConexion, Baudios) == 4);
static_assert(offsetof(TParamConexion, Puerto) == 8);
static_assert(offsetof(TParamConexion, NumSerie) == 16);
static_assert(offsetof(TParamConexion, Descripcion) == 32);
static_assert(sizeof(TParamConexion) == 96);
