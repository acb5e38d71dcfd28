// The 200 ms monitoring timer, offscreen: the enabled states by the program state, the motion flags and the
// current file; the status panels from samples written into the active machine's ring and from a simulated
// temperature module; autosave by count and by time with the clock stepped; and a frequency test run end to
// end from the Test menu on a simulated Kel II, watched by the timer's ticks.

#include "tests/shell/ProgramaConArchivos.h"
#include "tests/shell/ProgramaKelII.h"

#include "charts/Graficos.h"
#include "machine/Pyrlo.h"
#include "platform/vcl/Form.h"
#include "records/ConfigEntorno.h"
#include "sim/SimPyrlo.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace {

using vcl::testing::Answer;
using vcl::testing::Script;

// No machine is connected here: samples are put into the ring by hand, and the timers advance when
// a test steps them. Some tests call the form's Habilitar and Actualizar methods with chosen
// flags, and the autosave tests run whole ticks.
class Form1MonitorTest : public ProgramaConArchivos {
protected:
    // The newest sample of machine 1, as the pump would have decoded it.
    void Muestra(const TMuestraMaquina& m) {
        // The lock keeps other users of the ring out while the slot is filled. Filling comes
        // before AvanzarMuestra, which makes the slot the newest; the other way round a reader
        // would get stale contents. The sample is assigned, so the caller may change its own and
        // send it again.
        TMaquina* maquina = Maquinas[0];
        std::lock_guard g(maquina->getBloqueo());
        maquina->MuestraEnEscritura() = m;
        maquina->AvanzarMuestra();
    }

    // Steps the timers by exactly one period, so a test decides how many times the monitoring
    // runs.
    void Tick() { vcl::testing::StepTimers(TForm1::PeriodoTimerVisualMs); }

    bool EnDisco(const std::string& nombre) const { return std::filesystem::exists(dir.file(nombre)); }
};

