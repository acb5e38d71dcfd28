// The parse and range rules of every set-up dialog as one table: what is typed, on which board, in which
// unit system, language and decimal notation, and the exact message it gives (or that OK goes through).

#include "setup_dialogs/DialogConfigMaq.h"
#include "setup_dialogs/Dialog_SetConf_Disp.h"
#include "setup_dialogs/Dialog_SetConf_MovCic_CarreraMin.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlFue.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlPos.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_Limits.h"
#include "setup_dialogs/Dialog_SetConf_MovLin_RefDrive.h"
#include "setup_dialogs/Dialog_SetConf_Track_DetecMinMax.h"
#include "tests/setup_dialogs/BancoDialogo.h"
#include "tests/setup_dialogs/Escenario.h"
#include "tests/setup_dialogs/Probador.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vcl::testing::Answer;
using vcl::testing::AnswerModal;
using vcl::testing::Script;

using TFabrica = std::function<TDialogoConfigPlaca*()>;

// Makes a factory, not a dialog: the table constants below are set up before any test runs, while
// a dialog has to be created inside Probar, once the bench, the language, the units and the
// decimal separator of its row are in place.
template <class D> TFabrica De() {
    return [] { return new D(nullptr); };
}
// Separate from De because this dialog's constructor takes a number instead of a null pointer. The
// number is captured by value, as the factory runs long after this call has returned.
TFabrica Disp(int disp) {
    return [disp] { return new TDialog_SetConf_Disp(disp); };
}

const TFabrica kDisp = Disp(0);
const TFabrica kCtrlPos = De<TDialog_SetConf_MovLin_CtrlPos>();
const TFabrica kCtrlFue = De<TDialog_SetConf_MovLin_CtrlFue>();
const TFabrica kLimites = De<TDialog_SetConf_MovLin_Limits>();
const TFabrica kRefDrive = De<TDialog_SetConf_MovLin_RefDrive>();
const TFabrica kCarreraMin = De<TDialog_SetConf_MovCic_CarreraMin>();
const TFabrica kDeteccion = De<TDialog_SetConf_Track_DetecMinMax>();
const TFabrica kConfigMaq = De<TDialogConfigMaq>();

const char* const kInvalidos = "Invalid typed values";
const char* const kDelta = "\"Force control - Time delta (Position-force relation)\"";

// An aggregate filled by position, so the order of the fields is a contract with both tables. A
// row stops at the last field it needs; to reach a later one it must spell out those before it, as
// a Spanish row writes 0, '.', 1 to change the language alone.
struct TCaso {
    const char* porque;
    TFabrica dialogo;
    TPlaca placa;
    // Pairs of control name and text, in typing order; "[ ]" unchecks a check box. Edits not
    // listed keep what the dialog loaded, and an empty text is still typed, which makes the
    // not-a-number case of the detection stroke.
    std::vector<TTecleo> tecleos;
    std::string mensaje; // between the pads; empty: OK goes through
    // 0 is metric and 1 imperial; typed numbers and the bounds quoted in messages are both in that
    // system.
    int unidades = 0;
    char separador = '.';
    // 0 gives English messages, 1 Spanish ones.
    int idioma = 0;
    // Handed to the bench's constructor, so the board's configuration is altered before the dialog
    // is created and reads it. Left empty by all rows but one.
    std::function<void(TBancoDialogo&)> antes = {};
};

// The Kel II's block with its lower position limit at 0.
void SinLimiteInferior(TBancoDialogo& b) {
    TConfigPlacaKelII c = b.kel->placa.getConfig();
    // Its row unchecks absolute positioning and types 7, a valid minimum, into the disabled edit.
    // Rule 26 still refuses, which shows that the 0 from the block was checked and not the 7. The
    // row after it is the mirror image: 0 typed, the block's own limit valid, OK accepted.
    c.LimPos2 = 0;
    b.kel->placa.setConfig(c);
}

