// The main menu, its tool buttons and the main window's shortcuts, offscreen: the questions each item asks
// by the settings and what it posts, the keys that post at once, and the items that act in the GUI thread.
// Every code is recorded by a handler of its own and taken by one dispatch.

#include "tests/shell/ProgramaConArchivos.h"
#include "tests/shell/ProgramaKelII.h"

#include "charts/Graficos.h"
#include "machine/KelIICodec.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/TestingInput.h"
#include "records/ConfigEntorno.h"

#include <memory>

namespace {

using vcl::testing::Answer;
using vcl::testing::CloseWindow;
using vcl::testing::Script;

// Every code's handler records it.
void Registrar(int& ultimo) {
    // Code 0 is left out because Publicado returns it for "nothing posted". Each lambda holds its
    // own copy of c but a reference to ultimo, so that int must stay alive for as long as the
    // handlers can run. A click then leaves a number to compare instead of setting a machine in
    // motion.
    for (int c = 1; c < 256; ++c)
        ThreadProg->setManejador(static_cast<TComandoProg>(c), [&ultimo, c] { ultimo = c; });
}

// Holds two files, the default one and "A.kel", with the default one selected when a test starts.
// A test clicks an item, compares the windows it showed and then calls Publicado, since a posted
// code reaches its handler in a dispatch and not in the click.
class Form1MenuTest : public ProgramaConArchivos {
protected:
    // The base SetUp comes first, since the lines below use ThreadProg, the form and the default
    // file. The selection is set last, so a test starts on the default file whatever the opening
    // of "A.kel" left selected.
    void SetUp() override {
        ProgramaConArchivos::SetUp();
        Registrar(ultimo);
        otro = AbrirArchivo("A.kel");
        form->TreeView->setSelected(ArchivoDefault->Nodo);
    }

    // The code posted since the last dispatch; 0 when none.
    int Publicado() {
        // Cleared first, so a code left by an earlier dispatch cannot pass for a new one. The
        // handler writes ultimo inside DespacharComando, so the result is ready when that returns.
        ultimo = 0;
        ThreadProg->DespacharComando();
        return ultimo;
    }

