/*
 * Exercises the buffer that carries tests from one file to another. Copiar fills it with deep
 * copies, and Pegar hands them to the target, which numbers them after its own and evaluates them
 * against its master curve. A successful paste empties the buffer, while a refused one leaves both
 * buffer and target as they were. The Files fixture supplies a source and a target whose static
 * tests share one configuration.
 */
#include "records/CopyData.h"

#include "records/Archivo.h"
#include "tests/records/EntornoKel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Floats = std::vector<float>;

// The force spans 100 over these six samples, so a constant offset of 10 is a deviation of 0.10.
const Floats kX{0, 2, 4, 6, 8, 10};
const Floats kY{0, 20, 40, 60, 80, 100};

// Builds a static test with one cycle whose force is shifted as a whole by fuerzaExtra. The
// shifted samples live in a local vector, so the cycle cannot depend on that buffer after the
// return.
std::unique_ptr<TEnsayo> Estatico(double fecha, float fuerzaExtra) {
    auto e = std::make_unique<TEnsayo>();
    e->Config.TipoEnsayo = kEnsayoEstatico;
    e->Info.FechaHora = fecha;
    Floats y = kY;
    for (float& v : y)
        v += fuerzaExtra;
    auto c = std::make_unique<TCiclado>();
    c->setDatos(kX.data(), nullptr, 0.001, 6, nullptr, nullptr, y.data());
    e->AgregarCiclado(std::move(c), true, false);
    return e;
}

// Two static-test files: the source with three tests, the target with two and a master curve.
struct Files {
    // Member order matters: settings and directory are built before the two files and destroyed
    // after them.
    kel::Settings settings;
    TempDir dir;
    TArchivo origen{AnsiString(dir.file("origen.kel"))};
    TArchivo destino{AnsiString(dir.file("destino.kel"))};
    TCopyData copy;

    Files() {
        for (TArchivo* a : {&origen, &destino})
            a->Config.TipoEnsayo = kEnsayoEstatico;
        // The extra forces are 0, 5 and 10, so against the unshifted master only the later two
        // source tests deviate.
        for (int i = 0; i < 3; ++i)
            origen.AgregarEnsayo(Estatico(10 + i, 5.0f * i), true);
        for (int i = 0; i < 2; ++i)
            destino.AgregarEnsayo(Estatico(1 + i, 0), true);
        TConfigEns config;
        config.Flags = kConfigCurvaMaestra;
        config.TipoEnsayo = kEnsayoEstatico;
        // patron dies with this constructor, while pastes are compared with the master later, so
        // the file must not hold on to this object.
        const auto patron = Estatico(0, 0);
        destino.setConfiguracion(config, patron.get());
    }
    // The pointers are borrowed: the file still owns the tests, and they stay valid only as long
    // as it keeps them.
    std::vector<TEnsayo*> Tests(const TArchivo& a) const {
        std::vector<TEnsayo*> v;
        for (const auto& e : a.getEnsayos())
            v.push_back(e.get());
        return v;
    }
};

} // namespace

