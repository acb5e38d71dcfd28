#pragma once
// The Kel II board's payloads, both ways, with no I/O: commands built from physical values and the block,
// replies decoded into the block, data frames into a sample. Every payload starts with the u16 code and a
// u16 0; parameters follow from byte 4.
//
// Conversions truncate toward zero unless rounding is said; a NaN refuses the command, and every other value
// saturates at the integer's range. A command whose divisor is 0 (a scale, gain or maximum speed the board
// has not sent yet) is refused too.

#include "machine/CalibLocal.h"
#include "machine/ConfigMaq.h"
#include "machine/ConversionPlaca.h"
#include "machine/MuestraMaquina.h"
#include "machine/PayloadPlaca.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class TKelIICodec {
public:
    // Commands.
    static constexpr std::uint16_t CodConfig = 2;
    static constexpr std::uint16_t CodGuardarConfig = 3;
    static constexpr std::uint16_t CodRecargarConfig = 4;
    static constexpr std::uint16_t CodConfigDefecto = 5;
    static constexpr std::uint16_t CodSetCarreraMin = 10;
    static constexpr std::uint16_t CodPedirCarreraMin = 30;
    static constexpr std::uint16_t CodDetener = 50;
    static constexpr std::uint16_t CodMoverVelocidad = 52;
    static constexpr std::uint16_t CodMoverAPosicion = 53;
    static constexpr std::uint16_t CodMoverAFuerza = 55;
    static constexpr std::uint16_t CodBuscarCero = 61;
    static constexpr std::uint16_t CodDetenerCiclado = 100;
    static constexpr std::uint16_t CodIniciarCiclado = 101;
    static constexpr std::uint16_t CodIniciarCicladoMedicion = 102;
    static constexpr std::uint16_t CodIrAReposo = 105;
    // Frames from the board.
    static constexpr std::uint16_t CodDatos = 151;
    static constexpr std::uint16_t CodCarreraMin = 20;
    static constexpr std::uint16_t CodCalib = 200;
    static constexpr std::uint16_t CodFlagsFue = 210;
    static constexpr std::uint16_t CodFlagsPos = 211;
    static constexpr std::uint16_t CodFlagsAmort = 212;
    static constexpr std::uint16_t CodLimites = 220;
    static constexpr std::uint16_t CodCtrlPos = 221;
    static constexpr std::uint16_t CodCtrlFue = 222;
    static constexpr std::uint16_t CodRefDrive = 223;
    static constexpr std::uint16_t CodFrecAmort = 230;
    static constexpr std::uint16_t CodCtrlFrec = 231;
    static constexpr std::uint16_t CodFrecVari = 232;

    static constexpr std::uint8_t LargoConfig = 124;
    static constexpr std::uint8_t LargoDatos = 60;

    // ConfigRecibida bit of each configuration reply.
    static constexpr std::uint32_t BitCalib = 0x001;
    static constexpr std::uint32_t BitFlagsFue = 0x002;
    static constexpr std::uint32_t BitFlagsPos = 0x004;
    static constexpr std::uint32_t BitFlagsAmort = 0x008;
    static constexpr std::uint32_t BitLimites = 0x010;
    static constexpr std::uint32_t BitCtrlPos = 0x020;
    static constexpr std::uint32_t BitCtrlFue = 0x040;
    static constexpr std::uint32_t BitRefDrive = 0x080;
    static constexpr std::uint32_t BitFrecAmort = 0x200;
    static constexpr std::uint32_t BitCtrlFrec = 0x400;
    static constexpr std::uint32_t BitFrecVari = 0x800;

    static constexpr double KgfPorCuenta = 0.03404;   // force count at gain 1
    static constexpr double K = 42949.67296;          // phase step per Hz: 2^32 / 100,000
    static constexpr double TicksPorSegundo = 5000.0; // control-loop tick of 0.2 ms
    static constexpr double EscalaDrive = 16384.0;    // drive command full scale
    static constexpr double MaxDrive = 15564.0;       // 95 % of the full scale, truncated

    // 4 bytes: commands 3, 4, 50, 100, 105.
    static void Simple(TPayloadPlaca& p, std::uint16_t codigo);
    // 8 bytes, the parameter 0: commands 5 and 30.
    static void ConCero(TPayloadPlaca& p, std::uint16_t codigo);
    static void SetCarreraMin(TPayloadPlaca& p, float carreraMin);

    // direccion is -1 or +1; velocidad mm/s.
    static bool MoverVelocidad(TPayloadPlaca& p, double direccion, double velocidad, const TConfigMaq& c);
    // Gross position mm, speed and limit speed mm/s.
    static bool MoverAPosicion(TPayloadPlaca& p, double posicion, double velocidad, double velLimite,
                               const TConfigMaq& c);
    // Gross force kgf, rate kgf/s, limit speed mm/s.
    static bool MoverAFuerza(TPayloadPlaca& p, double fuerza, double tasa, double velLimite,
                             const TConfigMaq& c);
    static bool BuscarCero(TPayloadPlaca& p, double velocidad, double velLimite, const TConfigMaq& c);
    // Commands 101 and 102; refused outside OrdenFrecMin .. OrdenFrecMax.
    static bool Ciclado(TPayloadPlaca& p, std::uint16_t codigo, double hz, const TConfigMaq& c);
    // Command 2, the whole configuration.
    static bool Config(TPayloadPlaca& p, const TConfigMaq& c);

    // A configuration reply (or the minimum stroke, code 20) into c; the ConfigRecibida bit it sets, 0 for
    // code 20 and for anything that is not one of these replies or is shorter than its layout (c untouched).
    static std::uint32_t DecodificarRespuesta(const std::uint8_t* p, std::size_t n, TConfigMaq& c);
    static bool EsRespuesta(const std::uint8_t* p, std::size_t n);

    // Data frame 151 into m. previo is the newest committed sample, null when the ring is empty; the time
    // base restarts (seconds 0) with reiniciarTiempo or without a previous sample. False for a short frame.
    static bool DecodificarDatos(const std::uint8_t* p, std::size_t n, TMuestraMaquina& m,
                                 const TMuestraMaquina* previo, bool reiniciarTiempo, const TConfigMaq& c,
                                 const TCalibLocal& cal);