// The current file decides Save, the program state most of the other items, and the motion flags
// the two stops. The test configuration needs both the default file and the idle state. Idle
// leaves both stops on, free cycling just Stop shock and a moving jog just Stop traverse. A
// running test turns both off, as MenuItemDetenerEns is there to end it.
TEST_F(Form1MonitorTest, EnablingFollowsTheStateTheMotionAndTheCurrentFile) {
    TArchivo* otro = AbrirArchivo("A.kel");
    constexpr std::uint32_t mov = TMaquina::FlagMovTrav, cic = TMaquina::FlagMovCiclado;
    // One column can stand for several controls. The popup's configuration entry goes with
    // comenzar, not with configEns: for another file while idle it stays on, although
    // MenuItemConfigEns is off.
    const struct Caso {
        const char* porque;
        int estado;
        std::uint32_t flags;
        char archivo; // D the default file, A another, - none
        bool comenzar, configEns, acciones, paradaAmort, paradaTrav, guardar;
    } casos[] = {
        {"idle on the default file", amInactivo, 0, 'D', true, true, true, true, true, true},
        {"idle on another file: no test configuration", amInactivo, 0, 'A', true, false, true, true, true,
         true},
        {"idle without a file", amInactivo, 0, '-', true, false, true, true, true, false},
        {"a frequency test stops by its own item only", amEnsayoFrecuencia, cic, 'D', false, false, false,
         false, false, true},
        {"a static test", amEnsayoEstatico, mov, 'D', false, false, false, false, false, true},
        {"free cycling", amCiclarAmort, cic, 'D', false, false, false, true, false, true},
        {"a jog", amSubirTrav, mov, 'D', false, false, false, false, true, true},
        {"a jog between its commands keeps the stops as they were", amSubirTrav, 0, 'D', false, false, false,
         true, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        TArchivo* archivo = c.archivo == 'D' ? ArchivoDefault : c.archivo == 'A' ? otro : nullptr;
        form->TreeView->setSelected(archivo ? archivo->Nodo : nullptr);
        // What an earlier tick left: only Stop shock enabled.
        form->MenuItemDetenerAmort->setEnabled(true);
        // This starting point separates the two jog rows. With the motion flag the stops must
        // change from on and off to off and on; without it they must stay as set here. Setting it
        // again for each row keeps the order of the rows from mattering.
        form->ToolButtonDetenerAmort->setEnabled(true);
        form->MenuItemDetenerTrav->setEnabled(false);
        form->ToolButtonDetenerTrav->setEnabled(false);
        // The methods are called one by one with the row's state and flags, because the table
        // describes situations that the program itself is not in during this test.
        form->HabilitarMenusArchivo();
        form->HabilitarMenusEnsayo(c.estado);
        form->HabilitarMenusAccionMaq(c.estado, c.flags);
        form->HabilitarMenusConfig(c.estado);

        EXPECT_EQ(form->MenuItemComenzarEns->getEnabled(), c.comenzar);
        EXPECT_EQ(form->ToolButtonComenzarEns->getEnabled(), c.comenzar);
        EXPECT_EQ(form->PopupMenuUntitledConfigEns->getEnabled(), c.comenzar);
        EXPECT_EQ(form->MenuItemConfigEns->getEnabled(), c.configEns);
        EXPECT_EQ(form->ToolButtonConfigEns->getEnabled(), c.configEns);
        for (TMenuItem* i :
             {form->MenuItemAmortToPosMin, form->MenuItemCiclarAmort, form->MenuItemBajarTrav,
              form->MenuItemSubirTrav, form->MenuItemAbrirPanelCtrlTrav, form->MenuItemMedirFuerzaAmort,
              form->MenuItemMaqCalibPosTrav, form->MenuItemConfigEntorno, form->MenuItem_ConexionAdq})
            EXPECT_EQ(i->getEnabled(), c.acciones) << i->getName().str();
        for (TToolButton* b :
             {form->ToolButtonAmortToPosMin, form->ToolButtonCiclarAmort, form->ToolButtonBajarTrav})
            EXPECT_EQ(b->getEnabled(), c.acciones) << b->getName().str();
        EXPECT_EQ(form->MenuItemDetenerAmort->getEnabled(), c.paradaAmort);
        EXPECT_EQ(form->ToolButtonDetenerAmort->getEnabled(), c.paradaAmort);
        EXPECT_EQ(form->MenuItemDetenerTrav->getEnabled(), c.paradaTrav);
        EXPECT_EQ(form->ToolButtonDetenerTrav->getEnabled(), c.paradaTrav);
        EXPECT_EQ(form->MenuItemGuardar->getEnabled(), c.guardar);
        EXPECT_EQ(form->ToolButtonGuardar->getEnabled(), c.guardar);
        EXPECT_EQ(form->MenuItemGuardarComo->getEnabled(), c.guardar);
        // Never disabled; the dispatcher drops what may not run.
        for (TMenuItem* i : {form->MenuItemDetenerEns, form->MenuItemDetenerAll, form->MenuItemIdioma,
                             form->MenuItem_SistUnidades, form->MenuItemSetEscalasGraf_EnsDin,
                             form->MenuItemSetEscalasGraf_EnsEst, form->MenuItemAbrir})
            EXPECT_TRUE(i->getEnabled()) << i->getName().str();
        EXPECT_TRUE(form->ToolButtonDetenerEns->getEnabled());
        // The machine is not connected: no absolute positioning.
        EXPECT_FALSE(form->MenuItemBuscarCeroPosTrav->getEnabled());
        EXPECT_FALSE(form->ToolButtonTravToPosAbs->getEnabled());
    }
}

TEST_F(Form1MonitorTest, SaveAllCountsTheDefaultFilesTestsAndTheOtherFilesChanges) {
    TArchivo* otro = AbrirArchivo("A.kel");
    ArchivoDefault->setModificado(false);
    form->HabilitarMenusArchivo();
    EXPECT_FALSE(form->MenuItemGuardarTodo->getEnabled());
    AgregarEnsayos(ArchivoDefault, {0});
    // Cleared again after the test is added, so that the test held by the default file is the one
    // reason left for Save all to be enabled.
    ArchivoDefault->setModificado(false);
    form->HabilitarMenusArchivo();
    EXPECT_TRUE(form->MenuItemGuardarTodo->getEnabled()) << "only default-file tests";
    EXPECT_TRUE(form->ToolButtonGuardarTodo->getEnabled());
    ArchivoDefault->BorrarEnsayos();
    // The reverse of the step before: no tests, but the flag set. The default file counts by what
    // it holds and another file by its flag, so exchanging the two rules would fail here.
    ArchivoDefault->setModificado(true);
    form->HabilitarMenusArchivo();
    EXPECT_FALSE(form->MenuItemGuardarTodo->getEnabled()) << "the default file's own flag does not count";
    otro->setModificado(true);
    form->HabilitarMenusArchivo();
    EXPECT_TRUE(form->ToolButtonGuardarTodo->getEnabled());
}

TEST_F(Form1MonitorTest, RealTimeItemsFollowTheirBitAndCyclingLocksThem) {
    // The option bit gives pulsado, and the absence of cycling gives habilitado. Clear follows the
    // bit alone, while the gas item needs both. In the second row the bit is set during cycling:
    // the toggle stays pressed but locked, Clear stays on and the gas item goes off.
    const struct Caso {
        std::uint32_t opciones, flags;
        bool pulsado, habilitado;
    } casos[] = {{kOpcTiempoReal, 0, true, true},
                 {kOpcTiempoReal, TMaquina::FlagMovCiclado, true, false},
                 {0, 0, false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opciones + c.flags);
        Entorno->Config.Opciones = c.opciones;
        form->HabilitarMenusTiempoReal(c.flags);
        EXPECT_EQ(form->ToolButtonRtPlotEnabled->getDown(), c.pulsado);
        EXPECT_EQ(form->MenuItemRtPlotEnabled->getChecked(), c.pulsado);
        EXPECT_EQ(form->MenuItemRtPlotEnabled->getEnabled(), c.habilitado);
        EXPECT_EQ(form->ToolButtonClearRtPlot->getEnabled(), c.pulsado);
        EXPECT_EQ(form->MenuItemClearRtPlot->getEnabled(), c.pulsado);
        EXPECT_EQ(form->ToolButtonCerarFueCicAmort->getEnabled(), c.pulsado && c.habilitado);
        EXPECT_EQ(form->MenuItemCerarFueCicAmort->getEnabled(), c.pulsado && c.habilitado);
    }
}

TEST_F(Form1MonitorTest, StatusPanelsShowTheNewestSampleInTheDisplayUnits) {
    // Both kinds of test are offered here, because the force, stroke and position panels stay
    // blank without them, as the last step of this test shows.
    Entorno->Config.Opciones = kOpcEnsayosCiclado | kOpcEnsayosTravesano;
    // The expected lists follow this order, so a panel added in the middle shifts the entries
    // after it in each of them. The temperature panel is not among them and is checked apart.
    auto paneles = [this] {
        return std::vector<std::string>{
            form->PanelModoControl->getText().str(),   form->PanelFrecVel->getText().str(),
            form->PanelFuerzaAmort->getText().str(),   form->PanelCarreraAmort->getText().str(),
            form->PanelFuerzaTrav->getText().str(),    form->PanelPosTrav->getText().str(),
            form->PanelFinCarreraInf->getText().str(), form->PanelFinCarreraSup->getText().str(),
            form->PanelEstadoCtrl->getText().str()};
    };
    // No sample: labels and units only, and the rest empty.
    form->PanelFrecVel->setText("mean velocity");
    // The text set just before stands for one written from elsewhere. If it survives the call the
    // panel was left alone; here, with -1 for a machine not connected, it must be gone.
    form->ActualizarBarrasEstado(0, -1);
    EXPECT_EQ(paneles(), (std::vector<std::string>{"", "", "Shock Force [kgf]: ", "Shock Stroke [mm]: ",
                                                   "Trav Force [kgf]: ", "Trav Pos [mm]: ", "", "", ""}));

    // The values convert to round figures: 25.4 mm is 1 in, 50.8 mm is 2 in and 4.5359237 kgf is
    // 10 lbf. The 10 kgf become 22.0462 lbf and are expected as 22.046, and the metric traverse
    // force as -4.5359, which fixes five significant digits.
    TMuestraMaquina m{};
    m.FuerzaAmort.Neta = 10;
    m.Ciclado.Carrera = 25.4;
    m.Ciclado.Frecuencia = 2.5;
    m.Fuerza.Neta = -4.5359237;
    m.PosTrav.NetaCruda = 50.8;
    m.Ctrl.Palabra = (1u << 1) | (1u << 2) | (1u << 25) | (1u << 26);
    m.Ciclado.Estado = (1u << 1) | (1u << 5) | (1u << 6);
    m.PosTrav.Estado = 1u << 2;
    Muestra(m);
    TForm* ventana = VentanasGraficos[0]; // the real-time data window
    ASSERT_NE(ventana, nullptr);
    // The frequency panel has three outcomes. It is written when model 3 cycles, left alone when a
    // connected machine makes another flagged move or model 0 cycles, and emptied when nothing
    // moves or the model is -1.
    const struct Caso {
        const char* porque;
        int unidades;
        std::uint32_t flags;
        int modelo;
        bool depuracion;
        std::vector<std::string> esperados;
    } casos[] = {
        {"a Kel II jogging down, metric",
         0,
         TMaquina::FlagMovTrav,
         3,
         false,
         {"Linear control - Down", "mean velocity", "Shock Force [kgf]: 10", "Shock Stroke [mm]: 25.4",
          "Trav Force [kgf]: -4.5359", "Trav Pos [mm]: 50.8", "Lower switch", "Top switch", ""}},
        {"a Kel II cycling, imperial, with the real-time data window",
         1,
         TMaquina::FlagMovCiclado,
         3,
         true,
         {"Cyclic control - Positioning", "Freq [Hz]: 2.5", "Shock Force [lbf]: 22.046",
          "Shock Stroke [in]: 1", "Trav Force [lbf]: -10", "Trav Pos [in]: 2", "Lower switch", "Top switch",
          "Controlling"}},
        {"the first models write their own frequency",
         0,
         TMaquina::FlagMovCiclado,
         0,
         false,
         {"Cyclic control", "mean velocity", "Shock Force [kgf]: 10", "Shock Stroke [mm]: 25.4",
          "Trav Force [kgf]: -4.5359", "Trav Pos [mm]: 50.8", "Lower switch", "Top switch", ""}},
        {"a machine not connected empties the frequency even while a move is flagged",
         0,
         TMaquina::FlagMovTrav,
         -1,
         false,
         {"Linear control - Down", "", "Shock Force [kgf]: 10", "Shock Stroke [mm]: 25.4",
          "Trav Force [kgf]: -4.5359", "Trav Pos [mm]: 50.8", "Lower switch", "Top switch", ""}},
        {"and empty it once nothing moves",
         0,
         0,
         1,
         false,
         {"", "", "Shock Force [kgf]: 10", "Shock Stroke [mm]: 25.4", "Trav Force [kgf]: -4.5359",
          "Trav Pos [mm]: 50.8", "Lower switch", "Top switch", ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        Entorno->Config.SistemaUnidades = c.unidades;
        // Whether this window is visible decides the control state panel. The same sample gives
        // "Controlling" in the row that shows it and an empty panel in the others.
        ventana->setVisible(c.depuracion);
        // Set again for each row, because a row that wrote or emptied the panel would hide whether
        // the next one touched it.
        form->PanelFrecVel->setText("mean velocity");
        form->ActualizarBarrasEstado(c.flags, c.modelo);
        EXPECT_EQ(paneles(), c.esperados);
    }

    // Zero located shows without the controlling bit; the offered kinds empty their panels.
    m.Ciclado.Estado = 0;
    // The sample keeps its forces and positions, so the panels found empty below are empty because
    // of the options and not for lack of data.
    Muestra(m);
    ventana->Show();
    Entorno->Config.Opciones = 0;
    form->ActualizarBarrasEstado(0, 3);
    EXPECT_EQ(form->PanelEstadoCtrl->getText(), "Zero located");
    EXPECT_EQ(form->PanelFuerzaAmort->getText(), "");
    EXPECT_EQ(form->PanelPosTrav->getText(), "");
    EXPECT_EQ(form->PanelTemperatura->getText(), "");
}

TEST_F(Form1MonitorTest, TemperaturePanelShowsTheModulesReadingOrItsOpenStatus) {
    // The simulated module has to exist before the connection, which looks for it by its serial
    // number.
    SimPyrlo sim(SimPyrlo::Model::PyrloTc, "MONPYR01");
    ASSERT_TRUE(ModuloTemp->ConectarNumSerie("MONPYR01"));
    Entorno->Config.Opciones = kOpcModuloTemperatura;
    // The temperature panel depends on its own option and module, so it is tried with no machine
    // connected. Before the first reading it shows the label and unit without a number.
    form->ActualizarBarrasEstado(0, -1);
    EXPECT_EQ(form->PanelTemperatura->getText(), AnsiString::FromUtf8("Temp [ºC]: ")) << "no reading yet";

    // A reading takes two steps: the simulator sends it, and one pass of ThreadComu takes it in.
    // Without the pass the panel would still show what was there before.
    auto leer = [&](std::uint16_t estado) {
        sim.setTemperature(20.0);
        sim.setStatus(estado);
        sim.sendReading();
        ThreadComu->Pasada();
    };
    // In imperial units 20 ºC are 20 x 9/5 + 32 = 68 ºF. The last row sends the same temperature
    // with a status of 1, and the status wins: "Open" takes the place of the number while the unit
    // stays.
    const struct Caso {
        int unidades;
        std::uint16_t estado;
        const char* texto;
    } casos[] = {{0, 0, "Temp [ºC]: 20"}, {1, 0, "Temp [ºF]: 68"}, {1, 1, "Temp [ºF]: Open"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        Entorno->Config.SistemaUnidades = c.unidades;
        leer(c.estado);
        form->ActualizarBarrasEstado(0, -1);
        EXPECT_EQ(form->PanelTemperatura->getText(), AnsiString::FromUtf8(c.texto));
    }
    // The simulator is a local object and ends with the test, so the module lets go of it first.
    ModuloTemp->Desconectar();
}

TEST_F(Form1MonitorTest, AutosaveByCountSavesAfterTheTenthNewTestAndExportsBesideTheFile) {
    Entorno->Config.Opciones = kOpcAutoguardadoCantEns | kOpcAutoguardadoExportar;
    Entorno->Config.AutoguardadoCantEns = 10;
    TArchivo* a = AbrirArchivo("A.kel");
    // Nine tests are one short of the limit while the default file gets ten, so a single tick
    // shows both sides of it and also that each file has its own count.
    AgregarEnsayos(a, std::vector<int>(9, 0));
    AgregarEnsayos(ArchivoDefault, std::vector<int>(10, 0));
    Tick();
    EXPECT_FALSE(EnDisco("A.kel")) << "nine new tests";
    EXPECT_EQ(EnsayosEnDisco("Default.kel"), 10) << "the default file is autosaved too";
    EXPECT_TRUE(EnDisco("Default.txt"));

    AgregarEnsayos(a, {0});
    Tick();
    EXPECT_EQ(EnsayosEnDisco("A.kel"), 10);
    EXPECT_TRUE(EnDisco("A.txt"));
    EXPECT_FALSE(a->getModificado());
    // With the file removed, a further save would show by bringing it back. Ten tests are still in
    // memory, but none is new since the save, so no save is due.
    std::filesystem::remove(dir.file("A.kel"));
    Tick();
    EXPECT_FALSE(EnDisco("A.kel")) << "counted from the last save";
}

TEST_F(Form1MonitorTest, AutosaveByTimeIsDueOnceTheSpanHasPassedSinceTheLastSave) {
    Entorno->Config.Opciones = kOpcAutoguardadoTiempo;
    // Spans are in days: 1/24 is one hour and 1/1440 one minute. After 59 minutes nothing is due;
    // the next step makes 60 and reaches the limit.
    Entorno->Config.AutoguardadoTiempo = 1.0 / 24;
    // The file is open with one test but is not on the disk, so finding it there later proves that
    // a tick saved it.
    TArchivo* a = AbrirArchivo("A.kel", {0});
    vcl::Clock::step(59.0 / 1440);
    Tick();
    EXPECT_FALSE(EnDisco("A.kel"));
    vcl::Clock::step(1.0 / 1440);
    Tick();
    EXPECT_EQ(EnsayosEnDisco("A.kel"), 1);
    EXPECT_FALSE(a->getModificado());
    EXPECT_FALSE(EnDisco("A.txt")) << "no export without its option";
}

TEST_F(Form1MonitorTest, AFailingAutosaveIsSilentAndTriedAgainOnTheNextTick) {
    Entorno->Config.Opciones = kOpcAutoguardadoCantEns;
    Entorno->Config.AutoguardadoCantEns = 1;
    TArchivo* a = AbrirArchivo("B.kel", {0});
    std::filesystem::create_directory(dir.file("B.kel")); // the write cannot replace a folder
    // The second tick matters: the file is still due, so the write fails again, and that must stay
    // silent too. At one tick each 200 ms, a message per failure could come five times a second.
    Tick();
    Tick();
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());
    // New tests are those held now minus those at the last save: 1 - 0 = 1, which reaches the
    // limit of 1. Had the failed write moved the mark, the difference would be 0 and the file
    // would wait for another test.
    EXPECT_EQ(a->getEnsayosAgregadosUltGuardado(), 0) << "the marks of the last save stay";
    std::filesystem::remove(dir.file("B.kel"));
    // With the folder gone the same pending save succeeds without a new test being added, and the
    // mark then moves to 1.
    Tick();
    EXPECT_EQ(EnsayosEnDisco("B.kel"), 1);
    EXPECT_EQ(a->getEnsayosAgregadosUltGuardado(), 1);
}

class Form1MonitorKelIITest : public ProgramaKelII {
protected:
    void PosicionAbsoluta(bool habilitada) {
        // The configuration block belongs to the machine and is changed under its lock. One bit is
        // set or cleared and the other flags keep their values.
        std::lock_guard g(Maquinas[0]->getBloqueo());
        std::uint32_t& flags = Maquinas[0]->getBloqueConfig().FlagsPos;
        flags = habilitada ? flags | 0x2 : flags & ~0x2u;
    }
    // The target edit comes last because it follows a rule of its own: the four items before it go
    // off during an action, and the edit does not change.
    std::vector<bool> Absolutos() const {
        return {form->MenuItemBuscarCeroPosTrav->getEnabled(),
                form->ToolButtonBuscarCeroPosTrav->getEnabled(), form->MenuItemTravToPosAbs->getEnabled(),
                form->ToolButtonTravToPosAbs->getEnabled(), form->EditPosAbsMovTrav->getEnabled()};
    }
};

TEST_F(Form1MonitorKelIITest, TheBoardsAbsolutePositioningEnablesTheZeroSearchAndTheTargetWhileIdle) {
    const std::vector<bool> todos(5, true), ninguno(5, false);
    form->HabilitarMenusAccionMaq(amInactivo, 0);
    EXPECT_EQ(Absolutos(), todos);
    PosicionAbsoluta(false);
    form->HabilitarMenusAccionMaq(amInactivo, 0);
    EXPECT_EQ(Absolutos(), ninguno);
    // During an action the target edit keeps what it had.
    PosicionAbsoluta(true);
    // The jog is tried with the edit off and then with it on. Setting the board's flag changes no
    // control by itself, so the edit is still off from the idle call before; the idle call that
    // follows turns it on, and the second jog leaves it so.
    form->HabilitarMenusAccionMaq(amSubirTrav, TMaquina::FlagMovTrav);
    EXPECT_EQ(Absolutos(), ninguno);
    form->HabilitarMenusAccionMaq(amInactivo, 0);
    form->HabilitarMenusAccionMaq(amSubirTrav, TMaquina::FlagMovTrav);
    EXPECT_EQ(Absolutos(), (std::vector<bool>{false, false, false, false, true}));
}

// The program's own handlers work here, so the posted command starts a real run on the simulated
// machine and the save writes a file.
TEST_F(Form1MonitorKelIITest, AFrequencyTestFromTheTestMenuLocksItsItemsUntilItEndsAndThenSavesAs) {
    Entorno->Config.Opciones = kOpcEnsayoFrecuencia;
    Entorno->Config.OpcionesAmort = kAmortAvisoMarcoFijo;
    auto tick = [] { vcl::testing::StepTimers(TForm1::PeriodoTimerVisualMs); };
    // The first tick brings the items in line with the idle state, so the start item is known to
    // be enabled before it is clicked.
    tick();
    ASSERT_TRUE(form->MenuItemComenzarEns->getEnabled());
    EXPECT_TRUE(form->MenuItemBuscarCeroPosTrav->getEnabled()) << "the Kel II positions absolutely";

    Script(Answer(IDOK));
    form->MenuItemComenzarEns->Click();
    EXPECT_EQ(vcl::testing::LastShown().text.str(), "          Check the top frame is fixed          ");
    // The click has just posted the command; it is this dispatch that starts the cycling thread
    // checked next.
    ThreadProg->DespacharComando();
    ASSERT_NE(ThreadMovCic, nullptr);
    bool visto = false;
    // The callback receives the elapsed seconds until the program is at rest. The checks wait for
    // 1.0 s so that the test is under way, and visto lets them run once.
    ASSERT_TRUE(HastaReposo([&](double s) {
        if (visto || s < 1.0) return;
        tick();
        EXPECT_FALSE(form->MenuItemComenzarEns->getEnabled());
        EXPECT_FALSE(form->ToolButtonComenzarEns->getEnabled());
        EXPECT_FALSE(form->MenuItemConfigEns->getEnabled());
        EXPECT_FALSE(form->MenuItemDetenerAmort->getEnabled());
        EXPECT_TRUE(form->MenuItemDetenerEns->getEnabled());
        // SubString counts from 1, and "Cyclic control" has 14 characters. What may follow, such
        // as " - Positioning", depends on the moment of the tick and is not compared.
        EXPECT_EQ(form->PanelModoControl->getText().SubString(1, 14), "Cyclic control");
        visto = true;
    }));
    // A run that ended within the first second would skip the checks above without failing, and
    // this line catches that.
    EXPECT_TRUE(visto);
    // The items change at a tick and not when the run ends, so one more is needed before they are
    // read.
    tick();
    EXPECT_TRUE(form->MenuItemComenzarEns->getEnabled());
    EXPECT_TRUE(form->MenuItemConfigEns->getEnabled());
    EXPECT_TRUE(form->MenuItemGuardarTodo->getEnabled()) << "the default file holds the test";
    ASSERT_EQ(ArchivoDefault->getEnsayos().size(), 1u);

    const AnsiString ruta = AnsiString::FromUtf8(dir.file("Prueba.kel"));
    // The choice of file is queued before the dispatch, because the click just posts the save and
    // the dialog opens while the command runs.
    Script(vcl::testing::ChooseFile(vcl::testing::WindowKind::SaveDialog, ruta));
    form->MenuItemGuardar->Click();
    ThreadProg->DespacharComando();
    EXPECT_EQ(vcl::testing::LastShown().kind, vcl::testing::WindowKind::SaveDialog);
    // A separate object loads the file, so the checks see what reached the disk and not what is
    // still in memory.
    TArchivo leido(ruta);
    ASSERT_TRUE(leido.Cargar());
    ASSERT_EQ(leido.getEnsayos().size(), 1u);
    EXPECT_EQ(leido.getEnsayos().front()->getCantCiclados(), 3);
    // The saved test leaves the default file, which ends up empty, and lives on in the new one.
    EXPECT_TRUE(ArchivoDefault->getEnsayos().empty());
}

} // namespace
