// Every set-up dialog opened by its opener and answered as an operator would, down to a simulated board: the
// readback request, the write and the store go through the board's own replies while the device pauses step
// it. The checks read the board's working and stored configuration in its own units, or the machine file.

#include "shell/MenuConfigMaq.h"

#include "setup_dialogs/DialogConfigMaq.h"
#include "setup_dialogs/Dialog_SetConf_Disp.h"
#include "setup_dialogs/Dialog_SetConf_FlagsAna.h"
#include "setup_dialogs/Dialog_SetConf_FlagsFue.h"
#include "setup_dialogs/Dialog_SetConf_MovCic_CarreraMin.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlFue.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlPos.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_FlagsCtrl.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_FlagsPos.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_Limits.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_RefDrive.h"
#include "setup_dialogs/Dialog_SetConf_Track_DetecMinMax.h"
#include "tests/setup_dialogs/BancoDialogo.h"
#include "tests/setup_dialogs/Escenario.h"
#include "tests/setup_dialogs/Probador.h"

#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using vcl::testing::AnswerModal;
using vcl::testing::Script;

// An opener and the program-wide pointer of the dialog it opens.
struct TAbridor {
    // Runs the opener itself, which returns only after the dialog's modal loop has ended; openers
    // that take an argument are wrapped in a lambda that fixes it.
    std::function<void()> abrir;
    // Reads the global again at each call rather than keeping its value, because the pointer is
    // set only while the dialog is open and Abrir must see it both during and after the loop.
    std::function<TForm*()> abierto;
};

// Argument 0 addresses the main board and 255 the analog module. Both openers show the same dialog
// class, so the two cases can be told apart only by which device word changes.
const TAbridor kDisp0{[] { TMenuConfigMaq::SetConfDisp(0); }, [] { return Dialog_SetConf_Disp; }};
const TAbridor kDisp255{[] { TMenuConfigMaq::SetConfDisp(255); }, [] { return Dialog_SetConf_Disp; }};
const TAbridor kFlagsFue{&TMenuConfigMaq::SetConfFlagsFue, [] { return Dialog_SetConf_FlagsFue; }};
const TAbridor kFlagsPos{&TMenuConfigMaq::SetConfFlagsPos, [] { return Dialog_SetConf_MovLin_FlagsPos; }};
const TAbridor kFlagsCtrl{&TMenuConfigMaq::SetConfFlagsCtrl, [] { return Dialog_SetConf_MovLin_FlagsCtrl; }};
const TAbridor kCtrlPos{&TMenuConfigMaq::SetConfCtrlPos, [] { return Dialog_SetConf_MovLin_CtrlPos; }};
const TAbridor kCtrlFue{&TMenuConfigMaq::SetConfCtrlFue, [] { return Dialog_SetConf_MovLin_CtrlFue; }};
const TAbridor kLimites{&TMenuConfigMaq::SetConfLimits, [] { return Dialog_SetConf_MovLin_Limits; }};
const TAbridor kRefDrive{&TMenuConfigMaq::SetConfRefDrive, [] { return Dialog_SetConf_MovLin_RefDrive; }};
const TAbridor kCarreraMin{&TMenuConfigMaq::SetConfCarreraMin,
                           [] { return Dialog_SetConf_MovCic_CarreraMin; }};
const TAbridor kDeteccion{&TMenuConfigMaq::TrackDetecMinMax, [] { return Dialog_SetConf_Track_DetecMinMax; }};
// The 2 is the sensor index: the checks look for the result in Canales[2] on the board and
// SensoresAnalogicos[2] in the settings.
const TAbridor kSensor2{[] { TMenuConfigMaq::SetConfFlagsAna(2); }, [] { return Dialog_SetConf_FlagsAna; }};
const TAbridor kConfigMaq{&TMenuConfigMaq::MaqConfParam, [] { return DialogConfigMaq; }};

// Opens the dialog; inside its loop (the pointer set) actuar answers it. False when the pointer was not set
// meanwhile or not cleared after.
bool Abrir(const TAbridor& a, const std::function<void(TForm&)>& actuar, int resultado = mrNone) {
    // Set only from inside the modal answer, so it stays false if no dialog appeared or if its
    // pointer was still null at that moment.
    bool visto = false;
    // The answer has to be queued before the opener runs, since the opener blocks in the modal
    // loop. Capturing by reference is sound because the lambda is used while this frame is still
    // alive.
    Script(AnswerModal(resultado, [&] {
        TForm* d = a.abierto();
        if (!d) return;
        visto = true;
        actuar(*d);
    }));
    a.abrir();
    // Both halves matter: the pointer was seen set within the loop, and it reads null again once
    // the opener has returned.
    return visto && a.abierto() == nullptr;
}

using TOrdenes = std::vector<std::pair<int, int>>; // code, device

