// The seeding of a program directory for a list of simulated devices.

#include "shell/Sembrador.h"

#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pyrlo.h"
#include "records/Archivo.h"
#include "records/ConfigEns.h"
#include "records/Entorno.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Makes a temporary directory current for as long as the object lives. Member order matters:
// `previo` is initialised before the constructor body changes directory, and the destructor body
// goes back before `dir` is destroyed, so the directory is no longer the current one by then.
struct TDirectorio {
    TempDir dir;
    AnsiString ruta = AnsiString::FromUtf8(dir.file(""));
    std::filesystem::path previo = std::filesystem::current_path();
    TDirectorio() { std::filesystem::current_path(dir.path()); }
    ~TDirectorio() { std::filesystem::current_path(previo); }

    // Loads from disk at each call, so it sees what the latest seeding left. A failed load marks
    // the test failed but still returns the configuration.
    TConfigEntorno Entorno() {
        TEntorno e;
        EXPECT_TRUE(e.Cargar());
        return e.Config;
    }
    // The index counts from zero: machine 1 is `Maquina(0)`.
    TParamConexion Maquina(int i) {
        TMaquina m(ruta, i);
        EXPECT_TRUE(m.CargarCfg());
        return m.getParamConexion();
    }
};

TEST(Sembrador, PointsMachinesOneToNAtTheListedBoardsInOrder) {
    TDirectorio d;
    ASSERT_TRUE(
        TSembrador(d.ruta).SembrarLista("BROMIII:SIMBR01,KEL-CR:CAJA1,BROMIII:SIMBR02,OTRO:X,PYRLO:T1"));
    // The two BROMIII entries take indices 0 and 1 in list order, whatever stands between them.
    // KEL-CR, PYRLO and the unknown OTRO take no machine, and the last two machines still load,
    // with empty texts.
    const std::vector<std::pair<std::string, std::string>> esperadas = {
        {"BROMIII", "SIMBR01"}, {"BROMIII", "SIMBR02"}, {"", ""}, {"", ""}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TParamConexion p = d.Maquina(i);
        EXPECT_EQ(p.getDescripcion().ToUtf8(), esperadas[i].first);
        EXPECT_EQ(p.getNumSerie().ToUtf8(), esperadas[i].second);
    }
    TMaquina primera(d.ruta, 0);
    ASSERT_TRUE(primera.CargarCfg());
    EXPECT_EQ(primera.getSignoFueTrav(), -1) << "the simulated board reads compression negative";

    const TConfigEntorno e = d.Entorno();
    EXPECT_EQ(e.CantMaquinas, 2);
    // Comparing with the whole mask demands all three bits; a plain truth test would pass with
    // one.
    EXPECT_EQ(e.Opciones & (kOpcEnsayoCurvaPers | kOpcEnsayoFrecCarrera | kOpcEnsayoEstatico),
              kOpcEnsayoCurvaPers | kOpcEnsayoFrecCarrera | kOpcEnsayoEstatico);
    EXPECT_TRUE(e.Opciones & kOpcModuloTemperatura);
    EXPECT_TRUE(e.Opciones & kOpcControlExterno);

    // Starting a test of the default file runs both boards' curves.
    TArchivo porDefecto(d.ruta + "Default.kel");
    ASSERT_TRUE(porDefecto.Cargar());
    const TConfigEns& c = porDefecto.Config;
    EXPECT_EQ(c.TipoEnsayo, kEnsayoFrecCarrera);
    EXPECT_EQ(c.ConformTrack.CantColumnas, 2);
    for (int i = 0; i < 2; ++i) {
        // Three periods last 3 s at 1 Hz and 1.5 s at 2 Hz, 4.5 s in all, so the bound needs
        // roughly 890 samples per second.
        EXPECT_GT(c.ConformTrack.CantMuestras[i], 4000) << "two rows of three periods at 1 and 2 Hz";
        EXPECT_NE(c.Curvas[i], nullptr);
    }
}

TEST(Sembrador, OffersTheCurveTestsOnlyWhenEveryBoardIsABromIII) {
    // Modules do not count as machines, yet a list with only a module still gives one. A single
    // KELII among the boards turns the curve tests off, and five boards stop at four machines.
    const struct {
        const char* lista;
        int maquinas;
        bool curvas;
        bool temperatura, caja;
    } casos[] = {
        {"KELII:K1,PYRLO:T1,KEL-CR:C1", 1, false, true, true},
        {"KELII:K1,BROMIII:B1", 2, false, false, false},
        {"Pyrlo-Tc:T2", 1, false, true, false},
        {"BROMIII:B1,BROMIII:B2,BROMIII:B3,BROMIII:B4,BROMIII:B5", 4, true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lista);
        // Each case needs its own directory, since seeding keeps the files it finds.
        TDirectorio d;
        ASSERT_TRUE(TSembrador(d.ruta).SembrarLista(c.lista));
        const TConfigEntorno e = d.Entorno();
        EXPECT_EQ(e.CantMaquinas, c.maquinas);
        EXPECT_EQ((e.Opciones & kOpcEnsayoFrecCarrera) != 0, c.curvas);
        EXPECT_EQ((e.Opciones & kOpcModuloTemperatura) != 0, c.temperatura);
        EXPECT_EQ((e.Opciones & kOpcControlExterno) != 0, c.caja);
        // Whether listed or not, the program reads both module files at start.
        TPyrlo temperatura(d.ruta);
        EXPECT_TRUE(temperatura.CargarCfg());
        TKelCr caja(d.ruta);
        EXPECT_TRUE(caja.CargarCfg());
        TArchivo porDefecto(d.ruta + "Default.kel");
        ASSERT_TRUE(porDefecto.Cargar());
        EXPECT_EQ(porDefecto.Config.TipoEnsayo, c.curvas ? kEnsayoFrecCarrera : kEnsayoFrecuencia);
        if (c.curvas) {
            EXPECT_EQ(porDefecto.Config.ConformTrack.CantColumnas, 4) << "a fifth board has no machine";
        }
    }
}

TEST(Sembrador, LeavesAFileThatExistsAsItIs) {
    TDirectorio d;
    ASSERT_TRUE(TSembrador(d.ruta).SembrarLista("KELII:K1"));
    // Seeding again succeeds although it replaces nothing checked here: K1 stays and the machine
    // count remains 1.
    ASSERT_TRUE(TSembrador(d.ruta).SembrarLista("BROMIII:B1,BROMIII:B2"));
    EXPECT_EQ(d.Maquina(0).getNumSerie().ToUtf8(), "K1");
    EXPECT_EQ(d.Maquina(1).getNumSerie().ToUtf8(), "") << "machine 2's default file was there already";
    EXPECT_EQ(d.Entorno().CantMaquinas, 1);
}

} // namespace