    // Written by the handlers through the reference taken in SetUp. Read it through Publicado,
    // which clears it beforehand.
    int ultimo = 0;
    TArchivo* otro = nullptr;
};

// The trip down is asked first, then the file, then the frame, and a refusal ends the click with
// nothing posted. The trip takes the place of the test: in the second row OK posts cpAmortToPosMin
// and no other question follows. The fifth and seventh rows have the same frame settings, but the
// Cancel on the file question keeps the frame question from appearing.
TEST_F(Form1MenuTest, StartTestAsksOnlyWhatTheSettingsAndTheFileCallFor) {
    // Both file questions begin with this text. The default file's ends after the name, while
    // another file's goes on with a warning about the physical setup.
    const std::string asociado = "The test is asociated to the file";
    // The lists respuestas, textos and iconos run in parallel, with one entry for each expected
    // window in the order shown. A codigo of 0 means that nothing may be posted. The trip down
    // still owed since start-up is pendiente, which the row of type 4 passes by.
    const struct Caso {
        const char* porque;
        char archivo; // D the default file, A another, - none
        int tipo;
        std::uint32_t opciones, amort, trav;
        bool pendiente;
        std::vector<int> respuestas;
        std::vector<std::string> textos;
        std::vector<int> iconos;
        int codigo;
    } casos[] = {
        {"no file, also with the automatic initialization",
         '-',
         0,
         0,
         0x08,
         0,
         true,
         {IDOK},
         {Enmarcado("No file selected")},
         {0},
         0},
        {"a frequency test right after start-up goes down first",
         'D',
         0,
         0x300,
         0x09,
         1,
         true,
         {IDOK},
         {Enmarcado("Machine will be taken to the lowest point. Please remove the shock to continue...")},
         {MB_ICONWARNING},
         cpAmortToPosMin},
        {"and a Cancel there posts nothing",
         'D',
         0,
         0,
         0x08,
         0,
         true,
         {IDCANCEL},
         {Enmarcado("Machine will be taken to the lowest point. Please remove the shock to continue...")},
         {MB_ICONWARNING},
         0},
        {"a production-line test skips the trip and has no frame question",
         'D',
         4,
         0x100,
         0x09,
         1,
         true,
         {IDOK},
         {Enmarcado(asociado + " \"Default\"")},
         {MB_ICONQUESTION},
         cpComenzarEns},
        {"the default file with both warnings: only its own question, then the fixed frame",
         'D',
         0,
         0x300,
         0x01,
         1,
         false,
         {IDOK, IDOK},
         {Enmarcado(asociado + " \"Default\""), Enmarcado("Check the top frame is fixed")},
         {MB_ICONQUESTION, MB_ICONWARNING},
         cpComenzarEns},
        {"another file: only the other-file question, then the free frame of a static test",
         'A',
         1,
         0x300,
         0x01,
         1,
         false,
         {IDOK, IDOK},
         {Enmarcado(asociado + " \"A\". Make sure physical setup matches selected test configuration."),
          Enmarcado("Check the top frame is free")},
         {MB_ICONWARNING, MB_ICONWARNING},
         cpComenzarEns},
        {"a file question closed without an answer",
         'D',
         0,
         0x100,
         0x01,
         1,
         false,
         {IDCANCEL},
         {Enmarcado(asociado + " \"Default\"")},
         {MB_ICONQUESTION},
         0},
        {"no question at all", 'A', 2, 0, 0x01, 0, false, {}, {}, {}, cpComenzarEns},
    };
    // The rows share one form and one settings object, so each row writes the options it depends
    // on. A field added to the table but not written here would keep the value of the row before.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // Windows recorded for the previous row would otherwise be compared with this row's texts.
        vcl::testing::ResetResponder();
        TArchivo* archivo = c.archivo == 'D' ? ArchivoDefault : c.archivo == 'A' ? otro : nullptr;
        form->TreeView->setSelected(archivo ? archivo->Nodo : nullptr);
        // With no file selected there is no configuration to hold the test type, so the tipo of
        // that row goes unused.
        if (archivo) archivo->Config.TipoEnsayo = c.tipo;
        Entorno->Config.Opciones = c.opciones;
        Entorno->Config.OpcionesAmort = c.amort;
        Entorno->Config.OpcionesTrav = c.trav;
        form->AmortToPosMinPendiente = c.pendiente;
        // The answers are queued before the click, because the windows open and take them inside
        // Click. They are used in queue order, the file question's before the frame question's.
        for (int r : c.respuestas)
            Script(Answer(r));
        form->MenuItemComenzarEns->Click();
        EXPECT_EQ(TextosMostrados(), c.textos);
        std::vector<int> iconos;
        // The icon tells a plain confirmation from a warning: the default file's question carries
        // the question icon and another file's the warning icon. The row without a file expects 0,
        // a window with no icon.
        for (const vcl::testing::Shown& s : vcl::testing::ShownWindows())
            iconos.push_back(s.icon);
        EXPECT_EQ(iconos, c.iconos);
        EXPECT_EQ(Publicado(), c.codigo);
    }
}

// Menu item and tool button take turns, so both must make the same choice. The last step relies on
// Publicado clearing the code, or the cpGuardar of the step before would still be there.
TEST_F(Form1MenuTest, SaveSavesTheDefaultFileUnderANewNameAnotherInPlaceAndWithoutAFileNothing) {
    form->MenuItemGuardar->Click();
    EXPECT_EQ(Publicado(), cpGuardarComo);
    form->TreeView->setSelected(otro->Nodo);
    form->ToolButtonGuardar->Click();
    EXPECT_EQ(Publicado(), cpGuardar);
    form->TreeView->setSelected(nullptr);
    form->MenuItemGuardar->Click();
    EXPECT_EQ(Publicado(), 0);
}

