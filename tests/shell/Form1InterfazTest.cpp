// The main window refresh, offscreen: which items and tool bars show and where the bars go by the offered
// test kinds, the set-up items by the active machine's model, the Window menu and graph buttons from the
// shown graph windows, the values the tool bars show, and one relabelling after a change of language.

#include "tests/shell/ProgramaConArchivos.h"
#include "tests/shell/ProgramaKelII.h"

#include "charts/Graficos.h"
#include "platform/vcl/Form.h"
#include "records/ConfigEntorno.h"
#include "sim/SimBromII.h"
#include "sim/SimBromIII.h"

#include <map>
#include <memory>

namespace {

// The tests here share one pattern: write the settings in Entorno->Config, call ActualizarInterfaz
// and read the controls. A setting written without a refresh afterwards has no effect on what is
// read.
class Form1InterfazTest : public ProgramaConArchivos {
protected:
    // The graph windows of the ids the next refresh shows: the default file's frequency test wants ids 1
    // to 11, a static-test file ids 12 to 15.
    void Habilitar(std::initializer_list<int> ids) {
        // Both test kinds are added to the options already set, while the mask is rebuilt from
        // zero with one bit for each id. Habilitar({2, 7, 15}) gives 4 + 128 + 32768, that is
        // 0x8084.
        Entorno->Config.Opciones |= kOpcEnsayoFrecuencia | kOpcEnsayoEstatico;
        Entorno->Config.MascaraGraficos = 0;
        for (int id : ids)
            Entorno->Config.MascaraGraficos |= 1u << id;
    }
};

TEST_F(Form1InterfazTest, OfferedTestKindsAndModulesShowTheirItemsAndPlaceTheToolBars) {
    constexpr std::uint32_t todos =
        kOpcEnsayosCiclado | kOpcEnsayosTravesano | kOpcModuloTemperatura | kOpcControlExterno;
    // Each row pairs an options word with the visibility expected for a group of controls. The
    // rows run in sequence on one form, so controls shown by the first must be hidden again by the
    // later ones.
    const struct Caso {
        const char* porque;
        std::uint32_t opciones;
        bool amort, trav, temperatura, caja, track;
    } casos[] = {
        {"everything offered and installed", todos, true, true, true, true, true},
        {"the static test alone: the traverse bar moves to the left", kOpcEnsayoEstatico, false, true, false,
         false, false},
        {"the production line alone is a shock test", kOpcEnsayoLineaProd, true, false, false, false, false},
        {"nothing: the second row is empty", 0, false, false, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // The whole word is replaced, so no option of the previous case survives.
        Entorno->Config.Opciones = c.opciones;
        form->ActualizarInterfaz();
        EXPECT_EQ(form->ToolBarAmort->getVisible(), c.amort);
        for (TMenuItem* i :
             {form->MenuItemMaqCalibPosAmort, form->MenuItemMedirFuerzaAmort, form->MenuItemSetVpMovAmort,
              form->MenuItemCiclarAmort, form->MenuItemDetenerAmort})
            EXPECT_EQ(i->getVisible(), c.amort) << i->getName().str();
        EXPECT_EQ(form->ToolBarTrav->getVisible(), c.trav);
        for (TMenuItem* i :
             {form->MenuItemMaqCalibPosTrav, form->MenuItemTrav_SetTaraPos, form->MenuItemBuscarCeroPosTrav,
              form->MenuItemTravToPosAbs, form->MenuItemDetenerTrav})
            EXPECT_EQ(i->getVisible(), c.trav) << i->getName().str();
        for (TMenuItem* i : {form->MenuItemConexionPyrlo, form->MenuItemPyrloCalib, form->MenuItemPyrloMedir})
            EXPECT_EQ(i->getVisible(), c.temperatura) << i->getName().str();
        EXPECT_EQ(form->MenuItemConexionKelCr->getVisible(), c.caja);
        EXPECT_EQ(form->MenuItem_Track_DetecMinMax->getVisible(), c.track);
        // These items show whatever is offered, even with no option set; the next group stays
        // hidden even with everything offered.
        for (TMenuItem* i :
             {form->MenuItem_InvFueAmort, form->MenuItemDetenerAll, form->MenuItemAyudaAcercaDe})
            EXPECT_TRUE(i->getVisible()) << i->getName().str();
        for (TMenuItem* i :
             {form->MenuItemAyudaContenido, form->MenuItem_Panel_BajarTrav, form->MenuItem_Panel_SubirTrav})
            EXPECT_FALSE(i->getVisible()) << i->getName().str();

        // The width is measured because it depends on the buttons. It must exceed the gauge's 225,
        // or the positions worked out from it would be those of a bar without buttons.
        const int ensayo = form->ToolBarEnsayo->getWidth();
        ASSERT_GT(ensayo, 225) << "the gauge alone is 225 wide";
        EXPECT_EQ(form->ToolBarEnsayo->getLeft(), 11);
        EXPECT_EQ(form->ToolBarEnsayo->getTop(), 2);
        // Bars start at 11 and leave a gap of 13 between neighbours: a test bar 300 wide would put
        // the graph bar at 324.
        EXPECT_EQ(form->ToolBarGraficos->getLeft(), 11 + ensayo + 13);
        EXPECT_EQ(form->ToolBarGraficos->getTop(), 2);
        // The second row's positions are checked only for bars that show.
        if (c.amort) {
            EXPECT_EQ(form->ToolBarAmort->getLeft(), 11);
            EXPECT_EQ(form->ToolBarAmort->getTop(), 28);
        }
        if (c.trav) {
            // The traverse bar follows the shock bar if there is one, otherwise it takes its place
            // at the left edge.
            EXPECT_EQ(form->ToolBarTrav->getLeft(), c.amort ? 11 + form->ToolBarAmort->getWidth() + 13 : 11);
            EXPECT_EQ(form->ToolBarTrav->getTop(), 28);
        }
        // Rows are 26 apart, at 2, 28 and 54. The connection bar keeps the third row even when the
        // second is empty.
        EXPECT_EQ(form->ToolBar_ConexionActiva->getTop(), 54);
    }
    // The logo at the right end, as high as the control bar.
    const int alto = form->ControlBar1->getHeight();
    EXPECT_EQ(form->ImageLogo->getHeight(), alto);
    // The product is cut down to a whole number, not rounded: a height of 80 gives 277.2 and so a
    // width of 277.
    EXPECT_EQ(form->ImageLogo->getWidth(), static_cast<int>(alto * 3.465));
    EXPECT_EQ(form->ImageLogo->getLeft() + form->ImageLogo->getWidth(), form->getWidth());
}

TEST_F(Form1InterfazTest, WindowItemsAreNumberedOverTheShownWindowsWhateverTheirIds) {
    // This file brings in id 15, one of the static-test graphs; ids 2 and 7 come from the default
    // file.
    AbrirArchivo("E.kel");
    Habilitar({2, 7, 15});
    form->ActualizarInterfaz();
    std::map<int, std::string> mostrados;
    for (int id = 0; id < TForm1::CantGraficos; ++id) {
        // The button and the menu item of each id must agree, hidden ones included.
        EXPECT_EQ(form->ToolButtonGraf[id]->getVisible(), form->MenuItemGraf[id]->getVisible());
        if (form->MenuItemGraf[id]->getVisible()) mostrados[id] = form->MenuItemGraf[id]->getCaption().str();
    }
    EXPECT_EQ(mostrados, (std::map<int, std::string>{{2, "1_Graphic: Velocity & Force vs Time"},
                                                     {7, "2_Graphic: Force vs Velocity, Compression decel / "
                                                         "Rebound accel"},
                                                     {15, "3_Graphic: Rate of force vs Position"}}));
    // Three buttons make 72 and two make 49 further down, so each button takes 23 and the bar
    // itself 3.
    EXPECT_EQ(form->ToolBarGraficos->getWidth(), 72);
    EXPECT_EQ(form->ToolButtonGraf[15]->getHint(), "Rate of force vs Position");
    EXPECT_EQ(form->ToolButtonGraf[12]->getHint(), "Force vs Position") << "hidden, still hinted";

    // The timer's rebuild renumbers when a window goes.
    VentanasGraficos[2]->Hide();
    // Only the menu is rebuilt here, without a full refresh. With window 2 hidden, the item of id
    // 7 moves from number 2 to number 1.
    form->ConstruirMenuVentana();
    EXPECT_EQ(form->MenuItemGraf[7]->getCaption().str().substr(0, 2), "1_");
    EXPECT_FALSE(form->ToolButtonGraf[2]->getVisible());
    EXPECT_EQ(form->ToolBarGraficos->getWidth(), 49);
}

// The stored values are metric and the checks read them in inches, so each text shows both the
// conversion and the format.
TEST_F(Form1InterfazTest, ToolBarsShowTheStoredMoveValuesInDisplayUnits) {
    Entorno->Config.CantMaquinas = 3;
    Entorno->Config.MaquinaActiva = 2;
    Entorno->Config.SistemaUnidades = 1;
    // The velocity flag decides how ValorMovCic is read: as a speed when set, as a frequency when
    // clear.
    Entorno->Config.OpcionesAmort = kAmortMovCicVelocidadPico | kAmortQuitarFuerzaGas;
    Entorno->Config.Opciones = kOpcTiempoReal;
    Entorno->Config.ValorMovCic = 100; // mm/s
    Entorno->Config.VelocidadTrav = 25.4;
    Entorno->Config.DesplazamientoTrav = 12.7;
    Entorno->Config.PosicionAbsTrav = -50.8;
    form->ActualizarInterfaz();
    // 100 mm/s divided by 25.4 is 3.93700..., shown as 3.937.
    EXPECT_EQ(form->EditVelMovAmort->getText(), "3.937");
    EXPECT_EQ(form->LabelVelMovAmort->getCaption(), "Vel [in/s]:");
    EXPECT_TRUE(form->MenuItemSetVpMovAmort->getChecked());
    EXPECT_TRUE(form->ToolButtonSetVpMovAmort->getDown());
    EXPECT_TRUE(form->MenuItemCerarFueCicAmort->getChecked());
    EXPECT_TRUE(form->ToolButtonRtPlotEnabled->getDown());
    EXPECT_EQ(form->LabelVelMovTrav->getCaption(), "Vel [in/s]:");
    EXPECT_EQ(form->LabelDesplMovTrav->getCaption(), "Displ [in]:");
    EXPECT_EQ(form->LabelPosAbsMovTrav->getCaption(), "Pos [in]:");
    // The three traverse values are multiples or halves of 25.4, so they come out as 1, 0.5 and -2
    // without trailing zeros; the sign is kept.
    EXPECT_EQ(form->EditVelMovTrav->getText(), "1");
    EXPECT_EQ(form->EditDesplMovTrav->getText(), "0.5");
    EXPECT_EQ(form->EditPosAbsMovTrav->getText(), "-2");

    TComboBox* lista = form->ComboBox_ConexionActiva;
    // The list has one entry for each configured machine, numbered from 0, so the active machine 2
    // is the third and last.
    ASSERT_EQ(lista->getItems()->getCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lista->getItems()->getString(i), IntToStr(i));
    EXPECT_EQ(lista->getItemIndex(), 2);
    EXPECT_EQ(form->Label_ConexionActiva->getCaption(), "Active connection:");

    // A frequency is never converted.
    Entorno->Config.OpcionesAmort = 0;
    Entorno->Config.ValorMovCic = 2.5;
    form->ActualizarInterfaz();
    EXPECT_EQ(form->EditVelMovAmort->getText(), "2.5");
    EXPECT_EQ(form->LabelVelMovAmort->getCaption(), "Freq [Hz]:");
    EXPECT_FALSE(form->ToolButtonCerarFueCicAmort->getDown());
}

TEST_F(Form1InterfazTest, OneRefreshAfterSwitchingTheLanguageRelabelsTheWholeWindow) {
    Habilitar({3});
    TForm* fuerza = VentanasGraficos[3];
    TArchivo* a = AbrirArchivo("A.kel", {2});
    TTreeNode* ciclo = a->getEnsayos().front()->getCiclado(0)->Nodo;
    form->ActualizarInterfaz();
    // Kept as a copy, because the refresh rewrites the text of the same node.
    const std::string cicloIngles = ciclo->getText().str();
    EXPECT_EQ(form->MenuArch->getCaption(), "File");
    EXPECT_EQ(form->ToolButtonAbrir->getHint(), "Open...");
    EXPECT_EQ(form->ToolButtonComenzarEns->getHint(), "Start test");

    Entorno->Config.Idioma = 1;
    form->ActualizarInterfaz();
    // The text tables hold pairs, English then Spanish, so row 97 has its Spanish text at index
    // 195.
    const auto es = [](const AnsiString* tabla, int fila) { return tabla[2 * fila + 1]; };
    EXPECT_EQ(form->MenuArch->getCaption(), es(Textos, 97));
    // Some captions are put together from several rows plus fixed punctuation; every part must be
    // in the new language.
    EXPECT_EQ(form->MenuItemMedirFuerzaAmort->getCaption(),
              es(TextosLiterales, 63) + " (" + es(TextosLiterales, 336) + ")...");
    EXPECT_EQ(form->MenuItem_SetConf_MovLin_FlagsFue->getCaption(),
              es(TextosLiterales, 365) + ": " + es(TextosLiterales, 369) + "...");
    EXPECT_EQ(form->MenuItem_SetCalib_Ana2->getCaption(), es(TextosLiterales, 382) + " 2...");
    EXPECT_EQ(form->ToolButtonAbrir->getHint(), es(Textos, 98) + "...");
    EXPECT_EQ(form->ToolButtonDetenerTrav->getHint(), es(TextosLiterales, 274));
    EXPECT_EQ(form->PopupMenuArchInfo->getCaption(), es(Textos, 119));
    EXPECT_NE(ciclo->getText().str(), cicloIngles) << "the tree's texts";
    // The graph names are laid out differently from the pairs above: the Spanish ones form a block
    // starting at 20, so graph 3 is at index 23.
    EXPECT_EQ(fuerza->getCaption(), NombresGraficos[20 + 3]);
    EXPECT_EQ(form->ToolButtonGraf[3]->getHint(), NombresGraficos[20 + 3]);
    EXPECT_EQ(form->MenuItemGraf[3]->getCaption(), "1_" + es(Textos, 115) + ": " + NombresGraficos[20 + 3]);

    // Every button that shares an item's click shows that item's caption.
    int botones = 0;
    for (TToolBar* barra : {form->ToolBarEnsayo, form->ToolBarAmort, form->ToolBarTrav})
        for (int i = 0; i < barra->getButtonCount(); ++i)
            if (barra->getButtons(i)->getStyle() != tbsSeparator) {
                // Separators are left out of the count, and the total is checked after the loop,
                // since bars without buttons would otherwise pass unnoticed.
                ++botones;
                EXPECT_FALSE(barra->getButtons(i)->getHint().IsEmpty())
                    << barra->getButtons(i)->getName().str();
            }
    EXPECT_EQ(botones, 20);
}

class Form1InterfazModelosTest : public ProgramaKelII {};

// Four machines are made active in turn, each with another model or none, to check which set-up
// items the refresh offers.
TEST_F(Form1InterfazModelosTest, SetUpItemsFollowTheActiveMachinesModel) {
    // The simulators have to exist before the connections are made, as each machine looks for its
    // device by serial number.
    TSimBromII bromII("MODBROM2");
    TSimBromIII bromIII("MODBROM3");
    ASSERT_TRUE(Maquinas[1]->ConectarNumSerie("MODBROM2"));
    ASSERT_TRUE(Maquinas[2]->ConectarNumSerie("MODBROM3"));
    const struct Caso {
        const char* porque;
        int maquina;
        bool remota, carreraMin, lineales;
    } casos[] = {
        {"Kel II", 0, true, true, false},
        {"Brom II", 1, true, false, false},
        {"Brom III", 2, false, false, true},
        {"not connected", 3, false, false, true},
    };
    // A machine that is not connected gets the same items as a Brom III. The order moves from
    // items shown to hidden and back, so a refresh that only ever showed items would fail.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // Changing the index and refreshing is enough; no machine is reconnected between cases.
        Entorno->Config.MaquinaActiva = c.maquina;
        form->ActualizarInterfaz();
        EXPECT_EQ(form->MenuItemMaqConfParam->getVisible(), c.remota);
        EXPECT_EQ(form->MenuItem_SetConf_MovCic_CarreraMin->getVisible(), c.carreraMin);
        for (TMenuItem* i : {form->MenuItem_SetConf_MovLin_FlagsPos, form->MenuItem_SetConf_MovLin_FlagsFue,
                             form->MenuItem_SetConf_MovLin_FlagsCtrl, form->MenuItem_SetConf_MovLin_CtrlPos,
                             form->MenuItem_SetConf_MovLin_CtrlFue, form->MenuItem_SetConf_MovLin_RefDrive,
                             form->MenuItem_SetConf_MovLin_Limits})
            EXPECT_EQ(i->getVisible(), c.lineales) << i->getName().str();
    }
    // The simulators are locals and end with this function, before the fixture's own clean-up, so
    // the machines let go of them first.
    Maquinas[1]->Desconectar();
    Maquinas[2]->Desconectar();
}

} // namespace
