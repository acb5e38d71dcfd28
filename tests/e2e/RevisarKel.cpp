// The end-to-end test's helper, built from records/: it prepares the seeded settings and reads back the test
// files the program wrote.
//
//   VentrixRevisarKel preparar         in a program directory: autosave after every new test, no automatic
//                                      shock initialization, the fixed-top-frame question on
//   VentrixRevisarKel contar FILE      prints the number of tests of the test file; fails when unreadable
//   VentrixRevisarKel comprobar FILE   succeeds when the file holds one frequency test of one cycle

#include "records/Archivo.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"

#include <cstdio>
#include <cstring>

namespace {

int Preparar() {
    TEntorno entorno;
    if (!entorno.Cargar()) {
        std::fprintf(stderr, "preparar: no settings file here\n");
        return 1;
    }
    TConfigEntorno& c = entorno.Config;
    c.Opciones |= kOpcAutoguardadoCantEns;
    c.AutoguardadoCantEns = 1;
    c.OpcionesAmort = (c.OpcionesAmort & ~kAmortInicializacionAuto) | kAmortAvisoMarcoFijo;
    return entorno.Guardar() ? 0 : 1;
}

int Contar(const char* ruta) {
    TArchivo archivo(AnsiString::FromUtf8(ruta));
    if (!archivo.Cargar()) return 1;
    std::printf("%zu\n", archivo.getEnsayos().size());
    return 0;
}

int Comprobar(const char* ruta) {
    TArchivo archivo(AnsiString::FromUtf8(ruta));
    if (!archivo.Cargar()) {
        std::fprintf(stderr, "comprobar: %s does not load\n", ruta);
        return 1;
    }
    const auto& ensayos = archivo.getEnsayos();
    if (ensayos.size() != 1) {
        std::fprintf(stderr, "comprobar: %zu tests, one expected\n", ensayos.size());
        return 1;
    }
    const TEnsayo& ensayo = *ensayos.front();
    std::printf("test kind %d, %d cycles\n", static_cast<int>(ensayo.Config.TipoEnsayo),
                ensayo.getCantCiclados());
    return ensayo.Config.TipoEnsayo == 0 && ensayo.getCantCiclados() == 1 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "preparar") == 0) return Preparar();
    if (argc == 3 && std::strcmp(argv[1], "contar") == 0) return Contar(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "comprobar") == 0) return Comprobar(argv[2]);
    std::fprintf(stderr, "usage: %s preparar | contar FILE | comprobar FILE\n", argv[0]);
    return 2;
}