// The keys are pressed at the tree, which uses the plain arrows itself, to show that the form
// takes the Alt combinations first. They post straight away, where ToolButtonBajarTrav asks about
// the frame under the same kind of setting.
TEST_F(Form1MenuTest, FormShortcutsPostAtOnceInAnyStateWhilePlainArrowsStayWithTheTree) {
    const TShiftState alt = TShiftState() << ssAlt;
    Entorno->Config.OpcionesTrav = kTravAvisoMarcoLibre; // the buttons would ask
    vcl::testing::PressKey(form->TreeView, VK_DOWN, alt);
    EXPECT_EQ(Publicado(), cpBajarTrav);
    vcl::testing::PressKey(form->TreeView, VK_UP, alt);
    EXPECT_EQ(Publicado(), cpSubirTrav);
    EXPECT_TRUE(vcl::testing::ShownWindows().empty()) << "no top-frame question";

    // Escape has to work outside the idle state, which is when a stop is needed. The state goes
    // back to idle afterwards, so the remaining keys are tried with no test running.
    ThreadProg->setEstado(amEnsayoFrecuencia);
    vcl::testing::PressKey(form->TreeView, VK_ESCAPE);
    EXPECT_EQ(Publicado(), cpDetenerAll) << "stop all runs while a test runs";
    ThreadProg->setEstado(amInactivo);

    // No jog panel: the hidden items' keys move the tree's selection and post nothing.
    form->TreeView->SetFocus();
    // One step down from the default file's node reaches "A.kel". The last part of this test
    // depends on that move, because the start it tries works on the selected file, and it is the
    // type of otro that is set there.
    vcl::testing::PressKey(form->TreeView, VK_DOWN);
    EXPECT_EQ(form->TreeView->getSelected(), otro->Nodo);
    EXPECT_EQ(Publicado(), 0);
    // Clicking the hidden items directly must post nothing either, so their silence does not rest
    // on the tree having used up the key.
    form->MenuItem_Panel_BajarTrav->Click();
    form->MenuItem_Panel_SubirTrav->Click();
    EXPECT_EQ(Publicado(), 0);

    // A menu item's own shortcut runs the item with its questions.
    Entorno->Config.Opciones = 0;
    // The free-frame warning is still set from above, yet a test of type 0 asks about the fixed
    // frame alone. With Opciones at 0 there is no file question, so one answer is enough.
    Entorno->Config.OpcionesAmort = kAmortAvisoMarcoFijo;
    form->AmortToPosMinPendiente = false;
    otro->Config.TipoEnsayo = 0;
    Script(Answer(IDOK));
    vcl::testing::PressKey(form->TreeView, 'S', alt);
    EXPECT_EQ(TextosMostrados(), std::vector<std::string>{Enmarcado("Check the top frame is fixed")});
    EXPECT_EQ(Publicado(), cpComenzarEns);
}

