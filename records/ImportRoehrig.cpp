/*
 * Walks an XML export from front to back and builds one frequency test from it. Importar checks
 * the kind of session and LeerCorridas goes through the runs. For each imported run LeerCorrida
 * reads the constants, the sample rate and the signals in that order, since converting the forces
 * needs the gas force from the constants. The samples gather in member vectors, are rotated to a
 * top reversal and cut to one cycle, and the vectors are emptied before the next run. A step that
 * returns false ends the whole import.
 */
#include "records/ImportRoehrig.h"

#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/ConfigEns.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr double kMmPorPulgada = 25.4;
constexpr double kKgfPorLbf = 0.45359237;

// Four decimals, half away from zero, as every compared value of the program.
double RedondearA4Decimales(double v) {
    // For example 12.34567 becomes 123456.7, then 123457.2 with the half added, is cut to 123457
    // and returns as 12.3457.
    return std::trunc(v * 10000 + (v <= 0 ? -0.5 : 0.5)) * 0.0001;
}

} // namespace

bool TImportRoehrig::ConvertirNumero(const char* palabra, double& valor) {
    if (!palabra) return false;
    const char* inicio = palabra;
    const char* fin = palabra + std::strlen(palabra);
    // from_chars takes no plus sign; a second sign after it is still refused.
    if (inicio != fin && *inicio == '+' && inicio + 1 != fin && inicio[1] != '-') ++inicio;
    double v = 0;
    const auto res = std::from_chars(inicio, fin, v, std::chars_format::general);
    // The end pointer must reach the end of the word, so "12mm" fails; from_chars accepts "inf"
    // and "nan", which isfinite turns away. valor is written only after all checks.
    if (inicio == fin || res.ec != std::errc() || res.ptr != fin || !std::isfinite(v)) return false;
    valor = v;
    return true;
}

bool TImportRoehrig::Buscar(const char* nombre) {
    const int res = xml_.BuscarTag(nombre);
    // The result is a set of bits: a tag can be found and still carry Error or Vacio.
    return (res & TXmlDoc::Encontrado) && !(res & (TXmlDoc::Error | TXmlDoc::Vacio));
}

// cierre may name an outer element instead of the word's own; the rest of that element is then
// skipped in the same step.
bool TImportRoehrig::LeerPalabra(char* palabra, const char* cierre) {
    return xml_.LeerTexto(palabra, kLargoPalabra) == 0 && !(xml_.SaltarHastaCierre(cierre) & TXmlDoc::Error);
}

bool TImportRoehrig::LeerNumero(double& valor, const char* cierre) {
    char palabra[kLargoPalabra];
    return LeerPalabra(palabra, cierre) && ConvertirNumero(palabra, valor);
}

bool TImportRoehrig::Importar(TArchivo& archivo, const AnsiString& nombre) {
    archivo.Info.Flags &= ~kInfoArchConfigValida;
    if (!xml_.Abrir(nombre)) return false;

    char tipo[kLargoPalabra];
    // The && chain follows the nesting of the document, and the first element not found stops it.
    // Skipping to the end of "Type" leaves the reader ready for "Runs".
    bool ok = Buscar("Session") && Buscar("Type") && Buscar("ProgramID") && LeerPalabra(tipo, "Type");
    if (ok) {
        if (std::strcmp(tipo, "Types.PVPType") == 0)
            modoCvp_ = false;
        else if (std::strcmp(tipo, "Types.CVPType") == 0)
            modoCvp_ = true;
        else
            ok = false;
    }
    if (ok) {
        if (Entorno) archivo.setColor(Entorno->getSiguienteColor());
        auto ensayo = std::make_unique<TEnsayo>();
        ok = LeerCorridas(*ensayo);
        // The test joins the file only once all its runs have been read; until then the unique_ptr
        // owns it and deletes it on failure.
        if (ok) archivo.AgregarEnsayo(std::move(ensayo), true);
    }
    // The test stays in the file even so: the caller discards the whole file.
    ok = ok && !(xml_.SaltarHastaCierre("Session") & TXmlDoc::Error);
    // Reached after success and failure alike once the document is open, so the next import starts
    // with empty sample vectors.
    xml_.Cerrar();
    VaciarCorrida();
    return ok;
}

