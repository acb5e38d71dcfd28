#include "shell/Sembrador.h"

#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "records/Archivo.h"
#include "records/ConfigEns.h"
#include "records/Entorno.h"
#include "records/SafeSave.h"
#include "shell/Simulacion.h"
#include "shell/TextosPrograma.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace {

struct TEntrada {
    std::string Descripcion;
    std::string Serie;
};

// Board models by their simulator description.
int ModeloPlaca(const std::string& descripcion) {
    for (int m = TMaquina::ModeloKelII; m <= TMaquina::ModeloBromIII; ++m)
        if (descripcion == ModelosMaquina[m]) return m;
    return -1;
}

int ModeloPyrlo(const std::string& descripcion) {
    for (int m = 0; m < CantModelosPyrlo; ++m)
        if (descripcion == ModelosPyrlo[m]) return m;
    return -1;
}

std::vector<TEntrada> Entradas(const std::string& lista) {
    std::vector<TEntrada> entradas;
    std::istringstream entrada(lista);
    std::string item;
    while (std::getline(entrada, item, ',')) {
        const std::size_t dos = item.find(':');
        if (dos == std::string::npos || dos + 1 >= item.size()) continue;
        entradas.push_back({item.substr(0, dos), item.substr(dos + 1)});
    }
    return entradas;
}

bool Existe(const AnsiString& ruta) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(ruta.ToUtf8()), error);
}

template <class Dispositivo>
void Apuntar(Dispositivo& d, const char* descripcion, const AnsiString& serie, std::uint32_t baudios) {
    TParamConexion p = d.getParamConexion();
    p.Modo = TParamConexion::ModoFtdi;
    p.Baudios = baudios;
    p.setNumSerie(serie);
    p.setDescripcion(descripcion);
    d.setParamConexion(p);
}

template <class Dispositivo, class Ajuste>
bool SembrarDispositivo(Dispositivo& d, const AnsiString& archivo, const char* descripcion,
                        const AnsiString& serie, std::uint32_t baudios, Ajuste ajustar) {
    if (Existe(archivo)) return true;
    d.CfgPorDefecto();
    Apuntar(d, descripcion, serie, baudios);
    ajustar(d);
    return d.GuardarCfg();
}

template <class Dispositivo>
bool SembrarDispositivo(Dispositivo& d, const AnsiString& archivo, const char* descripcion,
                        const AnsiString& serie, std::uint32_t baudios) {
    return SembrarDispositivo(d, archivo, descripcion, serie, baudios, [](Dispositivo&) {});
}

template <class Dispositivo> bool SembrarPorDefecto(Dispositivo& d, const AnsiString& archivo) {
    if (Existe(archivo)) return true;
    d.CfgPorDefecto();
    return d.GuardarCfg();
}

bool SembrarMaquina(const AnsiString& directorio, int indice, int modelo, const std::string& serie) {
    TMaquina maquina(directorio, indice);
    return SembrarDispositivo(maquina, maquina.getNombreArchivo(), ModelosMaquina[modelo], serie.c_str(),
                              BaudiosMaquina[modelo], [modelo](TMaquina& m) {
                                  if (modelo == TMaquina::ModeloKelII) {
                                      // The simulated board reads compression as a negative force, and its
                                      // one load cell carries the damper's gas force: shown positive, and
                                      // taken off the traverse's force.
                                      m.setSignoFueTrav(-1);
                                      m.setSignoFueAmort(-1);
                                      m.setCeroFueTrav(-TSimulacion::FisicaKelII().FuerzaGas);
                                  } else if (modelo == TMaquina::ModeloBromIII) {
                                      m.setSignoFueTrav(-1); // compression reads negative there too
                                  }
                              });
}

// The defaults of the settings record with what the boards can run offered and the listed modules
// installed, then the 32-bit length of an empty customer text. Written here rather than by TEntorno::Guardar,
// which would tell a failure in a message box.
bool SembrarEntorno(const AnsiString& directorio, int placas, bool curvas, bool temperatura, bool caja) {
    const AnsiString ruta = directorio + TextosPrograma[kArchivoEntorno];
    if (Existe(ruta)) return true;
    TEntorno entorno;
    entorno.PorDefecto();
    entorno.Config.Opciones |= kOpcEnsayoEstatico;
    if (curvas) entorno.Config.Opciones |= kOpcEnsayoCurvaPers | kOpcEnsayoFrecCarrera;
    if (temperatura) entorno.Config.Opciones |= kOpcModuloTemperatura;
    if (caja) entorno.Config.Opciones |= kOpcControlExterno;
    entorno.Config.CantMaquinas = std::max(placas, 1);
    const std::int32_t largo = 0;
    return GuardarSeguro(ruta, [&](std::FILE* f) {
        return EscribirBytes(f, &entorno.Config, sizeof entorno.Config) &&
               EscribirBytes(f, &largo, sizeof largo);
    });
}