// A pending trip changes what the run button does. With the same options, it asks about the shock
// and posts cpAmortToPosMin while the trip is pending, and asks about the fixed frame and posts
// cpCiclarAmort once it is not. The trip's own button asks even with the options at 0.
TEST_F(Form1MenuTest, MachineActionItemsAskTheirFrameQuestionsBeforePosting) {
    const std::string libre = Enmarcado("Check the top frame is free");
    const std::string fijo = Enmarcado("Check the top frame is fixed");
    const std::string abajo =
        Enmarcado("Machine will be taken to the lowest point. Please remove the shock to continue...");
    // A respuesta of 0 stands for no expected window, and then no answer is queued. The button is
    // a pointer to member, so the table names it and the loop binds it to the form.
    const struct Caso {
        const char* porque;
        TToolButton* TForm1::*boton;
        std::uint32_t amort, trav;
        bool pendiente;
        int respuesta;
        std::vector<std::string> textos;
        int codigo;
    } casos[] = {
        {"down with the free-frame warning",
         &TForm1::ToolButtonBajarTrav,
         0,
         1,
         false,
         IDOK,
         {libre},
         cpBajarTrav},
        {"up, cancelled", &TForm1::ToolButtonSubirTrav, 0, 1, false, IDCANCEL, {libre}, 0},
        {"absolute position without the warning",
         &TForm1::ToolButtonTravToPosAbs,
         0,
         0,
         false,
         0,
         {},
         cpTravToPosAbs},
        {"run shock while the trip down is pending",
         &TForm1::ToolButtonCiclarAmort,
         0x09,
         0,
         true,
         IDOK,
         {abajo},
         cpAmortToPosMin},
        {"run shock with the fixed frame",
         &TForm1::ToolButtonCiclarAmort,
         0x09,
         0,
         false,
         IDOK,
         {fijo},
         cpCiclarAmort},
        {"the trip down always asks",
         &TForm1::ToolButtonAmortToPosMin,
         0,
         0,
         false,
         IDOK,
         {abajo},
         cpAmortToPosMin},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        vcl::testing::ResetResponder();
        Entorno->Config.OpcionesAmort = c.amort;
        Entorno->Config.OpcionesTrav = c.trav;
        form->AmortToPosMinPendiente = c.pendiente;
        if (c.respuesta) Script(Answer(c.respuesta));
        (form->*c.boton)->Click();
        EXPECT_EQ(TextosMostrados(), c.textos);
        EXPECT_EQ(Publicado(), c.codigo);
    }
}

// The peak velocity of a sine is pi times frequency times stroke, so with a stroke of 0 the 2.5 Hz
// become 0 mm/s. The way back would divide by that stroke, and the box must still show 0. Menu
// item and tool button take turns, and each click has to leave the other control in step.
TEST_F(Form1MenuTest, PeakVelocityToggleWithoutAStrokeTurnsAnyValueIntoZeroBothWays) {
    form->EditVelMovAmort->setText("2.5");
    form->MenuItemSetVpMovAmort->Click();
    EXPECT_TRUE(form->MenuItemSetVpMovAmort->getChecked());
    EXPECT_TRUE(form->ToolButtonSetVpMovAmort->getDown());
    EXPECT_EQ(form->LabelVelMovAmort->getCaption(), "Vel [mm/s]:");
    EXPECT_EQ(form->EditVelMovAmort->getText(), "0");
    form->ToolButtonSetVpMovAmort->Click();
    EXPECT_FALSE(form->MenuItemSetVpMovAmort->getChecked());
    EXPECT_FALSE(form->ToolButtonSetVpMovAmort->getDown());
    EXPECT_EQ(form->LabelVelMovAmort->getCaption(), "Freq [Hz]:");
    EXPECT_EQ(form->EditVelMovAmort->getText(), "0");

    // Not a number: the box stays, the item and the label have switched.
    form->EditVelMovAmort->setText("rapido");
    form->MenuItemSetVpMovAmort->Click();
    EXPECT_TRUE(form->MenuItemSetVpMovAmort->getChecked());
    EXPECT_EQ(form->LabelVelMovAmort->getCaption(), "Vel [mm/s]:");
    EXPECT_EQ(form->EditVelMovAmort->getText(), "rapido");
    // The item is checked at this point while the stored bit is still 0. The toggle lives in the
    // form's controls, so code that reads the settings does not see it.
    EXPECT_EQ(Entorno->Config.OpcionesAmort & kAmortMovCicVelocidadPico, 0u)
        << "the settings are not touched";
}

