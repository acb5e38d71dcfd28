/*
 * Reads the shell's texts, unit labels and active machine from the global tables according to the
 * settings, and prepares numbers, filters and paths for display or comparison. The tables are
 * flat, with two entries per row: Idioma picks the entry for texts and Imperial for units. Those
 * lookups return references into the tables, and fila must be an existing row.
 */
#include "shell/Comun.h"

#include "machine/Maquina.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/SysUtils.h"
#include "records/Entorno.h"
#include "records/Textos.h"
#include "setup_dialogs/DialogCtrlTrav.h"

#include <filesystem>
#include <system_error>

namespace shell {
namespace {

constexpr int kLitNoSePuedeAbrir = 128;  // "can not be opened"
constexpr int kLitArchivoEstandar = 200; // "Standard file"

} // namespace

int Idioma() {
    return Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
}

const AnsiString& Mensaje(int fila) {
    return Mensajes[2 * fila + Idioma()];
}

const AnsiString& Texto(int fila) {
    return Textos[2 * fila + Idioma()];
}

const AnsiString& Literal(int fila) {
    return TextosLiterales[2 * fila + Idioma()];
}

TMaquina* MaquinaActiva() {
    if (!Entorno) return nullptr;
    const int i = Entorno->Config.MaquinaActiva;
    // An index outside 0 to 3, such as -1, gives null, so callers must test the result.
    return i >= 0 && i < 4 ? Maquinas[i] : nullptr;
}

bool PanelCtrlTravActivo() {
    return DialogCtrlTrav && Screen && Screen->getActiveForm() == DialogCtrlTrav;
}

bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades == 1;
}

const AnsiString& Unidad(int fila) {
    return SistUnidades[2 * fila + (Imperial() ? 1 : 0)];
}

AnsiString Numero(double x) {
    // 1234.567 is shown as 1234.6.
    return FloatToStrF(x, ffGeneral, 5, 0);
}

AnsiString FiltroArchivos(const AnsiString& extension) {
    return Literal(kLitArchivoEstandar) + " (" + extension + ")|*" + extension;
}

void AvisarNoSePuedeAbrir(const AnsiString& que) {
    ShowMessage(Format("\"%s\" %s", que, Literal(kLitNoSePuedeAbrir)));
}

bool MismoArchivo(const AnsiString& a, const AnsiString& b) {
    if (a == b) return true;
    namespace fs = std::filesystem;
    // With an error code the path functions report failure instead of throwing, and a path that
    // cannot be resolved counts as a different file. weakly_canonical also accepts a file that
    // does not exist yet.
    std::error_code error;
    const fs::path pa = fs::weakly_canonical(fs::path(a.ToUtf8()), error);
    if (error) return false;
    const fs::path pb = fs::weakly_canonical(fs::path(b.ToUtf8()), error);
    return !error && pa == pb;
}

} // namespace shell
