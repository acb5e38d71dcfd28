// The time-axis window through the mouse on its shown chart (readout and means with times, zoom tracking,
// the two dialogs its axes open) and the time-axis dialog through its controls inside its modal loop.

#include "charts/GrafTemporal.h"

#include "charts/DialogSetTimeEje.h"
#include "charts/base/DialogSetEje.h"
#include "platform/tee/TeeTesting.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Testing.h"
#include "tests/charts/VentanasFixture.h"

#include <array>
#include <cmath>
#include <memory>

using fixture::ItemsAbiertos;
using fixture::PixelDe;
using vcl::testing::MouseClick;
using vcl::testing::MouseMove;
using vcl::testing::MousePress;
using vcl::testing::MouseRelease;
using Items = std::vector<std::string>;

namespace {

// Drives a chart window that shows counts as bars over time, and the dialog that sets its
// horizontal range. The fixture puts two bars at known times on fixed axes, so a time and a value
// can be turned into a pixel for a simulated mouse event. Results are read from the listed items,
// the axes and the window's fields. ShowModal blocks, so checks on an open dialog are queued with
// Script before the step that opens it. Window and dialog share ModoEjeTiempo: 0 is automatic, 1
// minimum to maximum, 2 minimum plus span.
TDateTime Fecha(int anio, int mes, int dia, int hora, int minuto, int segundo) {
    return EncodeDate(anio, mes, dia) + EncodeTime(hora, minuto, segundo, 0);
}

// Day, month, year, hour, minute, second; span: days, hours, minutes, seconds.
using Campos = std::array<const char*, 6>;
using CamposSpan = std::array<const char*, 4>;

// Tests aim at times and values, not at screen coordinates, so they depend on the bars and axis
// ranges set here. Changing either also changes the expected readouts, means and zoom limits
// below.
class GrafTemporalTest : public fixture::VentanasTest {
protected:
    void SetUp() override {
        VentanasTest::SetUp();
        // The owner is null, so the unique_ptr alone decides when the window is destroyed.
        graf = std::make_unique<TGrafTemporal>(nullptr);
        graf->Chart1->getTitle()->getText()->Add("Count");
        graf->Series3->setTitle("Count");
        // Two bars of one minute, the second 90 s after the first.
        graf->Series3->AddGantt(Fecha(2025, 2, 1, 10, 0, 0), Fecha(2025, 2, 1, 10, 1, 0), 2);
        graf->Series3->AddGantt(Fecha(2025, 2, 1, 10, 1, 30), Fecha(2025, 2, 1, 10, 2, 30), 6);
        // The series hangs on both horizontal axes, so bottom and top get the same range. With
        // only one set, the same time would fall on different pixels depending on the axis asked.
        for (TChartAxis* eje : {graf->Chart1->getBottomAxis(), graf->Chart1->getTopAxis()})
            eje->SetMinMax(Fecha(2025, 2, 1, 9, 59, 0), Fecha(2025, 2, 1, 10, 4, 0));
        // Leaves room above the higher bar, whose value is 6, so drags can start at 9 and end at 1
        // with both bars between.
        graf->Chart1->getLeftAxis()->SetMinMax(0, 10);
    }
    // Reverse order of SetUp: the window is destroyed while everything the base fixture prepared
    // still exists.
    void TearDown() override {
        graf.reset();
        VentanasTest::TearDown();
    }

    TPoint Pixel(TDateTime x, double y) { return PixelDe(graf->Chart1, x, y); }
    // The middle of bar i.
    TPoint Barra(int i) {
        // Bar 1 runs from 10:01:30 to 10:02:30 at value 6, so the point is 10:02:00 at height 6.
        // The readout still gives the bar's start, 10:01:30, which shows that it reports the bar
        // and not the mouse position.
        const TGanttSeries* s = graf->Series3;
        return Pixel((s->getStartValue(i) + s->getEndValue(i)) / 2, s->getYValue(i));
    }
    // On the labels of the bottom and the left axis, in the middle.
    TPoint EjeAbajo() {
        const TChartAxis *abajo = graf->Chart1->getBottomAxis(), *izquierdo = graf->Chart1->getLeftAxis();
        // Pixel rows grow downwards, so adding 12 to the row of the left axis minimum lands below
        // the plot area, where a click means the axis and not a bar.
        return {abajo->CalcPosValue((abajo->getMinimum() + abajo->getMaximum()) / 2),
                izquierdo->CalcPosValue(izquierdo->getMinimum()) + 12};
    }
    // The counterpart for the vertical axis: halfway up, and 12 pixels to the left of where the
    // horizontal range begins.
    TPoint EjeIzquierdo() {
        const TChartAxis *abajo = graf->Chart1->getBottomAxis(), *izquierdo = graf->Chart1->getLeftAxis();
        return {abajo->CalcPosValue(abajo->getMinimum()) - 12,
                izquierdo->CalcPosValue((izquierdo->getMinimum() + izquierdo->getMaximum()) / 2)};
    }