// Two sine rows per curve, 75 mm above the zero: the simulated traverse then presses its spring a little
// at the bottom of each stroke.
void ConfigurarFrecCarrera(TConfigEns& c, int curvas) {
    c.TipoEnsayo = kEnsayoFrecCarrera;
    TConformTrack& t = c.ConformTrack;
    t.Flags = kTrackDesdeSenos;
    t.CantColumnas = curvas;
    t.VelPosicionamiento = 20.0;
    for (int i = 0; i < curvas; ++i) {
        TTablaSin& s = t.TablasSin[i];
        s.CantFilas = 2;
        s.Frecuencias[0] = 1.0, s.Repeticiones[0] = 3, s.Carreras[0] = 5.0;
        s.Frecuencias[1] = 2.0, s.Repeticiones[1] = 3, s.Carreras[1] = 5.0;
        t.Offset[i] = 75.0;
        c.CrearCurvaTrack(i);
    }
}

} // namespace

bool TSembrador::Sembrar(const AnsiString& seriePlaca, const AnsiString& serieTemperatura,
                         const AnsiString& serieCaja) {
    return SembrarLista("KELII:" + seriePlaca.ToUtf8() + ",PYRLO:" + serieTemperatura.ToUtf8() +
                        ",KEL-CR:" + serieCaja.ToUtf8());
}

bool TSembrador::SembrarLista(const std::string& lista) {
    std::vector<std::pair<int, std::string>> placas;
    const TEntrada* temperatura = nullptr;
    const TEntrada* caja = nullptr;
    const std::vector<TEntrada> entradas = Entradas(lista);
    for (const TEntrada& e : entradas) {
        if (const int m = ModeloPlaca(e.Descripcion); m >= 0 && placas.size() < 4)
            placas.emplace_back(m, e.Serie);
        else if (!temperatura && ModeloPyrlo(e.Descripcion) >= 0)
            temperatura = &e;
        else if (!caja && e.Descripcion == ModelosKelCr[0])
            caja = &e;
    }
    const bool curvas = !placas.empty() && std::all_of(placas.begin(), placas.end(), [](const auto& p) {
        return p.first == TMaquina::ModeloBromIII;
    });
    const int cantidad = static_cast<int>(placas.size());
    bool bien = SembrarEntorno(Directorio, cantidad, curvas, temperatura, caja);
    for (int i = 0; i < 4; ++i) {
        if (i < cantidad) {
            bien &= SembrarMaquina(Directorio, i, placas[i].first, placas[i].second);
            continue;
        }
        // The other machines are not configured: their files hold the defaults.
        TMaquina otra(Directorio, i);
        bien &= SembrarPorDefecto(otra, otra.getNombreArchivo());
    }
    // A module that is not listed gets its default file all the same: the program reads both at start.
    TPyrlo t(Directorio);
    if (temperatura) {
        const int modelo = ModeloPyrlo(temperatura->Descripcion);
        bien &= SembrarDispositivo(t, t.getArchivo(), ModelosPyrlo[modelo], temperatura->Serie.c_str(),
                                   BaudiosPyrlo[modelo]);
    } else {
        bien &= SembrarPorDefecto(t, t.getArchivo());
    }
    TKelCr c(Directorio);
    if (caja)
        bien &= SembrarDispositivo(c, c.getArchivo(), ModelosKelCr[0], caja->Serie.c_str(), BaudiosKelCr[0]);
    else
        bien &= SembrarPorDefecto(c, c.getArchivo());
    // A default file, so that the first start asks nothing.
    TArchivo porDefecto(Directorio + "Default.kel");
    if (Existe(porDefecto.getRuta())) return bien;
    if (curvas) ConfigurarFrecCarrera(porDefecto.Config, cantidad);
    return porDefecto.Guardar() && bien;
}
