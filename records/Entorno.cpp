/*
 * Holds the program's settings in memory and moves them to and from disk. The constructor fixes
 * the program directory and fills in the defaults, so the object is usable before a file is read.
 * The settings file is the raw bytes of Config, a 32-bit text length and the text of TextoCliente;
 * Guardar writes that sequence and Cargar expects the same one. Cargar reads into locals and
 * replaces the live values only after a full read, then returns out-of-range fields to their
 * defaults. The colour and cyclic-movement methods work on Config in memory.
 */
#include "records/Entorno.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "records/ColoresSerie.h"
#include "records/SafeSave.h"
#include "records/Textos.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

TEntorno* Entorno = nullptr;

namespace {

const char* const kArchivoConfig = "Entorno.cfg";
const char* const kArchivoLogo = "ImagenImpr.jpg";
constexpr int kFilaMensajeNoSeGuardo = 4; // Mensajes: "Program cannot save system configuration on disk"

constexpr std::int32_t kIdiomaDefecto = 1; // Spanish
constexpr std::int32_t kSistemaUnidadesDefecto = 0;
constexpr double kResolucionHistogramaDefecto = 0.01;
constexpr double kResolucionHistogramaMin = 0.0001; // a narrower class never ends the histogram loop
constexpr std::int32_t kCiclosTiempoRealDefecto = 10;
constexpr std::int32_t kColumnasLeyendaDefecto = 2;
constexpr std::int32_t kUnidadSensorDefecto = 3; // mm
constexpr std::int32_t kCantMaquinasMax = 4;
constexpr std::int16_t kCantTiposGraficosImpresion = 5;
constexpr std::int32_t kAutoguardadoCantEnsDefecto = 10;
constexpr double kAutoguardadoTiempoDefecto = 1.0 / 24; // one hour, in days

// Uses the error_code form of current_path, so a failed lookup yields an empty string instead of
// an exception. File names are then appended to nothing and resolve against whatever directory is
// current at that moment.
AnsiString DirectorioDeTrabajo() {
    std::error_code error;
    const std::filesystem::path actual = std::filesystem::current_path(error);
    if (error || actual.empty()) return AnsiString();
    const std::string utf8 = actual.string();
    const AnsiString directorio = AnsiString::FromUtf8(utf8);
    // A folder whose name Windows-1252 cannot hold would name another folder.
    if (directorio.ToUtf8() != utf8) return AnsiString();
    // The trailing separator lets callers append a bare file name, as Guardar does with
    // kArchivoConfig.
    return directorio + AnsiString(static_cast<char>(std::filesystem::path::preferred_separator));
}

void EscalaPorDefecto(TEscalaEje& e, double maximo, double paso) {
    e.Flags = kEscalaAutoMinMax | kEscalaAutoPaso;
    e.Minimo = 0;
    e.Maximo = maximo;
    e.Paso = paso;
}

bool FueraDe(std::int32_t v, std::int32_t min, std::int32_t max) {
    return v < min || v > max;
}

// unique_ptr calls its deleter only for a non-null pointer, so fclose is not reached when the file
// failed to open.
struct CerrarArchivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

// Config{} gives a defined value to the bytes PorDefecto skips, such as reserved ones and unused
// chart ids. Guardar later writes the whole record raw, those bytes included.
TEntorno::TEntorno() : Directorio(DirectorioDeTrabajo()), Config{} {
    PorDefecto();
}

TEntorno::~TEntorno() = default;

void TEntorno::PorDefecto() {
    TConfigEntorno& c = Config;
    c.Opciones = kOpcEnsayoFrecuencia | kOpcMensajeCancelacion | kOpcAvisoOtroArchivo | kOpcTiempoReal;
    c.Idioma = kIdiomaDefecto;
    c.SistemaUnidades = kSistemaUnidadesDefecto;
    // getSiguienteColor advances before it reads, so the first colour handed out after a reset is
    // ColoresSerie[1].
    c.IndiceColor = 0;

    c.VariantesRigidez = kRigidezAcumFiltrada | kRigidezFiltrada;
    c.MascaraGraficos = 0x29C18; // ids 3, 4, 10, 11, 12, 15, 17
    c.MascaraTiempoReal = 1u << 3;
    c.ResolucionHistograma = kResolucionHistogramaDefecto;
    c.CiclosTiempoReal = kCiclosTiempoRealDefecto;
    for (TEscalaEje& escala : c.Escalas)
        EscalaPorDefecto(escala, 100, 10);
    // Must follow the loop, which has just given this entry the common 0 to 100 range.
    EscalaPorDefecto(c.Escalas[3], 10, 1); // time axis of the dynamic tests

    // GraficosImpresion keeps its content: only the first CantGraficosImpresion ids are in use.
    c.ImprimirLogoCliente = 0;
    c.AlturaGraficoImpresion = 50;
    c.ColumnasLeyenda = kColumnasLeyendaDefecto;
    c.TipoGraficosImpresion = 0;
    c.CantGraficosImpresion = 0;

    c.OpcionesAmort =
        kAmortAvisoMarcoFijo | kAmortQuitarFuerzaGas | kAmortInicializacionAuto | kAmortAvisoPosicionMinima;
    c.ValorMovCic = 1.0;
    c.CarreraMovCic = 0;

    c.OpcionesTrav = kTravAvisoMarcoLibre | kTravVerificarFinCarreraCero;
    c.VelocidadTrav = 4.0;
    c.DesplazamientoTrav = 100;
    c.PosicionAbsTrav = 0;
    c.VelocidadCalibTrav = 1.0;
    c.DesplazamientoCalibTrav = 100;

    c.FrecMaxAmort = 6.0;
    c.FrecMinAmort = 0.1;
    c.VelMaxTrav = 9.0;
    c.VelMinTrav = 0.1;
    c.FuerzaMax = 1000;

    c.AutoguardadoCantEns = kAutoguardadoCantEnsDefecto;
    c.AutoguardadoTiempo = kAutoguardadoTiempoDefecto;

    for (int i = 0; i < kCantSensoresAnalogicos; ++i) {
        // Sized like the field itself: snprintf cuts a longer text and still ends it with a zero,
        // so the name fits.
        char nombre[sizeof c.SensoresAnalogicos[i].NombreSensor];
        std::snprintf(nombre, sizeof nombre, "Sensor Analogico %d", i); // numbered from 0
        c.SensoresAnalogicos[i].setNombre(nombre);
        c.SensoresAnalogicos[i].UnidadSensor = kUnidadSensorDefecto;
    }
    c.CantGraficosLib = 0;
    for (int i = 0; i < kMaxGraficosLib; ++i)
        c.setNombreGraficoLib(i, AnsiString());
    c.ColumnasTablaVisibles = 0xFFFFFFFFu;
    for (std::int32_t& ancho : c.AnchoColumnasTabla)
        ancho = 50;
    c.CantMaquinas = 1;
    c.MaquinaActiva = 0;

    TextoCliente = AnsiString();
}

bool TEntorno::Cargar() {
    // Read aside first: a damaged file leaves no bytes of its own behind, reserved ones included.
    TConfigEntorno leido;
    AnsiString texto;
    bool ok = false;
    if (std::unique_ptr<std::FILE, CerrarArchivo> f{AbrirParaLeer(kArchivoConfig)}) {
        std::uint32_t largo = 0;
        if (LeerBytes(f.get(), &leido, sizeof leido) && LeerBytes(f.get(), &largo, sizeof largo)) {
            // The length comes from the file, so it is held against the bytes left before memory
            // is taken: a damaged 0xFFFFFFFF is refused instead of asking for 4 GB. A negative
            // count is excluded first because the cast would turn -1 into a huge limit that lets
            // any length pass.
            const long long restantes = BytesPorLeer(f.get());
            if (restantes >= 0 && largo <= static_cast<unsigned long long>(restantes)) {
                std::string bytes(largo, '\0');
                ok = LeerBytes(f.get(), bytes.data(), largo);
                texto = AnsiString(bytes.c_str()); // a zero byte ends the text
            }
        }
    }
    if (!ok) {
        PorDefecto();
        return false;
    }
    // Reached only when all three parts were read. The range check works on Config, so it has to
    // come after this copy; a file with corrected fields still counts as loaded.
    Config = leido;
    TextoCliente = texto;
    CorregirFueraDeRango();
    return true;
}

// Fields that index a table, an array or the machines, bound a loop or divide take their default when a file
// holds them out of range; the rest of the program uses them unchecked.
void TEntorno::CorregirFueraDeRango() {
    TConfigEntorno& c = Config;
    if (FueraDe(c.Idioma, 0, 1)) c.Idioma = kIdiomaDefecto;
    if (FueraDe(c.SistemaUnidades, 0, 1)) c.SistemaUnidades = kSistemaUnidadesDefecto;
    if (FueraDe(c.CantMaquinas, 1, kCantMaquinasMax)) c.CantMaquinas = 1;
    if (FueraDe(c.MaquinaActiva, 0, kCantMaquinasMax - 1)) c.MaquinaActiva = 0;
    if (FueraDe(c.CantGraficosLib, 0, kMaxGraficosLib)) c.CantGraficosLib = 0;
    if (FueraDe(c.TipoGraficosImpresion, 0, kCantTiposGraficosImpresion - 1)) c.TipoGraficosImpresion = 0;
    // The count is bounded before the loop below uses it to index the array. One bad id there
    // empties the whole list, and the zeroed count also ends the loop.
    if (FueraDe(c.CantGraficosImpresion, 0, kMaxGraficosImpresion)) c.CantGraficosImpresion = 0;
    for (int i = 0; i < c.CantGraficosImpresion; ++i)
        if (FueraDe(c.GraficosImpresion[i], 0, kCantNombresGraficos - 1)) c.CantGraficosImpresion = 0;
    if (FueraDe(c.ColumnasLeyenda, 1, 3)) c.ColumnasLeyenda = kColumnasLeyendaDefecto;
    for (TSensorAnalogico& s : c.SensoresAnalogicos)
        if (FueraDe(s.UnidadSensor, 0, 3)) s.UnidadSensor = kUnidadSensorDefecto;
    if (c.CiclosTiempoReal < 1) c.CiclosTiempoReal = kCiclosTiempoRealDefecto;
    // Written as a negated comparison so that NaN, for which >= is false, takes the default as
    // well.
    if (!(c.ResolucionHistograma >= kResolucionHistogramaMin))
        c.ResolucionHistograma = kResolucionHistogramaDefecto;
    // Otherwise an autosave rule is due on every tick and each open file is written five times a second.
    if (c.AutoguardadoCantEns < 1) c.AutoguardadoCantEns = kAutoguardadoCantEnsDefecto;
    if (!(c.AutoguardadoTiempo > 0) || !std::isfinite(c.AutoguardadoTiempo))
        c.AutoguardadoTiempo = kAutoguardadoTiempoDefecto;
}

bool TEntorno::Guardar(const AnsiString& ruta) {
    const AnsiString destino = ruta.IsEmpty() ? Directorio + kArchivoConfig : ruta;
    const bool ok = GuardarSeguro(destino, [this](std::FILE* f) {
        const std::uint32_t largo = static_cast<std::uint32_t>(TextoCliente.Length());
        // The order must match the reads in Cargar, and && stops at the first write that comes
        // short, which makes the save fail as a whole.
        return EscribirBytes(f, &Config, sizeof Config) && EscribirBytes(f, &largo, sizeof largo) &&
               EscribirBytes(f, TextoCliente.data(), largo);
    });
    // The message table holds two languages per row: row 4 gives element 8 for Idioma 0 and
    // element 9 for Idioma 1.
    if (!ok) ShowMessage(Mensajes[2 * kFilaMensajeNoSeGuardo + Config.Idioma]);
    return ok;
}

void TEntorno::GuardarImagenImpresion(TImage* imagen) {
    TJPEGImage jpg;
    jpg.Assign(imagen->getPicture()->getGraphic());
    jpg.SaveToFile(Directorio + kArchivoLogo);
}

// A missing or unreadable logo is an ordinary case here: whatever the load throws becomes false,
// and the caller goes on without it.
bool TEntorno::CargarImagenImpresion(TImage* imagen) {
    try {
        imagen->getPicture()->LoadFromFile(Directorio + kArchivoLogo);
        return true;
    } catch (...) {
        return false;
    }
}

TColor TEntorno::getSiguienteColor() {
    // Reduced first so that no stored index can overflow the increment.
    int indice = (Config.IndiceColor % kCantColoresCiclo + 1) % kCantColoresCiclo;
    // The remainder of a negative number is negative in C++. With 9 colours a stored -5 gives -4
    // and is lifted to 5, while a stored 8 wraps to 0.
    if (indice < 0) indice += kCantColoresCiclo;
    Config.IndiceColor = indice;
    return ColoresSerie[indice];
}

// The flag decides how ValorMovCic is read, as a peak velocity or as a frequency, so both change
// together here. CarreraMovCic is not touched, yet the peak-velocity reading depends on it.
void TEntorno::setVelocidadMovCic(bool esVelocidadPico, double valor) {
    if (esVelocidadPico)
        Config.OpcionesAmort |= kAmortMovCicVelocidadPico;
    else
        Config.OpcionesAmort &= ~kAmortMovCicVelocidadPico;
    Config.ValorMovCic = valor;
}

double TEntorno::getFrecuenciaMovCic() const {
    if (!(Config.OpcionesAmort & kAmortMovCicVelocidadPico)) return Config.ValorMovCic;
    return FrecuenciaVelPico(Config.ValorMovCic, Config.CarreraMovCic);
}

// A peak of 100 mm/s over a 50 mm stroke gives 100 / (pi * 50), about 0.64 Hz. The negated test
// also catches a NaN stroke, so the division sees only a positive finite one.
double TEntorno::FrecuenciaVelPico(double velPico, double carrera) {
    if (!(carrera > 0.0) || !std::isfinite(carrera)) return 0;
    // Peak velocity of a sine motion of stroke s at frequency f is pi * f * s.
    return velPico / (3.141592653589793 * carrera);
}
