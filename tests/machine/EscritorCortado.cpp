// The child of the interrupted-save tests: it saves one kind of file, in one of two contents, through the
// program's own writer, as often as the test asks on its standard input. Each line "VARIANT LIMIT" (LIMIT a
// byte count, or - for none) forks a writer whose file-size limit is that count: writing past it raises
// SIGXFSZ, and the writer then kills itself with SIGKILL, so it dies with exactly that many bytes written
// wherever in the save that falls. The answer line is K (killed by SIGKILL), 0 (saved) or 1 (failed).
//
//   escritor_cortado kel|entorno|maquina TARGET

#include "machine/Maquina.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "tests/records/KelFileBuilder.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void Matar(int) {
    kill(getpid(), SIGKILL);
}

void Limitar(const char* limite) {
    if (std::strcmp(limite, "-") == 0) return;
    std::signal(SIGXFSZ, Matar);
    const rlim_t n = std::strtoull(limite, nullptr, 10);
    const rlimit r{n, n};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(3);
}

// About 200 KiB: ten tests of four cycles of 256 samples on every channel.
std::unique_ptr<TArchivo> Kel(int variante, const std::string& destino) {
    kel::File f;
    f.batch = "Lote " + std::to_string(variante);
    for (int t = 0; t < 10; ++t) {
        kel::Test test;
        test.date = 45000.0 + t;
        test.name = "Ensayo " + std::to_string(t);
        for (int c = 0; c < 4; ++c)
            test.cycles.push_back(kel::FullCycle(256, static_cast<float>(variante * 1000 + t * 10 + c)));
        f.tests.push_back(test);
    }
    const std::string fuente = destino + ".fuente" + std::to_string(variante) + ".kel";
    const std::vector<unsigned char> bytes = kel::Build(f).bytes.bytes();
    std::ofstream(fuente, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto archivo = std::make_unique<TArchivo>(AnsiString::FromUtf8(fuente));
    if (!archivo->Cargar()) std::exit(4);
    std::remove(fuente.c_str());
    return archivo;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string clase = argv[1];
    const std::string destino = argv[2];
    std::function<bool(int)> guardar;
    std::unique_ptr<TArchivo> kel[2];
    std::unique_ptr<TMaquina> maquina;
    if (clase == "kel") {
        kel[0] = Kel(0, destino);
        kel[1] = Kel(1, destino);
        guardar = [&](int v) { return kel[v]->GuardarComo(AnsiString::FromUtf8(destino)); };
    } else if (clase == "entorno") {
        guardar = [&](int v) {
            TEntorno entorno;
            entorno.Config.Idioma = v;
            entorno.TextoCliente = AnsiString(std::string(3000, static_cast<char>('a' + v)).c_str());
            return entorno.Guardar(AnsiString::FromUtf8(destino));
        };
    } else if (clase == "maquina") {
        // A machine file is named by its folder and slot: the target is that folder's "Maquina1.cfg".
        maquina =
            std::make_unique<TMaquina>(AnsiString::FromUtf8(destino.substr(0, destino.rfind('/') + 1)), 0);
        guardar = [&](int v) {
            maquina->setCeroPosTrav(1.5 + v);
            maquina->setTrackCarreraMin(10.0 + v);
            return maquina->GuardarCfg();
        };
    } else {
        return 2;
    }

    int variante = 0;
    char limite[32];
    while (std::scanf("%d %31s", &variante, limite) == 2) {
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            Limitar(limite);
            _exit(guardar(variante != 0) ? 0 : 1);
        }
        int estado = 0;
        waitpid(pid, &estado, 0);
        const char* r = WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL ? "K"
                        : WIFEXITED(estado) && WEXITSTATUS(estado) == 0    ? "0"
                                                                           : "1";
        std::printf("%s\n", r);
        std::fflush(stdout);
    }
    return 0;
}