// Runs one row from board to message. The locals are declared in order of dependence: bench,
// settings, separator, dialog. They are destroyed in reverse, so the dialog goes while the machine
// and settings it was created with still exist.
void Probar(const TCaso& c) {
    SCOPED_TRACE(c.porque);
    TBancoDialogo banco(c.placa, c.antes);
    TEscenario escenario(banco.maquina(), c.idioma, c.unidades);
    vcl::testing::ScopedDecimalSeparator separador(c.separador);
    std::unique_ptr<TDialogoConfigPlaca> d(c.dialogo());
    // An assertion leaves this function but not the caller's loop, so a dialog that could not read
    // its group fails its own row and the later rows still run.
    ASSERT_TRUE(d->ButtonOk->getEnabled()) << "the group was not read";
    // Comes after the dialog's creation, so the windows counted below start with the dialog itself
    // and include nothing from earlier rows.
    vcl::testing::ResetResponder();
    // Refused: the dialog stays open after the message, then the script cancels it.
    Script(AnswerModal(mrCancel, [&] {
        // Typing has to happen inside the scripted answer: ShowModal does not return until the
        // dialog closes, so code after it would come too late.
        Teclear(*d, c.tecleos);
        // When the row is accepted this click closes the dialog with mrOk, and the mrCancel of the
        // script must not replace it; the result check below depends on that.
        Pulsar(d->ButtonOk);
    }));
    // Queued second because the message box opens during the click on OK, nested in the dialog. It
    // is queued only when a message is expected, so an unforeseen box has no answer waiting.
    if (!c.mensaje.empty()) Script(Answer(IDOK));
    const int resultado = d->ShowModal();
    // The list holds the dialog as well as its message: one entry means accepted in silence, two
    // mean refused with a single box.
    const auto vistos = vcl::testing::ShownWindows();
    if (c.mensaje.empty()) {
        EXPECT_EQ(resultado, mrOk);
        EXPECT_EQ(vistos.size(), 1u) << "a message for an accepted OK: " << vistos.back().text.ToUtf8();
        return;
    }
    EXPECT_EQ(resultado, mrCancel);
    // Stops here on a wrong count, since back() would then be some other window, or undefined on
    // an empty list.
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos.back().text.ToUtf8(), kMarco + c.mensaje + kMarco);
}