// Keeps the orders the board accepted, in sequence, each with its target device. Refused orders
// drop out, so a test that compares the exact list says nothing about them.
TOrdenes Aceptadas(const std::vector<TOrdenBromIII>& ordenes) {
    TOrdenes v;
    for (const TOrdenBromIII& o : ordenes)
        if (o.Aceptada) v.emplace_back(o.Codigo, o.Disp);
    return v;
}

// The Kel II and Brom II overloads return bare codes, because only the Brom III orders are
// compared by device as well.
std::vector<int> Aceptadas(const std::vector<TOrdenKelII>& ordenes) {
    std::vector<int> v;
    for (const TOrdenKelII& o : ordenes)
        if (o.Aceptada) v.push_back(o.Codigo);
    return v;
}

std::vector<int> Aceptadas(const std::vector<TOrdenBromII>& ordenes) {
    std::vector<int> v;
    for (const TOrdenBromII& o : ordenes)
        if (o.Aceptada) v.push_back(o.Codigo);
    return v;
}

// Reads and discards the orders logged so far on whichever board the bench has, so that the exact
// lists compared later hold only what the dialog caused. On a Brom III each board on the bus has
// its own log.
void Vaciar(TBancoDialogo& b) {
    if (b.kel) b.kel->Ordenes();
    if (b.bromII) b.bromII->Ordenes();
    if (b.bromIII)
        for (std::size_t i = 0; i < b.bromIII->placas.size(); ++i)
            b.bromIII->Ordenes(static_cast<int>(i));
}

// Both of the board's sets, the working one and the one it stored.
template <class C> std::vector<C> Ambas(C trabajo, C guardada) {
    // Returning both sets lets one loop apply the same expectations to each; a value that was
    // written but not stored, or the reverse, fails on one of the two passes.
    return {trabajo, guardada};
}
std::vector<TConfigPlacaBromIII> Ambas(TSimBromIII& p) {
    return Ambas(p.getConfig(), p.getConfigGuardada());
}
std::vector<TConfigPlacaKelII> Ambas(TSimKelII& p) {
    return Ambas(p.getConfig(), p.getConfigGuardada());
}

