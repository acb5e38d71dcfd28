// The environment dialog as the Environment menu's item (code 50) opens it on the running program: what
// it shows, what OK refuses and what it stores, byte for byte in the settings file, and what the main window
// and the table window do afterwards.

#include "shell/DialogConfigEntorno.h"
#include "shell/DialogConfigEntorno_EnsDin.h"
#include "shell/DialogConfigEntorno_EnsEst.h"
#include "shell/DialogConfigEntorno_OpcAvan.h"
#include "tests/shell/ProgramaConArchivos.h"

#include "charting/Tessaro.h"
#include "charts/GrafTabla.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/ToolBar.h"
#include "shell/ControlesDialogo.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace {

using vcl::testing::Answer;
using vcl::testing::AnswerModal;
using vcl::testing::Script;

// Clicks 6 pixels in from the left edge at half height. On a check box that falls within the
// 14-pixel strip which PicturesOfEveryPage compares as the drawn mark, so the same helper serves
// boxes and buttons. It is a real mouse click, so a disabled control does not react as it would to
// setChecked.
void Pulsar(TControl* control) {
    vcl::testing::MouseClick(control, mbLeft, TShiftState(), 6, control->getHeight() / 2);
}

// The expected messages carry ten spaces on each side of the text. The comparison with the shown
// text is exact, so the padding is part of what is tested.
std::string Marco(const std::string& texto) {
    return "          " + texto + "          ";
}

// Collects the check boxes that are direct children of the group, in child order, and skips other
// controls. Callers rely on that order: in GroupBoxGrafTracComp indexes 0 to 7 are the group's own
// boxes and index 8 is the first one made for a library graph.
std::vector<TCheckBox*> CajasDe(TWinControl* grupo) {
    std::vector<TCheckBox*> cajas;
    for (int i = 0; i < grupo->getControlCount(); ++i)
        if (auto* c = dynamic_cast<TCheckBox*>(grupo->getControl(i))) cajas.push_back(c);
    return cajas;
}

// Shared ground for the tests: a running program with default settings, a way to drive the modal
// dialog from inside its own loop, and a reader for the settings file. The tests change the global
// Entorno, GrafTabla and ArchivoDefault directly, so SetUp puts the settings and the columns back
// to a known state.
class DialogConfigEntornoTest : public ProgramaConArchivos {
protected:
    // The base SetUp must run first, because Entorno and GrafTabla are used right after it.
    void SetUp() override {
        ProgramaConArchivos::SetUp();
        // Defaults in English, both kinds of control offered.
        Entorno->PorDefecto();
        Entorno->Config.Idioma = 0;
        Entorno->Config.Opciones |= kOpcEnsayoEstatico;
        // Every column shown at the default width, as the defaults say.
        ASSERT_NE(GrafTabla, nullptr);
        // OK copies the table window's columns into the record. With every column visible at 50
        // that copy equals the defaults, which is what lets a test press OK without edits and
        // still find the record identical byte for byte.
        for (int i = 0; i < GrafTabla->getCantColumnas(); ++i) {
            GrafTabla->ColVisible[i] = true;
            GrafTabla->ColAncho[i] = 50;
        }
        GrafTabla->AplicarAnchoColumnas();
    }

    // Reads the width from the list view itself, so a test sees what the window really shows and
    // not the value remembered in ColAncho.
    static int Ancho(int columna) {
        return GrafTabla->ListViewTabla->getColumns()->getItem(columna)->getWidth();
    }

    // Opens the dialog from its menu item through the dispatcher; act drives it and presses a button.
    void Abrir(const std::function<void(TDialogConfigEntorno&)>& act) {
        // The answer has to be queued before the command runs: the dialog is modal, so
        // DespacharComando does not return until it has closed. The ASSERT inside leaves only the
        // lambda, not the test that called Abrir.
        Script(AnswerModal(mrCancel, [act] {
            ASSERT_NE(DialogConfigEntorno, nullptr);
            act(*DialogConfigEntorno);
        }));
        // Click alone does not open the dialog. The command it leaves is carried out by
        // DespacharComando, and that call is where act runs.
        form->MenuItemConfigEntorno->Click();
        ThreadProg->DespacharComando();
        // The global pointer must be null again once the dialog has closed, so act must not let a
        // reference to the dialog outlive it.
        EXPECT_EQ(DialogConfigEntorno, nullptr);
    }

    // Loads the file as raw bytes so that fields can be read by offset, independently of the
    // layout of TConfigEntorno.
    RecordBytes Archivo() const {
        RecordBytes r;
        r.append(dir.read("Entorno.cfg"));
        return r;
    }
};

