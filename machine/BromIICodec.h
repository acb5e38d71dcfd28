#pragma once
// The Brom II board's payloads, both ways, with no I/O. A traverse-only board that shares most of the Kel II
// encoding (payloads start with the u16 code and a u16 0, parameters from byte 4) but gives velocities as a
// period per count: 10^8 x |EscalaPosTrav| / velocity, the time per count in 10 ns units.
//
// The board applies the local zeros but never the local signs: commands take net values and add the zero
// themselves, and samples are gross - zero. Conversions truncate unless rounding is said; a NaN refuses the
// command, other values saturate, and a command that divides by a scale or gain still 0 is refused.

#include "machine/CalibLocal.h"
#include "machine/ConfigMaq.h"
#include "machine/ConversionPlaca.h"
#include "machine/MuestraMaquina.h"
#include "machine/PayloadPlaca.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class TBromIICodec {
public:
    // Commands.
    static constexpr std::uint16_t CodConfig = 1;
    static constexpr std::uint16_t CodGuardarConfig = 3;
    static constexpr std::uint16_t CodRecargarConfig = 4;
    static constexpr std::uint16_t CodDetener = 50;
    static constexpr std::uint16_t CodMoverVelocidad = 52;
    static constexpr std::uint16_t CodMoverAPosicion = 53;
    static constexpr std::uint16_t CodMoverAFuerza = 55;
    static constexpr std::uint16_t CodBuscarCero = 61;
    // Frames from the board besides the replies shared with the Kel II (200, 210, 211, 220, 221, 222).
    static constexpr std::uint16_t CodDatos = 150;
    static constexpr std::uint16_t CodRefDrive = 224;

    static constexpr std::uint8_t LargoConfig = 88;
    static constexpr std::uint8_t LargoDatos = 36;
    static constexpr std::uint32_t BitRefDrive = 0x100;

    // 4 bytes: commands 3, 4, 50.
    static void Simple(TPayloadPlaca& p, std::uint16_t codigo);

    // direccion is -1 or +1; velocidad mm/s (0 gives the slowest period).
    static bool MoverVelocidad(TPayloadPlaca& p, double direccion, double velocidad, const TConfigMaq& c);
    // Net position mm; speed and limit speed mm/s.
    static bool MoverAPosicion(TPayloadPlaca& p, double posicion, double velocidad, double velLimite,
                               const TConfigMaq& c, const TCalibLocal& cal);
    // Net force kgf, rate kgf/s, limit speed mm/s.
    static bool MoverAFuerza(TPayloadPlaca& p, double fuerza, double tasa, double velLimite,
                             const TConfigMaq& c, const TCalibLocal& cal);
    // A limit speed of 0 sends the period 0 here, not the slowest one.
    static bool BuscarCero(TPayloadPlaca& p, double velocidad, double velLimite, const TConfigMaq& c);
    // Command 1, the whole configuration.
    static bool Config(TPayloadPlaca& p, const TConfigMaq& c);

    // A configuration reply into c; the ConfigRecibida bit it sets, 0 for any other frame or one shorter
    // than its layout (c untouched).
    static std::uint32_t DecodificarRespuesta(const std::uint8_t* p, std::size_t n, TConfigMaq& c);

    // Data frame 150 into m. previo is the newest committed sample, null when the ring is empty; the time
    // base restarts with reiniciarTiempo or without a previous sample. False for anything else.
    static bool DecodificarDatos(const std::uint8_t* p, std::size_t n, TMuestraMaquina& m,
                                 const TMuestraMaquina* previo, bool reiniciarTiempo, const TConfigMaq& c,
                                 const TCalibLocal& cal);

    // The period of a speed, clamped to 0 .. 2^31 - 1 (a speed of 0 gives the largest); none for a scale 0.
    static std::optional<std::int32_t> Periodo(double velocidad, const TConfigMaq& c, bool redondeado);

private:
    static void DecodificarRefDrive(const std::uint8_t* q, TConfigMaq& c);
};