// Builds the test run by run. The gas force and the temperatures are members reset here, because
// they are gathered across the runs and written to the test's results after the loop.
bool TImportRoehrig::LeerCorridas(TEnsayo& ensayo) {
    TConfigEns& config = ensayo.Config;
    config.TipoEnsayo = kEnsayoFrecuencia;
    config.ConformEnsAmort.CantCiclosProm = 1;
    config.ConformEnsAmort.CantBarridos = 0;
    TInfoEns& info = ensayo.Info;
    info.TipoEnsayo = kEnsayoFrecuencia;
    info.FlagsEnsDin |= kInfoEnsResultadosDin;
    fuerzaGas_ = tempInicial_ = tempFinal_ = 0;

    if (!Buscar("Runs")) return false;
    for (;;) {
        const int res = xml_.BuscarTag("Run");
        if (res & TXmlDoc::Error) return false;
        if (!(res & TXmlDoc::Encontrado)) break; // the closing tag of "Runs"
        if (res & TXmlDoc::Vacio) return false;
        bool importar = modoCvp_;
        if (!modoCvp_) {
            char campo[kLargoPalabra];
            // Reads the name of the first field and skips the others by going straight to the end
            // of "Fields".
            if (!Buscar("Fields") || !Buscar("Field") || !Buscar("Name") || !LeerPalabra(campo, "Fields"))
                return false;
            importar = std::strcmp(campo, "Wave") == 0;
        }
        if (importar) {
            const int filas = config.ConformEnsAmort.CantBarridos;
            // Kept so that a run that turns out to have no samples can be undone: LeerCorrida adds
            // the sweep row and sets the temperatures before the caller knows the sample count.
            const double tempInicial = tempInicial_, tempFinal = tempFinal_;
            auto ciclado = std::make_unique<TCiclado>();
            if (!LeerCorrida(*ciclado, config)) return false;
            if (cantMuestrasCorrida_ > 0) {
                ensayo.AgregarCiclado(std::move(ciclado), true, false);
            } else {
                // A run without samples leaves no trace: no sweep row without its cycle, no temperature.
                TConformEnsAmort& a = config.ConformEnsAmort;
                for (int i = filas; i < a.CantBarridos; ++i)
                    a.Barridos[i] = a.Pasos[i] = 0;
                a.CantBarridos = filas;
                tempInicial_ = tempInicial;
                tempFinal_ = tempFinal;
            }
            // The signal readers append, so without this the next run's samples would follow this
            // run's.
            VaciarCorrida();
        }
        // Also passes over the contents of a run that is not imported.
        if (xml_.SaltarHastaCierre("Run") & TXmlDoc::Error) return false;
    }

    // Filled after the loop: the stroke and gas force are those of the last run that gave them.
    info.CarreraEnsDin = config.ConformEnsAmort.Carrera;
    info.PrecargaEnsDin = fuerzaGas_;
    info.TempInicial = tempInicial_;
    info.TempFinal = tempFinal_;
    return true;
}

// Takes three constants by name, in whatever order they come, and skips the others. The speed
// becomes a new sweep row, while stroke and gas force replace the previous values.
bool TImportRoehrig::LeerConstantes(TConfigEns& config) {
    TConformEnsAmort& a = config.ConformEnsAmort;
    if (!Buscar("Constants")) return false;
    for (;;) {
        const int res = xml_.BuscarTag("Constant");
        if (res & TXmlDoc::Error) return false;
        if (!(res & TXmlDoc::Encontrado)) return true; // the closing tag of "Constants"
        if (res & TXmlDoc::Vacio) return false;
        char nombre[kLargoPalabra];
        if (!Buscar("Name") || !LeerPalabra(nombre, "Name")) return false;
        const bool amplitud = std::strcmp(nombre, "Amplitude") == 0;
        const bool gas = std::strcmp(nombre, "Gas_Force") == 0;
        const bool velocidad = std::strcmp(nombre, "Test_Speed") == 0;
        if (amplitud || gas || velocidad) {
            double valor = 0;
            if (!Buscar("Value") || !LeerNumero(valor, "Value")) return false;
            if (amplitud) {
                // An amplitude of 1.5 inches gives 2 * 1.5 * 25.4 = 76.2 mm.
                a.Carrera = 2 * valor * kMmPorPulgada; // peak to peak
            } else if (gas) {
                // Kept in a member because LeerDatosSenal subtracts it from every force sample of
                // the run.
                fuerzaGas_ = valor * kKgfPorLbf;
            } else if (a.CantBarridos < TConformEnsAmort::kMaxBarridos) {
                // Runs past the tenth still become cycles, without a sweep row.
                const int fila = a.CantBarridos;
                a.setBarrido(fila, RedondearA4Decimales(valor * kMmPorPulgada));
                a.setPaso(fila, 0);
                a.CantBarridos = fila + 1;
            }
        }
        if (xml_.SaltarHastaCierre("Constant") & TXmlDoc::Error) return false;
    }
}