// The checks compare the whole settings word, so a click that disturbed a neighbouring bit would
// fail. The tool button clears the real-time bit and the menu item sets it again, which shows that
// both act on the same stored value.
TEST_F(Form1MenuTest, OptionItemsFlipTheirBitsAndTheGasItemFollowsAtOnce) {
    Entorno->Config.Opciones = kOpcTiempoReal;
    Entorno->Config.OpcionesAmort = 0;
    form->ToolButtonRtPlotEnabled->Click();
    EXPECT_EQ(Entorno->Config.Opciones, 0u);
    form->MenuItemRtPlotEnabled->Click();
    EXPECT_EQ(Entorno->Config.Opciones, kOpcTiempoReal);

    // No timer tick runs between the click and the checks, so the click itself has to refresh both
    // the menu item and the tool button.
    form->MenuItemCerarFueCicAmort->Click();
    EXPECT_EQ(Entorno->Config.OpcionesAmort, kAmortQuitarFuerzaGas);
    EXPECT_TRUE(form->MenuItemCerarFueCicAmort->getChecked());
    EXPECT_TRUE(form->ToolButtonCerarFueCicAmort->getDown());
    form->ToolButtonCerarFueCicAmort->Click();
    EXPECT_EQ(Entorno->Config.OpcionesAmort, 0u);
    EXPECT_FALSE(form->MenuItemCerarFueCicAmort->getChecked());
    EXPECT_FALSE(form->ToolButtonCerarFueCicAmort->getDown());
}

TEST_F(Form1MenuTest, ZeroSearchWithoutASampleAsksToCheckTheConnection) {
    // One answer is enough, because the refusal is the one window expected. The search ends there,
    // before the question about the zeroing position that a machine with samples brings.
    Script(Answer(IDOK));
    form->ToolButtonBuscarCeroPosTrav->Click();
    EXPECT_EQ(TextosMostrados(), std::vector<std::string>{Enmarcado("Check the connection to the machine")});
    EXPECT_EQ(Publicado(), 0);
}

TEST_F(Form1MenuTest, GraphItemRaisesAShownWindowAndMaximizesItWhenAlreadyActive) {
    // Menu items, tool buttons and windows share one index, so item 4 acts on window 4. Window 9
    // is there to take the active place away from it.
    TForm* ventana = VentanasGraficos[4];
    TForm* otra = VentanasGraficos[9];
    TForm* oculta = VentanasGraficos[5];
    ventana->setFormStyle(fsMDIChild);
    otra->setFormStyle(fsMDIChild); // the newest child is the active one
    ASSERT_FALSE(ventana->getActive());
    ASSERT_FALSE(oculta->getVisible());
    form->MenuItemGraf[5]->Click();
    EXPECT_FALSE(oculta->getVisible()) << "a hidden window is left alone";

    form->ToolButtonGraf[4]->Click();
    EXPECT_TRUE(ventana->getActive()) << "raised";
    EXPECT_EQ(ventana->getWindowState(), wsNormal) << "not active before: made normal only";
    // Window 4 is active from here on, so a click now switches its size: normal to maximized, and
    // with the next click back to normal.
    form->MenuItemGraf[4]->Click();
    EXPECT_EQ(ventana->getWindowState(), wsMaximized);
    form->MenuItemGraf[4]->Click();
    EXPECT_EQ(ventana->getWindowState(), wsNormal);
}

// These items need a machine that answers: the zero search reads its switch, the reset sends
// orders to its board and the sign items change its signs. The base differs from that of
// Form1MenuTest, so the recording and text helpers are defined here again.
class Form1MenuKelIITest : public ProgramaKelII {
protected:
    void SetUp() override {
        ProgramaKelII::SetUp();
        Registrar(ultimo);
    }
    int Publicado() {
        ultimo = 0;
        ThreadProg->DespacharComando();
        return ultimo;
    }
    // The texts keep the order in which the windows appeared, so comparing the list checks the
    // sequence as well as the wording.
    std::vector<std::string> Textos() const {
        std::vector<std::string> textos;
        for (const vcl::testing::Shown& s : vcl::testing::ShownWindows())
            textos.push_back(s.text.str());
        return textos;
    }
    // The blanks are part of the compared text. A message shown without them, like that of the
    // configuration reset, has to be compared as it stands.
    static std::string Enmarcado(const std::string& t) { return "          " + t + "          "; }
    int ultimo = 0;
};