TEST_F(DialogConfigEntornoTest, ItShowsTheSettingsWithTheirCaptionsAndEnablesTheDependentControls) {
    TConfigEntorno& c = Entorno->Config;
    // Assigned, not ORed, so each bit not listed is off. That is why the count edit is disabled
    // further down while the time edit is enabled, and why the cyclic group is disabled while the
    // linear button stays available.
    c.Opciones =
        kOpcEnsayoEstatico | kOpcAvisoOtroArchivo | kOpcAutoguardadoTiempo | kOpcAutoguardadoExportar;
    c.AutoguardadoCantEns = 7;
    // The record holds the time in days and the dialog shows minutes: 0.25 * 1440 = 360.
    c.AutoguardadoTiempo = 0.25; // six hours
    // Each graph has the bit of its id, so ids 2, 15 and 18 are the ones expected checked in the
    // loop over CajaGrafico.
    c.MascaraGraficos = (1u << 2) | (1u << 15) | (1u << 18);
    // Bit 2 belongs to a graph that is on, bit 3 to one that is off. The pair shows that a
    // real-time box is checked from its own bit but enabled from its graph's box.
    c.MascaraTiempoReal = (1u << 2) | (1u << 3);
    c.VariantesRigidez = kRigidezSinFiltrar;
    c.CiclosTiempoReal = 12;
    c.SistemaUnidades = 1;
    // The record is metric whatever the chosen units are. With SistemaUnidades at 1 the dialog
    // converts for display: 25.4 / 25.4 = 1 in/s, and the force of 100 below becomes 100 /
    // 0.45359237 = 220.46 lbf.
    c.VelMaxTrav = 25.4;
    c.FuerzaMax = 100;
    // Hidden in the table window before the dialog opens, so the box of column 4 is the single
    // unchecked one expected on the table page.
    GrafTabla->OcultarColumna(4);
    Abrir([](TDialogConfigEntorno& d) {
        EXPECT_EQ(d.getCaption(), "Environment configuration");
        EXPECT_EQ(d.ButtonAvanzado->getCaption(), "Advanced...");
        EXPECT_EQ(d.PageControl->getActivePage(), d.TabSheetGeneral);
        EXPECT_EQ(d.TabSheetGeneral->getCaption(), "General");
        EXPECT_EQ(d.CheckBoxAdvTestLinkedToDefault->getCaption(),
                  "Warn if the current test is associated with the file \"" + ArchivoDefault->getNombre() +
                      "\"");
        EXPECT_FALSE(d.CheckBoxAdvTestLinkedToDefault->getChecked());
        EXPECT_TRUE(d.CheckBoxAdvTestLinkedToOtherThanDefault->getChecked());
        EXPECT_EQ(d.CheckBox_Autoguardado_CantEnsEnab->getCaption(), "Number of tests:");
        EXPECT_EQ(d.CheckBox_Autoguardado_TiempoEnab->getCaption(), "Time [min]:");
        EXPECT_EQ(d.Edit_Autoguardado_CantEns->getText(), "7");
        EXPECT_EQ(d.Edit_Autoguardado_Tiempo->getText(), "360");
        EXPECT_FALSE(d.Edit_Autoguardado_CantEns->getEnabled());
        EXPECT_TRUE(d.Edit_Autoguardado_Tiempo->getEnabled());
        EXPECT_TRUE(d.CheckBox_Autoguardado_ExportarEnab->getEnabled());
        EXPECT_FALSE(d.GroupBox_CtrlCic->getEnabled());
        EXPECT_FALSE(d.Button_ConfigCtrlCic->getEnabled());
        EXPECT_TRUE(d.Button_ConfigCtrlLin->getEnabled());
        EXPECT_EQ(d.Button_ConfigCtrlLin->getCaption(), "configuration...");

        EXPECT_EQ(d.TabSheet_Graficos->getCaption(), "Graphs");
        EXPECT_EQ(d.CheckBoxGraf_VyFvsT->getCaption(), "Velocity & Force vs Time");
        EXPECT_EQ(d.CheckBoxGrafTrav_KvsP->getCaption(), "Rate of force vs Position");
        // Graph ids start at 1, so bit 0 of the mask has no box to compare.
        for (int id = 1; id < kCantIdsGraficos; ++id)
            EXPECT_EQ(d.CajaGrafico(id)->getChecked(), id == 2 || id == 15 || id == 18) << id;
        EXPECT_TRUE(d.CheckBox_RtPlot_VyFvsT->getChecked() && d.CheckBox_RtPlot_VyFvsT->getEnabled());
        EXPECT_TRUE(d.CheckBox_RtPlot_FvsP->getChecked());
        EXPECT_FALSE(d.CheckBox_RtPlot_FvsP->getEnabled()) << "its graph is off; the mark stays";
        EXPECT_FALSE(d.CheckBoxGrafTrav_KaccvsP_SinFiltrar->getEnabled());
        EXPECT_TRUE(d.CheckBoxGrafTrav_KvsP_SinFiltrar->getEnabled() &&
                    d.CheckBoxGrafTrav_KvsP_SinFiltrar->getChecked());
        EXPECT_EQ(d.CheckBoxGrafTrav_KvsP_Filtrado->getCaption(), "Filtered");
        EXPECT_EQ(d.GroupBoxRtPlotting->getCaption(), "Real time plotting (RT)");
        EXPECT_EQ(d.EditRtPlot_CantCiclos->getText(), "12");

        // The library's boxes follow the group's own, in the library's order, below them.
        const std::vector<TCheckBox*> cajas = CajasDe(d.GroupBoxGrafTracComp);
        ListaPGraficos* graficos = VekGrafFactory::getInstance(nullptr, nullptr)->getGraficosSoportados();
        // Must be an ASSERT: the loop below indexes cajas up to 8 plus the number of library
        // graphs, and a shorter list would be read past its end.
        ASSERT_EQ(cajas.size(), 8 + graficos->size());
        int k = 8;
        for (VekGrafico* g : *graficos) {
            EXPECT_EQ(cajas[k]->getCaption(), g->getCaption());
            EXPECT_GE(cajas[k]->getTop(), d.CheckBoxGrafTrav_KvsP_Filtrado->getTop() + 17);
            ++k;
        }

        EXPECT_EQ(d.Label_VelTrav_Max->getCaption(), "Maximum speed [in/s]:");
        EXPECT_EQ(d.Edit_VelTrav_Max->getText(), "1");
        EXPECT_EQ(d.Label_Fuerza_Max->getCaption(), "Maximum force [lbf]:");
        EXPECT_EQ(d.Edit_Fuerza_Max->getText(), "220.46");
        EXPECT_EQ(d.Label_FrecAmort_Min->getCaption(), "Minimum frequency [Hz]:");

        EXPECT_EQ(d.TabSheet_Tabla->getCaption(), "Table data");
        const std::vector<TCheckBox*>& columnas = d.getTablaColumnasCheckBoxes();
        ASSERT_EQ(columnas.size(), 13u);
        // The boxes are stacked 18 pixels apart, from a top of 30 for column 0 to 246 for column
        // 12. Column 0 is shown checked but disabled, since it cannot be hidden.
        for (int i = 0; i < 13; ++i) {
            EXPECT_EQ(columnas[i]->getParent(), d.GB_TablaDeDatos);
            EXPECT_EQ(columnas[i]->getCaption(), GrafTabla->getNombreColumna(i));
            EXPECT_EQ(columnas[i]->getChecked(), i != 4);
            EXPECT_EQ(columnas[i]->getEnabled(), i != 0);
            EXPECT_EQ(columnas[i]->getTop(), 18 * (i + 1) + 12);
            EXPECT_EQ(columnas[i]->getLeft(), 8);
            EXPECT_EQ(columnas[i]->getWidth(), 362);
            EXPECT_EQ(columnas[i]->getHeight(), 12);
        }
        Pulsar(d.ButtonCancel);
    });
}

