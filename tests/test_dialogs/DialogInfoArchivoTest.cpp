// The information dialog of a test file on files written as bytes: which view or box each file shows, what
// is greyed and empty, the counts and thresholds; OK storing the three texts as typed and saved, Cancel and
// Esc storing nothing.

#include "tests/test_dialogs/BancoInfo.h"

namespace {

using namespace info;

// Adds nothing to the shared bench; it only gives these tests a suite name of their own.
class DialogInfoArchivoTest : public BancoInfo {};

TEST_F(DialogInfoArchivoTest, ShowsTheViewOfTheKindOrNoValidConformationWithWhatItDoesNotUseGreyed) {
    struct Caso {
        const char* porque;
        std::uint32_t infoFlags;
        int tipo;
        std::uint32_t flags; // bit 0: a master curve is used
        bool amort, trav, ninguna;
    };
    // Kinds 0 and 4 share one view, kind 1 has the other, and 2 and 3 have none. The last row has
    // kind 0 and the master curve bit set, yet without the valid bit in infoFlags neither counts.
    const Caso casos[] = {
        {"frequency test with a master curve", 1, 0, 1, true, false, false},
        {"production line without master curve", 1, 4, 0, true, false, false},
        {"static test", 1, 1, 1, false, true, false},
        {"customized curve: no view at all", 1, 2, 1, false, false, false},
        {"frequency and stroke: no view at all", 1, 3, 0, false, false, false},
        {"no valid configuration", 0, 0, 1, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        kel::File f;
        f.infoFlags = c.infoFlags;
        f.config.kind = c.tipo;
        f.config.flags = c.flags;
        // Every case stores the same interval, thresholds and rejected count, so a box that comes
        // up empty does so because of the configuration and not for want of data.
        f.config.interval = 3;
        f.config.positiveThreshold = 0.1;
        f.config.negativeThreshold = -0.1;
        f.rejected = 1;
        // Bit 0 must be set in both words: 1 & 1 & 1 gives a master curve, while 0 & 1 & 1 in the
        // last case gives none.
        if (c.infoFlags & c.flags & 1) {
            f.master = kel::Test();
            f.master->config.kind = c.tipo;
            f.master->name = "Master";
        }
        for (int i = 0; i < 2; ++i) {
            kel::Test t;
            t.config.kind = c.tipo;
            t.name = "T" + std::to_string(i);
            f.tests.push_back(t);
        }
        // The dialog gets a bare pointer, so the file is declared first and is destroyed after it.
        // The caption is the file name without its extension.
        auto archivo = Abrir(f, "Resortes.kel");
        TDialogInfoArchivo d(nullptr, archivo.get());

        EXPECT_EQ(d.getCaption().str(), "Resortes");
        EXPECT_EQ(d.GroupBoxConformEnsAmort->getVisible(), c.amort);
        EXPECT_EQ(d.GroupBoxConformEnsTrav->getVisible(), c.trav);
        EXPECT_EQ(d.GroupBoxNonConformEns->getVisible(), c.ninguna);
        EXPECT_EQ(d.LabelNonConformEns->getCaption().str(), "No valid test conformation");
        EXPECT_EQ(d.EditCantEnsayos->getText().str(), "2") << "shown whatever the configuration";

        // The same rule as for writing the master curve: its bit counts only in a valid
        // configuration.
        const bool valida = c.infoFlags & 1, maestra = valida && (c.flags & 1);
        EXPECT_EQ(d.EditCantEnsRechazados->getText().str(), maestra ? "1" : "");
        EXPECT_EQ(d.LabelCantEnsRechazados->getEnabled(), maestra);
        for (TControl* ctl :
             std::initializer_list<TControl*>{d.LabelPatron_UmbralDispPos, d.EditPatron_UmbralDispPos,
                                              d.LabelPatron_UmbralDispNeg, d.EditPatron_UmbralDispNeg})
            EXPECT_EQ(ctl->getEnabled(), maestra);
        // Thresholds are stored as fractions and shown as percentages, so 0.1 becomes "10".
        EXPECT_EQ(d.EditPatron_UmbralDispPos->getText().str(), maestra ? "10" : "");
        EXPECT_EQ(d.EditPatron_UmbralDispNeg->getText().str(), maestra ? "10" : "")
            << "the negative one shown positive";
        // The interval depends on validity alone: the production line without a master curve still
        // shows "3".
        EXPECT_EQ(d.LabelIntervAlmac->getEnabled(), valida);
        EXPECT_EQ(d.EditIntervAlmac->getText().str(), valida ? "3" : "");
        // Disabling the whole group keeps its boxes from being edited, whatever the state of each
        // label or box inside, which is checked apart above.
        for (TGroupBox* g : {d.GroupBoxInfoArchvo, d.GroupBoxPatron, d.GroupBoxStorage,
                             d.GroupBoxConformEnsAmort, d.GroupBoxConformEnsTrav})
            EXPECT_FALSE(g->getEnabled()) << "shown only";
    }
}

TEST_F(DialogInfoArchivoTest, OkStoresTheTextsAsTypedAndTheSavedFileHoldsThemAfterItsInformation) {
    kel::File f;
    f.batch = "old batch";
    f.notes = "old";
    auto archivo = Abrir(f);
    // The file must start unchanged, or the same flag being true after OK would prove nothing.
    ASSERT_FALSE(archivo->getModificado());
    TDialogInfoArchivo d(nullptr, archivo.get());
    // Only the fixed prefix is compared, as the rest varies with the date. SubString counts from
    // 1.
    EXPECT_EQ(d.LabelFecha->getCaption().SubString(1, 6).str(), "Date: ");
    EXPECT_EQ(d.EditLote->getText().str(), "old batch");

    const TModalResult r = Mostrar(d, [&] {
        Escribir(d.EditLote, "L-7");
        Escribir(d.EditCliente, "Acme");
        Escribir(d.Observaciones, "first line");
        // Return in the observations starts a new line, which reaches the disk as CR LF.
        vcl::testing::PressKey(d.Observaciones, VK_RETURN);
        vcl::testing::TypeText(d.Observaciones, "second");
        Pulsar(d.ButtonOk);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_TRUE(archivo->getModificado());
    ASSERT_TRUE(archivo->Guardar());
    const RecordBytes disco = Disco();
    // The batch starts where it did in the bytes first written, even though its text is now
    // shorter. The later texts have moved, so their places are worked out from the new lengths:
    // four bytes plus the characters, 7 for "L-7" and 8 for "Acme".
    std::size_t at = imagen.batch;
    EXPECT_EQ(TextoEn(disco, at), "L-7");
    at += 4 + 3;
    EXPECT_EQ(TextoEn(disco, at), "Acme");
    at += 4 + 4;
    EXPECT_EQ(TextoEn(disco, at), "first line\r\nsecond");
}

TEST_F(DialogInfoArchivoTest, OkWithNothingEditedMarksTheFileChangedAndCancelOrEscChangesNothing) {
    kel::File f;
    f.client = "Acme";
    f.notes = "one\ntwo"; // a line feed alone, as some files hold it
    auto archivo = Abrir(f);
    {
        // Each way of leaving gets a new dialog, gone before the next is made, so typed text
        // cannot carry over from one to the other.
        TDialogInfoArchivo d(nullptr, archivo.get());
        Mostrar(d, [&] {
            Escribir(d.EditCliente, "typed, then cancelled");
            Pulsar(d.ButtonCancel);
        });
    }
    {
        TDialogInfoArchivo d(nullptr, archivo.get());
        EXPECT_EQ(Mostrar(d, [&] { vcl::testing::PressKey(&d, VK_ESCAPE); }), mrCancel);
    }
    // Checked after both ways out and before the OK below, which does mark the file.
    EXPECT_FALSE(archivo->getModificado());
    EXPECT_EQ(archivo->getCliente().str(), "Acme");

    TDialogInfoArchivo d(nullptr, archivo.get());
    // The lone line feed already splits the text into two lines on loading.
    EXPECT_EQ(d.Observaciones->getLines()->getCount(), 2);
    EXPECT_EQ(Mostrar(d, [&] { Pulsar(d.ButtonOk); }), mrOk);
    // OK stores the texts without comparing them with the old ones, so the file counts as changed
    // even when nobody typed.
    EXPECT_TRUE(archivo->getModificado());
    EXPECT_EQ(archivo->getCliente().str(), "Acme");
    EXPECT_EQ(archivo->getObservaciones().str(), "one\r\ntwo") << "the same lines, in CR LF";
}

} // namespace