    // Drags with the left button from the upper left to the lower right, the direction that zooms
    // in on a TeeChart; the opposite direction would undo a zoom. The new limits are about
    // 10:00:00 to 10:03:00 and 1 to 9, only about, because the corners are rounded to whole
    // pixels.
    void Zoom() {
        const TPoint a = Pixel(Fecha(2025, 2, 1, 10, 0, 0), 9), b = Pixel(Fecha(2025, 2, 1, 10, 3, 0), 1);
        MousePress(graf->Chart1, mbLeft, TShiftState(), a.X, a.Y);
        MouseMove(graf->Chart1, TShiftState() << ssLeft, b.X, b.Y);
        MouseRelease(graf->Chart1, mbLeft, TShiftState(), b.X, b.Y);
    }

    std::unique_ptr<TGrafTemporal> graf;
};

// A plain right click reads a bar and makes it the reference; a right click with Ctrl shows the
// clicked bar minus that reference. With bar 1 as reference and bar 0 clicked, the count is 2 - 6
// = -4 and the time 10:00:00 - 10:01:30 = -00:01:30.
TEST_F(GrafTemporalTest, ReadoutShowsTimesAndADifferenceBeforeTheReferenceWithAMinus) {
    EXPECT_EQ(graf->getFormStyle(), fsMDIChild);
    EXPECT_EQ(graf->getWidth(), 570);
    EXPECT_EQ(graf->Series3->getHorizAxis(), aBothHorizAxis);
    const TPoint primera = Barra(0), segunda = Barra(1);
    MouseClick(graf->Chart1, mbRight, TShiftState(), segunda.X, segunda.Y);
    EXPECT_EQ(ItemsAbiertos(), (Items{"Count: 6", "Tiempo: 10:01:30"}));
    MouseClick(graf->Chart1, mbRight, TShiftState() << ssCtrl, primera.X, primera.Y);
    EXPECT_EQ(ItemsAbiertos(), (Items{"Differential", "-", "Count: -4", "Tiempo: -00:01:30"}));
    // Another plain click replaces the reference, so the same pair now gives the opposite signs: 6
    // - 2 = 4 and 00:01:30.
    MouseClick(graf->Chart1, mbRight, TShiftState(), primera.X, primera.Y);
    MouseClick(graf->Chart1, mbRight, TShiftState() << ssCtrl, segunda.X, segunda.Y);
    EXPECT_EQ(ItemsAbiertos(), (Items{"Differential", "-", "Count: 4", "Tiempo: 00:01:30"}));
}

// The rectangle spans 9:59:30 to 10:03:00 and 1 to 9, so it takes in both bars. The mean count is
// (2 + 6) / 2 = 4, and the mean of the starts 10:00:00 and 10:01:30 is 10:00:45; the ends of the
// bars play no part.
TEST_F(GrafTemporalTest, RectangleMeansShowTheMeanTimeOfDay) {
    const TPoint a = Pixel(Fecha(2025, 2, 1, 9, 59, 30), 9), b = Pixel(Fecha(2025, 2, 1, 10, 3, 0), 1);
    // Shift at the press is what turns the left drag into a rectangle; without it the same
    // movement is a zoom, as in Zoom().
    MousePress(graf->Chart1, mbLeft, TShiftState() << ssShift, a.X, a.Y);
    MouseMove(graf->Chart1, TShiftState() << ssShift << ssLeft, b.X, b.Y);
    TBitmap foto;
    // The picture has to be taken before the release, while the rectangle is still being dragged.
    vcl::testing::Capture(graf->Chart1, &foto);
    EXPECT_TRUE(vcl::testing::SavePng(&foto, fixture::Artefacto("graf_temporal_rectangulo.png").c_str()));
    MouseRelease(graf->Chart1, mbLeft, TShiftState() << ssShift, b.X, b.Y);
    EXPECT_EQ(ItemsAbiertos(), (Items{"Count: 4", "Tiempo: 10:00:45", "-"}));
    EXPECT_FALSE(graf->ZoomUsuario) << "a rectangle is no zoom";
}

TEST_F(GrafTemporalTest, ZoomAndScrollAreTheUsersUntilAnUndoZoom) {
    Zoom();
    EXPECT_TRUE(graf->ZoomUsuario);
    // The undo is asked of the chart, not of the window, so the flag has to follow what happens to
    // the chart.
    graf->Chart1->UndoZoom();
    EXPECT_FALSE(graf->ZoomUsuario);
    const TPoint a = Pixel(Fecha(2025, 2, 1, 10, 0, 0), 5), b = Pixel(Fecha(2025, 2, 1, 10, 1, 0), 5);
    // A drag with the right button moves the visible range by one minute. It starts at height 5,
    // above bar 0, and must mark the range as the user's just as a zoom does.
    MousePress(graf->Chart1, mbRight, TShiftState(), a.X, a.Y);
    MouseMove(graf->Chart1, TShiftState() << ssRight, b.X, b.Y);
    MouseRelease(graf->Chart1, mbRight, TShiftState(), b.X, b.Y);
    EXPECT_TRUE(graf->ZoomUsuario) << "a scroll";
}

TEST_F(GrafTemporalTest, AxisClicksOpenTheTimeDialogOnHorizontalAxesAndTheAxisDialogOnVerticalOnes) {
    struct Caso {
        const char* porque;
        TPoint en;
        TMouseButton boton;
        TShiftState shift;
        const char* dialogo; // nullptr: none
    };
    // The last two cases aim at an axis yet must open nothing: the right button belongs to readout
    // and scroll, and Shift starts a rectangle.
    const Caso casos[] = {
        {"bottom axis", EjeAbajo(), mbLeft, TShiftState(), "time"},
        {"left axis", EjeIzquierdo(), mbLeft, TShiftState(), "axis"},
        {"right button", EjeAbajo(), mbRight, TShiftState(), nullptr},
        {"during a rectangle", EjeIzquierdo(), mbLeft, TShiftState() << ssShift, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // Clears what earlier cases recorded, so that the window count below covers this case
        // alone.
        vcl::testing::ResetResponder();
        std::string visto;
        // An answer is queued only where a dialog is expected, since its function runs inside that
        // dialog's modal loop.
        if (c.dialogo)
            vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, [&] {
                // Each dialog is reachable through its global pointer while open, so the pointer
                // that is set tells which one appeared. If neither is set the text stays empty and
                // the comparison fails.
                visto = DialogSetTimeEje ? "time" : DialogSetEje ? "axis" : "";
            }));
        MouseClick(graf->Chart1, c.boton, c.shift, c.en.X, c.en.Y);
        EXPECT_EQ(vcl::testing::ShownWindows().size(), c.dialogo ? 1u : 0u);
        if (c.dialogo) {
            EXPECT_EQ(visto, c.dialogo);
        }
    }
}

