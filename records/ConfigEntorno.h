#pragma once
// The settings record: the raw body of "Entorno.cfg", so every offset and reserved byte below is a file
// format. Values are metric (mm, mm/s, kgf, Hz); conversion to imperial happens only where a value is shown
// or typed.

#include "platform/vcl/AnsiString.h"
#include "records/EscalaEje.h"
#include "records/SensorAnalogico.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Opciones
constexpr std::uint32_t kOpcEnsayoFrecuencia = 0x0001;     // test kind 0 offered
constexpr std::uint32_t kOpcEnsayoEstatico = 0x0002;       // kind 1
constexpr std::uint32_t kOpcEnsayoCurvaPers = 0x0004;      // kind 2
constexpr std::uint32_t kOpcEnsayoFrecCarrera = 0x0008;    // kind 3
constexpr std::uint32_t kOpcModuloTemperatura = 0x0010;    // TPyrlo installed
constexpr std::uint32_t kOpcControlExterno = 0x0020;       // TKelCr installed
constexpr std::uint32_t kOpcMensajeCancelacion = 0x0040;   // show the stop message after an operator stop
constexpr std::uint32_t kOpcConfigAvanzada = 0x0080;       // advanced test configuration
constexpr std::uint32_t kOpcAvisoArchivoDefault = 0x0100;  // warn when the selected file is the default file
constexpr std::uint32_t kOpcAvisoOtroArchivo = 0x0200;     // warn when it is not
constexpr std::uint32_t kOpcTiempoReal = 0x0400;           // real-time plotting during cycling
constexpr std::uint32_t kOpcAutoguardadoCantEns = 0x0800;  // autosave after AutoguardadoCantEns new tests
constexpr std::uint32_t kOpcAutoguardadoTiempo = 0x1000;   // autosave after AutoguardadoTiempo
constexpr std::uint32_t kOpcAutoguardadoExportar = 0x2000; // export each autosaved file to text too
constexpr std::uint32_t kOpcEnsayoLineaProd = 0x4000;      // kind 4
constexpr std::uint32_t kOpcEnsayosCiclado = 0x4001;       // kinds 0 and 4
constexpr std::uint32_t kOpcEnsayosTravesano = 0x000E;     // kinds 1, 2 and 3

// OpcionesAmort
constexpr std::uint32_t kAmortAvisoMarcoFijo = 0x01;      // ask that the top frame is fixed
constexpr std::uint32_t kAmortPuntoVelocidadCero = 0x02;  // zero-velocity point in force vs peak velocity
constexpr std::uint32_t kAmortQuitarFuerzaGas = 0x04;     // remove the gas force in real-time plotting
constexpr std::uint32_t kAmortInicializacionAuto = 0x08;  // take the actuator to its lowest point first
constexpr std::uint32_t kAmortAvisoPosicionMinima = 0x10; // after an operator stop, warn about the position
constexpr std::uint32_t kAmortMovCicVelocidadPico = 0x20; // ValorMovCic is a peak velocity, not a frequency

// OpcionesTrav
constexpr std::uint32_t kTravAvisoMarcoLibre = 0x1;         // ask that the top frame is free
constexpr std::uint32_t kTravRegresoAlCancelar = 0x2;       // go back to the position limit on operator stop
constexpr std::uint32_t kTravVerificarFinCarreraCero = 0x4; // check the zeroing switch in the zero search

// VariantesRigidez
constexpr std::uint32_t kRigidezAcumFiltrada = 0x1; // graph 14, filtered curve
constexpr std::uint32_t kRigidezAcumSinFiltrar = 0x2;
constexpr std::uint32_t kRigidezFiltrada = 0x4; // graph 15, filtered curve
constexpr std::uint32_t kRigidezSinFiltrar = 0x8;

constexpr int kCantEscalas = 8;
constexpr int kCantSensoresAnalogicos = 4;
constexpr int kMaxGraficosImpresion = 20;
constexpr int kMaxGraficosLib = 30;
constexpr int kLargoNombreGraficoLib = 40;
constexpr int kCantColumnasTabla = 20;