// When several rules fail the dialog reports one, so a row must keep the rules it is not about
// satisfied. The Brom III starts with a position minimum of 0, which is refused by itself; the
// rows on equal limits, reverse force and imperial limits therefore type a valid
// Edit_Trav_Limit_PosMin as well.
TEST(Reglas, EachDialogShowsTheMessageOfItsFirstFailingRuleOrAcceptsOk) {
    using P = TPlaca;
    // Bounds are tested from both sides: 1 and 254 pass as device numbers, 0 and 255 do not;
    // 0.2046 passes as time delta, 0.2047 does not. The range check must see the typed integer,
    // since 65537 - 65536 = 1 would pass after narrowing to 16 bits. 99999999999 is beyond a
    // 32-bit integer's 2147483647, so it fails in parsing and gives the general message instead of
    // the one for 255.
    const TCaso casos[] = {
        // The device number: checked as typed, before it becomes a 16-bit number.
        {"device number 0",
         kDisp,
         P::BromIII,
         {{"Edit_NumDisp", "0"}},
         "\"Device number\" must be greater than zero"},
        {"device number 255",
         kDisp,
         P::BromIII,
         {{"Edit_NumDisp", "255"}},
         "\"Device number\" must be less than 255"},
        {"device number 1", kDisp, P::BromIII, {{"Edit_NumDisp", "1"}}, ""},
        {"device number 254", kDisp, P::BromIII, {{"Edit_NumDisp", "254"}}, ""},
        {"not an integer", kDisp, P::BromIII, {{"Edit_NumDisp", "1.5"}}, kInvalidos},
        {"a word", kDisp, P::BromIII, {{"Edit_NumDisp", "uno"}}, kInvalidos},
        {"65537 would be 1 as a 16-bit number",
         kDisp,
         P::BromIII,
         {{"Edit_NumDisp", "65537"}},
         "\"Device number\" must be less than 255"},
        {"-1 would be 65535",
         kDisp,
         P::BromIII,
         {{"Edit_NumDisp", "-1"}},
         "\"Device number\" must be greater than zero"},
        {"beyond what an integer holds", kDisp, P::BromIII, {{"Edit_NumDisp", "99999999999"}}, kInvalidos},
        {"Spanish",
         kDisp,
         P::BromIII,
         {{"Edit_NumDisp", "0"}},
         "\"Número de dispositivo\" debe ser mayor que cero",
         0,
         '.',
         1},

        // Force control: the time delta's bound is inclusive on the typed number.
        {"time delta at its bound",
         kCtrlFue,
         P::BromIII,
         {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0.2046"}},
         ""},
        {"time delta above it",
         kCtrlFue,
         P::BromIII,
         {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0.2047"}},
         std::string(kDelta) + " must be less than or equal to 0.2046"},
        {"the bound in the user's notation",
         kCtrlFue,
         P::BromIII,
         {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0,2047"}},
         std::string(kDelta) + " must be less than or equal to 0,2046",
         0,
         ','},
        {"a point is no number with a comma locale",
         kCtrlFue,
         P::BromIII,
         {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0.1"}},
         kInvalidos,
         0,
         ','},
        {"time delta 0",
         kCtrlFue,
         P::BromIII,
         {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0"}},
         std::string(kDelta) + " must be greater than zero"},
        {"filter Tau 0",
         kCtrlFue,
         P::BromIII,
         {{"EditTrav_CtrlFue_TauFiltro", "0"}},
         "\"Force control - Filter Tau (Position-force relation)\" must be greater than zero"},
        {"Spanish, comma",
         kCtrlFue,
         P::BromIII,
         {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0,3"}},
         "\"Control fuerza - Delta tiempo (Relación posición-fuerza)\" debe ser menor o igual a 0,2046",
         0,
         ',',
         1},

        // Position control.
        {"Tau 0",
         kCtrlPos,
         P::BromIII,
         {{"Edit_Trav_CtrlPos_Tau", "0"}},
         "\"Position control - Tau\" must be greater than zero"},
        {"final error 0", kCtrlPos, P::BromIII, {{"EditTrav_CtrlPos_ErrorFinal", "0"}}, ""},
        {"final error below 0",
         kCtrlPos,
         P::BromIII,
         {{"EditTrav_CtrlPos_ErrorFinal", "-0.1"}},
         "\"Position control - Final error\" must be greater than or equal to zero"},

        // Limits: the position limits are named as the board names them.
        {"minimum 0, the board's default",
         kLimites,
         P::BromIII,
         {},
         "\"Position limits - Reverse limit\" must be greater than zero"},
        {"equal position limits",
         kLimites,
         P::BromIII,
         {{"Edit_Trav_Limit_PosMin", "10"}, {"Edit_Trav_Limit_PosMax", "10"}},
         "\"Position limits - Forward limit\" must be greater than \"Position limits - Reverse limit\""},
        {"reverse force 0",
         kLimites,
         P::BromIII,
         {{"Edit_Trav_Limit_PosMin", "10"}, {"Edit_Trav_Limit_FueRev", "0"}},
         "\"Force limits - Reverse limit\" must be greater than zero"},
        {"imperial limits",
         kLimites,
         P::BromIII,
         {{"Edit_Trav_Limit_PosMin", "0.5"}, {"Edit_Trav_Limit_FueFor", "100"}},
         "",
         1},

        // Drive reference: kind 0 checks a maximum speed configuration it does not write.
        {"Kel II: the configuration starts empty", kRefDrive, P::KelII, {}, kInvalidos},
        {"Kel II: configuration not above the order",
         kRefDrive,
         P::KelII,
         {{"Edit_Trav_VelMaxVari", "40"}, {"Edit_Trav_OrdenVelMax", "40"}},
         "\"Drive - Maximum speed configuration\" must be greater than \"Drive - Maximum speed order\""},
        {"Kel II: above it", kRefDrive, P::KelII, {{"Edit_Trav_VelMaxVari", "50"}}, ""},
        {"Brom III: equal orders",
         kRefDrive,
         P::BromIII,
         {{"Edit_Trav_OrdenVelMin", "5"}, {"Edit_Trav_OrdenVelMax", "5"}},
         "\"Drive - Maximum speed order\" must be greater than \"Drive - Minimum speed order\""},
        {"Brom III: minimum order 0",
         kRefDrive,
         P::BromIII,
         {{"Edit_Trav_OrdenVelMin", "0"}},
         "\"Drive - Minimum speed order\" must be greater than zero"},
        {"Brom III: step 0",
         kRefDrive,
         P::BromIII,
         {{"Edit_Trav_PasoOrdenDrive", "0"}},
         "\"Drive - Position step of the order\" must be greater than zero"},

        // The two minimum strokes.
        {"cyclic minimum stroke 0",
         kCarreraMin,
         P::KelII,
         {{"Edit_CarreraMin", "0"}},
         "\"Minimum stroke\" must be greater than zero"},
        {"detection minimum stroke 0, disconnected",
         kDeteccion,
         P::Desconectada,
         {{"Edit_CarreraMin", "0"}},
         "\"Minimum stroke\" must be greater than zero"},
        {"detection minimum stroke, not a number",
         kDeteccion,
         P::Desconectada,
         {{"Edit_CarreraMin", ""}},
         kInvalidos},
    };
    // Every row builds its own bench, so rows can be added, removed or reordered without affecting
    // one another.
    for (const TCaso& c : casos)
        Probar(c);
}

// The numbers in the row names are those of the rules. The first row types nothing and must pass:
// it proves that the Kel II's own values satisfy the rules, so each later Kel II refusal comes
// from what its row typed or its antes changed.
TEST(Reglas, TheMachineParameterDialogChecksItsTwentySevenRulesInOrder) {
    using P = TPlaca;
    // Names that occur both as the subject of one rule and as the bound of another. Rule 2 shows
    // the order of checks: rule 4's row proves the board's minimum is above 0.05, and the
    // positioning frequency is not below that minimum, so a maximum of 0.05 also breaks rule 5,
    // yet rule 2's message is the one expected.
    const std::string minFrec = "\"Minimum frequency order\"", maxFrec = "\"Maximum frequency order\"";
    // Rule 16 limits the maximum order to 2,000,000 steps per second, which its message gives as
    // 2000 mm/s, so this board's step is 0.001 mm. In inches the bound is 2000 / 25.4 = 78.7402:
    // 78.74 in/s is 1999.996 mm/s and passes, 78.75 in/s is 2000.25 mm/s and is refused.
    const std::string minVel = "\"Drive - Minimum speed order\"", maxVel = "\"Drive - Maximum speed order\"";
    const std::string revPos = "\"Position limits - Reverse limit\"";
    // The drive rules depend on the board: rule 14 is tested on the Kel II, rules 15 and 16 on the
    // Brom II, where a speed configuration of 0 must be accepted. Rules 3 and 14 type the same
    // number twice, 25 and 39, because equality is the nearest value that their strict comparison
    // refuses.
    const TCaso casos[] = {
        {"the board's configuration as it stands", kConfigMaq, P::KelII, {}, ""},
        {"1",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_OrdenFrecMin", "0"}},
         minFrec + " must be greater than zero"},
        {"2",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_OrdenFrecMax", "0.05"}},
         maxFrec + " must be greater than " + minFrec},
        {"3",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_OrdenFrecMax", "25"}, {"Edit_Amort_FrecMaxVari", "25"}},
         "\"Drive maximum frequency configuration\" must be greater than " + maxFrec},
        {"4",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_FrecPosic", "0.05"}},
         "\"Positioning frequency\" must be greater than or equal to " + minFrec},
        {"5",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_FrecPosic", "26"}},
         "\"Positioning frequency\" must be less than or equal to " + maxFrec},
        {"6",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_ErrorMaxConfigVari_Factor", "-1"}},
         "\"Maximum allowable frequency error\" must be greater than or equal to zero"},
        {"7 at 100 %", kConfigMaq, P::KelII, {{"Edit_Amort_ErrorMaxConfigVari_Factor", "100"}}, ""},
        {"7",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_ErrorMaxConfigVari_Factor", "100.5"}},
         "\"Maximum allowable frequency error\" must be less than or equal to 100%"},
        {"7 in Spanish",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_ErrorMaxConfigVari_Factor", "100.5"}},
         "\"Error de frecuencia máximo admisible\" debe ser menor o igual a 100%",
         0,
         '.',
         1},
        {"8",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_ErrorFrec", "0"}},
         "\"Frequency stabilization error\" must be greater than zero"},
        {"9", kConfigMaq, P::KelII, {{"Edit_Amort_CtrlFrec_Tau", "0"}}, "\"Tau\" must be greater than zero"},
        {"10",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_CtrlFrec_ErrorPorc", "-1"}},
         "\"Final relative error\" must be greater than or equal to zero"},
        {"11",
         kConfigMaq,
         P::KelII,
         {{"Edit_Amort_CtrlFrec_ErrorPorc", "101"}},
         "\"Final relative error\" must be less than or equal to 100%"},
        {"12", kConfigMaq, P::KelII, {{"Edit_Trav_OrdenVelMin", "0"}}, minVel + " must be greater than zero"},
        {"13",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_OrdenVelMax", "0.001"}},
         maxVel + " must be greater than " + minVel},
        {"14",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_VelMaxVari", "39"}, {"Edit_Trav_OrdenVelMax", "39"}},
         "\"Drive - Maximum speed configuration\" must be greater than " + maxVel},
        {"15",
         kConfigMaq,
         P::BromII,
         {{"Edit_Trav_PasoOrdenDrive", "0"}},
         "\"Drive - Position step of the order\" must be greater than zero"},
        {"16 at 2,000,000 steps per second", kConfigMaq, P::BromII, {{"Edit_Trav_OrdenVelMax", "2000"}}, ""},
        {"16",
         kConfigMaq,
         P::BromII,
         {{"Edit_Trav_OrdenVelMax", "2000.5"}},
         maxVel + " must be less than or equal to 2000 mm/s"},
        {"16 in inches at its bound", kConfigMaq, P::BromII, {{"Edit_Trav_OrdenVelMax", "78.74"}}, "", 1},
        {"16 in inches",
         kConfigMaq,
         P::BromII,
         {{"Edit_Trav_OrdenVelMax", "78.75"}},
         maxVel + " must be less than or equal to 78.74 in/s",
         1},
        {"14 and the shock group are not kind 1's",
         kConfigMaq,
         P::BromII,
         {{"Edit_Trav_VelMaxVari", "0"}},
         ""},
        {"17",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_CtrlPos_Tau", "0"}},
         "\"Position control - Tau\" must be greater than zero"},
        {"18",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_CtrlFue_Tau", "0"}},
         "\"Force control - Tau\" must be greater than zero"},
        {"19",
         kConfigMaq,
         P::KelII,
         {{"EditTrav_CtrlPos_ErrorFinal", "-1"}},
         "\"Position control - Final error\" must be greater than or equal to zero"},
        {"20",
         kConfigMaq,
         P::KelII,
         {{"EditTrav_CtrlFue_ErrorFinal", "-1"}},
         "\"Force control - Final error\" must be greater than or equal to zero"},
        {"21",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0"}},
         std::string(kDelta) + " must be greater than zero"},
        {"22 at its bound", kConfigMaq, P::KelII, {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0.2046"}}, ""},
        {"22",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0.2047"}},
         std::string(kDelta) + " must be less than or equal to 0.2046"},
        {"22 with a comma",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_CtrlFue_CorrTau_DeltaT", "0,2047"}},
         std::string(kDelta) + " must be less than or equal to 0,2046",
         0,
         ','},
        {"23",
         kConfigMaq,
         P::KelII,
         {{"EditTrav_CtrlFue_TauFiltro", "0"}},
         "\"Force control - Filter Tau (Position-force relation)\" must be greater than zero"},
        {"24",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_Limit_FueRev", "0"}},
         "\"Force limits - Reverse limit\" must be greater than zero"},
        {"25",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_Limit_FueFor", "0"}},
         "\"Force limits - Forward limit\" must be greater than zero"},
        {"24 and 25 skipped with the box unchecked",
         kConfigMaq,
         P::KelII,
         {{"CheckBox_Trav_LimitFueEnab", "[ ]"}, {"Edit_Trav_Limit_FueRev", "0"}},
         ""},
        {"26",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_Limit_PosMin", "0"}},
         revPos + " must be greater than zero"},
        {"27",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_Limit_PosMax", "5"}},
         "\"Position limits - Forward limit\" must be greater than " + revPos},
        {"26 and 27 skipped with the box unchecked",
         kConfigMaq,
         P::KelII,
         {{"CheckBox_Trav_LimitPosEnab", "[ ]"}, {"Edit_Trav_Limit_PosMin", "0"}},
         ""},
        {"26 checks the block's value while absolute positioning is off",
         kConfigMaq,
         P::KelII,
         {{"CheckBox_Trav_PosAbsEnab", "[ ]"}, {"Edit_Trav_Limit_PosMin", "7"}},
         revPos + " must be greater than zero",
         0,
         '.',
         0,
         SinLimiteInferior},
        {"the disabled edit is not read",
         kConfigMaq,
         P::KelII,
         {{"CheckBox_Trav_PosAbsEnab", "[ ]"}, {"Edit_Trav_Limit_PosMin", "0"}},
         ""},
        {"a text that is not a number", kConfigMaq, P::KelII, {{"Edit_Trav_CtrlPos_Tau", "x"}}, kInvalidos},
        {"in Spanish",
         kConfigMaq,
         P::KelII,
         {{"Edit_Trav_CtrlPos_Tau", "x"}},
         "Valores ingresados inválidos",
         0,
         '.',
         1},
    };
    for (const TCaso& c : casos)
        Probar(c);
}

} // namespace