bool TImportRoehrig::LeerFrecMuestreo() {
    double tasa = 0;
    if (!Buscar("DefaultRate") || !LeerNumero(tasa, "DefaultRate")) return false;
    // A negative rate would run the cycle's time backwards.
    if (!(tasa > 0)) return false;
    // A rate of 1000 samples per second gives 0.001 s between samples.
    periodo_ = 1 / tasa;
    return true;
}

// Appends converted samples to destino up to the end of "Data". The flags choose the conversion;
// with none set, as for temperature, the value is stored as read.
bool TImportRoehrig::LeerDatosSenal(TVectDouble& destino, bool longitud, bool velocidad, bool fuerza) {
    if (!Buscar("Data")) return false;
    for (;;) {
        char palabra[kLargoPalabra];
        if (xml_.LeerTexto(palabra, kLargoPalabra) != 0) return false;
        if (palabra[0] == '\0') return true; // the closing tag follows
        double v = 0;
        if (!ConvertirNumero(palabra, v)) return false;
        if (longitud || velocidad) v *= kMmPorPulgada;
        if (velocidad) v = -v; // the other maker counts velocity the other way round
        // The gas force is already in kgf, so the sample is converted first: 100 lbf with a gas
        // force of 20 lbf gives 45.359 - 9.072 = 36.287 kgf.
        if (fuerza) v = v * kKgfPorLbf - fuerzaGas_;
        if (!destino.Agregar(v)) return false;
    }
}

// Reads one run and cuts its cycle. Position, velocity and force must have equal lengths, since
// one index addresses all three; the temperature may differ, as only its first and last samples
// are used.
bool TImportRoehrig::LeerCorrida(TCiclado& ciclado, TConfigEns& config) {
    if (!LeerConstantes(config) || !LeerFrecMuestreo() || !Buscar("Signals")) return false;
    int senales = 0;
    for (;;) {
        const int res = xml_.BuscarTag("Signal");
        if (res & TXmlDoc::Error) return false;
        if (!(res & TXmlDoc::Encontrado)) break; // the closing tag of "Signals"
        if (res & TXmlDoc::Vacio) return false;
        char nombre[kLargoPalabra];
        if (!Buscar("Name") || !LeerPalabra(nombre, "Name")) return false;
        bool ok = true;
        if (std::strcmp(nombre, "Displacement") == 0) {
            ok = LeerDatosSenal(desplazamiento_, true, false, false);
            ++senales;
        } else if (std::strcmp(nombre, "Velocity") == 0) {
            ok = LeerDatosSenal(velocidad_, false, true, false);
            ++senales;
        } else if (std::strcmp(nombre, "Force") == 0) {
            ok = LeerDatosSenal(fuerza_, false, false, true);
            ++senales;
        } else if (std::strcmp(nombre, "Temperature") == 0) {
            ok = LeerDatosSenal(temperatura_, false, false, false);
            ++senales;
            // A signal without data leaves the temperatures as they were.
            const std::int32_t n = temperatura_.getCantidad();
            if (ok && n > 0) {
                // The start temperature is taken while the table holds one sweep row; the end
                // temperature is replaced by each later run that has temperature samples.
                if (config.ConformEnsAmort.CantBarridos == 1) tempInicial_ = temperatura_[0];
                tempFinal_ = temperatura_[n - 1];
            }
        }
        if (!ok || (xml_.SaltarHastaCierre("Signal") & TXmlDoc::Error)) return false;
    }
    if (senales < 4) return false;
    const std::int32_t n = desplazamiento_.getCantidad();
    if (velocidad_.getCantidad() != n || fuerza_.getCantidad() != n) return false;
    cantMuestrasCorrida_ = n;
    if (n == 0) return true; // nothing to cut a cycle from: the caller skips the run

    RotarMuestras();
    if (posCiclo_.getCantidad() != n || velCiclo_.getCantidad() != n || fueCiclo_.getCantidad() != n)
        return false; // the heap ran out
    // Must come after the rotation, whose first sample is the start of the cycle, and before
    // setDatos, which needs the length found here.
    BuscarFinCiclo();
    ciclado.setDatos(posCiclo_.getDatos(), velCiclo_.getDatos(), periodo_, cantMuestrasCiclo_, nullptr,
                     nullptr, fueCiclo_.getDatos());
    // 500 samples at 0.001 s last 0.5 s, which gives 2 Hz. The length is above 0 here, because
    // empty runs have already returned.
    ciclado.Info.Frecuencia = 1 / (cantMuestrasCiclo_ * periodo_);
    return true;
}