struct TConfigEntorno {
    std::uint32_t Opciones;
    std::int32_t Idioma;          // 0 English, 1 Spanish
    std::int32_t SistemaUnidades; // 0 metric, 1 imperial
    std::int32_t IndiceColor;     // curve colour handed out last, 0..8
    std::uint32_t VariantesRigidez;
    std::uint32_t MascaraGraficos;   // bit n: graph id n enabled
    std::uint32_t MascaraTiempoReal; // bit n: graph id n plots live (ids 1..9)
    std::uint8_t Reservado01C[4];
    double ResolucionHistograma; // class width as a fraction, 0.01 = 1 %
    std::int32_t CiclosTiempoReal;
    std::uint8_t Reservado02C[4];
    TEscalaEje Escalas[kCantEscalas];

    std::uint8_t ImprimirLogoCliente;
    std::uint8_t Reservado131[7];
    double AlturaGraficoImpresion; // percent of the page height
    std::int32_t ColumnasLeyenda;
    std::int16_t TipoGraficosImpresion;
    std::int16_t CantGraficosImpresion;
    std::int32_t GraficosImpresion[kMaxGraficosImpresion]; // graph ids in printing order

    std::uint32_t OpcionesAmort;
    std::uint8_t Reservado19C[4];
    double ValorMovCic;   // Hz, or mm/s with kAmortMovCicVelocidadPico
    double CarreraMovCic; // mm, the stroke last measured by the cycling action

    std::uint32_t OpcionesTrav;
    std::uint8_t Reservado1B4[4];
    double VelocidadTrav;           // mm/s
    double DesplazamientoTrav;      // mm
    double PosicionAbsTrav;         // mm
    double VelocidadCalibTrav;      // mm/s
    double DesplazamientoCalibTrav; // mm

    double FrecMaxAmort; // Hz
    double FrecMinAmort; // Hz
    double VelMaxTrav;   // mm/s
    double VelMinTrav;   // mm/s
    double FuerzaMax;    // kgf

    std::int32_t AutoguardadoCantEns;
    std::uint8_t Reservado20C[4];
    double AutoguardadoTiempo; // TDateTime span, days

    TSensorAnalogico SensoresAnalogicos[kCantSensoresAnalogicos];
    std::int32_t CantGraficosLib;
    char NombresGraficosLib[kMaxGraficosLib][kLargoNombreGraficoLib]; // NUL-terminated names
    std::uint32_t ColumnasTablaVisibles;                              // bit n: table column n shown
    std::int32_t AnchoColumnasTabla[kCantColumnasTabla];              // pixels; the first 13 are used
    std::int32_t CantMaquinas;                                        // 1..4
    std::int32_t MaquinaActiva;                                       // 0..3

    // Name i of the charting library's enabled graphs, read within its 40 bytes.
    AnsiString getNombreGraficoLib(int i) const {
        const char* p = NombresGraficosLib[i];
        return AnsiString(p, std::find(p, p + kLargoNombreGraficoLib, '\0') - p);
    }
    // Cuts the name to 39 characters and zero-fills the rest of its slot.
    void setNombreGraficoLib(int i, const AnsiString& nombre) {
        std::memset(NombresGraficosLib[i], 0, kLargoNombreGraficoLib);
        std::memcpy(NombresGraficosLib[i], nombre.data(),
                    std::min<std::size_t>(nombre.Length(), kLargoNombreGraficoLib - 1));
    }
};

// The file is the raw little-endian image of the record.
static_assert(std::endian::native == std::endian::little);
static_assert(std::is_trivially_copyable_v<TConfigEntorno> && std::is_standard_layout_v<TConfigEntorno>);