TEST(CopyData, PastedTestsJoinTheTargetAsNewTestsEvaluatedAgainstItsMaster) {
    kel::View view; // outlives the files and their nodes
    Files f;
    view.files = {&f.destino};
    // The target has its node before the paste, so the pasted tests can get theirs under it.
    f.destino.AgregarAlArbol();
    const std::vector<TEnsayo*> fuente = f.Tests(f.origen);
    f.copy.Copiar(fuente.data(), 3);
    ASSERT_TRUE(f.copy.HayDatos());

    ASSERT_TRUE(f.copy.Pegar(f.destino));
    EXPECT_FALSE(f.copy.HayDatos());
    const std::vector<TEnsayo*> hay = f.Tests(f.destino);
    ASSERT_EQ(hay.size(), 5u);
    EXPECT_EQ(f.destino.Info.CantEnsayos, 5);
    for (int i = 2; i < 5; ++i) {
        SCOPED_TRACE(i);
        TEnsayo* e = hay[static_cast<std::size_t>(i)];
        EXPECT_EQ(e->Info.NumEnsayo, i) << "numbered after the target's own";
        EXPECT_EQ(e->getArchivo(), &f.destino);
        EXPECT_TRUE(e->Config.Flags & kConfigCurvaMaestra) << "measured anew with the target's configuration";
        EXPECT_NE(e->Nodo, nullptr);
        EXPECT_NE(e->getCiclado(0)->getFuerza(), fuente[i - 2]->getCiclado(0)->getFuerza()) << "a deep copy";
    }
    // The last source test lies 10 above the master, and 10 / 100 = 0.10. The first one matches it
    // exactly, and a zero deviation names no cycle, hence -1.
    EXPECT_NEAR(hay[4]->Info.DesvMaxPos, 0.10, 1e-6) << "10 kgf above a master spanning 100";
    EXPECT_EQ(hay[4]->Info.CicloDesvMaxPos, 0);
    EXPECT_EQ(hay[2]->Info.CicloDesvMaxPos, -1);
    EXPECT_EQ(f.destino.Info.CantEnsRechazados, 0) << "at the threshold is not past it";
    EXPECT_EQ(f.origen.getEnsayos().size(), 3u);
    // f is destroyed before view, so the nodes and the pointer held in view.files are removed
    // while both still exist.
    f.destino.BorrarDelArbol();
    view.files.clear();
}

// A paste is all or nothing: one unsuitable test among three keeps the other two out as well.
TEST(CopyData, ARefusedPasteChangesNeitherTheFileNorTheBuffer) {
    struct Case {
        const char* why;
        std::function<void(Files&)> prepare;
        bool held;
    };
    const Case cases[] = {
        {"nothing copied", [](Files&) {}, false},
        {"a file without a valid configuration, as an imported one",
         [](Files& f) {
             const auto t = f.Tests(f.origen);
             f.copy.Copiar(t.data(), 3);
             f.destino.Info.Flags = 0;
         },
         true},
        {"one test measured with another configuration",
         [](Files& f) {
             // Changed before Copiar, because the buffer holds copies and a later change to the
             // source would not reach them.
             f.origen.getEnsayos()[1]->Config.ConformEnsTrav.VelMedicion = 9;
             const auto t = f.Tests(f.origen);
             f.copy.Copiar(t.data(), 3);
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        Files f;
        k.prepare(f);
        // Cleared after the setup, so a modified flag seen below could only come from Pegar.
        f.destino.setModificado(false);
        EXPECT_FALSE(f.copy.Pegar(f.destino));
        EXPECT_EQ(f.destino.getEnsayos().size(), 2u);
        EXPECT_FALSE(f.destino.getModificado());
        EXPECT_EQ(f.copy.HayDatos(), k.held);
        EXPECT_EQ(f.copy.getCantidad(), k.held ? 3 : 0);
    }
}

TEST(CopyData, CopyingAgainReplacesTheHeldCopiesWithoutTouchingThePlottedOriginals) {
    kel::Charts charts;
    Files f;
    f.origen.CrearSeries();
    // The log is emptied because CrearSeries itself drops library points by name, which would hide
    // what the buffer does.
    charts.forgotten.clear();
    charts.fileSummaries = 0;
    const std::vector<TEnsayo*> fuente = f.Tests(f.origen);
    f.copy.Copiar(fuente.data(), 3);
    // Starts at the third test. A count of 1 afterwards shows that the earlier three were
    // replaced, not added to.
    f.copy.Copiar(fuente.data() + 2, 1);
    EXPECT_EQ(f.copy.getCantidad(), 1);
    f.copy.Vaciar();
    EXPECT_FALSE(f.copy.HayDatos());
    // The copies carry the originals' names; dropping them must not drop the originals' library points.
    EXPECT_TRUE(charts.forgotten.empty());

    f.copy.Copiar(fuente.data(), 1);
    ASSERT_TRUE(f.copy.Pegar(f.destino));
    EXPECT_EQ(f.destino.getEnsayos().size(), 3u);
    EXPECT_EQ(charts.fileSummaries, 1) << "the target's summary graphs rebuilt once";
}