// A zoomed range matches no stored mode, so the dialog offers it as minimum plus span, both when
// mode 0 (automatic) and when mode 1 (minimum to maximum) was stored.
TEST_F(GrafTemporalTest, AfterAZoomTheDialogOpensOnTheZoomedRangeBySpanWhateverModeWasStored) {
    for (int modo : {0, 1}) {
        SCOPED_TRACE(modo);
        graf->ModoEjeTiempo = modo;
        Zoom();
        const TChartAxis* abajo = graf->Chart1->getBottomAxis();
        int anio, mes, dia, hora, minuto, segundo, ms;
        // The expected fields come from the axis itself and not from the times given to Zoom(),
        // because pixel rounding shifts the limits slightly.
        DecodeDate(abajo->getMinimum(), anio, mes, dia);
        DecodeTime(abajo->getMinimum(), hora, minuto, segundo, ms);
        // Times are counted in days, so 86400 converts the length to seconds, rounded to the
        // nearest. A length of 181 s must appear as 3 minutes and 1 second; the split below holds
        // only for zooms shorter than an hour.
        const long long largo = std::llround((abajo->getMaximum() - abajo->getMinimum()) * 86400);
        vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, [&] {
            TDialogSetTimeEje* d = DialogSetTimeEje;
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->ComboBoxModoVisual->getText(), "Rango");
            EXPECT_TRUE(d->RadioButtonSpan->getChecked());
            EXPECT_EQ(d->EditMinYear->getText(), IntToStr(anio));
            EXPECT_EQ(d->EditMinMinute->getText(), IntToStr(minuto));
            EXPECT_EQ(d->EditMinSecond->getText(), IntToStr(segundo));
            EXPECT_EQ(d->EditSpanDay->getText(), "0");
            EXPECT_EQ(d->EditSpanMinute->getText(), IntToStr(static_cast<int>(largo / 60)));
            EXPECT_EQ(d->EditSpanSecond->getText(), IntToStr(static_cast<int>(largo % 60)));
            EXPECT_TRUE(d->EditSpanDay->getEnabled());
            EXPECT_FALSE(d->EditMaxDay->getEnabled());
        }));
        MouseClick(graf->Chart1, mbLeft, TShiftState(), EjeAbajo().X, EjeAbajo().Y);
        EXPECT_EQ(graf->ModoEjeTiempo, modo) << "Cancel stores nothing";
        // Restores the full range for the next pass; otherwise its drag would start from axes that
        // are already zoomed.
        graf->Chart1->UndoZoom();
    }
}