// Copies the run into the cycle vectors, starting at its first top reversal; the samples before it
// go to the end. Without such a reversal the order stays as recorded. A failed append leaves a
// vector short, which the caller detects by its count.
void TImportRoehrig::RotarMuestras() {
    const std::int32_t n = cantMuestrasCorrida_;
    // The top reversal on the extended side: moving out, then in.
    std::int32_t inicio = 0;
    double ultimaVel = 0; // the last non-zero velocity
    for (std::int32_t i = 0; i < n; ++i) {
        if (desplazamiento_[i] > 0 && velocidad_[i] < 0 && ultimaVel > 0) {
            inicio = i;
            break;
        }
        // Zero velocities are passed over, so a rest at the top does not hide the reversal: 3, 0,
        // 0, -2 is recognised at -2.
        if (velocidad_[i] != 0) ultimaVel = velocidad_[i];
    }
    for (std::int32_t j = 0; j < n; ++j) {
        // The sum is formed in 64 bits so it cannot overflow. With 1000 samples and a start at
        // 900, j = 150 takes sample 50.
        const std::int32_t k = static_cast<std::int32_t>((static_cast<std::int64_t>(inicio) + j) % n);
        if (!posCiclo_.Agregar(static_cast<float>(desplazamiento_[k])) ||
            !velCiclo_.Agregar(static_cast<float>(velocidad_[k])) ||
            !fueCiclo_.Agregar(static_cast<float>(fuerza_[k])))
            return;
    }
}

// Finds the length of one cycle: a bottom reversal on the negative side must come first, then the
// next top reversal ends it. Without both, the whole run counts as the cycle.
void TImportRoehrig::BuscarFinCiclo() {
    const std::int32_t n = posCiclo_.getCantidad();
    cantMuestrasCiclo_ = n;
    bool pasoFondo = false;
    float ultimaVel = 0; // the last non-zero velocity
    for (std::int32_t i = 0; i < n; ++i) {
        const float p = posCiclo_[i], v = velCiclo_[i];
        if (!pasoFondo) {
            pasoFondo = p < 0 && v > 0 && ultimaVel < 0;
        } else if (p > 0 && v < 0 && ultimaVel > 0) {
            // The sample at i already belongs to the next cycle, so it is left out: a top found at
            // 500 gives samples 0 to 499.
            cantMuestrasCiclo_ = i;
            return;
        }
        if (v != 0) ultimaVel = v;
    }
}

// Clears what belongs to a single run. The gas force and the temperatures stay, since LeerCorridas
// still needs them after the last run.
void TImportRoehrig::VaciarCorrida() {
    desplazamiento_.Vaciar();
    velocidad_.Vaciar();
    fuerza_.Vaciar();
    temperatura_.Vaciar();
    posCiclo_.Vaciar();
    velCiclo_.Vaciar();
    fueCiclo_.Vaciar();
    cantMuestrasCorrida_ = 0;
    cantMuestrasCiclo_ = 0;
}