private:
    static bool CodificarLimites(TPayloadPlaca& p, const TConfigMaq& c);
    static bool CodificarCtrlPos(TPayloadPlaca& p, const TConfigMaq& c);
    static bool CodificarCtrlFue(TPayloadPlaca& p, const TConfigMaq& c);
    static bool CodificarRefDrive(TPayloadPlaca& p, const TConfigMaq& c);
    static bool CodificarFrecAmort(TPayloadPlaca& p, const TConfigMaq& c);
    static bool CodificarCtrlFrec(TPayloadPlaca& p, const TConfigMaq& c);
    static bool CodificarFrecVari(TPayloadPlaca& p, const TConfigMaq& c);

    static void DecodificarLimites(const std::uint8_t* q, TConfigMaq& c);
    static void DecodificarCtrlPos(const std::uint8_t* q, TConfigMaq& c);
    static void DecodificarCtrlFue(const std::uint8_t* q, TConfigMaq& c);
    static void DecodificarRefDrive(const std::uint8_t* q, TConfigMaq& c);
    static void DecodificarFrecAmort(const std::uint8_t* q, TConfigMaq& c);
    static void DecodificarCtrlFrec(const std::uint8_t* q, TConfigMaq& c);
    static void DecodificarFrecVari(const std::uint8_t* q, TConfigMaq& c);

    static void DecodificarTiempo(const std::uint8_t* p, TMuestraMaquina& m, const TMuestraMaquina* previo,
                                  bool reiniciar);
    static void DecodificarFuerza(const std::uint8_t* p, TMuestraMaquina& m, const TConfigMaq& c,
                                  const TCalibLocal& cal);
    static void DecodificarPosicion(const std::uint8_t* p, TMuestraMaquina& m, const TMuestraMaquina* previo,
                                    const TConfigMaq& c, const TCalibLocal& cal);
    static void DecodificarCtrl(const std::uint8_t* p, TMuestraMaquina& m, const TConfigMaq& c,
                                const TCalibLocal& cal);
    static void DecodificarCiclado(const std::uint8_t* p, TMuestraMaquina& m, const TConfigMaq& c);

    // The drive command of a speed: min(16,384 / VelMaxVari x speed, 15,564), truncated.
    static std::optional<std::int32_t> OrdenDrive(double velocidad, const TConfigMaq& c);
};