TEST_F(GrafTemporalTest, TheModeChoosesWhichGroupsCanBeEdited) {
    graf->ModoEjeTiempo = 0;
    TDialogSetTimeEje d(Application, graf->ModoEjeTiempo, false, graf->Chart1);
    // Packs the enabled state into four places: R for the radio buttons, m for the minimum, M for
    // the maximum and S for the span, with a dash for a disabled group. One control stands for
    // each group.
    auto habilitados = [&] {
        return std::string(d.RadioButtonMaximo->getEnabled() ? "R" : "-") +
               (d.EditMinDay->getEnabled() ? "m" : "-") + (d.LabelMaxHora->getEnabled() ? "M" : "-") +
               (d.EditSpanSecond->getEnabled() ? "S" : "-");
    };
    vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, [&] {
        EXPECT_EQ(d.ComboBoxModoVisual->getText(), "Auto");
        EXPECT_EQ(habilitados(), "----");
        vcl::testing::PressKey(d.ComboBoxModoVisual, VK_DOWN);
        EXPECT_EQ(habilitados(), "Rm-S") << "Rango, span ticked as designed";
        // Choosing the maximum must enable its fields and disable the span's in the same step,
        // since the end of the range comes from one of the two.
        MouseClick(d.RadioButtonMaximo, mbLeft, TShiftState(), 7, 8);
        EXPECT_EQ(habilitados(), "RmM-");
        Application->ProcessMessages(); // a second choice comes after the loop turned
        vcl::testing::PressKey(d.ComboBoxModoVisual, VK_UP);
        EXPECT_EQ(habilitados(), "----");
    }));
    d.ShowModal();
    // The radio buttons lie over the blanks that start their group's captions.
    EXPECT_EQ(d.RadioButtonSpan->getTop(), d.GroupBoxSpan->getTop());
    // The button has to end within 30 pixels of the group's left edge, the room that the six
    // leading blanks of the caption leave before its text.
    EXPECT_LT(d.RadioButtonSpan->getLeft() + d.RadioButtonSpan->getWidth(), d.GroupBoxSpan->getLeft() + 30);
    EXPECT_EQ(d.GroupBoxSpan->getCaption(), "      Span");
    EXPECT_EQ(d.getClientWidth(), 210);
    EXPECT_EQ(d.getClientHeight(), 394);
}