// By mouse and by the space key: each dependent control follows its box at once.
TEST_F(DialogConfigEntornoTest, DependentControlsFollowTheirBoxByMouseAndKeyboard) {
    // With both autosave bits off the export box starts disabled, which the General page steps
    // take as their starting point. Each pass ends in Cancel, so the keyboard pass begins from the
    // same settings as the mouse pass.
    Entorno->Config.Opciones &= ~(kOpcAutoguardadoCantEns | kOpcAutoguardadoTiempo);
    // Two ways to toggle the same box. The space key goes to a focused control, hence SetFocus
    // first, and a control can take the focus only while it is visible, so the steps below switch
    // to the right page before using its boxes.
    const std::function<void(TCheckBox*)> formas[] = {[](TCheckBox* c) { Pulsar(c); },
                                                      [](TCheckBox* c) {
                                                          c->SetFocus();
                                                          vcl::testing::PressKey(c, VK_SPACE);
                                                      }};
    for (const auto& cambiar : formas) {
        Abrir([&](TDialogConfigEntorno& d) {
            d.PageControl->setActivePage(d.TabSheet_Graficos);
            EXPECT_TRUE(d.CheckBox_RtPlot_FvsP->getEnabled());
            // This graph is on by default, so the toggle switches it off. Its real-time box is
            // then disabled but keeps its mark, so the choice is still there when the graph is
            // switched on again.
            cambiar(d.CheckBoxGraf_FvsP);
            EXPECT_FALSE(d.CheckBoxGraf_FvsP->getChecked());
            EXPECT_FALSE(d.CheckBox_RtPlot_FvsP->getEnabled());
            EXPECT_TRUE(d.CheckBox_RtPlot_FvsP->getChecked());
            // This graph is off by default, so the toggle switches it on, and both of its variant
            // boxes become available together.
            cambiar(d.CheckBoxGrafTrav_KaccvsP);
            EXPECT_TRUE(d.CheckBoxGrafTrav_KaccvsP_Filtrado->getEnabled());
            EXPECT_TRUE(d.CheckBoxGrafTrav_KaccvsP_SinFiltrar->getEnabled());

            d.PageControl->setActivePage(d.TabSheetGeneral);
            EXPECT_FALSE(d.CheckBox_Autoguardado_ExportarEnab->getEnabled());
            cambiar(d.CheckBox_Autoguardado_CantEnsEnab);
            EXPECT_TRUE(d.Edit_Autoguardado_CantEns->getEnabled());
            EXPECT_FALSE(d.Edit_Autoguardado_Tiempo->getEnabled());
            EXPECT_TRUE(d.CheckBox_Autoguardado_ExportarEnab->getEnabled());
            // Export depends on either autosave box. The order here goes from count alone to both,
            // then to time alone, and last to neither, so export must stay enabled until the final
            // step.
            cambiar(d.CheckBox_Autoguardado_TiempoEnab);
            cambiar(d.CheckBox_Autoguardado_CantEnsEnab);
            EXPECT_FALSE(d.Edit_Autoguardado_CantEns->getEnabled());
            EXPECT_TRUE(d.Edit_Autoguardado_Tiempo->getEnabled());
            EXPECT_TRUE(d.CheckBox_Autoguardado_ExportarEnab->getEnabled()) << "the time box keeps it";
            cambiar(d.CheckBox_Autoguardado_TiempoEnab);
            EXPECT_FALSE(d.CheckBox_Autoguardado_ExportarEnab->getEnabled());
            Pulsar(d.ButtonCancel);
        });
    }
}

