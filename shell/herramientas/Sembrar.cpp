// Seeds the current directory as a program directory for the simulated devices (scripts/run).
//
//   VentrixSembrar <simulated devices, as VENTRIX_SIMULATOR lists them>
//   VentrixSembrar <serial of the Kel II board> <serial of the temperature module> <serial of the box>

#include "shell/Sembrador.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr,
                     "usage: %s <device list>\n       %s <board serial> <temperature module serial> <control "
                     "box serial>\n",
                     argv[0], argv[0]);
        return 2;
    }
    std::error_code error;
    const std::filesystem::path actual = std::filesystem::current_path(error);
    if (error) return 1;
    TSembrador sembrador(AnsiString::FromUtf8((actual / "").string()));
    const bool bien =
        argc == 2 ? sembrador.SembrarLista(argv[1]) : sembrador.Sembrar(argv[1], argv[2], argv[3]);
    if (!bien) {
        std::fprintf(stderr, "%s: a file could not be written in %s\n", argv[0], actual.string().c_str());
        return 1;
    }
    return 0;
}