// Gives the float at a byte offset of a file, or NaN when the file is missing or too short. NaN
// equals nothing, so the caller's EXPECT_EQ fails instead of reading past the end.
float LeerF32(const std::string& archivo, std::size_t offset) {
    std::ifstream f(archivo, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    float v = NAN;
    // Offset 112 needs at least 116 bytes. The copy through memcpy avoids an unaligned float
    // access and takes the bytes in the host's order.
    if (bytes.size() >= offset + 4) std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// One row of the tables below: a dialog, the board it runs against, what is typed, what must have
// arrived, and what a second opening must show.
struct TCamino {
    const char* porque;
    TAbridor dialogo;
    TPlaca placa;
    // Pairs of control name and text; check boxes are written as "[x]" or "[ ]". An empty list
    // confirms the dialog just as it opened.
    std::vector<TTecleo> tecleos;
    // Runs after OK but before the second opening, while the order log holds only the first
    // opening's traffic.
    std::function<void(TBancoDialogo&)> comprobar;
    std::vector<TTecleo> segunda; // what the next opening shows
    // 0 is metric and 1 imperial; it changes what is typed and shown, while the expected board
    // values stay in the board's own units.
    int unidades = 0;
    // Handed to the bench's constructor to prepare the simulated board, as the force flags case
    // does to plant an extra bit. Left empty, the board keeps its defaults.
    std::function<void(TBancoDialogo&)> antes = {};
    // Number of boards on the bus; two are used where a test must show that the neighbour was not
    // touched.
    int placas = 1;
};

// Plays one row: builds the bench, opens the dialog, types, presses OK, checks the board, then
// opens again to compare the contents. Each row gets a new bench, so no row depends on an earlier
// one.
void Recorrer(const TCamino& c) {
    SCOPED_TRACE(c.porque);
    TBancoDialogo banco(c.placa, c.antes, c.placas);
    // A disconnected bench is a legitimate case, so only the other kinds must have connected. The
    // assertion leaves this function alone; the caller's loop goes on to the next row.
    ASSERT_TRUE(banco.Placa == TPlaca::Desconectada || banco.conectada);
    TEscenario escenario(banco.maquina(), 0, c.unidades);
    // Must come after the bench and the scenario are set up and before the opener, or the orders
    // of the connection would show up in the exact lists.
    Vaciar(banco);
    EXPECT_TRUE(Abrir(c.dialogo, [&](TForm& d) {
        Teclear(d, c.tecleos, true);
        // The cast to a reference throws if the opener produced a form that is not a board
        // configuration dialog, so a wrong pairing in a row cannot pass unnoticed.
        Pulsar(dynamic_cast<TDialogoConfigPlaca&>(d).ButtonOk);
    })) << "opened with its pointer set, which is cleared after";
    // The dialog itself is the one window expected; a second one would be a message raised while
    // confirming, and its text is printed.
    EXPECT_EQ(vcl::testing::ShownWindows().size(), 1u)
        << "a message: " << vcl::testing::LastShown().text.ToUtf8();
    EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
    // Has to precede the second opening, whose own requests to the board could otherwise be added
    // to the log.
    c.comprobar(banco);
    // Clears the record of shown windows and replies before the next opening; the one-window count
    // above relies on every row starting from an empty record.
    vcl::testing::ResetResponder();
    // This pass ends with cancel and its result is not checked, as only the displayed contents
    // matter. The controls listed in segunda are compared and the others are left out.
    Abrir(
        c.dialogo, [&](TForm& d) { VerContenidos(d, c.segunda); }, mrCancel);
    vcl::testing::ResetResponder();
}

// In these rows a group dialog normally leaves three accepted orders: the readback request, the
// group's write and the store. The minimum stroke row is the exception, with the store alone.
TEST(MenuConfigMaq, EachGroupDialogWritesItsGroupToABromIIIAndTheBoardStoresIt) {
    using P = TPlaca;
    const TCamino caminos[] = {
        {"main board's device word, on a bus of two boards",
         kDisp0,
         P::BromIII,
         {{"CheckBox_SyncMaster", "[x]"}, {"Edit_NumDisp", "7"}},
         [](TBancoDialogo& b) {
             for (const auto& k : Ambas(b.bromIII->placa(0))) {
                 EXPECT_EQ(k.FlagsDisp, 0x1);
                 EXPECT_EQ(k.NumeroDisp, 7);
                 EXPECT_EQ(k.FlagsDispAna, 0x0) << "the module stays as it was";
                 EXPECT_EQ(k.NumeroDispAna, 10);
             }
             EXPECT_EQ(b.bromIII->placa(1).getConfig().NumeroDisp, 2) << "the other board too";
             // The order of the three is part of the check: the request comes before the write,
             // and the store last, so that it saves the new values. All go to device 0, the main
             // board.
             EXPECT_EQ(Aceptadas(b.bromIII->Ordenes(0)), (TOrdenes{{0x1310, 0}, {0x1300, 0}, {0x130C, 0}}));
         },
         {{"CheckBox_SyncMaster", "[x]"}, {"CheckBox_RepeatCan", "[ ]"}, {"Edit_NumDisp", "7"}},
         0,
         {},
         2},
        {"analog module's device word, at its own address",
         kDisp255,
         P::BromIII,
         {{"CheckBox_RepeatCan", "[x]"}, {"Edit_NumDisp", "12"}},
         [](TBancoDialogo& b) {
             // The module's flags and number are fields of their own beside the main board's, so
             // ticking the repeat box gives 0x2 here while FlagsDisp remains 0.
             for (const auto& k : Ambas(b.bromIII->placa(0))) {
                 EXPECT_EQ(k.FlagsDispAna, 0x2);
                 EXPECT_EQ(k.NumeroDispAna, 12);
                 EXPECT_EQ(k.FlagsDisp, 0x0) << "the main board stays as it was";
                 EXPECT_EQ(k.NumeroDisp, 1);
             }
             for (const auto& k : Ambas(b.bromIII->placa(1))) {
                 EXPECT_EQ(k.NumeroDispAna, 10) << "a write to every device would have reached it";
                 EXPECT_EQ(k.NumeroDisp, 2);
             }
             // All three orders go to 10, the number the module had when the dialog opened, even
             // though the write gives it number 12.
             EXPECT_EQ(Aceptadas(b.bromIII->Ordenes(0)),
                       (TOrdenes{{0x1310, 10}, {0x1300, 10}, {0x130C, 10}}));
         },
         {{"CheckBox_RepeatCan", "[x]"}, {"Edit_NumDisp", "12"}},
         0,
         {},
         2},
        {"force flags: a bit the dialog does not show goes out as 0",
         kFlagsFue,
         P::BromIII,
         {},
         [](TBancoDialogo& b) {
             // Nothing is typed: the board starts with 0x21, the dialog shows only bit 0x1 as
             // ticked, and OK sends back 0x1, dropping 0x20.
             for (const auto& k : Ambas(b.bromIII->placa()))
                 EXPECT_EQ(k.FlagsFue, 0x1u);
         },
         {{"CheckBoxInvFueAdq", "[x]"}},
         0,
         [](TBancoDialogo& b) {
             // Changes one field of the current configuration and sets it back whole, so that the
             // other groups keep their defaults.
             TConfigPlacaBromIII k = b.bromIII->placa().getConfig();
             k.FlagsFue = 0x21;
             b.bromIII->placa().setConfig(k);
         }},
        {"position flags",
         kFlagsPos,
         P::BromIII,
         {{"CheckBox_Trav_PosAbsEnab", "[ ]"}, {"CheckBox_PosTrav_CeroFor", "[x]"}},
         [](TBancoDialogo& b) {
             // Of the three boxes only the zero-forward one is ticked at the end, which leaves 0x4
             // alone.
             for (const auto& k : Ambas(b.bromIII->placa()))
                 EXPECT_EQ(k.FlagsPos, 0x4u);
         },
         {{"CheckBoxInvPosTrav", "[ ]"},
          {"CheckBox_Trav_PosAbsEnab", "[ ]"},
          {"CheckBox_PosTrav_CeroFor", "[x]"}}},
        {"control flags",
         kFlagsCtrl,
         P::BromIII,
         {{"CheckBoxCompHaciaAbajo", "[x]"},
          {"CheckBox_Trav_LimitFueEnab", "[x]"},
          {"CheckBox_Trav_LimitPosEnab", "[x]"}},
         [](TBancoDialogo& b) {
             for (const auto& k : Ambas(b.bromIII->placa()))
                 EXPECT_EQ(k.FlagsCtrl, 0x7u);
         },
         {{"CheckBoxCompHaciaAbajo", "[x]"}, {"CheckBox_Trav_LimitPosEnab", "[x]"}}},
        {"position control in inches",
         kCtrlPos,
         P::BromIII,
         {{"Edit_Trav_CtrlPos_Tau", "0.02"}, {"EditTrav_CtrlPos_ErrorFinal", "0.001"}},
         [](TBancoDialogo& b) {
             // The error is a length and is converted: 0.001 in times 25.4 is 0.0254 mm. The time
             // constant has no imperial form and goes out as typed.
             for (const auto& k : Ambas(b.bromIII->placa())) {
                 EXPECT_EQ(k.TauPos, 0.02f);
                 EXPECT_EQ(k.ErrorPos, 0.0254f);
             }
         },
         {{"Edit_Trav_CtrlPos_Tau", "0.02"}, {"EditTrav_CtrlPos_ErrorFinal", "0.001"}},
         1},
        {"force control",
         kCtrlFue,
         P::BromIII,
         {{"Edit_Trav_CtrlFue_Tau", "0.03"},
          {"EditTrav_CtrlFue_ErrorFinal", "2"},
          {"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0.2046"},
          {"EditTrav_CtrlFue_TauFiltro", "0.02"}},
         [](TBancoDialogo& b) {
             for (const auto& k : Ambas(b.bromIII->placa())) {
                 EXPECT_EQ(k.TauFue, 0.03f);
                 EXPECT_EQ(k.ErrorFue, 2.0f);
                 EXPECT_EQ(k.CorrDeltaT, 0.2046f);
                 EXPECT_EQ(k.TauFiltro, 0.02f);
             }
         },
         {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0.2046"}, {"EditTrav_CtrlFue_ErrorFinal", "2"}}},
        {"limits in inches and pounds: the reverse force goes out negated",
         kLimites,
         P::BromIII,
         {{"Edit_Trav_Limit_PosMin", "0.5"},
          {"Edit_Trav_Limit_PosMax", "10"},
          {"Edit_Trav_Limit_FueRev", "100"},
          {"Edit_Trav_Limit_FueFor", "200"}},
         [](TBancoDialogo& b) {
             // Lengths are multiplied by 25.4 (0.5 in gives 12.7 mm, 10 in gives 254 mm) and
             // forces by 0.45359237 (100 lb gives 45.359237 kgf). Only the reverse limit changes
             // sign, and the next opening shows it as a positive 100 again.
             for (const auto& k : Ambas(b.bromIII->placa())) {
                 EXPECT_EQ(k.PosMin, 12.7f);
                 EXPECT_EQ(k.PosMax, 254.0f);
                 EXPECT_EQ(k.FueRev, -45.359237f);
                 EXPECT_EQ(k.FueFor, 90.718474f);
             }
         },
         {{"Edit_Trav_Limit_PosMin", "0.5"},
          {"Edit_Trav_Limit_FueRev", "100"},
          {"Edit_Trav_Limit_FueFor", "200"}},
         1},
        {"drive reference",
         kRefDrive,
         P::BromIII,
         {{"Edit_Trav_PasoOrdenDrive", "0.002"},
          {"Edit_Trav_OrdenVelMin", "0.05"},
          {"Edit_Trav_OrdenVelMax", "150"}},
         [](TBancoDialogo& b) {
             for (const auto& k : Ambas(b.bromIII->placa())) {
                 EXPECT_EQ(k.PasoDrive, 0.002f);
                 EXPECT_EQ(k.VelMin, 0.05f);
                 EXPECT_EQ(k.VelMax, 150.0f);
             }
         },
         {{"Edit_Trav_PasoOrdenDrive", "0.002"},
          {"Edit_Trav_OrdenVelMax", "150"},
          {"Edit_Trav_VelMaxVari", ""}}},
        {"minimum stroke: only the store",
         kCarreraMin,
         P::BromIII,
         {{"Edit_CarreraMin", "3"}},
         [](TBancoDialogo& b) {
             // The exact list rules out both a request and a write: the single accepted order is
             // the store to device 0.
             EXPECT_EQ(Aceptadas(b.bromIII->Ordenes()), (TOrdenes{{0x130C, 0}}));
         },
         {{"Edit_CarreraMin", "0"}}},
        {"analog sensor 2",
         kSensor2,
         P::BromIII,
         {{"CheckBoxInvFueAdq", "[x]"}, {"TextEditNombreDelSensor", "Celda 2"}, {"RadioGroupUnidades", "0"}},
         [](TBancoDialogo& b) {
             // Channel 1 is checked beside channel 2 so that a write to the neighbouring sensor
             // would be caught.
             for (const auto& k : Ambas(b.bromIII->placa())) {
                 EXPECT_EQ(k.Canales[2].Flags, 0x1u);
                 EXPECT_EQ(k.Canales[1].Flags, 0x0u);
             }
             // The sensor's flags belong to the analog module, so all three orders go to its
             // device number, 10.
             EXPECT_EQ(Aceptadas(b.bromIII->Ordenes()), (TOrdenes{{0x1313, 10}, {0x1304, 10}, {0x130C, 10}}));
             // The name and the unit are not among the board's checked fields; they go into the
             // program's settings record under the same sensor index.
             EXPECT_EQ(Entorno->Config.SensoresAnalogicos[2].getNombre(), "Celda 2");
             EXPECT_EQ(Entorno->Config.SensoresAnalogicos[2].UnidadSensor, 0);
         },
         {{"CheckBoxInvFueAdq", "[x]"}, {"TextEditNombreDelSensor", "Celda 2"}, {"RadioGroupUnidades", "0"}}},
    };
    for (const TCamino& c : caminos)
        Recorrer(c);
}

// The rows for unsupported groups type a value that differs from the board's and then expect the
// old one in the second opening, which shows that the edit never reached the board.
TEST(MenuConfigMaq, OnBoardsThatTakeNoGroupWriteOnlyTheStoreGoesOutAndTheKelIITakesItsMinimumStroke) {
    using P = TPlaca;
    const TCamino caminos[] = {
        {"force flags on a Kel II",
         kFlagsFue,
         P::KelII,
         {{"CheckBoxInvFueAdq", "[ ]"}},
         [](TBancoDialogo& b) {
             // On the Kel II code 3 is the store. The readback request is refused, so the filter
             // in Aceptadas leaves it out.
             EXPECT_EQ(Aceptadas(b.kel->Ordenes()), (std::vector<int>{3}))
                 << "the request is not the Kel II's";
             EXPECT_EQ(b.kel->placa.getConfigGuardada().FlagsFue, 1u) << "the board's reversed force stays";
         },
         {{"CheckBoxInvFueAdq", "[x]"}}},
        {"control flags on a Brom II",
         kFlagsCtrl,
         P::BromII,
         {{"CheckBoxCompHaciaAbajo", "[ ]"}},
         [](TBancoDialogo& b) {
             EXPECT_EQ(Aceptadas(b.bromII->Ordenes()), (std::vector<int>{3}));
             EXPECT_EQ(b.bromII->placa.getConfigGuardada().FlagsCtrl, 1u) << "compression still moves down";
         },
         {{"CheckBoxCompHaciaAbajo", "[x]"}}},
        {"drive reference on a Kel II",
         kRefDrive,
         P::KelII,
         {{"Edit_Trav_VelMaxVari", "60"}, {"Edit_Trav_OrdenVelMax", "45"}},
         [](TBancoDialogo& b) {
             // Neither 60 nor 45 arrives. The kept 13107 reads as 39.999, which fits a full scale
             // of 50 mm/s over 16384 counts: 13107 / 16384 × 50 = 39.9994.
             EXPECT_EQ(Aceptadas(b.kel->Ordenes()), (std::vector<int>{3}));
             EXPECT_EQ(b.kel->placa.getConfigGuardada().OrdenVelMax, 13107);
         },
         {{"Edit_Trav_VelMaxVari", ""},
          {"Edit_Trav_PasoOrdenDrive", ""},
          {"Edit_Trav_OrdenVelMax", "39.999"}}},
        {"minimum stroke on a Kel II: asked, sent, stored",
         kCarreraMin,
         P::KelII,
         {{"Edit_CarreraMin", "2.5"}},
         [](TBancoDialogo& b) {
             // The one group this board does take: 30 asks for the readback, 10 sends the value
             // and 3 stores it.
             EXPECT_EQ(Aceptadas(b.kel->Ordenes()), (std::vector<int>{30, 10, 3}));
             for (const auto& k : Ambas(b.kel->placa))
                 EXPECT_EQ(k.CarreraMin, 2.5f);
         },
         {{"Edit_CarreraMin", "2.5"}}},
        {"detection minimum stroke, disconnected: the machine file at once",
         kDeteccion,
         P::Desconectada,
         {{"Edit_CarreraMin", "3.5"}},
         [](TBancoDialogo& b) {
             // There is no board to inspect here, so the file is read directly. Byte 112 is the
             // field at offset 16 of a record that starts at byte 96.
             EXPECT_EQ(LeerF32(b.maquina()->getNombreArchivo().ToUtf8(), 112), 3.5f)
                 << "TCalibLocal offset 16";
         },
         {{"Edit_CarreraMin", "3.5"}}},
    };
    for (const TCamino& c : caminos)
        Recorrer(c);
}

// Unlike the group dialogs, this one sends the whole configuration in a single write, so a Kel II
// or Brom II accepts two orders, the write and the store.
TEST(MenuConfigMaq, TheMachineParametersReachTheStoredConfigurationInBoardUnits) {
    using P = TPlaca;
    const TCamino caminos[] = {
        {"Kel II, a value changed in each group",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_FrecPosic", "1"},
          {"Edit_Trav_VelMaxVari", "60"},
          {"Edit_Trav_OrdenVelMax", "30"},
          {"Edit_Trav_CtrlPos_Tau", "0.02"},
          {"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0.002"},
          {"Edit_Trav_Limit_FueFor", "500"},
          {"Edit_Trav_Limit_PosMax", "400"},
          {"CheckBoxCompHaciaAbajo", "[x]"},
          {"CheckBoxInvFueAdq", "[x]"},
          {"CheckBoxInvPosAmort", "[x]"}},
         [](TBancoDialogo& b) {
             EXPECT_EQ(Aceptadas(b.kel->Ordenes()), (std::vector<int>{2, 3}));
             for (const auto& k : Ambas(b.kel->placa)) {
                 EXPECT_EQ(k.FrecPosic, 42950) << "phase steps of 1 Hz";
                 // 16384 / 12 is 1365.33, which a float cannot hold exactly, hence the tolerant
                 // comparison; the integer fields around it are compared exactly.
                 EXPECT_FLOAT_EQ(k.EscalaVel, 16384.0f / 12.0f) << "full scale 60 mm/s, 12 counts a tick";
                 // 30 mm/s is half of the 60 mm/s full scale, so half of 16384. The result depends
                 // on both edits, the new full scale included.
                 EXPECT_EQ(k.OrdenVelMax, 8192);
                 // 0.02 s divided by 0.0002 s gives 100; the 0.002 s of the next field gives 10 in
                 // the same way.
                 EXPECT_EQ(k.TauPos, 100) << "ticks of 0.2 ms";
                 EXPECT_EQ(k.CorrDeltaT, 10);
                 // 500 / 0.03404 is 14688.6, rounded to 14689. Converted back, 14689 × 0.03404 is
                 // 500.0136, which is why the next opening shows 500.01 rather than the 500 typed.
                 EXPECT_EQ(k.FuerzaMax, 14689) << "counts of 0.03404 kgf";
                 EXPECT_EQ(k.LimPos1, 400000) << "counts of 0.001 mm";
                 // Only the compression box is ticked by this row; the two limit bits were on the
                 // board already and have to survive the write.
                 EXPECT_EQ(k.FlagsCtrl, 0x7u);
                 EXPECT_EQ(k.FlagsFue, 0x1u);
                 EXPECT_EQ(k.FlagsAmort, 0x1u);
                 EXPECT_EQ(k.LimPos2, 10000) << "unchanged";
             }
         },
         {{"Edit_Amort_FrecPosic", "1"},
          {"Edit_Trav_VelMaxVari", "60"},
          {"Edit_Trav_OrdenVelMax", "30"},
          {"Edit_Trav_Limit_FueFor", "500.01"},
          {"Edit_Trav_Limit_PosMax", "400"},
          {"CheckBoxInvPosAmort", "[x]"}}},
        {"Brom II, a value changed in each group",
         kConfigMaq,
         P::BromII,
         {{"Edit_Trav_PasoOrdenDrive", "0.002"},
          {"Edit_Trav_OrdenVelMax", "100"},
          {"Edit_Trav_CtrlFue_Tau", "0.1"},
          {"CheckBox_Trav_LimitPosEnab", "[x]"},
          {"Edit_Trav_Limit_PosMin", "5"},
          {"Edit_Trav_Limit_PosMax", "400"},
          {"CheckBoxInvPosTrav", "[x]"}},
         [](TBancoDialogo& b) {
             EXPECT_EQ(Aceptadas(b.bromII->Ordenes()), (std::vector<int>{1, 3}));
             const TConfigPlacaBromII k = b.bromII->placa.getConfigGuardada();
             // 0.002 mm is 2 counts of 0.001 mm. The field is a float, so a step need not be a
             // whole number of counts.
             EXPECT_FLOAT_EQ(k.PasoDrive, 2.0f) << "counts";
             // The board holds a period, not a speed, so a faster limit gives a smaller number.
             // 1000 counts are 10 µs, in which 100 mm/s covers 0.001 mm, half of the 0.002 mm
             // step.
             EXPECT_EQ(k.PeriodoVelMax, 1000) << "10 ns a count at 100 mm/s";
             EXPECT_EQ(k.TauFue, 500);
             // Compression moving down is bit 0x1, already on the board, and the position limit
             // adds 0x4.
             EXPECT_EQ(k.FlagsCtrl, 0x5u) << "the position limit beside compression moving down";
             // LimPos1 takes the maximum and LimPos2 the minimum: 400 mm is 400000 counts and 5 mm
             // is 5000.
             EXPECT_EQ(k.LimPos1, 400000);
             EXPECT_EQ(k.LimPos2, 5000);
             EXPECT_EQ(k.FlagsPos, 0x3u);
         },
         {{"Edit_Trav_PasoOrdenDrive", "0.002"},
          {"Edit_Trav_OrdenVelMax", "100"},
          {"Edit_Trav_Limit_PosMin", "5"},
          {"CheckBox_Trav_LimitPosEnab", "[x]"},
          {"CheckBoxInvPosTrav", "[x]"}}},
        {"Brom III: only the store",
         kConfigMaq,
         P::BromIII,
         {{"Edit_Trav_PasoOrdenDrive", "0.001"},
          {"Edit_Trav_OrdenVelMin", "0.01"},
          {"Edit_Trav_OrdenVelMax", "100"},
          {"Edit_Trav_CtrlPos_Tau", "0.5"},
          {"Edit_Trav_CtrlFue_Tau", "0.05"},
          {"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0.001"},
          {"EditTrav_CtrlFue_TauFiltro", "0.01"}},
         [](TBancoDialogo& b) {
             EXPECT_EQ(Aceptadas(b.bromIII->Ordenes()), (TOrdenes{{0x130C, 0}}));
             // The typed 0.5 does not arrive; the stored time constant is still 0.01.
             EXPECT_EQ(b.bromIII->placa().getConfigGuardada().TauPos, 0.01f);
         },
         {{"Edit_Trav_CtrlPos_Tau", "0"}}},
    };
    for (const TCamino& c : caminos)
        Recorrer(c);
}

// A float the board derives by a division may move by its last bit.
void IgualSalvoUltimoBit(float a, float b, const char* campo) {
    // The tolerance is relative: one float step is at most about 1.2e-7 of the value, and near
    // 1365.33 it is 0.00012 against the 0.00027 allowed. When b is zero the tolerance is zero too
    // and the values must be equal.
    EXPECT_NEAR(a, b, std::fabs(b) * 2e-7) << campo;
}

// Compares field by field in three groups, so a failure prints the group it lies in. A field added
// to the structure is compared only once it is put in the same position of both tuples.
void MismaConfig(const TConfigPlacaKelII& a, const TConfigPlacaKelII& b) {
    EXPECT_EQ(std::make_tuple(a.Ganancia, a.Offset, a.EscalaAmort, a.EscalaTrav, a.FlagsFue, a.FlagsPos,
                              a.FlagsCtrl, a.FuerzaMax, a.FuerzaMin, a.LimPos1, a.LimPos2),
              std::make_tuple(b.Ganancia, b.Offset, b.EscalaAmort, b.EscalaTrav, b.FlagsFue, b.FlagsPos,
                              b.FlagsCtrl, b.FuerzaMax, b.FuerzaMin, b.LimPos1, b.LimPos2));
    EXPECT_EQ(
        std::make_tuple(a.TauPos, a.ErrorPos, a.TauFue, a.ErrorFue, a.CorrDeltaT, a.TauFiltro, a.OrdenVelMax,
                        a.OrdenVelMin, a.FlagsAmort, a.PalabraAmort, a.FactorError, a.ErrorFrec),
        std::make_tuple(b.TauPos, b.ErrorPos, b.TauFue, b.ErrorFue, b.CorrDeltaT, b.TauFiltro, b.OrdenVelMax,
                        b.OrdenVelMin, b.FlagsAmort, b.PalabraAmort, b.FactorError, b.ErrorFrec));
    EXPECT_EQ(std::make_tuple(a.FrecPosic, a.TauFrec, a.ErrorPorcFrec, a.OrdenFrecMax, a.OrdenFrecMin,
                              a.CarreraMin),
              std::make_tuple(b.FrecPosic, b.TauFrec, b.ErrorPorcFrec, b.OrdenFrecMax, b.OrdenFrecMin,
                              b.CarreraMin));
    // The two scales are kept out of the exact tuples because the board computes them by a
    // division.
    IgualSalvoUltimoBit(a.EscalaVel, b.EscalaVel, "EscalaVel");
    IgualSalvoUltimoBit(a.EscalaFrec, b.EscalaFrec, "EscalaFrec");
}

// Here the step is the only tolerant field; the speed limits are integer periods and must match
// exactly.
void MismaConfig(const TConfigPlacaBromII& a, const TConfigPlacaBromII& b) {
    EXPECT_EQ(std::make_tuple(a.Ganancia, a.Offset, a.EscalaAmort, a.EscalaTrav, a.FlagsFue, a.FlagsPos,
                              a.FlagsCtrl, a.FuerzaMax, a.FuerzaMin, a.LimPos1, a.LimPos2),
              std::make_tuple(b.Ganancia, b.Offset, b.EscalaAmort, b.EscalaTrav, b.FlagsFue, b.FlagsPos,
                              b.FlagsCtrl, b.FuerzaMax, b.FuerzaMin, b.LimPos1, b.LimPos2));
    EXPECT_EQ(std::make_tuple(a.TauPos, a.ErrorPos, a.TauFue, a.ErrorFue, a.CorrDeltaT, a.TauFiltro,
                              a.PeriodoVelMax, a.PeriodoVelMin),
              std::make_tuple(b.TauPos, b.ErrorPos, b.TauFue, b.ErrorFue, b.CorrDeltaT, b.TauFiltro,
                              b.PeriodoVelMax, b.PeriodoVelMin));
    IgualSalvoUltimoBit(a.PasoDrive, b.PasoDrive, "PasoDrive");
}

// The dialog shows rounded text, so confirming it must lead back to the same counts: 14689 reads
// as 500.01, and 500.01 / 0.03404 is 14688.9, which rounds to 14689 again. Imperial units add a
// second conversion to that round trip.
TEST(MenuConfigMaq, MachineParametersConfirmedUneditedLeaveTheStoredConfigurationAsItWas) {
    // The Brom III is not in the list because, as the previous test shows, this dialog sends it
    // nothing but the store.
    for (const TPlaca placa : {TPlaca::KelII, TPlaca::BromII})
        for (const int unidades : {0, 1}) {
            SCOPED_TRACE((placa == TPlaca::KelII ? "Kel II, " : "Brom II, ") +
                         std::string(unidades ? "imperial" : "metric"));
            TBancoDialogo banco(placa);
            TEscenario escenario(banco.maquina(), 0, unidades);
            // Copies taken before the dialog opens. The board that is not on the bench gets a
            // default configuration, which is never compared.
            const auto kelAntes = banco.kel ? banco.kel->placa.getConfigGuardada() : TConfigPlacaKelII{};
            const auto bromAntes =
                banco.bromII ? banco.bromII->placa.getConfigGuardada() : TConfigPlacaBromII{};
            Vaciar(banco);
            EXPECT_TRUE(
                Abrir(kConfigMaq, [](TForm& d) { Pulsar(dynamic_cast<TDialogoConfigPlaca&>(d).ButtonOk); }));
            EXPECT_EQ(vcl::testing::LastShown().result, mrOk);
            if (banco.kel) {
                // Without this check an unchanged configuration could also mean that nothing had
                // been sent.
                EXPECT_EQ(Aceptadas(banco.kel->Ordenes()), (std::vector<int>{2, 3})) << "written and stored";
                MismaConfig(banco.kel->placa.getConfigGuardada(), kelAntes);
            } else {
                EXPECT_EQ(Aceptadas(banco.bromII->Ordenes()), (std::vector<int>{1, 3}));
                MismaConfig(banco.bromII->placa.getConfigGuardada(), bromAntes);
            }
            vcl::testing::ResetResponder();
        }
}

TEST(MenuConfigMaq, TheAnalogSensorDialogIsCaptionedWithItsSensorAndKeepsItsUnitGroupsDesignCaption) {
    // Language 0 gives the English captions and 1 the Spanish ones.
    for (const int idioma : {0, 1}) {
        SCOPED_TRACE(idioma);
        TBancoDialogo banco(TPlaca::BromIII);
        TEscenario escenario(banco.maquina(), idioma);
        std::string titulo, grupo, unidades;
        // The captions are copied out inside the loop because the dialog's pointer is null once
        // Abrir returns; the comparisons can then wait until the dialog has closed.
        EXPECT_TRUE(Abrir(kSensor2, [&](TForm& d) {
            titulo = d.getCaption().ToUtf8();
            grupo = Dialog_SetConf_FlagsAna->GroupBox1->getCaption().ToUtf8();
            unidades = Dialog_SetConf_FlagsAna->RadioGroupUnidades->getCaption().ToUtf8();
            EXPECT_EQ(Dialog_SetConf_FlagsAna->TextEditNombreDelSensor->getMaxLength(), 51);
            // The accented letter takes two bytes in UTF-8, so the comparison further down also
            // checks that the text survives the trip from the control to the settings record.
            Teclear(d, {{"TextEditNombreDelSensor", "Extensómetro"}}, true);
            Pulsar(Dialog_SetConf_FlagsAna->ButtonOk);
        }));
        // The 2 at the end is the sensor index given to the opener, and the group box repeats the
        // window's whole title.
        EXPECT_EQ(titulo, idioma == 0 ? "Analog sensor configuration 2" : "Configuración sensor analógico 2");
        EXPECT_EQ(grupo, titulo);
        // The same text is expected for both languages: this caption stays as designed while the
        // title follows the language.
        EXPECT_EQ(unidades, "Fuerza");
        // In the settings record at once; the settings file only when the settings are next saved.
        EXPECT_EQ(Entorno->Config.SensoresAnalogicos[2].getNombre().ToUtf8(), "Extensómetro");
        // Pressing OK alone must not create the settings file in the scenario's directory.
        EXPECT_FALSE(std::filesystem::exists(Entorno->Directorio.ToUtf8() + "Entorno.cfg"));
        vcl::testing::ResetResponder();
    }
}

} // namespace
