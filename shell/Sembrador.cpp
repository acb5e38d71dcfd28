#include "shell/Sembrador.h"

#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "records/SafeSave.h"
#include "shell/Simulacion.h"
#include "shell/TextosPrograma.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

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

} // namespace

// The defaults of the settings record with the static test offered and both modules installed, then the
// 32-bit length of an empty customer text. Written here rather than by TEntorno::Guardar, which would tell a
// failure in a message box.
bool TSembrador::SembrarEntorno() {
    const AnsiString ruta = Directorio + TextosPrograma[kArchivoEntorno];
    if (Existe(ruta)) return true;
    TEntorno entorno;
    entorno.PorDefecto();
    entorno.Config.Opciones |= kOpcEnsayoEstatico | kOpcModuloTemperatura | kOpcControlExterno;
    const std::int32_t largo = 0;
    return GuardarSeguro(ruta, [&](std::FILE* f) {
        return EscribirBytes(f, &entorno.Config, sizeof entorno.Config) &&
               EscribirBytes(f, &largo, sizeof largo);
    });
}

bool TSembrador::Sembrar(const AnsiString& seriePlaca, const AnsiString& serieTemperatura,
                         const AnsiString& serieCaja) {
    bool bien = SembrarEntorno();
    TMaquina maquina(Directorio, 0);
    bien &= SembrarDispositivo(maquina, maquina.getNombreArchivo(), ModelosMaquina[TMaquina::ModeloKelII],
                               seriePlaca, BaudiosMaquina[TMaquina::ModeloKelII], [](TMaquina& m) {
                                   // The simulated board reads compression as a negative force, and its one
                                   // load cell carries the damper's gas force: shown positive, and taken off
                                   // the traverse's force.
                                   m.setSignoFueTrav(-1);
                                   m.setSignoFueAmort(-1);
                                   m.setCeroFueTrav(-TSimulacion::FisicaKelII().FuerzaGas);
                               });
    // The other machines are not configured: their files hold the defaults.
    for (int i = 1; i < 4; ++i) {
        TMaquina otra(Directorio, i);
        if (Existe(otra.getNombreArchivo())) continue;
        otra.CfgPorDefecto();
        bien &= otra.GuardarCfg();
    }
    TPyrlo temperatura(Directorio);
    bien &= SembrarDispositivo(temperatura, temperatura.getArchivo(), ModelosPyrlo[0], serieTemperatura,
                               BaudiosPyrlo[0]);
    TKelCr caja(Directorio);
    bien &= SembrarDispositivo(caja, caja.getArchivo(), ModelosKelCr[0], serieCaja, BaudiosKelCr[0]);
    // An empty default file, so that the first start asks nothing.
    TArchivo porDefecto(Directorio + "Default.kel");
    if (!Existe(porDefecto.getRuta())) bien &= porDefecto.Guardar();
    return bien;
}