// Each case starts from mode 1 and the range 9:59 to 10:04, fills in every field and presses OK. A
// refusal must leave both the mode and the range as they were; an acceptance stores the new mode
// and sets the bottom and the top axis alike.
TEST_F(GrafTemporalTest, OkSetsBothHorizontalAxesOrRefusesWithItsMessage) {
    const char* mayorQueCero = "          Range must be greater than zero          ";
    const char* invalido = "          Invalid range          ";
    const TDateTime antesMin = Fecha(2025, 2, 1, 9, 59, 0), antesMax = Fecha(2025, 2, 1, 10, 4, 0);
    struct Caso {
        const char* porque;
        bool auto_, maximo;
        Campos min, max;
        CamposSpan span;
        const char* mensaje; // nullptr: accepted
        int modo;
        TDateTime desde, hasta;
    };
    const Campos min1 = {"1", "2", "2025", "10", "0", "0"};
    const CamposSpan cero = {"0", "0", "0", "0"};
    // Only the chosen group is read: a letter in the span does no harm when the maximum is chosen,
    // and the reverse. In the new-year case, 31/12/2024 23:00 plus 1 day and 2 hours gives
    // 02/01/2025 01:00. Span hours stop below 24, so a full day must go in the days field.
    const Caso casos[] = {
        {"maximum equal to the minimum", false, true, min1, min1, cero, mayorQueCero, 1, antesMin, antesMax},
        {"span 0", false, false, min1, min1, cero, mayorQueCero, 1, antesMin, antesMax},
        {"a span across the new year",
         false,
         false,
         {"31", "12", "2024", "23", "0", "0"},
         min1,
         {"1", "2", "0", "0"},
         nullptr,
         2,
         Fecha(2024, 12, 31, 23, 0, 0),
         Fecha(2025, 1, 2, 1, 0, 0)},
        {"minimum to maximum",
         false,
         true,
         min1,
         {"1", "2", "2025", "10", "30", "15"},
         {"x", "", "", ""},
         nullptr,
         1,
         Fecha(2025, 2, 1, 10, 0, 0),
         Fecha(2025, 2, 1, 10, 30, 15)},
        {"month 13",
         false,
         true,
         {"1", "13", "2025", "10", "0", "0"},
         min1,
         cero,
         invalido,
         1,
         antesMin,
         antesMax},
        {"a letter in the maximum",
         false,
         true,
         min1,
         {"1", "2", "2025", "1O", "0", "0"},
         cero,
         invalido,
         1,
         antesMin,
         antesMax},
        {"a letter in the span",
         false,
         false,
         min1,
         min1,
         {"0", "1", "x", "0"},
         invalido,
         1,
         antesMin,
         antesMax},
        {"an hour that does not exist",
         false,
         false,
         min1,
         min1,
         {"0", "24", "0", "0"},
         invalido,
         1,
         antesMin,
         antesMax},
        {"a letter in the maximum, span chosen",
         false,
         false,
         min1,
         {"x", "", "", "", "", ""},
         {"0", "1", "0", "0"},
         nullptr,
         2,
         Fecha(2025, 2, 1, 10, 0, 0),
         Fecha(2025, 2, 1, 11, 0, 0)},
        {"automatic reads nothing", true, false, {"x", "", "", "", "", ""}, min1, cero, nullptr, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // The dialog writes to the window's mode and to the axes, so all three are put back before
        // each case.
        graf->ModoEjeTiempo = 1;
        for (TChartAxis* eje : {graf->Chart1->getBottomAxis(), graf->Chart1->getTopAxis()})
            eje->SetMinMax(antesMin, antesMax);
        vcl::testing::ResetResponder();
        TDialogSetTimeEje d(Application, graf->ModoEjeTiempo, false, graf->Chart1);
        vcl::testing::Script(vcl::testing::AnswerModal(mrCancel, [&] {
            // The dialog opens on the range entry because mode 1 is stored; one step up selects
            // automatic. The radio button clicked next is disabled then, so the click changes
            // nothing.
            if (c.auto_) vcl::testing::PressKey(d.ComboBoxModoVisual, VK_UP);
            MouseClick(c.maximo ? d.RadioButtonMaximo : d.RadioButtonSpan, mbLeft, TShiftState(), 7, 8);
            TEdit* const mins[] = {d.EditMinDay,  d.EditMinMonth,  d.EditMinYear,
                                   d.EditMinHour, d.EditMinMinute, d.EditMinSecond};
            TEdit* const maxs[] = {d.EditMaxDay,  d.EditMaxMonth,  d.EditMaxYear,
                                   d.EditMaxHour, d.EditMaxMinute, d.EditMaxSecond};
            TEdit* const spans[] = {d.EditSpanDay, d.EditSpanHour, d.EditSpanMinute, d.EditSpanSecond};
            for (int i = 0; i < 6; ++i) {
                mins[i]->setText(c.min[i]);
                maxs[i]->setText(c.max[i]);
            }
            for (int i = 0; i < 4; ++i)
                spans[i]->setText(c.span[i]);
            // A refusal shows its message from inside the OK click, so the answer to it must be
            // queued before that click.
            if (c.mensaje) vcl::testing::Script(vcl::testing::Answer(IDOK));
            MouseClick(d.ButtonOk, mbLeft, TShiftState(), 10, 10);
        }));
        // After a refusal the dialog stays open until the scripted mrCancel closes it, while an
        // accepted OK has already set mrOk, which prevails.
        EXPECT_EQ(d.ShowModal(), c.mensaje ? mrCancel : mrOk);
        if (c.mensaje) {
            EXPECT_EQ(vcl::testing::LastShown().text, c.mensaje);
        }
        EXPECT_EQ(graf->ModoEjeTiempo, c.modo);
        for (TChartAxis* eje : {graf->Chart1->getBottomAxis(), graf->Chart1->getTopAxis()}) {
            EXPECT_EQ(eje->getAutomatic(), c.modo == 0);
            if (c.modo != 0) {
                // Compared as text down to the second, because a minimum plus a span, added as
                // fractions of a day, can differ in the last bits from the date built directly.
                EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", eje->getMinimum()),
                          FormatDateTime("dd/mm/yyyy hh:nn:ss", c.desde));
                EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", eje->getMaximum()),
                          FormatDateTime("dd/mm/yyyy hh:nn:ss", c.hasta));
            }
        }
    }
}

