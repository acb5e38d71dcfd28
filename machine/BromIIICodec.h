#pragma once
// The Brom III board's payloads, both ways, with no I/O. Every payload starts with an 8-byte header: u16
// code, u16 address (device x 256 + channel; 0 where a command has no address) and a u32 that is 0 in
// commands and the board time in us in data and channel frames. The board is a network of devices on one
// bus: 0 the main board, 10 the analog module with channels 0 .. 3, 0xFF all devices.
//
// Motion commands convert with the calibration the newest data frame carried; until a frame has given a
// scale (or, for forces, a gain) other than 0 they are refused. A NaN refuses a command, anything else
// saturates at the integer's range.

#include "machine/CalibLocal.h"
#include "machine/ConfigMaq.h"
#include "machine/ConversionPlaca.h"
#include "machine/MuestraMaquina.h"
#include "machine/PayloadPlaca.h"

#include <cstddef>
#include <cstdint>

class TBromIIICodec {
public:
    // Motion and curve table.
    static constexpr std::uint16_t CodDetener = 0x1100;
    static constexpr std::uint16_t CodMoverVelocidad = 0x1101;
    static constexpr std::uint16_t CodMoverAPosicion = 0x1102;
    static constexpr std::uint16_t CodMoverAFuerza = 0x1104;
    static constexpr std::uint16_t CodIniciarTabla = 0x1106;
    static constexpr std::uint16_t CodTramoTabla = 0x1108;
    static constexpr std::uint16_t CodFinTabla = 0x1109;
    static constexpr std::uint16_t CodBuscarCero = 0x110A;
    // Set commands; each has the layout of the reply 0x1200 + its low byte.
    static constexpr std::uint16_t CodSetConfDisp = 0x1300;
    static constexpr std::uint16_t CodSetCalibPos = 0x1301;
    static constexpr std::uint16_t CodSetCalibFuerza = 0x1302;
    static constexpr std::uint16_t CodSetFlagsPos = 0x1303;
    static constexpr std::uint16_t CodSetFlagsFue = 0x1304;
    static constexpr std::uint16_t CodSetFlagsCtrl = 0x1305;
    static constexpr std::uint16_t CodSetCtrlPos = 0x1306;
    static constexpr std::uint16_t CodSetCtrlFue = 0x1307;
    static constexpr std::uint16_t CodSetRefDrive = 0x1308;
    static constexpr std::uint16_t CodSetLimites = 0x1309;
    static constexpr std::uint16_t CodConfigDefecto = 0x130A;
    static constexpr std::uint16_t CodRecargarConfig = 0x130B;
    static constexpr std::uint16_t CodGuardarConfig = 0x130C;
    // Frames from the board.
    static constexpr std::uint16_t CodCanal = 0x1000;
    static constexpr std::uint16_t CodDatos = 0x1010;
    static constexpr std::uint16_t RespConfDisp = 0x1200;
    static constexpr std::uint16_t RespCalibPos = 0x1201; // position flags and scale
    static constexpr std::uint16_t RespCalibFuerza = 0x1202;
    static constexpr std::uint16_t RespFlagsFue = 0x1203;
    static constexpr std::uint16_t RespFlagsCtrl = 0x1204;
    static constexpr std::uint16_t RespCtrlPos = 0x1205;
    static constexpr std::uint16_t RespCtrlFue = 0x1206;
    static constexpr std::uint16_t RespRefDrive = 0x1207;
    static constexpr std::uint16_t RespLimites = 0x1208;

    static constexpr int DispPrincipal = 0;
    static constexpr int DispAnalogico = 10;
    static constexpr int DispTodos = 0xFF;
    static constexpr int CantCanales = TConfigMaq::CantCanalesAna;
    static constexpr std::uint8_t LargoCabecera = 8;
    static constexpr std::uint8_t LargoDatos = 44;
    static constexpr int MaxValoresTramo = 14;

    // The frame calibration the motion commands convert with.
    struct TCalibTrama {
        double Escala;   // mm per count
        double Ganancia; // kgf per force count
        double Offset;   // kgf
    };

    static std::uint16_t Direccion(int disp, int canal) {
        return static_cast<std::uint16_t>(((disp & 0xFF) << 8) | (canal & 0xFF));
    }

    // The header alone: 0x1100, 0x1106, 0x1109, 0x130A .. 0x130C.
    static void Simple(TPayloadPlaca& p, std::uint16_t codigo, int disp = 0, int canal = 0);

    // direccion -1 or +1; speeds mm/s, the force kgf and its rate kgf/s; positions and forces gross.
    static bool MoverVelocidad(TPayloadPlaca& p, int disp, double direccion, double velocidad,
                               const TCalibTrama& t);
    static bool MoverAPosicion(TPayloadPlaca& p, int disp, double posicion, double velocidad,
                               const TCalibTrama& t);
    static bool MoverAFuerza(TPayloadPlaca& p, double fuerza, double tasa, double velLimite,
                             const TCalibTrama& t);
    static bool BuscarCero(TPayloadPlaca& p, int disp, double velocidad, const TCalibTrama& t);
    // 1 .. 14 gross positions mm, rounded to counts.
    static bool TramoTabla(TPayloadPlaca& p, const float* valores, int n, const TCalibTrama& t);

    static void SetConfDisp(TPayloadPlaca& p, int disp, std::uint16_t flags, std::uint16_t numero);
    static void SetCalibPos(TPayloadPlaca& p, float escala);
    static void SetCalibFuerza(TPayloadPlaca& p, int disp, int canal, float ganancia, float offset);
    static void SetFlagsPos(TPayloadPlaca& p, std::uint32_t flags);
    static void SetFlagsFue(TPayloadPlaca& p, int disp, int canal, std::uint32_t flags);
    static void SetFlagsCtrl(TPayloadPlaca& p, std::uint32_t flags);
    static void SetCtrlPos(TPayloadPlaca& p, float tau, float errorFinal);
    static void SetCtrlFue(TPayloadPlaca& p, float tau, float errorFinal, float corrDeltaT, float tauFiltro);
    static void SetRefDrive(TPayloadPlaca& p, float paso, float velMin, float velMax);
    // The lower force goes as given: the caller has negated the magnitude.
    static void SetLimites(TPayloadPlaca& p, float posMin, float posMax, float fueRev, float fueFor);

    // A reply into c (main board or analog module by the address): the reply's code, or 0 when nothing was
    // stored (another frame, a layout too short, an analog channel above 3).
    static std::uint16_t DecodificarRespuesta(const std::uint8_t* p, std::size_t n, TConfigMaq& c);
    // A channel frame of the analog module: its channel, board time [us] and the value's 32 bits as they
    // came. False for anything else and for a channel above 3.
    static bool DecodificarCanal(const std::uint8_t* p, std::size_t n, int& canal, std::uint32_t& tiempo,
                                 std::uint32_t& bits);
    // Data frame 0x1010 into m, with the calibration it carries; previo is the newest committed sample, null
    // when the ring is empty. False for anything else.
    static bool DecodificarDatos(const std::uint8_t* p, std::size_t n, TMuestraMaquina& m,
                                 const TMuestraMaquina* previo, const TCalibLocal& cal);

private:
    static bool DecodificarAnalogico(std::uint16_t codigo, int canal, const std::uint8_t* q,
                                     std::size_t params, TConfigMaq& c);
    static bool DecodificarPrincipal(std::uint16_t codigo, const std::uint8_t* q, std::size_t params,
                                     TConfigMaq& c);
};