static_assert(offsetof(TConfigEntorno, Opciones) == 0x000);
static_assert(offsetof(TConfigEntorno, Idioma) == 0x004);
static_assert(offsetof(TConfigEntorno, SistemaUnidades) == 0x008);
static_assert(offsetof(TConfigEntorno, IndiceColor) == 0x00C);
static_assert(offsetof(TConfigEntorno, VariantesRigidez) == 0x010);
static_assert(offsetof(TConfigEntorno, MascaraGraficos) == 0x014);
static_assert(offsetof(TConfigEntorno, MascaraTiempoReal) == 0x018);
static_assert(offsetof(TConfigEntorno, Reservado01C) == 0x01C);
static_assert(offsetof(TConfigEntorno, ResolucionHistograma) == 0x020);
static_assert(offsetof(TConfigEntorno, CiclosTiempoReal) == 0x028);
static_assert(offsetof(TConfigEntorno, Reservado02C) == 0x02C);
static_assert(offsetof(TConfigEntorno, Escalas) == 0x030);
static_assert(offsetof(TConfigEntorno, ImprimirLogoCliente) == 0x130);
static_assert(offsetof(TConfigEntorno, Reservado131) == 0x131);
static_assert(offsetof(TConfigEntorno, AlturaGraficoImpresion) == 0x138);
static_assert(offsetof(TConfigEntorno, ColumnasLeyenda) == 0x140);
static_assert(offsetof(TConfigEntorno, TipoGraficosImpresion) == 0x144);
static_assert(offsetof(TConfigEntorno, CantGraficosImpresion) == 0x146);
static_assert(offsetof(TConfigEntorno, GraficosImpresion) == 0x148);
static_assert(offsetof(TConfigEntorno, OpcionesAmort) == 0x198);
static_assert(offsetof(TConfigEntorno, Reservado19C) == 0x19C);
static_assert(offsetof(TConfigEntorno, ValorMovCic) == 0x1A0);
static_assert(offsetof(TConfigEntorno, CarreraMovCic) == 0x1A8);
static_assert(offsetof(TConfigEntorno, OpcionesTrav) == 0x1B0);
static_assert(offsetof(TConfigEntorno, Reservado1B4) == 0x1B4);
static_assert(offsetof(TConfigEntorno, VelocidadTrav) == 0x1B8);
static_assert(offsetof(TConfigEntorno, DesplazamientoTrav) == 0x1C0);
static_assert(offsetof(TConfigEntorno, PosicionAbsTrav) == 0x1C8);
static_assert(offsetof(TConfigEntorno, VelocidadCalibTrav) == 0x1D0);
static_assert(offsetof(TConfigEntorno, DesplazamientoCalibTrav) == 0x1D8);
static_assert(offsetof(TConfigEntorno, FrecMaxAmort) == 0x1E0);
static_assert(offsetof(TConfigEntorno, FrecMinAmort) == 0x1E8);
static_assert(offsetof(TConfigEntorno, VelMaxTrav) == 0x1F0);
static_assert(offsetof(TConfigEntorno, VelMinTrav) == 0x1F8);
static_assert(offsetof(TConfigEntorno, FuerzaMax) == 0x200);
static_assert(offsetof(TConfigEntorno, AutoguardadoCantEns) == 0x208);
static_assert(offsetof(TConfigEntorno, Reservado20C) == 0x20C);
static_assert(offsetof(TConfigEntorno, AutoguardadoTiempo) == 0x210);
static_assert(offsetof(TConfigEntorno, SensoresAnalogicos) == 0x218);
static_assert(offsetof(TConfigEntorno, CantGraficosLib) == 0x2F8);
static_assert(offsetof(TConfigEntorno, NombresGraficosLib) == 0x2FC);
static_assert(offsetof(TConfigEntorno, ColumnasTablaVisibles) == 0x7AC);
static_assert(offsetof(TConfigEntorno, AnchoColumnasTabla) == 0x7B0);
static_assert(offsetof(TConfigEntorno, CantMaquinas) == 0x800);
static_assert(offsetof(TConfigEntorno, MaquinaActiva) == 0x804);
static_assert(sizeof(TConfigEntorno) == 2056);
