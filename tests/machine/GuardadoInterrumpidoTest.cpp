// A save killed at any point of its write leaves the old file or the new one, byte for byte, and the next
// save leaves no temporary file behind. The writer is a child process (escritor_cortado) that dies by
// SIGKILL after exactly N bytes, for N spread over the whole file and the complete write; each save runs in
// a process of its own, forked by one writer the test starts.

#include "machine/Maquina.h"
#include "records/Archivo.h"
#include "records/Entorno.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <spawn.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Bytes = std::vector<unsigned char>;

// The writer child, running while the object lives; each Guardar is one save in a process of its own.
class Escritor {
public:
    Escritor(const std::string& clase, const std::string& destino) {
        int entrada[2], salida[2];
        if (pipe(entrada) != 0 || pipe(salida) != 0) return;
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
        posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
        posix_spawn_file_actions_addclose(&acciones, entrada[1]);
        posix_spawn_file_actions_addclose(&acciones, salida[0]);
        const std::string programa = ESCRITOR_CORTADO;
        std::vector<char*> args = {const_cast<char*>(programa.c_str()), const_cast<char*>(clase.c_str()),
                                   const_cast<char*>(destino.c_str()), nullptr};
        if (posix_spawn(&pid_, programa.c_str(), &acciones, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&acciones);
        close(entrada[0]);
        close(salida[1]);
        aEscritor_ = fdopen(entrada[1], "w");
        deEscritor_ = fdopen(salida[0], "r");
    }
    ~Escritor() {
        if (aEscritor_) std::fclose(aEscritor_);
        if (deEscritor_) std::fclose(deEscritor_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    // 'K' killed by SIGKILL, '0' saved, '1' failed, '?' no answer. limite: bytes, or "-" for none.
    char Guardar(int variante, const std::string& limite) {
        if (pid_ <= 0 || !aEscritor_ || !deEscritor_) return '?';
        std::fprintf(aEscritor_, "%d %s\n", variante, limite.c_str());
        std::fflush(aEscritor_);
        char linea[8] = {};
        return std::fgets(linea, sizeof linea, deEscritor_) ? linea[0] : '?';
    }

private:
    pid_t pid_ = -1;
    std::FILE* aEscritor_ = nullptr;
    std::FILE* deEscritor_ = nullptr;
};

// In memory where the system offers it: each save ends in an fsync, which a disk makes slow.
class Carpeta {
public:
    Carpeta() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string plantilla = (base / "ventrix-corte-XXXXXX").string();
        if (mkdtemp(plantilla.data())) path_ = plantilla;
    }
    ~Carpeta() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& nombre) const { return (path_ / nombre).string(); }
    Bytes read(const std::string& nombre) const {
        std::ifstream in(path_ / nombre, std::ios::binary | std::ios::ate);
        Bytes b(in ? static_cast<std::size_t>(in.tellg()) : 0);
        in.seekg(0);
        in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return b;
    }
    void write(const std::string& nombre, const Bytes& b) const {
        std::ofstream(path_ / nombre, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }

private:
    std::filesystem::path path_;
};

std::vector<std::string> Temporales(const Carpeta& dir) {
    std::vector<std::string> t;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().string().ends_with(".tmp~")) t.push_back(e.path().filename().string());
    return t;
}

// Cut points spread over the whole write, each byte count at most once, the complete file included.
std::set<std::size_t> Cortes(std::size_t tamano, std::size_t cuantos) {
    std::set<std::size_t> n;
    for (std::size_t i = 0; i < cuantos; ++i)
        n.insert(tamano * i / (cuantos - 1));
    return n;
}

struct Clase {
    const char* nombre;
    const char* archivo;
    // The program loads it as it would at start-up or on opening.
    std::function<bool(const Carpeta&)> carga;
};

class GuardadoInterrumpido : public ::testing::TestWithParam<Clase> {};

TEST_P(GuardadoInterrumpido, LeavesTheOldFileOrTheNewOneAndTheNextSaveNoTemporary) {
    const Clase& c = GetParam();
    Carpeta dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string destino = dir.file(c.archivo);
    Escritor escritor(c.nombre, destino);
    ASSERT_EQ(escritor.Guardar(1, "-"), '0');
    const Bytes nuevo = dir.read(c.archivo);
    ASSERT_EQ(escritor.Guardar(0, "-"), '0');
    const Bytes viejo = dir.read(c.archivo);
    ASSERT_NE(viejo, nuevo);
    // Both load, so a target equal to either byte for byte loads too.
    ASSERT_TRUE(c.carga(dir));
    dir.write(c.archivo, nuevo);
    ASSERT_TRUE(c.carga(dir));
    dir.write(c.archivo, viejo);

    int matados = 0;
    for (const std::size_t n : Cortes(nuevo.size(), 220)) {
        SCOPED_TRACE("cut after " + std::to_string(n) + " of " + std::to_string(nuevo.size()) + " bytes");
        const char r = escritor.Guardar(1, std::to_string(n));
        if (n < nuevo.size()) {
            ASSERT_EQ(r, 'K');
            ++matados;
            EXPECT_EQ(dir.read(c.archivo), viejo);
        } else {
            ASSERT_EQ(r, '0');
            EXPECT_EQ(dir.read(c.archivo), nuevo);
        }

        ASSERT_EQ(escritor.Guardar(1, "-"), '0');
        EXPECT_EQ(dir.read(c.archivo), nuevo);
        EXPECT_TRUE(Temporales(dir).empty());
        dir.write(c.archivo, viejo);
    }
    EXPECT_GE(matados, std::min<int>(200, static_cast<int>(nuevo.size())));
}

bool CargarKel(const Carpeta& dir) {
    TArchivo a(AnsiString::FromUtf8(dir.file("Ensayos.kel")));
    return a.Cargar() && a.getEnsayos().size() == 10;
}

bool CargarEntorno(const Carpeta& dir) {
    const auto antes = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    TEntorno e;
    const bool ok = e.Cargar() && e.TextoCliente.Length() == 3000;
    std::filesystem::current_path(antes);
    return ok;
}

bool CargarMaquina(const Carpeta& dir) {
    TMaquina m(AnsiString::FromUtf8(dir.file("")), 0);
    return m.CargarCfg();
}

// The machine file has 116 bytes: every cut point of it.
INSTANTIATE_TEST_SUITE_P(Archivos, GuardadoInterrumpido,
                         ::testing::Values(Clase{"kel", "Ensayos.kel", CargarKel},
                                           Clase{"entorno", "Entorno.cfg", CargarEntorno},
                                           Clase{"maquina", "Maquina1.cfg", CargarMaquina}),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