// The dialog itself sets only the horizontal axes, so a left axis maximum of exactly 10, instead
// of the 9 or so left by the zoom, shows that the zoom was undone before the new mode was applied.
TEST_F(GrafTemporalTest, OkUndoesTheZoomFirst) {
    Zoom();
    TDialogSetTimeEje d(Application, graf->ModoEjeTiempo, graf->ZoomUsuario, graf->Chart1);
    vcl::testing::Script(vcl::testing::AnswerModal(mrNone, [&] {
        // With the zoom flag passed in, the dialog opens on the range entry, so one step up
        // reaches automatic.
        vcl::testing::PressKey(d.ComboBoxModoVisual, VK_UP);
        MouseClick(d.ButtonOk, mbLeft, TShiftState(), 10, 10);
    }));
    EXPECT_EQ(d.ShowModal(), mrOk);
    EXPECT_FALSE(graf->ZoomUsuario);
    EXPECT_EQ(graf->ModoEjeTiempo, 0);
    EXPECT_TRUE(graf->Chart1->getBottomAxis()->getAutomatic());
    EXPECT_TRUE(graf->Chart1->getLeftAxis()->getMaximum() == 10) << "the vertical axis is back from the zoom";
}

TEST_F(GrafTemporalTest, DialogTextsFollowTheLanguage) {
    struct Caso {
        int idioma;
        const char *titulo, *modo, *minimo, *maximo, *dia, *dias, *segundos, *ok;
    };
    const Caso casos[] = {
        {0, "Scale configuration", "Visualization mode:", "Minimum", "      Maximum",
         "Day:", "Days:", "Sec:", "Ok"},
        {1, "Configuración de escala", "Modo de visualización:", "Mínimo", "      Máximo",
         "Día:", "Días:", "Seg:", "Aceptar"},
    };
    for (const Caso& c : casos) {
        Entorno->Config.Idioma = c.idioma;
        // The dialog is built anew for each language, after the setting changes, and its texts are
        // read without showing it.
        TDialogSetTimeEje d(Application, graf->ModoEjeTiempo, false, graf->Chart1);
        EXPECT_EQ(d.getCaption().ToUtf8(), c.titulo);
        EXPECT_EQ(d.LabelModoVisual->getCaption().ToUtf8(), c.modo);
        EXPECT_EQ(d.GroupBoxMinimo->getCaption().ToUtf8(), c.minimo);
        EXPECT_EQ(d.GroupBoxMaximo->getCaption().ToUtf8(), c.maximo);
        EXPECT_EQ(d.LabelMaxDia->getCaption().ToUtf8(), c.dia);
        EXPECT_EQ(d.LabelSpanDias->getCaption().ToUtf8(), c.dias);
        EXPECT_EQ(d.LabelSpanSegundos->getCaption().ToUtf8(), c.segundos);
        EXPECT_EQ(d.ButtonOk->getCaption().ToUtf8(), c.ok);
        EXPECT_EQ(d.ComboBoxModoVisual->getItems()->getString(1), "Rango") << "never translated";
    }
}

} // namespace