// Each row edits the dialog, presses OK and either sees its message, with the record and the file as they
// were, or finds its values stored.
TEST_F(DialogConfigEntornoTest, OkRefusesTheFirstBadEntryWithItsMessageAndStoresAGoodSet) {
    // One row of the table. antes changes the record before it is saved and the dialog opened,
    // editar fills in the dialog, and mensaje decides which checks follow. ver is called just for
    // accepted rows, so refused rows may leave it empty, whereas an accepted row must supply it
    // because calling an empty std::function throws.
    struct Caso {
        const char* porque;
        std::function<void(TConfigEntorno&)> antes;
        std::function<void(TDialogConfigEntorno&)> editar;
        std::string mensaje; // empty: accepted
        std::function<void(const TConfigEntorno&)> ver;
    };
    const auto ninguno = [](TConfigEntorno&) {};
    const Caso casos[] = {
        {"frequencies 0 and 0",
         ninguno,
         [](TDialogConfigEntorno& d) {
             // Zero is a valid minimum, but the maximum must be strictly greater, so equal values
             // are refused. The next row is the accepted neighbour of this case, with 0 and 0.1.
             d.Edit_FrecAmort_Min->setText("0");
             d.Edit_FrecAmort_Max->setText("0");
         },
         Marco("\"Maximum frequency\" must be greater than \"Minimum frequency\""),
         {}},
        {"frequencies 0 and 0.1", ninguno,
         [](TDialogConfigEntorno& d) {
             d.Edit_FrecAmort_Min->setText("0");
             d.Edit_FrecAmort_Max->setText("0.1");
         },
         "",
         [](const TConfigEntorno& c) {
             EXPECT_EQ(c.FrecMinAmort, 0.0);
             EXPECT_EQ(c.FrecMaxAmort, 0.1);
         }},
        {"a minimum frequency below zero",
         ninguno,
         [](TDialogConfigEntorno& d) { d.Edit_FrecAmort_Min->setText("-1"); },
         Marco("\"Minimum frequency\" must be greater than or equal to zero"),
         {}},
        {"a word for a speed",
         ninguno,
         [](TDialogConfigEntorno& d) { d.Edit_VelTrav_Min->setText("slow"); },
         Marco("\"Velocity\" invalid"),
         {}},
        {"a force of 0",
         ninguno,
         [](TDialogConfigEntorno& d) { d.Edit_Fuerza_Max->setText("0"); },
         Marco("\"Maximum force\" must be greater than zero"),
         {}},
        {"an autosave time of 0, checked",
         ninguno,
         [](TDialogConfigEntorno& d) {
             // The box has to be on for the time to be read at all. A later row leaves it off with
             // a word in the edit, and there OK accepts and keeps the stored time.
             d.CheckBox_Autoguardado_TiempoEnab->setChecked(true);
             d.Edit_Autoguardado_Tiempo->setText("0");
         },
         Marco("Time must be greater than zero"),
         {}},
        {"an autosave time edit not read while its box is off",
         [](TConfigEntorno& c) { c.Opciones &= ~kOpcAutoguardadoTiempo; },
         [](TDialogConfigEntorno& d) { d.Edit_Autoguardado_Tiempo->setText("never"); }, "",
         [](const TConfigEntorno& c) { EXPECT_EQ(c.AutoguardadoTiempo, 1.0 / 24); }},
        {"an autosave time left as shown keeps its value",
         [](TConfigEntorno& c) {
             // 1440 / 24.5 is 58.7755..., shown as 58.776. Converting that text back would give a
             // slightly different fraction of a day, so an edit left as shown must keep the stored
             // value, and the check is for exact equality.
             c.Opciones |= kOpcAutoguardadoTiempo;
             c.AutoguardadoTiempo = 1.0 / 24.5;
         },
         [](TDialogConfigEntorno& d) { EXPECT_EQ(d.Edit_Autoguardado_Tiempo->getText(), "58.776"); }, "",
         [](const TConfigEntorno& c) { EXPECT_EQ(c.AutoguardadoTiempo, 1.0 / 24.5); }},
        {"an autosave time of 90 minutes", ninguno,
         [](TDialogConfigEntorno& d) {
             // Minutes typed are stored as a fraction of a day: 90 / 1440 = 0.0625.
             d.CheckBox_Autoguardado_TiempoEnab->setChecked(true);
             d.Edit_Autoguardado_Tiempo->setText("90");
         },
         "",
         [](const TConfigEntorno& c) {
             EXPECT_DOUBLE_EQ(c.AutoguardadoTiempo, 90.0 / 1440);
             EXPECT_TRUE(c.Opciones & kOpcAutoguardadoTiempo);
         }},
        {"a count of 2.5",
         ninguno,
         [](TDialogConfigEntorno& d) {
             // The count must be a whole number. 2.5 gets the message for an invalid number, while
             // the 0 of the next row parses and fails the separate test for being greater than
             // zero.
             d.CheckBox_Autoguardado_CantEnsEnab->setChecked(true);
             d.Edit_Autoguardado_CantEns->setText("2.5");
         },
         Marco("The number of tests is invalid"),
         {}},
        {"a count of 0",
         ninguno,
         [](TDialogConfigEntorno& d) {
             d.CheckBox_Autoguardado_CantEnsEnab->setChecked(true);
             d.Edit_Autoguardado_CantEns->setText("0");
         },
         Marco("The number of tests must be greater than zero"),
         {}},
        {"real-time cycles 0",
         ninguno,
         [](TDialogConfigEntorno& d) { d.EditRtPlot_CantCiclos->setText("0"); },
         Marco("The number of cycles in the Real-Time Plotting must be an integer greater than zero"),
         {}},
        {"real-time cycles -3",
         ninguno,
         [](TDialogConfigEntorno& d) { d.EditRtPlot_CantCiclos->setText("-3"); },
         Marco("The number of cycles in the Real-Time Plotting must be an integer greater than zero"),
         {}},
        {"real-time cycles as a word",
         ninguno,
         [](TDialogConfigEntorno& d) { d.EditRtPlot_CantCiclos->setText("ten"); },
         Marco("The number of cycles in the Real-Time Plotting must be an integer greater than zero"),
         {}},
        {"the autosave is checked before the limits",
         ninguno,
         [](TDialogConfigEntorno& d) {
             // Both a limit and the count are bad here. Since OK stops at the first bad entry and
             // shows one message, getting the count's message proves the order of the checks.
             d.Edit_FrecAmort_Max->setText("x");
             d.CheckBox_Autoguardado_CantEnsEnab->setChecked(true);
             d.Edit_Autoguardado_CantEns->setText("x");
         },
         Marco("The number of tests is invalid"),
         {}},
        {"neither autosave box: the export bit kept",
         [](TConfigEntorno& c) {
             // With neither autosave box on, the export box is disabled and its state is not read.
             // Unchecking it from code therefore must not clear the stored bit.
             c.Opciones &= ~(kOpcAutoguardadoCantEns | kOpcAutoguardadoTiempo);
             c.Opciones |= kOpcAutoguardadoExportar;
         },
         [](TDialogConfigEntorno& d) { d.CheckBox_Autoguardado_ExportarEnab->setChecked(false); }, "",
         [](const TConfigEntorno& c) { EXPECT_TRUE(c.Opciones & kOpcAutoguardadoExportar); }},
        {"the count box: the export bit follows its box",
         [](TConfigEntorno& c) { c.Opciones |= kOpcAutoguardadoExportar; },
         [](TDialogConfigEntorno& d) {
             // Once an autosave box is on, the export box counts: the bit that was set beforehand
             // is cleared because its box is now unchecked.
             d.CheckBox_Autoguardado_CantEnsEnab->setChecked(true);
             d.CheckBox_Autoguardado_ExportarEnab->setChecked(false);
         },
         "",
         [](const TConfigEntorno& c) {
             EXPECT_FALSE(c.Opciones & kOpcAutoguardadoExportar);
             EXPECT_TRUE(c.Opciones & kOpcAutoguardadoCantEns);
         }},
        {"an unchecked graph keeps its real-time bit and variants",
         [](TConfigEntorno& c) {
             // Bit 14 is switched on so that the edit below has a checked graph to turn off, with
             // a stored variant that must survive it.
             c.MascaraGraficos |= 1u << 14;
             c.VariantesRigidez = kRigidezAcumFiltrada;
         },
         [](TDialogConfigEntorno& d) {
             d.CheckBoxGraf_FvsP->setChecked(false);
             d.CheckBox_RtPlot_FvsP->setChecked(false);
             d.CheckBoxGrafTrav_KaccvsP->setChecked(false);
             d.CheckBoxGrafTrav_KaccvsP_Filtrado->setChecked(false);
             d.CheckBoxGraf_PyFvsT->setChecked(true);
             d.CheckBox_RtPlot_PyFvsT->setChecked(true);
         },
         "",
         [](const TConfigEntorno& c) {
             // Of the three graph bits only bit 1 is left, since 3 and 14 were unchecked. The
             // real-time mask still has bit 3 although its box was unchecked too, because its
             // graph is off, and it gains bit 1 from a graph that is on.
             EXPECT_EQ(c.MascaraGraficos & ((1u << 3) | (1u << 14) | (1u << 1)), 1u << 1);
             EXPECT_EQ(c.MascaraTiempoReal, (1u << 3) | (1u << 1));
             EXPECT_EQ(c.VariantesRigidez, kRigidezAcumFiltrada);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.porque);
        // Every row starts again from the defaults, so what an accepted row stored does not leak
        // into the next one.
        Entorno->PorDefecto();
        Entorno->Config.Idioma = 0;
        Entorno->Config.Opciones |= kOpcEnsayoEstatico;
        caso.antes(Entorno->Config);
        // The prepared record is written first, so that the bytes read next are the exact baseline
        // for a refused OK. The copy in registro does the same for the record in memory.
        ASSERT_TRUE(Entorno->Guardar());
        const std::vector<unsigned char> antes = dir.read("Entorno.cfg");
        TConfigEntorno registro = Entorno->Config;
        Abrir([&](TDialogConfigEntorno& d) {
            caso.editar(d);
            vcl::testing::ResetResponder();
            // The reply is queued just for rows that expect a message, and it must be in place
            // before OK is pressed, since the message is modal as well.
            if (!caso.mensaje.empty()) Script(Answer(IDOK));
            Pulsar(d.ButtonOk);
            // An accepted OK has already ended the dialog, so there is no message to compare and
            // no need to press Cancel.
            if (caso.mensaje.empty()) return;
            EXPECT_EQ(vcl::testing::LastShown().text.str(), caso.mensaje);
            EXPECT_EQ(d.getModalResult(), mrNone) << "the dialog stays open";
            Pulsar(d.ButtonCancel);
        });
        if (caso.mensaje.empty()) {
            const std::vector<unsigned char> f = dir.read("Entorno.cfg");
            // The file may be longer than the record, but it must hold at least all of it, or the
            // memcmp below would read past the buffer.
            ASSERT_GE(f.size(), sizeof(TConfigEntorno));
            EXPECT_EQ(std::memcmp(f.data(), &Entorno->Config, sizeof(TConfigEntorno)), 0) << "saved";
            caso.ver(Entorno->Config);
        } else {
            EXPECT_EQ(dir.read("Entorno.cfg"), antes);
            // Comparing the whole record also catches a refused OK that stored the entries checked
            // before the bad one.
            EXPECT_EQ(std::memcmp(&registro, &Entorno->Config, sizeof registro), 0);
        }
    }
}

TEST_F(DialogConfigEntornoTest, ImperialSpeedsAndForcesAreStoredMetricAndShownAgainAsTyped) {
    // Shown rounded to five digits, yet OK alone changes nothing.
    Entorno->Config.SistemaUnidades = 1;
    // 0.123456789 / 25.4 is shown as 0.0048605, and the force 1234.5678 / 0.45359237 as 2721.8.
    // Converted back, 2721.8 would be about 1234.588 and not 1234.5678, so OK must leave a value
    // alone when its text was not edited.
    Entorno->Config.VelMinTrav = 0.123456789;
    Entorno->Config.FuerzaMax = 1234.5678;
    Entorno->Config.FrecMaxAmort = 6.123456;
    const TConfigEntorno antes = Entorno->Config;
    Abrir([](TDialogConfigEntorno& d) {
        EXPECT_EQ(d.Edit_VelTrav_Min->getText(), "0.0048605");
        EXPECT_EQ(d.Edit_Fuerza_Max->getText(), "2721.8");
        Pulsar(d.ButtonOk);
    });
    EXPECT_EQ(std::memcmp(&antes, &Entorno->Config, sizeof antes), 0);
    Abrir([](TDialogConfigEntorno& d) {
        d.Edit_VelTrav_Max->setText("0.354");
        d.Edit_Fuerza_Max->setText("1000");
        Pulsar(d.ButtonOk);
    });
    // Typed values are converted to metric: 0.354 * 25.4 = 8.9916, and 1000 * 0.45359237 =
    // 453.59237. The small tolerances allow for floating-point rounding in the product.
    EXPECT_NEAR(Entorno->Config.VelMaxTrav, 8.9916, 1e-12);
    EXPECT_NEAR(Entorno->Config.FuerzaMax, 453.59237, 1e-9);
    Abrir([](TDialogConfigEntorno& d) {
        EXPECT_EQ(d.Edit_VelTrav_Max->getText(), "0.354");
        EXPECT_EQ(d.Edit_Fuerza_Max->getText(), "1000");
        Pulsar(d.ButtonCancel);
    });
}

// Every field at its offset, with the reserved bytes and what the dialog does not edit kept.
TEST_F(DialogConfigEntornoTest, TheSavedFileHoldsEachFieldAtItsOffset) {
    TConfigEntorno& c = Entorno->Config;
    // Filled with two different patterns so that a save which cleared, swapped or skipped the
    // reserved fields would show up at 0x01C and 0x20C.
    std::memset(c.Reservado01C, 0xA5, sizeof c.Reservado01C);
    std::memset(c.Reservado20C, 0x5A, sizeof c.Reservado20C);
    c.Opciones = kOpcEnsayoEstatico | kOpcConfigAvanzada;
    c.MaquinaActiva = 0;
    Abrir([](TDialogConfigEntorno& d) {
        d.CheckBoxMostrarMsgEnsCancel->setChecked(true);
        d.CheckBoxAdvTestLinkedToDefault->setChecked(true);
        d.CheckBox_Autoguardado_CantEnsEnab->setChecked(true);
        d.Edit_Autoguardado_CantEns->setText("3");
        d.CheckBox_Autoguardado_ExportarEnab->setChecked(true);
        d.CheckBoxGrafTrav_KvsP_SinFiltrar->setChecked(true);
        d.CheckBoxGraf_Rombo->setChecked(true);
        d.CheckBox_RtPlot_Rombo->setChecked(true);
        d.EditRtPlot_CantCiclos->setText("4");
        d.Edit_FrecAmort_Min->setText("0.5");
        d.Edit_FrecAmort_Max->setText("12");
        d.Edit_VelTrav_Min->setText("0.2");
        d.Edit_VelTrav_Max->setText("20");
        d.Edit_Fuerza_Max->setText("2500");
        // Index 12 is the last column. It later appears as a cleared bit 12 in the visibility word
        // at 0x7AC and as a zero width at 0x7B0 + 4 * 12.
        d.getTablaColumnasCheckBoxes()[12]->setChecked(false);
        Pulsar(d.ButtonOk);
    });
    const RecordBytes f = Archivo();
    // The size is fixed, and asserting it first keeps the reads below inside the file: the last
    // one is four bytes at 0x800, well within 2060.
    ASSERT_EQ(f.bytes().size(), 2060u);
    EXPECT_EQ(f.get<std::uint32_t>(0x000), kOpcEnsayoEstatico | kOpcConfigAvanzada | kOpcMensajeCancelacion |
                                               kOpcAvisoArchivoDefault | kOpcAutoguardadoCantEns |
                                               kOpcAutoguardadoExportar);
    EXPECT_EQ(f.get<std::uint32_t>(0x010), 5u | kRigidezSinFiltrar);
    // The default mask plus bit 8 for the graph switched on above. The real-time mask in the next
    // field gains the same bit 8 next to its default bit 3, as both masks number graphs alike.
    EXPECT_EQ(f.get<std::uint32_t>(0x014), 0x29C18u | (1u << 8));
    EXPECT_EQ(f.get<std::uint32_t>(0x018), 8u | (1u << 8));
    EXPECT_EQ(f.get<std::uint32_t>(0x01C), 0xA5A5A5A5u);
    EXPECT_EQ(f.get<std::int32_t>(0x028), 4);
    // In the file the maximum comes before the minimum, for the frequencies as for the speeds: 12
    // then 0.5, and 20 then 0.2. Swapping two of these fields in the record would break existing
    // settings files.
    EXPECT_EQ(f.get<double>(0x1E0), 12.0);
    EXPECT_EQ(f.get<double>(0x1E8), 0.5);
    EXPECT_EQ(f.get<double>(0x1F0), 20.0);
    EXPECT_EQ(f.get<double>(0x1F8), 0.2);
    EXPECT_EQ(f.get<double>(0x200), 2500.0);
    EXPECT_EQ(f.get<std::int32_t>(0x208), 3);
    EXPECT_EQ(f.get<std::uint32_t>(0x20C), 0x5A5A5A5Au);
    // The time box was left off, so the default of one hour stays, written as 1/24 of a day.
    EXPECT_EQ(f.get<double>(0x210), 1.0 / 24);
    // The library's enabled kinds, in its order.
    const ListaAnsiStrings habilitados =
        VekGrafFactory::getInstance(nullptr, nullptr)->getGraficosHabilitados();
    ASSERT_EQ(f.get<std::int32_t>(0x2F8), static_cast<std::int32_t>(habilitados.size()));
    int i = 0;
    // Names lie in slots of 40 bytes starting at 0x2FC, so the second one begins at 0x324. A name
    // is read up to its zero byte or to the end of the slot. With no graph enabled the loop has
    // nothing to check beyond the count of 0.
    for (const AnsiString& nombre : habilitados) {
        std::string guardado;
        for (int k = 0; k < 40 && f.get<std::uint8_t>(0x2FC + 40 * i + k); ++k)
            guardado += static_cast<char>(f.get<std::uint8_t>(0x2FC + 40 * i + k));
        EXPECT_EQ(guardado, nombre.str());
        ++i;
    }
    // Just the bit of column 12 is cleared. The bits above it, which belong to no column, stay set
    // as in the defaults.
    EXPECT_EQ(f.get<std::uint32_t>(0x7AC), ~(1u << 12));
    for (int col = 0; col < 13; ++col)
        EXPECT_EQ(f.get<std::int32_t>(0x7B0 + 4 * col), col == 12 ? 0 : 50) << col;
    EXPECT_EQ(f.get<std::int32_t>(0x800), 1);
}

// A library graph switched on in the dialog reaches the stored names on OK; its name is cut to fit.
TEST_F(DialogConfigEntornoTest, TheLibrarysBoxesActAtOnceAndOkStoresTheEnabledNames) {
    // These objects belong to the library's factory and not to the dialog, so their enabled state
    // outlives it. That is why the change is still seen after Cancel.
    ListaPGraficos* graficos = VekGrafFactory::getInstance(nullptr, nullptr)->getGraficosSoportados();
    ASSERT_FALSE(graficos->empty());
    VekGrafico* primero = graficos->front();
    ASSERT_FALSE(primero->getEnabled());
    Abrir([&](TDialogConfigEntorno& d) {
        d.PageControl->setActivePage(d.TabSheet_Graficos);
        // Index 8 is the box of the first library graph, the same one that graficos->front()
        // returns.
        TCheckBox* caja = CajasDe(d.GroupBoxGrafTracComp)[8];
        Pulsar(caja);
        EXPECT_TRUE(primero->getEnabled()) << "at once, before OK";
        Pulsar(d.ButtonCancel);
    });
    EXPECT_TRUE(primero->getEnabled()) << "Cancel leaves it on for this run";
    EXPECT_EQ(Entorno->Config.CantGraficosLib, 0) << "and the stored list as it was";
    // No box is touched this time. OK stores the library's current state, so the graph enabled
    // during the cancelled dialog now gets into the record.
    Abrir([](TDialogConfigEntorno& d) { Pulsar(d.ButtonOk); });
    EXPECT_EQ(Entorno->Config.CantGraficosLib, 1);
    // SubString counts from 1, so this takes the first 39 characters, which with the closing zero
    // fill the 40-byte slot of a stored name.
    EXPECT_EQ(Entorno->Config.getNombreGraficoLib(0), primero->getNombre().SubString(1, 39));
}

TEST_F(DialogConfigEntornoTest, ColumnsShowAndHideAtOnceOnOkOnly) {
    // Set directly on the list view, as when a column is dragged wider. The last check of this
    // test needs a width other than the default 50.
    GrafTabla->ListViewTabla->getColumns()->getItem(3)->setWidth(77);
    GrafTabla->OcultarColumna(5);
    Abrir([](TDialogConfigEntorno& d) {
        // A copy of the list, because OK empties the dialog's own. The pointers in it are not used
        // after OK.
        const std::vector<TCheckBox*> columnas = d.getTablaColumnasCheckBoxes();
        d.PageControl->setActivePage(d.TabSheet_Tabla);
        // The box of column 0 is disabled, so the click must leave it checked. The next two clicks
        // go in opposite directions: column 3 is to be hidden and column 5 shown.
        Pulsar(columnas[0]);
        EXPECT_TRUE(columnas[0]->getChecked()) << "column 0 stays";
        Pulsar(columnas[3]);
        Pulsar(columnas[5]);
        EXPECT_TRUE(GrafTabla->getColumnaVisible(3)) << "not before OK";
        Pulsar(d.ButtonOk);
        EXPECT_TRUE(d.getTablaColumnasCheckBoxes().empty());
    });
    EXPECT_FALSE(GrafTabla->getColumnaVisible(3));
    EXPECT_TRUE(GrafTabla->getColumnaVisible(5));
    EXPECT_TRUE(GrafTabla->getColumnaVisible(0));
    const TConfigEntorno& c = Entorno->Config;
    EXPECT_EQ(c.ColumnasTablaVisibles, ~(1u << 3));
    // A hidden column is stored with width 0, while column 5 comes back with the 50 that it had
    // before it was hidden.
    EXPECT_EQ(c.AnchoColumnasTabla[3], 0);
    EXPECT_EQ(c.AnchoColumnasTabla[5], 50);
    // The record has 0 for this column, so the 77 can only come from the width the table window
    // remembered when it hid it.
    GrafTabla->MostrarColumna(3);
    EXPECT_EQ(Ancho(3), 77) << "the window keeps the width of a hidden column";
}

TEST_F(DialogConfigEntornoTest, WithoutTheAdvancedConfigurationEveryOkMakesTheDefaultFileNormal) {
    for (const bool avanzada : {false, true}) {
        SCOPED_TRACE(avanzada);
        TConfigEns& config = ArchivoDefault->Config;
        // Both values are set again on each pass, because the pass without the advanced
        // configuration changes them.
        config.IntervAlmac = 5;
        config.ConformEnsAmort.Flags = kEnsAmortChequeoCarrera | 0x1;
        shell::Bit(Entorno->Config.Opciones, kOpcConfigAvanzada, avanzada);
        Abrir([](TDialogConfigEntorno& d) { Pulsar(d.ButtonOk); });
        // Without the advanced option OK resets the interval to 1 and clears the stroke check
        // flag, but keeps the other bit, 0x1. With the option both values stay as they were, even
        // though OK was pressed in the same way.
        EXPECT_EQ(config.IntervAlmac, avanzada ? 5 : 1);
        EXPECT_EQ(config.ConformEnsAmort.Flags, avanzada ? kEnsAmortChequeoCarrera | 0x1 : 0x1u);
    }
}

// What an option page confirmed stays, in the record and the file, when the dialog is cancelled.
TEST_F(DialogConfigEntornoTest, CancelKeepsOnlyWhatAnOptionPageConfirmed) {
    TConfigEntorno& c = Entorno->Config;
    // Makes the frequency test offered, so the button of the cyclic page is enabled and can be
    // clicked.
    c.Opciones |= kOpcEnsayoFrecuencia;
    c.OpcionesAmort = 0x1D;
    c.OpcionesTrav = 5;
    ASSERT_TRUE(Entorno->Guardar());
    // The expected record is built from the saved one with just the two changes that the option
    // pages confirm. The frequency typed in the main dialog is left out on purpose, as Cancel must
    // discard it.
    TConfigEntorno esperado = c;
    esperado.OpcionesAmort = 0x1D & ~kAmortInicializacionAuto;
    esperado.OpcionesTrav = 5 | kTravRegresoAlCancelar;
    Abrir([](TDialogConfigEntorno& d) {
        d.Edit_FrecAmort_Max->setText("9");
        // A script within a script: the option page is modal on top of the dialog, so its answer
        // has to be queued before the button that opens it is pressed.
        Script(AnswerModal(mrCancel, [] {
            TDialogConfigEntorno_EnsDin& p = *DialogConfigEntorno_EnsDin;
            EXPECT_EQ(p.getCaption(), "configuration - Frequency test");
            EXPECT_TRUE(p.CheckBoxAdvEstadoTrav->getChecked());
            EXPECT_FALSE(p.CheckBoxShowZeroVelPointGrafFvsVp_On->getChecked());
            EXPECT_TRUE(p.CheckBoxAmort_AutoPosic->getChecked());
            EXPECT_TRUE(p.CheckBoxAmort_AdvPosicOnCancel->getChecked());
            Pulsar(p.CheckBoxAmort_AutoPosic);
            Pulsar(p.ButtonOk);
        }));
        Pulsar(d.Button_ConfigCtrlCic);
        EXPECT_EQ(DialogConfigEntorno_EnsDin, nullptr);
        Script(AnswerModal(mrCancel, [] {
            TDialogConfigEntorno_EnsEst& p = *DialogConfigEntorno_EnsEst;
            EXPECT_EQ(p.getCaption(), "configuration - Static test");
            EXPECT_EQ(p.Label_RegresoOnEnsTravCancel->getCaption(), "(Position limit must be enabled)");
            EXPECT_TRUE(p.CheckBox_AdvEstadoTrav->getChecked());
            EXPECT_TRUE(p.CheckBox_ChequeoSwitchCerado->getChecked());
            EXPECT_FALSE(p.CheckBoxRegresoOnEnsTravCancel->getChecked());
            // This box starts unchecked and the click sets it, while the click on the cyclic page
            // clears a box that was set. Between them the two pages cover both directions of a
            // change.
            Pulsar(p.CheckBoxRegresoOnEnsTravCancel);
            Pulsar(p.ButtonOk);
        }));
        Pulsar(d.Button_ConfigCtrlLin);
        // A page cancelled changes nothing.
        Script(AnswerModal(mrCancel, [] {
            Pulsar(DialogConfigEntorno_EnsDin->CheckBoxAdvEstadoTrav);
            Pulsar(DialogConfigEntorno_EnsDin->ButtonCancel);
        }));
        Pulsar(d.Button_ConfigCtrlCic);
        Pulsar(d.ButtonCancel);
    });
    // Each option page stores its own result on its own OK, without waiting for the dialog's. The
    // reads from the file below confirm that it was also saved, and that the maximum frequency is
    // still 6 and not the 9 typed.
    EXPECT_EQ(std::memcmp(&esperado, &Entorno->Config, sizeof esperado), 0);
    const RecordBytes f = Archivo();
    EXPECT_EQ(f.get<std::uint32_t>(0x198), esperado.OpcionesAmort);
    EXPECT_EQ(f.get<std::uint32_t>(0x1B0), esperado.OpcionesTrav);
    EXPECT_EQ(f.get<double>(0x1E0), 6.0);
}

// The advanced page's kinds reach the main window: only the static kind hides the shock tool bar.
TEST_F(DialogConfigEntornoTest, AfterTheAdvancedPageAndOkTheMainWindowFollowsTheOfferedKinds) {
    Entorno->Config.Opciones |= kOpcEnsayoFrecuencia;
    // The record was changed directly, so the main window has to be refreshed before its shock
    // tool bar can be expected to be visible.
    form->ActualizarInterfaz();
    ASSERT_TRUE(form->ToolBarAmort->getVisible());
    Abrir([this](TDialogConfigEntorno& d) {
        Script(AnswerModal(mrCancel, [] {
            TDialogConfigEntorno_OpcAvan& p = *DialogConfigEntorno_OpcAvan;
            EXPECT_EQ(p.getCaption(), "Advanced configuration");
            EXPECT_EQ(p.CheckBox_EnsFrec_Enab->getCaption(), "Frequency test enabled");
            EXPECT_EQ(p.CheckBoxGrafDebug->getCaption(), "Real-time data");
            EXPECT_EQ(p.ComboBox_CantMaq->getItemIndex(), 0);
            Pulsar(p.CheckBox_EnsFrec_Enab);
            Pulsar(p.ButtonOk);
        }));
        // Queued after the page's answer, in the order in which they are used: the page's OK is
        // what leads to the connection message. Each of the three rounds needs this pair.
        Script(Answer(IDOK)); // no board: slot 1 does not connect
        Pulsar(d.ButtonAvanzado);
        EXPECT_EQ(vcl::testing::LastShown().text.str(),
                  "          Unable to connect to the machine 1          ");
        EXPECT_FALSE(form->ToolBarAmort->getVisible()) << "the page's own refresh";
        EXPECT_FALSE(d.Button_ConfigCtrlCic->getEnabled());
        EXPECT_TRUE(d.Button_ConfigCtrlLin->getEnabled());

        // Nothing offered is accepted and disables both groups.
        Script(AnswerModal(mrCancel, [] {
            Pulsar(DialogConfigEntorno_OpcAvan->CheckBox_EnsEst_Enab);
            Pulsar(DialogConfigEntorno_OpcAvan->ButtonOk);
        }));
        Script(Answer(IDOK));
        Pulsar(d.ButtonAvanzado);
        // The page has already written to the record while the dialog is still open, so the kinds
        // can be checked here, before OK.
        EXPECT_EQ(Entorno->Config.Opciones & (kOpcEnsayosCiclado | kOpcEnsayosTravesano), 0u);
        EXPECT_FALSE(d.GroupBox_CtrlCic->getEnabled() || d.Button_ConfigCtrlCic->getEnabled());
        EXPECT_FALSE(d.GroupBox_CtrlLin->getEnabled() || d.Button_ConfigCtrlLin->getEnabled());
        // The static kind is switched on again so that the dialog ends with one kind offered,
        // which the checks on the two tool bars after OK depend on.
        Script(AnswerModal(mrCancel, [] {
            Pulsar(DialogConfigEntorno_OpcAvan->CheckBox_EnsEst_Enab);
            Pulsar(DialogConfigEntorno_OpcAvan->ButtonOk);
        }));
        Script(Answer(IDOK));
        Pulsar(d.ButtonAvanzado);
        Pulsar(d.ButtonOk);
    });
    EXPECT_FALSE(form->ToolBarAmort->getVisible());
    EXPECT_TRUE(form->ToolBarTrav->getVisible());
    EXPECT_EQ(form->ToolBarTrav->getLeft(), 11);
}

// The pictures of the four pages and the three option pages, kept with the test output.
TEST_F(DialogConfigEntornoTest, PicturesOfEveryPage) {
    const std::filesystem::path carpeta = std::filesystem::path(VENTRIX_ARTEFACTS) / "shell";
    std::filesystem::create_directories(carpeta);
    // Saves the control as a PNG and then captures it a second time into a bitmap, to check that
    // there was something to draw.
    const auto guardar = [&](TControl* c, const std::string& nombre) {
        const std::filesystem::path png = carpeta / ("entorno-" + nombre + ".png");
        EXPECT_TRUE(vcl::testing::SaveCapture(c, AnsiString::FromUtf8(png.string())));
        TBitmap imagen;
        vcl::testing::Capture(c, &imagen);
        EXPECT_GT(imagen.getWidth(), 0);
    };
    Abrir([&](TDialogConfigEntorno& d) {
        // A checked box is drawn apart from an unchecked one on its page.
        const auto caja = [&](TCheckBox* c) {
            TBitmap imagen;
            vcl::testing::Capture(c, &imagen);
            TCanvas lienzo(&imagen);
            std::vector<int> pixeles;
            for (int y = 0; y < c->getHeight(); ++y)
                for (int x = 0; x < 14; ++x)
                    pixeles.push_back(lienzo.getPixel(x, y));
            return pixeles;
        };
        // These two are preconditions: the comparison says something only if one box is checked
        // and the other is not under the default settings.
        ASSERT_TRUE(d.CheckBoxMostrarMsgEnsCancel->getChecked());
        ASSERT_FALSE(d.CheckBoxAdvTestLinkedToDefault->getChecked());
        EXPECT_NE(caja(d.CheckBoxMostrarMsgEnsCancel), caja(d.CheckBoxAdvTestLinkedToDefault));
        // One name per page, in page order. The loop runs over the page count, so a page added to
        // the dialog needs its name added here.
        const char* nombres[] = {"general", "graficos", "limites", "tabla"};
        for (int i = 0; i < d.PageControl->getPageCount(); ++i) {
            d.PageControl->setActivePageIndex(i);
            // Lets the pending messages of the page change be handled before the picture is taken.
            Application->ProcessMessages();
            guardar(&d, nombres[i]);
        }
        // These actions press no button on the option page. Its closing rests on the mrCancel
        // given to AnswerModal, so taking the pictures stores nothing.
        Script(AnswerModal(mrCancel, [&] { guardar(DialogConfigEntorno_EnsDin, "ciclico"); }));
        Pulsar(d.Button_ConfigCtrlCic);
        Script(AnswerModal(mrCancel, [&] { guardar(DialogConfigEntorno_EnsEst, "lineal"); }));
        Pulsar(d.Button_ConfigCtrlLin);
        Script(AnswerModal(mrCancel, [&] { guardar(DialogConfigEntorno_OpcAvan, "avanzado"); }));
        Pulsar(d.ButtonAvanzado);
        Pulsar(d.ButtonCancel);
    });
    // This picture is taken last, so finding it shows that the script got as far as the advanced
    // page.
    EXPECT_TRUE(std::filesystem::exists(carpeta / "entorno-avanzado.png"));
}

} // namespace