TEST_F(Form1MenuKelIITest, ZeroSearchRefusesAnAnswerTheZeroingSwitchContradicts) {
    std::uint32_t palabra = 0;
    // Bit 24 of the control word is the zeroing switch. Were it set, a Yes would agree with it and
    // the refusal below would not come, so the starting state is asserted before anything is
    // asked.
    ASSERT_TRUE(Maquinas[0]->getEstadoCtrl(&palabra));
    ASSERT_EQ(palabra & (1u << 24), 0u) << "the traverse starts off its zeroing switch";
    Entorno->Config.OpcionesTrav = kTravVerificarFinCarreraCero | kTravAvisoMarcoLibre;
    const std::string pregunta = Enmarcado("Is the machine in the zeroing position?");

    Script({Answer(IDYES), Answer(IDOK)});
    form->MenuItemBuscarCeroPosTrav->Click();
    EXPECT_EQ(Textos(), (std::vector<std::string>{
                            pregunta, Enmarcado("Check the correct operation of the zeroing switch")}));
    EXPECT_EQ(Publicado(), 0);

    vcl::testing::ResetResponder();
    // Closing the window is neither Yes nor No. Taken as a No, it would lead on towards moving the
    // traverse.
    Script({CloseWindow()});
    form->MenuItemBuscarCeroPosTrav->Click();
    EXPECT_EQ(Textos(), std::vector<std::string>{pregunta}) << "closed without an answer";
    EXPECT_EQ(Publicado(), 0);

    vcl::testing::ResetResponder();
    // A No means that the traverse has to travel, so two more windows follow, the notice of the
    // trip and the frame question. The command is posted after the third answer.
    Script({Answer(IDNO), Answer(IDOK), Answer(IDOK)});
    form->ToolButtonBuscarCeroPosTrav->Click();
    EXPECT_EQ(Textos(),
              (std::vector<std::string>{pregunta, Enmarcado("The traverse will be taken to zero position"),
                                        Enmarcado("Check the top frame is free")}));
    EXPECT_EQ(Publicado(), cpBuscarCeroPosTrav);
}

TEST_F(Form1MenuKelIITest, DefaultConfigurationResetLoadsTheBoardDefaultsThenStoresThem) {
    // Takes away the orders already received by the board, so the lists read later hold those of
    // the reset alone.
    placa.TomarOrdenes();
    Script(Answer(IDCANCEL));
    form->MenuItem_SetConf_Default->Click();
    // Time has to run for an order to reach the simulated board. Checked at once, the list could
    // be empty even if the Cancel had been ignored.
    Correr(0.02);
    EXPECT_TRUE(placa.TomarOrdenes().empty());

    Script(Answer(IDOK));
    form->MenuItem_SetConf_Default->Click();
    Correr(0.02);
    const vcl::testing::Shown pregunta = vcl::testing::LastShown();
    EXPECT_EQ(pregunta.text, "The default configuration will be established") << "not framed";
    EXPECT_EQ(pregunta.icon, MB_ICONWARNING);
    std::vector<int> codigos;
    for (const TOrdenKelII& o : placa.TomarOrdenes())
        codigos.push_back(o.Codigo);
    // The order counts: storing before loading would keep the old configuration. Both orders go to
    // the machine directly, which is why no program command is found afterwards.
    EXPECT_EQ(codigos, (std::vector<int>{TKelIICodec::CodConfigDefecto, TKelIICodec::CodGuardarConfig}));
    EXPECT_EQ(Publicado(), 0);
}

TEST_F(Form1MenuKelIITest, SignItemsInvertTheActiveMachinesSigns) {
    // The sign is read first and compared with its negation, so the test does not depend on the
    // sign the machine starts with.
    const int fuerza = Maquinas[0]->getSignoFueAmort();
    form->MenuItem_InvFueAmort->Click();
    EXPECT_EQ(Maquinas[0]->getSignoFueAmort(), -fuerza);
    const int trav = Maquinas[0]->getSignoFueTrav();
    form->MenuItem_InvFueTrav->Click();
    EXPECT_EQ(Maquinas[0]->getSignoFueTrav(), -trav);
    const int pos = Maquinas[0]->getSignoPosTrav();
    form->MenuItem_InvPosTrav->Click();
    EXPECT_EQ(Maquinas[0]->getSignoPosTrav(), -pos);
}

} // namespace
