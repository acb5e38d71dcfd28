// A preset file loaded through the test configuration window's "Load..." button, then saved again through
// its "Save...". The first byte of an input picks the test kinds offered, the advanced configuration and the
// unit system; the rest is the file. A file refused leaves the window's configuration and master curve as
// they were; one taken becomes the window's configuration as loaded, and a form that reads back saves a
// preset that loads with the configuration the window read and its master curve while in use. Bits 0 to 3
// offer kinds 0 to 3, bit 4 kind 4, bit 5 the advanced configuration, bit 6 imperial units; bit 7 is unused.

#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "records/Archivo.h"
#include "records/ConfigEntorno.h"
#include "records/Entorno.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/VentanaPrincipal.h"
#include "tests/fuzz/FuzzComun.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class VentanaPrincipalMuda : public TVentanaPrincipal {
public:
    bool GuardarComo(TArchivo*) override { return false; }
    AnsiString getRutaGuardada() override { return AnsiString(); }
    void ActualizarInterfaz() override {}
    void setFlags(std::int32_t, std::int32_t) override {}
};

// A configuration as a test file stores it.
std::vector<unsigned char> Imagen(const TConfigEns& config) {
    char* buffer = nullptr;
    std::size_t largo = 0;
    std::FILE* f = open_memstream(&buffer, &largo);
    FUZZ_COMPROBAR(f && config.Escribir(f));
    std::fclose(f);
    std::vector<unsigned char> bytes(buffer, buffer + largo);
    std::free(buffer);
    return bytes;
}

void Pulsar(TControl* c) {
    vcl::testing::MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
}

void Elegir(const std::string& ruta, vcl::testing::WindowKind tipo) {
    vcl::testing::Script(vcl::testing::ChooseFile(tipo, AnsiString::FromUtf8(ruta)));
}

// Building the window costs some 70 ms, twenty times a load and a save: one window per option set, kept for
// the process, on the one default file.
TDialogConfigEnsayo* Ventana(std::uint8_t opciones) {
    static auto* ventanas = new std::map<std::uint8_t, TDialogConfigEnsayo*>;
    TDialogConfigEnsayo*& dlg = (*ventanas)[opciones];
    if (!dlg) {
        dlg = new TDialogConfigEnsayo(nullptr, ArchivoDefault);
        dlg->Show();
    }
    return dlg;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The toolkit keeps caches across inputs, so libFuzzer would scan for leaks after nearly every one, at
    // ten times the cost of the input itself; leaks are still reported when the process ends. Before the
    // flags given, which may set it again.
    static std::vector<char*> args;
    static char sinFugas[] = "-detect_leaks=0";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, sinFugas);
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    fuzz::Iniciar(argc, argv);
    static TEntorno entorno;
    Entorno = &entorno;
    static VentanaPrincipalMuda principal;
    VentanaPrincipal = &principal;
    ArchivoDefault = new TArchivo(AnsiString::FromUtf8(fuzz::Carpeta() + "Default.kel"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 1) return 0;
    fuzz::NuevaEntrada();
    const std::uint8_t b = datos[0] & 0x7f;
    Entorno->Config.Opciones =
        (b & 0x0f) | (b & 0x10 ? kOpcEnsayoLineaProd : 0) | (b & 0x20 ? kOpcConfigAvanzada : 0);
    Entorno->Config.SistemaUnidades = (b >> 6) & 1;
    Entorno->Config.Idioma = 0;

    TDialogConfigEnsayo* dlg = Ventana(b);
    // Every input starts from the default file's configuration, whatever the one before left.
    dlg->Patron.reset();
    dlg->ConfigTrabajo.Copiar(ArchivoDefault->Config);
    dlg->MostrarConfiguracion(dlg->ConfigTrabajo);

    const std::string preset = fuzz::EscribirArchivo("Preset.kel", datos + 1, n - 1);
    TArchivo cargado(AnsiString::FromUtf8(preset));
    const bool tomado = cargado.Cargar() && (cargado.Info.Flags & kInfoArchConfigValida);
    const std::vector<unsigned char> antes = Imagen(dlg->ConfigTrabajo);
    const TEnsayo* patronAntes = dlg->Patron.get();

    Elegir(preset, vcl::testing::WindowKind::OpenDialog);
    Pulsar(dlg->ButtonCargarConfigEnsayo);
    if (!tomado) {
        FUZZ_COMPROBAR(Imagen(dlg->ConfigTrabajo) == antes);
        FUZZ_COMPROBAR(dlg->Patron.get() == patronAntes);
    } else {
        FUZZ_COMPROBAR(Imagen(dlg->ConfigTrabajo) == Imagen(cargado.Config));
        FUZZ_COMPROBAR((dlg->Patron != nullptr) == (cargado.getCurvaMaestra() != nullptr));
    }

    // Saved again only when the form reads back; a refusal says so in a box.
    const std::string copia = fuzz::Carpeta() + "Copia.kel";
    std::remove(copia.c_str());
    vcl::testing::ResetResponder();
    Elegir(copia, vcl::testing::WindowKind::SaveDialog);
    Pulsar(dlg->ButtonGuardarConfigEnsayo);
    bool refusado = false;
    for (const vcl::testing::Shown& s : vcl::testing::ShownWindows())
        refusado |= s.kind == vcl::testing::WindowKind::MessageBox;
    if (!refusado) {
        // The master curve goes with it only while it is in use.
        TConfigEns esperada;
        esperada.Copiar(dlg->ConfigTrabajo);
        const bool conPatron = (esperada.Flags & kConfigCurvaMaestra) && dlg->Patron;
        if (!conPatron) esperada.Flags &= ~kConfigCurvaMaestra;
        TArchivo guardado(AnsiString::FromUtf8(copia));
        FUZZ_COMPROBAR(guardado.Cargar() && (guardado.Info.Flags & kInfoArchConfigValida));
        FUZZ_COMPROBAR(Imagen(guardado.Config) == Imagen(esperada));
        FUZZ_COMPROBAR((guardado.getCurvaMaestra() != nullptr) == conPatron);
    }

    return 0;
}
