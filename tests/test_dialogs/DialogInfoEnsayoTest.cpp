// The information dialog of a test on files written as bytes: the results of each kind (the larger
// deviation and its cycle's frequency, temperatures, elapsed time), which groups are shown; OK storing the
// offsets of a static test in metric units, refusing one that is no number, and zeroing them for the other
// kinds.

#include "tests/test_dialogs/BancoInfo.h"

#include <cstring>

namespace {

using namespace info;

// TInfoEns offsets.
constexpr std::size_t kDuracion = 24, kFlagsEnsDin = 136, kPrecargaEnsDin = 152, kTempInicial = 160;
// Byte positions inside the information record of a test. They serve both ways: to plant values
// before the file is opened, and, added to the record's place in the file, to read them from disk
// after saving.
constexpr std::size_t kTempFinal = 168, kDistPrecarga = 88, kFuerzaPrecarga = 96;
constexpr std::size_t kOffsetPos = 104, kOffsetFue = 112, kOffsetTiempo = 120, kOffsetSensor = 128;

// Fixture that keeps the opened file as a member, since the tests work on a bare pointer to the
// one test inside it.
class DialogInfoEnsayoTest : public BancoInfo {
protected:
    // A file holding the one test, read back; its six cycles run at 1.25 Hz, 2.25 Hz and so on.
    TEnsayo* AbrirEnsayo(const kel::Test& t) {
        kel::File f;
        f.tests = {t};
        // The member owns the test, so the pointer returned is good only until the next call
        // replaces the file. In the loops the dialog of one case is gone before that happens.
        archivo = Abrir(f);
        // Null when the file was read back without any test; a caller that uses the pointer itself
        // should check it first.
        return archivo->getEnsayos().empty() ? nullptr : archivo->getEnsayos()[0].get();
    }
    static kel::Test Ensayo(int tipo) {
        kel::Test t;
        t.config.kind = tipo;
        t.name = "Test 3";
        t.notes = "before";
        for (int i = 0; i < 6; ++i) {
            kel::Cycle c = kel::FullCycle(4, 1.0f);
            // Each cycle has a frequency of its own, so the one shown tells which cycle was
            // picked: index 5 gives 1.25 + 5 = 6.25.
            c.frequency = 1.25 + i;
            t.cycles.push_back(c);
        }
        return t;
    }
    std::unique_ptr<TArchivo> archivo;
};

TEST_F(DialogInfoEnsayoTest,
       FrequencyResultsShowTheLargerDeviationWithItsCyclesFrequencyAndTheMeasuredValues) {
    // Deviations go in as fractions with the index of their cycle; the strings are the texts
    // expected in the dialog.
    struct Caso {
        const char* porque;
        bool maestra;
        double pos;
        int cicloPos;
        double neg;
        int cicloNeg;
        bool temperaturas;
        int sistema;
        std::string desviacion, frecuencia, carrera, tempInicial;
    };
    // At 0.12 against -0.12 the negative one wins, giving "-12" and cycle 5. At 0.2 against -0.1
    // the positive one wins, but index -1 names no cycle and the frequency stays empty. Index 6 is
    // one past the end, as six cycles run from 0 to 5.
    const Caso casos[] = {
        {"a tie takes the negative deviation and its cycle", true, 0.12, 3, -0.12, 5, true, 0, "-12",
         "6.25 Hz", "25.4", "21.5"},
        {"the positive one without a cycle", true, 0.2, -1, -0.1, 2, false, 0, "20", "", "25.4", ""},
        {"a cycle index past the last cycle names none", true, 0.1, 1, -0.3, 6, false, 0, "-30", "", "25.4",
         ""},
        {"no master curve", false, 0.12, 3, -0.12, 5, true, 0, "", "", "25.4", "21.5"},
        {"imperial: the stroke in inches, temperatures still in degrees C", true, 0.12, 3, -0.12, 5, true, 1,
         "-12", "6.25 Hz", "1", "21.5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // Set before the dialog is made, because the texts are checked without showing it. Every
        // case sets it, so the imperial one does not depend on its place in the table. A stroke of
        // 25.4 mm then reads "1".
        Entorno->Config.SistemaUnidades = c.sistema;
        kel::Test t = Ensayo(0);
        t.config.flags = c.maestra ? 1 : 0;
        t.positive = c.pos, t.positiveCycle = c.cicloPos, t.negative = c.neg, t.negativeCycle = c.cicloNeg;
        t.stroke = 25.4;
        // The duration is stored in days, so half a second is 0.5 / 86400 and comes out as "0.5".
        t.info64 = {{kDuracion, 0.5 / 86400}, {kPrecargaEnsDin, 0}, {kTempInicial, 21.5}, {kTempFinal, 30}};
        // Bit 0 says whether temperatures were measured. Both values are stored in every case, so
        // empty boxes can only come from this bit.
        t.info32 = {{kFlagsEnsDin, c.temperaturas ? 1 : 0}};
        TEnsayo* e = AbrirEnsayo(t);
        ASSERT_NE(e, nullptr);
        TDialogInfoEnsayo d(nullptr, e);

        EXPECT_EQ(d.getCaption().str(), "Test 3");
        EXPECT_TRUE(d.GroupBoxInfoEnsDin->getVisible());
        EXPECT_FALSE(d.GroupBoxInfoEnsEst->getVisible());
        EXPECT_TRUE(d.GroupBoxConformEnsAmort->getVisible());
        EXPECT_FALSE(d.GroupBoxConformEnsTrav->getVisible());
        EXPECT_EQ(d.EditDuracion_EnsDin->getText().str(), "0.5");
        EXPECT_EQ(d.EditDispMax_EnsDin->getText().str(), c.desviacion);
        // Without a master curve there is nothing to deviate from, so the label is greyed as well
        // as the box left empty.
        EXPECT_EQ(d.LabelDispMax_EnsDin->getEnabled(), c.maestra);
        EXPECT_EQ(d.LabelFrecDispMax_EnsDin->getCaption().str(), c.frecuencia);
        EXPECT_EQ(d.EditCarrera_EnsDin->getText().str(), c.carrera);
        EXPECT_EQ(d.EditTempInit_EnsDin->getText().str(), c.tempInicial);
        EXPECT_EQ(d.EditTempFin_EnsDin->getText().str(), c.temperaturas ? "30" : "");
        for (TControl* ctl : std::initializer_list<TControl*>{d.LabelTempInit_EnsDin, d.EditTempInit_EnsDin,
                                                              d.LabelTempFin_EnsDin, d.EditTempFin_EnsDin})
            EXPECT_EQ(ctl->getEnabled(), c.temperaturas);
        EXPECT_TRUE(d.EditCarrera_EnsDin->getReadOnly());
        EXPECT_FALSE(d.EditCarrera_EnsDin->getTabStop()) << "read-only edits are not tab stops";
        // A read-only box takes the background colour of the dialog, so that it does not look like
        // one to type in.
        EXPECT_EQ(d.EditCarrera_EnsDin->getColor(), clBtnFace);
    }
}

TEST_F(DialogInfoEnsayoTest, EachKindShowsItsGroupsAndTheCurveKindsOnlyDateTimeAndObservations) {
    struct Caso {
        int tipo;
        bool din, est;
    };
    // Kinds 0 and 4 show the dynamic pair of groups and kind 1 the static pair. Kinds 2 and 3 show
    // neither, but the date, time and observations are checked for all five.
    const Caso casos[] = {
        {0, true, false}, {4, true, false}, {1, false, true}, {2, false, false}, {3, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        kel::Test t = Ensayo(c.tipo);
        // Every kind is given the static values; they are looked up only where the static group is
        // visible.
        t.info64 = {{kDistPrecarga, 1.5}, {kFuerzaPrecarga, 2.5}, {kOffsetPos, -3}};
        TDialogInfoEnsayo d(nullptr, AbrirEnsayo(t));
        EXPECT_EQ(d.GroupBoxInfoEnsDin->getVisible(), c.din);
        EXPECT_EQ(d.GroupBoxConformEnsAmort->getVisible(), c.din);
        EXPECT_EQ(d.GroupBoxInfoEnsEst->getVisible(), c.est);
        EXPECT_EQ(d.GroupBoxConformEnsTrav->getVisible(), c.est);
        EXPECT_EQ(d.LabelFecha->getCaption().SubString(1, 6).str(), "Date: ");
        EXPECT_EQ(d.LabelHora->getCaption().SubString(1, 6).str(), "Time: ");
        EXPECT_EQ(d.Observaciones->getText().str(), "before");
        if (c.est) {
            // In metric units the stored numbers appear unconverted, and the labels name the units
            // to match.
            EXPECT_EQ(d.EditPosInitMedi_EnsEst->getText().str(), "1.5");
            EXPECT_EQ(d.EditFueInitMedi_EnsEst->getText().str(), "2.5");
            EXPECT_EQ(d.EditOffsetPos_EnsEst->getText().str(), "-3");
            EXPECT_EQ(d.LabelOffsetPos_EnsEst->getCaption().str(), "Offset Position [mm]: ");
            EXPECT_EQ(d.LabelInfoEnsayoOffsetTiempo->getCaption().str(), "Offset Time [s]: ");
            EXPECT_EQ(d.LabelInfoEnsayoOffsetSensorExterno->getCaption().str(), "Offset Extention [mm]: ");
        }
    }
}

TEST_F(DialogInfoEnsayoTest, OkStoresAStaticTestsOffsetsTypedInImperialUnitsInMetricOnes) {
    // The unit system has to be in place before the dialog is built, since the label checked below
    // already shows it.
    Entorno->Config.SistemaUnidades = 1;
    TEnsayo* e = AbrirEnsayo(Ensayo(1));
    ASSERT_NE(e, nullptr);
    TDialogInfoEnsayo d(nullptr, e);
    EXPECT_EQ(d.LabelOffsetFue_EnsEst->getCaption().str(), "Offset Force [lbf]: ");
    const TModalResult r = Mostrar(d, [&] {
        // The same "1" in all four boxes makes each conversion visible: 1 in becomes 25.4 mm for
        // position and external sensor, 1 lbf becomes 0.45359237 kgf, and the time stays 1.
        for (TEdit* edit : {d.EditOffsetPos_EnsEst, d.EditOffsetFue_EnsEst, d.TextEditInfoEnsayoOffsetTiempo,
                            d.TextEditInfoEnsayoOffsetSensorExterno})
            Escribir(edit, "1");
        Escribir(d.Observaciones, "after");
        Pulsar(d.ButtonOk);
    });
    EXPECT_EQ(r, mrOk);
    ASSERT_TRUE(archivo->Guardar());
    const RecordBytes disco = Disco();
    // The place of the record comes from the bytes first written. It still holds after saving
    // because nothing ahead of it changed length.
    const std::size_t info = imagen.tests[0].info;
    EXPECT_DOUBLE_EQ(disco.get<double>(info + kOffsetPos), 25.4);
    EXPECT_DOUBLE_EQ(disco.get<double>(info + kOffsetFue), 0.45359237);
    EXPECT_DOUBLE_EQ(disco.get<double>(info + kOffsetTiempo), 1) << "seconds as typed";
    EXPECT_DOUBLE_EQ(disco.get<double>(info + kOffsetSensor), 25.4);
    // The observations follow the name, which takes four bytes plus the six characters of "Test
    // 3", so they start 10 bytes after it.
    EXPECT_EQ(TextoEn(disco, imagen.tests[0].name + 4 + std::strlen("Test 3")), "after");
}

TEST_F(DialogInfoEnsayoTest, AnOffsetThatIsNoNumberKeepsTheDialogOpenWithNothingStored) {
    kel::Test t = Ensayo(1);
    // Starting values that differ from zero and from the 7 typed below, so a partial store or a
    // reset would both show.
    t.info64 = {{kOffsetPos, 2}, {kOffsetFue, 3}};
    TEnsayo* e = AbrirEnsayo(t);
    ASSERT_NE(e, nullptr);
    TDialogInfoEnsayo d(nullptr, e);
    // The script does not close the dialog itself: OK is refused, and the press of Cancel at the
    // end gives the mrCancel.
    vcl::testing::Script(vcl::testing::AnswerModal(mrNone, [&] {
        Escribir(d.EditOffsetPos_EnsEst, "7");
        // An empty box counts as no number. The valid 7 comes before it, so the test also shows
        // that all offsets are checked before the first is stored.
        Escribir(d.EditOffsetFue_EnsEst, "");
        Escribir(d.Observaciones, "lost");
        Pulsar(d.ButtonOk);
        EXPECT_EQ(d.getModalResult(), mrNone) << "still open";
        Pulsar(d.ButtonCancel);
    }));
    // Answers the message box that the refused OK puts up while the dialog is still running.
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    EXPECT_EQ(d.ShowModal(), mrCancel);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{Enmarcado("Invalid offset value")});
    // Still 2 and not 7: the valid offset was dropped together with the bad one.
    EXPECT_EQ(e->Info.OffsetPosicion, 2);
    EXPECT_EQ(e->Info.OffsetFuerza, 3);
    EXPECT_EQ(e->getObservaciones().str(), "before") << "not even the observations";
}

TEST_F(DialogInfoEnsayoTest, OkOnAFrequencyTestSetsTheFourOffsetsToZeroAndStoresTheObservations) {
    kel::Test t = Ensayo(0);
    // Four different values, none of them zero, so each zero below must have been written by OK.
    t.info64 = {{kOffsetPos, 2}, {kOffsetFue, 3}, {kOffsetTiempo, 4}, {kOffsetSensor, 5}};
    TEnsayo* e = AbrirEnsayo(t);
    ASSERT_NE(e, nullptr);
    TDialogInfoEnsayo d(nullptr, e);
    EXPECT_EQ(Mostrar(d,
                      [&] {
                          Escribir(d.Observaciones, "line 1");
                          vcl::testing::PressKey(d.Observaciones, VK_RETURN);
                          vcl::testing::TypeText(d.Observaciones, "line 2");
                          Pulsar(d.ButtonOk);
                      }),
              mrOk);
    // Offsets belong to static tests only, so OK clears them here although the user sees no box
    // for them.
    EXPECT_EQ(e->Info.OffsetPosicion, 0);
    EXPECT_EQ(e->Info.OffsetFuerza, 0);
    EXPECT_EQ(e->Info.OffsetTiempo, 0);
    EXPECT_EQ(e->Info.OffsetSensorExterno, 0);
    // The text in memory already has CR LF between the lines, before any saving.
    EXPECT_EQ(e->getObservaciones().str(), "line 1\r\nline 2");
}

} // namespace
