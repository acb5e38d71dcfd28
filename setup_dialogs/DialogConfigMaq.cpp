/*
 * Edits the machine's configuration block on two tabs and writes it back on OK. The constructor
 * reads the block into Copia, and Mostrar spreads it over the edits and check boxes. OK runs the
 * other way: LeerEdits puts the typed values into Copia, the Validar methods test them there,
 * AplicarSensores adds the sensor bits and the whole block goes to the machine. Fields that are
 * skipped for this Tipo therefore go back with the value they came with. Mostrar, LeerEdits and
 * the rules must branch on Tipo in the same way.
 */
#include "setup_dialogs/DialogConfigMaq.h"

#include "setup_dialogs/Filas.h"

#include <algorithm>

TDialogConfigMaq* DialogConfigMaq = nullptr;

namespace {

using P = TPresentacion;
using R = TMensajeRegla;

// The same three masks serve four flag words, so a bit has a meaning only together with its word:
// kBit1 is the force limits in FlagsCtrl but absolute positioning in FlagsPos.
constexpr std::uint32_t kBit0 = 0x1, kBit1 = 0x2, kBit2 = 0x4;

// Sets or clears one bit and keeps the others. A word of 0x6 with kBit1 off becomes 0x4, and with
// kBit0 on becomes 0x7. Doing it twice changes nothing more.
void Poner(std::uint32_t& palabra, std::uint32_t bit, bool on) {
    palabra = on ? (palabra | bit) : (palabra & ~bit);
}

// Joins two translated texts, for labels whose second part, such as the time constant, would not
// say which control loop it belongs to.
AnsiString Guion(int a, int b) {
    return P::Literal(a) + " - " + P::Literal(b);
}

} // namespace

// The order of the steps is fixed by what each one needs. Crear makes the page control that
// Presentar receives, Tipo must be known before Mostrar chooses fields, and Rotular must come
// before Disponer because the check boxes are measured by their captions.
TDialogConfigMaq::TDialogConfigMaq(TComponent* owner) : TDialogoConfigPlaca(owner) {
    Crear();
    // A missing machine counts as a failed read. The later steps still run in that case, so the
    // form is always complete and Presentar alone is told of the failure.
    const bool leido = Maquina && Maquina->getConfigMaq(&Copia);
    Presentar(leido, PageControl1);
    // The table is indexed by model, so a negative Modelo must not reach it. Tipo then keeps its
    // initial value, and the code below tests for 0, for 1 and for not negative as separate cases.
    if (Modelo >= 0) Tipo = static_cast<int>(PostRigMaquina[Modelo]);
    Rotular();
    Mostrar();
    Disponer();
}

// Creates the controls without captions, values or positions, which the next steps give. The
// parent passed to each helper matters: it decides the tab or group a control lies in, and so the
// origin that its coordinates in Disponer are counted from.
void TDialogConfigMaq::Crear() {
    PageControl1 = new TPageControl(this);
    PageControl1->setName("PageControl1");
    PageControl1->setParent(this);
    TabSheetVariadores = new TTabSheet(this);
    TabSheetVariadores->setName("TabSheetVariadores");
    TabSheetVariadores->setPageControl(PageControl1);
    TabSheetSensores = new TTabSheet(this);
    TabSheetSensores->setName("TabSheetSensores");
    TabSheetSensores->setPageControl(PageControl1);

    TTabSheet* v = TabSheetVariadores;
    GroupBoxAmort = NuevoGrupo(v, "GroupBoxAmort");
    Label_Amort_FrecMaxVari = NuevaEtiqueta(GroupBoxAmort, "Label_Amort_FrecMaxVari");
    Edit_Amort_FrecMaxVari = NuevoEdit(GroupBoxAmort, "Edit_Amort_FrecMaxVari");
    Label_Amort_OrdenFrecMax = NuevaEtiqueta(GroupBoxAmort, "Label_Amort_OrdenFrecMax");
    Edit_Amort_OrdenFrecMax = NuevoEdit(GroupBoxAmort, "Edit_Amort_OrdenFrecMax");
    Label_Amort_OrdenFrecMin = NuevaEtiqueta(GroupBoxAmort, "Label_Amort_OrdenFrecMin");
    Edit_Amort_OrdenFrecMin = NuevoEdit(GroupBoxAmort, "Edit_Amort_OrdenFrecMin");
    Label_Amort_FrecPosic = NuevaEtiqueta(GroupBoxAmort, "Label_Amort_FrecPosic");
    Edit_Amort_FrecPosic = NuevoEdit(GroupBoxAmort, "Edit_Amort_FrecPosic");
    Label_Amort_ErrorMaxConfigVari_Factor =
        NuevaEtiqueta(GroupBoxAmort, "Label_Amort_ErrorMaxConfigVari_Factor");
    Edit_Amort_ErrorMaxConfigVari_Factor = NuevoEdit(GroupBoxAmort, "Edit_Amort_ErrorMaxConfigVari_Factor");
    Label_Amort_ErrorFrec = NuevaEtiqueta(GroupBoxAmort, "Label_Amort_ErrorFrec");
    Edit_Amort_ErrorFrec = NuevoEdit(GroupBoxAmort, "Edit_Amort_ErrorFrec");
    Label_Amort_CtrlFrec_Tau = NuevaEtiqueta(GroupBoxAmort, "Label_Amort_CtrlFrec_Tau");
    Edit_Amort_CtrlFrec_Tau = NuevoEdit(GroupBoxAmort, "Edit_Amort_CtrlFrec_Tau");
    Label_Amort_CtrlFrec_ErrorPorc = NuevaEtiqueta(GroupBoxAmort, "Label_Amort_CtrlFrec_ErrorPorc");
    Edit_Amort_CtrlFrec_ErrorPorc = NuevoEdit(GroupBoxAmort, "Edit_Amort_CtrlFrec_ErrorPorc");

    GroupBoxTraversa = NuevoGrupo(v, "GroupBoxTraversa");
    CheckBoxCompHaciaAbajo = NuevaCasilla(GroupBoxTraversa, "CheckBoxCompHaciaAbajo");
    // This group and the four after it lie inside GroupBoxTraversa, so they move with it and their
    // positions are relative to its corner and not to the tab.
    GroupBox_Trav_Variador = NuevoGrupo(GroupBoxTraversa, "GroupBox_Trav_Variador");
    Label_Trav_VelMaxVari = NuevaEtiqueta(GroupBox_Trav_Variador, "Label_Trav_VelMaxVari");
    Edit_Trav_VelMaxVari = NuevoEdit(GroupBox_Trav_Variador, "Edit_Trav_VelMaxVari");
    Label_Trav_PasoOrdenDrive = NuevaEtiqueta(GroupBox_Trav_Variador, "Label_Trav_PasoOrdenDrive");
    Edit_Trav_PasoOrdenDrive = NuevoEdit(GroupBox_Trav_Variador, "Edit_Trav_PasoOrdenDrive");
    Label_Trav_OrdenVelMax = NuevaEtiqueta(GroupBox_Trav_Variador, "Label_Trav_OrdenVelMax");
    Edit_Trav_OrdenVelMax = NuevoEdit(GroupBox_Trav_Variador, "Edit_Trav_OrdenVelMax");
    Label_Trav_OrdenVelMin = NuevaEtiqueta(GroupBox_Trav_Variador, "Label_Trav_OrdenVelMin");
    Edit_Trav_OrdenVelMin = NuevoEdit(GroupBox_Trav_Variador, "Edit_Trav_OrdenVelMin");
    GroupBox_Trav_CtrlPos = NuevoGrupo(GroupBoxTraversa, "GroupBox_Trav_CtrlPos");
    Label_Trav_CtrlPos_Tau = NuevaEtiqueta(GroupBox_Trav_CtrlPos, "Label_Trav_CtrlPos_Tau");
    Edit_Trav_CtrlPos_Tau = NuevoEdit(GroupBox_Trav_CtrlPos, "Edit_Trav_CtrlPos_Tau");
    LabelTrav_CtrlPos_ErrorFinal = NuevaEtiqueta(GroupBox_Trav_CtrlPos, "LabelTrav_CtrlPos_ErrorFinal");
    EditTrav_CtrlPos_ErrorFinal = NuevoEdit(GroupBox_Trav_CtrlPos, "EditTrav_CtrlPos_ErrorFinal");
    GroupBox_Trav_CtrlFue = NuevoGrupo(GroupBoxTraversa, "GroupBox_Trav_CtrlFue");
    Label_Trav_CtrlFue_Tau = NuevaEtiqueta(GroupBox_Trav_CtrlFue, "Label_Trav_CtrlFue_Tau");
    Edit_Trav_CtrlFue_Tau = NuevoEdit(GroupBox_Trav_CtrlFue, "Edit_Trav_CtrlFue_Tau");
    LabelTrav_CtrlFue_ErrorFinal = NuevaEtiqueta(GroupBox_Trav_CtrlFue, "LabelTrav_CtrlFue_ErrorFinal");
    EditTrav_CtrlFue_ErrorFinal = NuevoEdit(GroupBox_Trav_CtrlFue, "EditTrav_CtrlFue_ErrorFinal");
    Label_Trav_CtrlFue_CorrTau_DeltaT =
        NuevaEtiqueta(GroupBox_Trav_CtrlFue, "Label_Trav_CtrlFue_CorrTau_DeltaT");
    Edit_Trav_CtrlFue_CorrTau_DeltaT = NuevoEdit(GroupBox_Trav_CtrlFue, "Edit_Trav_CtrlFue_CorrTau_DeltaT");
    LabelTrav_CtrlFue_TauFiltro = NuevaEtiqueta(GroupBox_Trav_CtrlFue, "LabelTrav_CtrlFue_TauFiltro");
    EditTrav_CtrlFue_TauFiltro = NuevoEdit(GroupBox_Trav_CtrlFue, "EditTrav_CtrlFue_TauFiltro");
    GroupBox_Trav_LimitFue = NuevoGrupo(GroupBoxTraversa, "GroupBox_Trav_LimitFue");
    CheckBox_Trav_LimitFueEnab = NuevaCasilla(GroupBox_Trav_LimitFue, "CheckBox_Trav_LimitFueEnab");
    Label_Trav_Limit_FueFor = NuevaEtiqueta(GroupBox_Trav_LimitFue, "Label_Trav_Limit_FueFor");
    Edit_Trav_Limit_FueFor = NuevoEdit(GroupBox_Trav_LimitFue, "Edit_Trav_Limit_FueFor");
    Label_Trav_Limit_FueRev = NuevaEtiqueta(GroupBox_Trav_LimitFue, "Label_Trav_Limit_FueRev");
    Edit_Trav_Limit_FueRev = NuevoEdit(GroupBox_Trav_LimitFue, "Edit_Trav_Limit_FueRev");
    GroupBox_Trav_LimitPos = NuevoGrupo(GroupBoxTraversa, "GroupBox_Trav_LimitPos");
    CheckBox_Trav_LimitPosEnab = NuevaCasilla(GroupBox_Trav_LimitPos, "CheckBox_Trav_LimitPosEnab");
    Label_Trav_Limit_PosMax = NuevaEtiqueta(GroupBox_Trav_LimitPos, "Label_Trav_Limit_PosMax");
    Edit_Trav_Limit_PosMax = NuevoEdit(GroupBox_Trav_LimitPos, "Edit_Trav_Limit_PosMax");
    Label_Trav_Limit_PosMin = NuevaEtiqueta(GroupBox_Trav_LimitPos, "Label_Trav_Limit_PosMin");
    Edit_Trav_Limit_PosMin = NuevoEdit(GroupBox_Trav_LimitPos, "Edit_Trav_Limit_PosMin");

    TTabSheet* s = TabSheetSensores;
    GroupBoxPosAmort = NuevoGrupo(s, "GroupBoxPosAmort");
    CheckBoxInvPosAmort = NuevaCasilla(GroupBoxPosAmort, "CheckBoxInvPosAmort");
    GroupBoxPosTrav = NuevoGrupo(s, "GroupBoxPosTrav");
    CheckBoxInvPosTrav = NuevaCasilla(GroupBoxPosTrav, "CheckBoxInvPosTrav");
    CheckBox_Trav_PosAbsEnab = NuevaCasilla(GroupBoxPosTrav, "CheckBox_Trav_PosAbsEnab");
    CheckBox_PosTrav_CeroFor = NuevaCasilla(GroupBoxPosTrav, "CheckBox_PosTrav_CeroFor");
    GroupBoxFuerza = NuevoGrupo(s, "GroupBoxFuerza");
    CheckBoxInvFueAdq = NuevaCasilla(GroupBoxFuerza, "CheckBoxInvFueAdq");

    // These boxes get a handler because each enables or disables other controls. The remaining
    // check boxes are simply read on OK.
    CheckBox_Trav_PosAbsEnab->OnClick = [this](TObject* o) { CheckBox_Trav_PosAbsEnabClick(o); };
    CheckBox_Trav_LimitFueEnab->OnClick = [this](TObject* o) { CheckBox_Trav_LimitFueEnabClick(o); };
    CheckBox_Trav_LimitPosEnab->OnClick = [this](TObject* o) { CheckBox_Trav_LimitPosEnabClick(o); };
}

// Sets every caption from the translated texts, with units taken from the unit system in use. Hz
// and % are written directly because they are the same in all systems.
void TDialogConfigMaq::Rotular() {
    const AnsiString& s = P::Unidad(filas::UnidadTiempo);
    const AnsiString& mm = P::Unidad(filas::UnidadLongitud);
    const AnsiString& mms = P::Unidad(filas::UnidadVelocidad);
    const AnsiString& kgf = P::Unidad(filas::UnidadFuerza);
    // Marks the two force loop fields that concern the relation between position and force.
    // ValidarLazos adds the same text to the field names in its messages, so that they can be told
    // from the plain time constant.
    const AnsiString relacion = " (" + P::Literal(filas::RelacionPosFuerza) + ")";
    setCaption(P::Literal(filas::ConfigRemota));
    PageControl1->setActivePage(TabSheetVariadores);
    TabSheetVariadores->setCaption(P::Literal(filas::Variadores));
    TabSheetSensores->setCaption(P::Literal(filas::Sensores));

    GroupBoxAmort->setCaption(P::Literal(filas::ControlCiclico));
    Label_Amort_FrecMaxVari->setCaption(P::Etiqueta(P::Literal(filas::FrecMaxVari), "Hz"));
    Label_Amort_OrdenFrecMax->setCaption(P::Etiqueta(P::Literal(filas::OrdenFrecMax), "Hz"));
    Label_Amort_OrdenFrecMin->setCaption(P::Etiqueta(P::Literal(filas::OrdenFrecMin), "Hz"));
    Label_Amort_FrecPosic->setCaption(P::Etiqueta(P::Literal(filas::FrecPosic), "Hz"));
    Label_Amort_ErrorMaxConfigVari_Factor->setCaption(
        P::Etiqueta(P::Literal(filas::ErrorFrecMaxAdmisible), "%"));
    Label_Amort_ErrorFrec->setCaption(P::Etiqueta(P::Literal(filas::ErrorEstabFrec), "Hz"));
    // Both frequency loop labels carry the loop's name in front, since they share a group with
    // drive settings and have no group box of their own.
    Label_Amort_CtrlFrec_Tau->setCaption(P::Etiqueta(Guion(filas::ControlFrecuencia, filas::Tau), s));
    Label_Amort_CtrlFrec_ErrorPorc->setCaption(
        P::Etiqueta(Guion(filas::ControlFrecuencia, filas::ErrorRelativoFinal), "%"));

    GroupBoxTraversa->setCaption(P::Literal(filas::ControlLineal));
    CheckBoxCompHaciaAbajo->setCaption(P::Literal(filas::CompHaciaAbajo));
    GroupBox_Trav_Variador->setCaption(P::Literal(filas::Variador));
    Label_Trav_VelMaxVari->setCaption(P::Etiqueta(P::Literal(filas::VelMaxVari), mms));
    Label_Trav_PasoOrdenDrive->setCaption(P::Etiqueta(P::Literal(filas::PasoOrdenDrive), mm));
    Label_Trav_OrdenVelMax->setCaption(P::Etiqueta(P::Literal(filas::OrdenVelMax), mms));
    Label_Trav_OrdenVelMin->setCaption(P::Etiqueta(P::Literal(filas::OrdenVelMin), mms));
    GroupBox_Trav_CtrlPos->setCaption(P::Literal(filas::ControlPosicion));
    Label_Trav_CtrlPos_Tau->setCaption(P::Etiqueta(P::Literal(filas::Tau), s));
    LabelTrav_CtrlPos_ErrorFinal->setCaption(P::Etiqueta(P::Literal(filas::ErrorFinal), mm));
    GroupBox_Trav_CtrlFue->setCaption(P::Literal(filas::ControlFuerza));
    Label_Trav_CtrlFue_Tau->setCaption(P::Etiqueta(P::Literal(filas::Tau), s));
    LabelTrav_CtrlFue_ErrorFinal->setCaption(P::Etiqueta(P::Literal(filas::ErrorFinal), kgf));
    Label_Trav_CtrlFue_CorrTau_DeltaT->setCaption(P::Etiqueta(P::Literal(filas::DeltaTiempo) + relacion, s));
    LabelTrav_CtrlFue_TauFiltro->setCaption(P::Etiqueta(P::Literal(filas::TauFiltro) + relacion, s));
    CheckBox_Trav_LimitFueEnab->setCaption(P::Literal(filas::LimitesFuerza));
    Label_Trav_Limit_FueFor->setCaption(P::Etiqueta(P::Literal(filas::LimiteAvance), kgf));
    Label_Trav_Limit_FueRev->setCaption(P::Etiqueta(P::Literal(filas::LimiteReversa), kgf));
    CheckBox_Trav_LimitPosEnab->setCaption(P::Literal(filas::LimitesPosicion));
    Label_Trav_Limit_PosMax->setCaption(P::Etiqueta(P::Literal(filas::LimiteMaximo), mm));
    Label_Trav_Limit_PosMin->setCaption(P::Etiqueta(P::Literal(filas::LimiteMinimo), mm));

    GroupBoxPosAmort->setCaption(P::Literal(filas::ControlCiclico));
    CheckBoxInvPosAmort->setCaption(P::Literal(filas::InvertirPosicion) + " (" +
                                    P::Literal(filas::InvertirPosicionPorque) + ")");
    GroupBoxPosTrav->setCaption(P::Literal(filas::ControlLineal));
    CheckBoxInvPosTrav->setCaption(P::Literal(filas::InvertirPosicion));
    CheckBox_Trav_PosAbsEnab->setCaption(P::Literal(filas::PosAbsHabilitada));
    CheckBox_PosTrav_CeroFor->setCaption(P::Literal(filas::CeroArriba));
    GroupBoxFuerza->setCaption(P::Literal(filas::Fuerza));
    CheckBoxInvFueAdq->setCaption(P::Literal(filas::InvertirFuerza));
}

// The copy into the controls, in the order the enabling steps need: the limit boxes before absolute
// positioning, which may disable the position limits again.
void TDialogConfigMaq::Mostrar() {
    const TConfigMaq& c = Copia;
    // The eight label and edit pairs of the shock group, gathered so that they can be disabled in
    // one loop. A new shock field has to be added here, in the branch below, in LeerEdits and in
    // ValidarAmort.
    const std::pair<TLabel*, TEdit*> amort[] = {
        {Label_Amort_FrecMaxVari, Edit_Amort_FrecMaxVari},
        {Label_Amort_OrdenFrecMax, Edit_Amort_OrdenFrecMax},
        {Label_Amort_OrdenFrecMin, Edit_Amort_OrdenFrecMin},
        {Label_Amort_FrecPosic, Edit_Amort_FrecPosic},
        {Label_Amort_ErrorMaxConfigVari_Factor, Edit_Amort_ErrorMaxConfigVari_Factor},
        {Label_Amort_ErrorFrec, Edit_Amort_ErrorFrec},
        {Label_Amort_CtrlFrec_Tau, Edit_Amort_CtrlFrec_Tau},
        {Label_Amort_CtrlFrec_ErrorPorc, Edit_Amort_CtrlFrec_ErrorPorc},
    };
    // Type 0 uses the shock fields and gets their values. Type 1 does not: its edits are disabled
    // and left without a value, which is harmless because LeerEdits and Validar skip them for any
    // type but 0. For an unknown type they are neither filled nor disabled.
    if (Tipo == 0) {
        Valores.Mostrar(Edit_Amort_FrecMaxVari, c.FrecMaxVari, TMagnitud::Pura);
        Valores.Mostrar(Edit_Amort_OrdenFrecMax, c.OrdenFrecMax, TMagnitud::Pura);
        Valores.Mostrar(Edit_Amort_OrdenFrecMin, c.OrdenFrecMin, TMagnitud::Pura);
        Valores.Mostrar(Edit_Amort_FrecPosic, c.FrecPosic, TMagnitud::Pura);
        // The block holds a fraction while the label is in percent, so 0.05 appears as 5. The
        // rules in ValidarAmort work on the fraction, which is why their upper bound is 1.
        Valores.Mostrar(Edit_Amort_ErrorMaxConfigVari_Factor, c.ErrorMaxConfigVari_Factor,
                        TMagnitud::Porcentaje);
        Valores.Mostrar(Edit_Amort_ErrorFrec, c.ErrorFrec, TMagnitud::Pura);
        Valores.Mostrar(Edit_Amort_CtrlFrec_Tau, c.CtrlFrec_Tau, TMagnitud::Pura);
        Valores.Mostrar(Edit_Amort_CtrlFrec_ErrorPorc, c.CtrlFrec_ErrorPorc, TMagnitud::Porcentaje);
    } else if (Tipo == 1) {
        for (const auto& [etiqueta, edit] : amort) {
            etiqueta->setEnabled(false);
            edit->setEnabled(false);
        }
    }

    CheckBoxCompHaciaAbajo->setChecked(c.FlagsCtrl & kBit0);
    // Speeds are converted as lengths, which works because the time unit is a second on both
    // sides: 25.4 mm/s is 1 in/s just as 25.4 mm is 1 in.
    Valores.Mostrar(Edit_Trav_VelMaxVari, c.VelMaxVari, TMagnitud::Longitud);
    Valores.Mostrar(Edit_Trav_PasoOrdenDrive, c.PasoOrdenDrive, TMagnitud::Longitud);
    Valores.Mostrar(Edit_Trav_OrdenVelMax, c.OrdenVelMax, TMagnitud::Longitud);
    Valores.Mostrar(Edit_Trav_OrdenVelMin, c.OrdenVelMin, TMagnitud::Longitud);
    // The two types describe the drive differently, one by its maximum speed and the other by its
    // step, so one of the two rows is hidden. Both edits are filled all the same, because
    // LeerEdits reads both and the hidden one must hold its value. With an unknown type both rows
    // stay visible.
    if (Tipo >= 0) {
        Label_Trav_VelMaxVari->setVisible(Tipo == 0);
        Edit_Trav_VelMaxVari->setVisible(Tipo == 0);
        Label_Trav_PasoOrdenDrive->setVisible(Tipo == 1);
        Edit_Trav_PasoOrdenDrive->setVisible(Tipo == 1);
    }
    Valores.Mostrar(Edit_Trav_CtrlPos_Tau, c.CtrlPos_Tau, TMagnitud::Pura);
    Valores.Mostrar(EditTrav_CtrlPos_ErrorFinal, c.CtrlPos_ErrorFinal, TMagnitud::Longitud);
    Valores.Mostrar(Edit_Trav_CtrlFue_Tau, c.CtrlFue_Tau, TMagnitud::Pura);
    Valores.Mostrar(EditTrav_CtrlFue_ErrorFinal, c.CtrlFue_ErrorFinal, TMagnitud::Fuerza);
    Valores.Mostrar(Edit_Trav_CtrlFue_CorrTau_DeltaT, c.CtrlFue_CorrDeltaT, TMagnitud::Pura);
    Valores.Mostrar(EditTrav_CtrlFue_TauFiltro, c.CtrlFue_TauFiltro, TMagnitud::Pura);

    CheckBox_Trav_LimitFueEnab->setChecked(c.FlagsCtrl & kBit1);
    // Called directly so that the edits follow the box whether or not setChecked fires OnClick,
    // for instance when the box already had this state.
    CheckBox_Trav_LimitFueEnabClick(CheckBox_Trav_LimitFueEnab);
    // The limits are filled even when they are switched off, so that the operator sees the stored
    // numbers when ticking the box.
    Valores.Mostrar(Edit_Trav_Limit_FueFor, c.LimitFueFor, TMagnitud::Fuerza);
    Valores.Mostrar(Edit_Trav_Limit_FueRev, c.LimitFueRev, TMagnitud::Fuerza);
    CheckBox_Trav_LimitPosEnab->setChecked(c.FlagsCtrl & kBit2);
    CheckBox_Trav_LimitPosEnabClick(CheckBox_Trav_LimitPosEnab);
    Valores.Mostrar(Edit_Trav_Limit_PosMax, c.LimitPosMax, TMagnitud::Longitud);
    Valores.Mostrar(Edit_Trav_Limit_PosMin, c.LimitPosMin, TMagnitud::Longitud);

    CheckBoxInvPosAmort->setChecked(c.FlagsAmort & kBit0);
    CheckBoxInvPosTrav->setChecked(c.FlagsPos & kBit0);
    CheckBox_Trav_PosAbsEnab->setChecked(c.FlagsPos & kBit1);
    // Must follow the position limit step above, which looks at its own box alone. With limits on
    // and absolute positioning off, that step enables the four controls and this one disables them
    // again together with the box.
    CheckBox_Trav_PosAbsEnabClick(CheckBox_Trav_PosAbsEnab);
    CheckBox_PosTrav_CeroFor->setChecked(c.FlagsPos & kBit2);
    CheckBoxInvFueAdq->setChecked(c.FlagsFue & kBit0);
}

// ---- enabling steps ----

void TDialogConfigMaq::CheckBox_Trav_LimitFueEnabClick(TObject*) {
    // The state is taken from the box and not from the event, so Mostrar can call this method at
    // any time and calling it again is harmless.
    const bool on = CheckBox_Trav_LimitFueEnab->getChecked();
    for (TControl* c : std::initializer_list<TControl*>{Label_Trav_Limit_FueFor, Edit_Trav_Limit_FueFor,
                                                        Label_Trav_Limit_FueRev, Edit_Trav_Limit_FueRev})
        c->setEnabled(on);
}

void TDialogConfigMaq::CheckBox_Trav_LimitPosEnabClick(TObject*) {
    // Looks only at the limit box. Absolute positioning has the last word, and it is the handler
    // below that applies it.
    const bool on = CheckBox_Trav_LimitPosEnab->getChecked();
    for (TControl* c : std::initializer_list<TControl*>{Label_Trav_Limit_PosMax, Edit_Trav_Limit_PosMax,
                                                        Label_Trav_Limit_PosMin, Edit_Trav_Limit_PosMin})
        c->setEnabled(on);
}

// Position limits are editable only with absolute positioning; the limit box keeps its checked state.
void TDialogConfigMaq::CheckBox_Trav_PosAbsEnabClick(TObject*) {
    // Turning absolute positioning on frees the limit box first and then lets that box decide
    // about its edits. Enabling the edits here directly would make them editable while the limits
    // are switched off.
    if (CheckBox_Trav_PosAbsEnab->getChecked()) {
        CheckBox_Trav_LimitPosEnab->setEnabled(true);
        CheckBox_Trav_LimitPosEnabClick(CheckBox_Trav_LimitPosEnab);
        return;
    }
    // The box itself is in this list, unlike in the handler above, so that the limits cannot be
    // switched while they have no effect on what OK stores.
    for (TControl* c : std::initializer_list<TControl*>{CheckBox_Trav_LimitPosEnab, Label_Trav_Limit_PosMax,
                                                        Edit_Trav_Limit_PosMax, Label_Trav_Limit_PosMin,
                                                        Edit_Trav_Limit_PosMin})
        c->setEnabled(false);
}

// ---- layout ----

void TDialogConfigMaq::Disponer() {
    // A group of rows, at least minimo wide; a limit box has its check box above its rows.
    auto grupo = [this](TGroupBox* g, const std::vector<TFila>& filas, TCheckBox* cabecera, int minimo) {
        // The check box takes the space from 16 to 33, so the rows under it start at 38; without
        // one they start at 22, just below the group's title.
        const int y = cabecera ? 38 : 22;
        if (cabecera) cabecera->SetBounds(10, 16, AnchoTexto(cabecera->getCaption()) + 28, 17);
        // The rows are placed first and the group is then sized around them, with 12 on each side
        // and below. Rows 150 wide and 50 high give a group of 174 by 84, or 174 by 100 with a
        // check box on top.
        const TTamano t = DisponerFilas(filas, 12, y);
        g->setWidth(std::max(t.ancho + 24, minimo));
        g->setHeight(t.alto + y + 12);
    };
    // Stacks groups that already have their size, all widened to the widest, with 6 between them.
    // The height returned is the bottom edge counted from the parent and not the height of the
    // column: groups of 60 and 80 starting at 46 lie at 46 and 112, and the result is 192.
    auto apilar = [](std::initializer_list<TGroupBox*> columna, int x, int y) {
        int ancho = 0;
        for (TGroupBox* g : columna)
            ancho = std::max(ancho, g->getWidth());
        for (TGroupBox* g : columna) {
            g->SetBounds(x, y, ancho, g->getHeight());
            y += g->getHeight() + 6;
        }
        return TTamano{ancho, y - 6};
    };

    // Motor drives: the shock group in two columns of four, the traverse groups in two columns below.
    const TTamano a1 = DisponerFilas({{Edit_Amort_FrecMaxVari, Label_Amort_FrecMaxVari},
                                      {Edit_Amort_OrdenFrecMax, Label_Amort_OrdenFrecMax},
                                      {Edit_Amort_OrdenFrecMin, Label_Amort_OrdenFrecMin},
                                      {Edit_Amort_FrecPosic, Label_Amort_FrecPosic}},
                                     12, 22);
    // The second column starts 24 to the right of the widest row of the first, so its place
    // depends on the translated labels and it can only be laid out after a1 is known.
    const TTamano a2 =
        DisponerFilas({{Edit_Amort_ErrorMaxConfigVari_Factor, Label_Amort_ErrorMaxConfigVari_Factor},
                       {Edit_Amort_ErrorFrec, Label_Amort_ErrorFrec},
                       {Edit_Amort_CtrlFrec_Tau, Label_Amort_CtrlFrec_Tau},
                       {Edit_Amort_CtrlFrec_ErrorPorc, Label_Amort_CtrlFrec_ErrorPorc}},
                      12 + a1.ancho + 24, 22);
    // Adds up the margins, both columns and the gap between them: columns of 200 and 210 give 12 +
    // 200 + 24 + 210 + 12 = 458. This is what the shock group needs; the width it gets is settled
    // further down.
    const int anchoAmort = 12 + a1.ancho + 24 + a2.ancho + 12;
    const int altoAmort = std::max(a1.alto, a2.alto) + 22 + 12;

    // The five inner groups are sized here and placed by apilar afterwards. The order cannot be
    // turned round, because apilar reads the width and height that these calls set.
    grupo(GroupBox_Trav_Variador,
          {{Edit_Trav_VelMaxVari, Label_Trav_VelMaxVari},
           {Edit_Trav_PasoOrdenDrive, Label_Trav_PasoOrdenDrive},
           {Edit_Trav_OrdenVelMax, Label_Trav_OrdenVelMax},
           {Edit_Trav_OrdenVelMin, Label_Trav_OrdenVelMin}},
          nullptr, 0);
    grupo(GroupBox_Trav_CtrlPos,
          {{Edit_Trav_CtrlPos_Tau, Label_Trav_CtrlPos_Tau},
           {EditTrav_CtrlPos_ErrorFinal, LabelTrav_CtrlPos_ErrorFinal}},
          nullptr, 0);
    grupo(GroupBox_Trav_LimitPos,
          {{Edit_Trav_Limit_PosMax, Label_Trav_Limit_PosMax},
           {Edit_Trav_Limit_PosMin, Label_Trav_Limit_PosMin}},
          CheckBox_Trav_LimitPosEnab, 0);
    grupo(GroupBox_Trav_CtrlFue,
          {{Edit_Trav_CtrlFue_Tau, Label_Trav_CtrlFue_Tau},
           {EditTrav_CtrlFue_ErrorFinal, LabelTrav_CtrlFue_ErrorFinal},
           {Edit_Trav_CtrlFue_CorrTau_DeltaT, Label_Trav_CtrlFue_CorrTau_DeltaT},
           {EditTrav_CtrlFue_TauFiltro, LabelTrav_CtrlFue_TauFiltro}},
          nullptr, 0);
    grupo(GroupBox_Trav_LimitFue,
          {{Edit_Trav_Limit_FueFor, Label_Trav_Limit_FueFor},
           {Edit_Trav_Limit_FueRev, Label_Trav_Limit_FueRev}},
          CheckBox_Trav_LimitFueEnab, 0);
    CheckBoxCompHaciaAbajo->SetBounds(12, 22, AnchoTexto(CheckBoxCompHaciaAbajo->getCaption()) + 28, 17);
    // The columns start at 46, below the check box above, which ends at 39. Its own width is not
    // counted in the group's width.
    const TTamano c1 =
        apilar({GroupBox_Trav_Variador, GroupBox_Trav_CtrlPos, GroupBox_Trav_LimitPos}, 12, 46);
    // Starts 8 to the right of the first column's common width, so it needs the result of the
    // stacking before it.
    const TTamano c2 = apilar({GroupBox_Trav_CtrlFue, GroupBox_Trav_LimitFue}, 12 + c1.ancho + 8, 46);
    const int anchoTrav = 12 + c1.ancho + 8 + c2.ancho + 12;
    // Both outer groups get the larger of the two widths, so that their right edges line up.
    const int ancho = std::max(anchoAmort, anchoTrav);
    GroupBoxAmort->SetBounds(Margen, Margen, ancho, altoAmort);
    // The height needs only the bottom margin added, since the columns' results already include
    // the 46 above them. The longer column decides.
    GroupBoxTraversa->SetBounds(Margen, Margen + altoAmort + 6, ancho, std::max(c1.alto, c2.alto) + 12);
    const int altoVariadores = GroupBoxTraversa->getTop() + GroupBoxTraversa->getHeight();

    // Sensors: three groups one above the other.
    grupo(GroupBoxPosAmort, {{CheckBoxInvPosAmort}}, nullptr, 0);
    grupo(GroupBoxPosTrav, {{CheckBoxInvPosTrav}, {CheckBox_Trav_PosAbsEnab}, {CheckBox_PosTrav_CeroFor}},
          nullptr, 0);
    grupo(GroupBoxFuerza, {{CheckBoxInvFueAdq}}, nullptr, 0);
    // Sized and stacked with the same helpers, but directly on the tab, so the result is a bottom
    // edge on that page and can be compared with altoVariadores.
    const TTamano sensores = apilar({GroupBoxPosAmort, GroupBoxPosTrav, GroupBoxFuerza}, Margen, Margen);

    // The pages sit inside the tabs' frame.
    const int anchoPaginas = std::max(ancho, sensores.ancho) + 2 * Margen + 4;
    // The larger page sets the size for both, because the tabs share one frame. The 30 leaves room
    // for the row of tabs above the page.
    const int altoPaginas = std::max(altoVariadores, sensores.alto) + Margen + 30;
    PageControl1->SetBounds(Margen, Margen, anchoPaginas, altoPaginas);
    // The panel gets exactly the bounds of the page control, so the form has the same size
    // whichever of the two is shown.
    Panel_NoValidConfMaq->SetBounds(Margen, Margen, anchoPaginas, altoPaginas);
    DisponerForm(anchoPaginas, altoPaginas);
}

// ---- OK ----

void TDialogConfigMaq::ButtonOkClick(TObject*) {
    // Nothing reaches the machine until every edit has been read and every rule holds. On a
    // refusal the dialog stays open, and the next OK reads the edits again.
    if (!LeerYValidar()) return;
    // The sensor boxes cannot be invalid, so they are applied only once the rest has passed. They
    // must be in Copia before the write below, which sends the block as a whole.
    AplicarSensores();
    const bool escrito = Maquina->setConfigMaq(Copia);
    Concluir(escrito, Modelo == TMaquina::ModeloKelII || Modelo == TMaquina::ModeloBromII, 0);
}

bool TDialogConfigMaq::LeerYValidar() {
    // Reading and checking are separate stages: a text that is not a number ends the work in
    // Interpretar, and the rules run only on a complete set of values. The typed time goes through
    // a local because it serves a single rule and has no place in the block.
    double deltaTecleado = 0;
    if (!Interpretar([&] { LeerEdits(deltaTecleado); })) return false;
    return Validar(deltaTecleado);
}

// Writes straight into Copia, field by field, so a bad text halfway leaves the earlier fields
// already replaced. That is why the caller must not use Copia after a failure.
void TDialogConfigMaq::LeerEdits(double& deltaTecleado) {
    TConfigMaq& c = Copia;
    const TValoresMostrados& v = Valores;
    // The shock edits hold values for type 0 alone. Reading them for another type would take empty
    // edits as input, so the block's own values are left in place.
    if (Tipo == 0) {
        c.FrecMaxVari = v.Leer(Edit_Amort_FrecMaxVari, TMagnitud::Pura);
        c.OrdenFrecMax = v.Leer(Edit_Amort_OrdenFrecMax, TMagnitud::Pura);
        c.OrdenFrecMin = v.Leer(Edit_Amort_OrdenFrecMin, TMagnitud::Pura);
        c.FrecPosic = v.Leer(Edit_Amort_FrecPosic, TMagnitud::Pura);
        c.ErrorMaxConfigVari_Factor = v.Leer(Edit_Amort_ErrorMaxConfigVari_Factor, TMagnitud::Porcentaje);
        c.ErrorFrec = v.Leer(Edit_Amort_ErrorFrec, TMagnitud::Pura);
        c.CtrlFrec_Tau = v.Leer(Edit_Amort_CtrlFrec_Tau, TMagnitud::Pura);
        c.CtrlFrec_ErrorPorc = v.Leer(Edit_Amort_CtrlFrec_ErrorPorc, TMagnitud::Porcentaje);
    }
    Poner(c.FlagsCtrl, kBit0, CheckBoxCompHaciaAbajo->getChecked());
    // The hidden one of the first two too.
    c.VelMaxVari = v.Leer(Edit_Trav_VelMaxVari, TMagnitud::Longitud);
    c.PasoOrdenDrive = v.Leer(Edit_Trav_PasoOrdenDrive, TMagnitud::Longitud);
    c.OrdenVelMax = v.Leer(Edit_Trav_OrdenVelMax, TMagnitud::Longitud);
    c.OrdenVelMin = v.Leer(Edit_Trav_OrdenVelMin, TMagnitud::Longitud);
    c.CtrlPos_Tau = v.Leer(Edit_Trav_CtrlPos_Tau, TMagnitud::Pura);
    c.CtrlFue_Tau = v.Leer(Edit_Trav_CtrlFue_Tau, TMagnitud::Pura);
    c.CtrlPos_ErrorFinal = v.Leer(EditTrav_CtrlPos_ErrorFinal, TMagnitud::Longitud);
    c.CtrlFue_ErrorFinal = v.Leer(EditTrav_CtrlFue_ErrorFinal, TMagnitud::Fuerza);
    c.CtrlFue_CorrDeltaT = v.Leer(Edit_Trav_CtrlFue_CorrTau_DeltaT, TMagnitud::Pura);
    // The same edit is read a second time by a static function, which can use only the text and
    // nothing that Valores remembers about the value shown. ValidarLazos tests the upper bound on
    // this number and the lower bound on the one stored.
    deltaTecleado = TValoresMostrados::LeerTecleado(Edit_Trav_CtrlFue_CorrTau_DeltaT, TMagnitud::Pura);
    c.CtrlFue_TauFiltro = v.Leer(EditTrav_CtrlFue_TauFiltro, TMagnitud::Pura);
    const bool fuerza = CheckBox_Trav_LimitFueEnab->getChecked();
    Poner(c.FlagsCtrl, kBit1, fuerza);
    // With the limits off just the bit is cleared and the edits are not read, so a bad text in a
    // disabled edit cannot block OK.
    if (fuerza) {
        c.LimitFueFor = v.Leer(Edit_Trav_Limit_FueFor, TMagnitud::Fuerza);
        c.LimitFueRev = v.Leer(Edit_Trav_Limit_FueRev, TMagnitud::Fuerza);
    }
    // Without absolute positioning the position limits and their bit stay as read.
    if (CheckBox_Trav_PosAbsEnab->getChecked()) {
        const bool posicion = CheckBox_Trav_LimitPosEnab->getChecked();
        // The bit is written in both directions here, so unticking the box clears it while the two
        // limit values stay in the block.
        Poner(c.FlagsCtrl, kBit2, posicion);
        if (posicion) {
            c.LimitPosMax = v.Leer(Edit_Trav_Limit_PosMax, TMagnitud::Longitud);
            c.LimitPosMin = v.Leer(Edit_Trav_Limit_PosMin, TMagnitud::Longitud);
        }
    }
}

// The calls are chained with &&, so the first broken rule ends the check and no later one is
// tried. The shock rules are skipped for any type but 0, whose fields were not read from edits.
bool TDialogConfigMaq::Validar(double deltaTecleado) const {
    return (Tipo != 0 || ValidarAmort()) && ValidarVariador() && ValidarLazos(deltaTecleado) &&
           ValidarLimites();
}

bool TDialogConfigMaq::ValidarAmort() const {
    const TConfigMaq& c = Copia;
    const AnsiString min = R::Campo(filas::OrdenFrecMin);
    const AnsiString max = R::Campo(filas::OrdenFrecMax);
    const AnsiString posic = R::Campo(filas::FrecPosic);
    const AnsiString factor = R::Campo(filas::ErrorFrecMaxAdmisible);
    const AnsiString porc = R::Campo(filas::ErrorRelativoFinal);
    // The rules lean on each other in this order: a minimum above 0, a maximum above it and a
    // drive limit above that one. The positioning frequency may equal either end. A minimum of
    // 0.5, a maximum of 5 and a drive limit of 6 allow positioning from 0.5 to 5, while a drive
    // limit of 5 is refused.
    return Regla(c.OrdenFrecMin > 0, min, R::MayorQueCero) &&
           Regla(c.OrdenFrecMax > c.OrdenFrecMin, max, R::Mayor, R::FinalCampo(min)) &&
           Regla(c.FrecMaxVari > c.OrdenFrecMax, R::Campo(filas::FrecMaxVari), R::Mayor,
                 R::FinalCampo(max)) &&
           Regla(c.FrecPosic >= c.OrdenFrecMin, posic, R::MayorOIgual, R::FinalCampo(min)) &&
           Regla(c.FrecPosic <= c.OrdenFrecMax, posic, R::MenorOIgual, R::FinalCampo(max)) &&
           Regla(c.ErrorMaxConfigVari_Factor >= 0, factor, R::MayorOIgualACero) &&
           Regla(c.ErrorMaxConfigVari_Factor <= 1, factor, R::MenorOIgual, R::FinalPorciento()) &&
           Regla(c.ErrorFrec > 0, R::Campo(filas::ErrorEstabFrec), R::MayorQueCero) &&
           Regla(c.CtrlFrec_Tau > 0, R::Campo(filas::Tau), R::MayorQueCero) &&
           Regla(c.CtrlFrec_ErrorPorc >= 0, porc, R::MayorOIgualACero) &&
           Regla(c.CtrlFrec_ErrorPorc <= 1, porc, R::MenorOIgual, R::FinalPorciento());
}

bool TDialogConfigMaq::ValidarVariador() const {
    const TConfigMaq& c = Copia;
    const AnsiString min = R::Campo(filas::Variador, filas::OrdenVelMin);
    const AnsiString max = R::Campo(filas::Variador, filas::OrdenVelMax);
    // Common to both types and tested first, because the upper bounds that follow are compared
    // with OrdenVelMax and make sense only for a range that is itself in order.
    if (!Regla(c.OrdenVelMin > 0, min, R::MayorQueCero) ||
        !Regla(c.OrdenVelMax > c.OrdenVelMin, max, R::Mayor, R::FinalCampo(min)))
        return false;
    // Type 0 gives the drive's maximum speed directly. It must be strictly above the highest
    // commanded speed, so equal values are refused.
    if (Tipo == 0)
        return Regla(c.VelMaxVari > c.OrdenVelMax, R::Campo(filas::Variador, filas::VelMaxVari), R::Mayor,
                     R::FinalCampo(max));
    // Without a speed of its own, the drive's cap comes from its step: half the step means half
    // the speed. It is computed in advance, but its rule is reached only after the step has proved
    // positive, so a step of 0 is reported as such and not as a speed that is too high. Equality
    // is allowed here.
    const double tope = VelMaxPorPaso * c.PasoOrdenDrive;
    return Regla(c.PasoOrdenDrive > 0, R::Campo(filas::Variador, filas::PasoOrdenDrive), R::MayorQueCero) &&
           Regla(c.OrdenVelMax <= tope, max, R::MenorOIgual,
                 R::FinalCota(P::AMostrado(tope, TMagnitud::Longitud), P::Unidad(filas::UnidadVelocidad)));
}

bool TDialogConfigMaq::ValidarLazos(double deltaTecleado) const {
    const TConfigMaq& c = Copia;
    const AnsiString delta = R::Campo(filas::ControlFuerza, filas::DeltaTiempo, filas::RelacionPosFuerza);
    // Time constants must be above 0, while a final error of 0 is accepted. The names put the loop
    // in front because both loops have fields with the same text.
    return Regla(c.CtrlPos_Tau > 0, R::Campo(filas::ControlPosicion, filas::Tau), R::MayorQueCero) &&
           Regla(c.CtrlFue_Tau > 0, R::Campo(filas::ControlFuerza, filas::Tau), R::MayorQueCero) &&
           Regla(c.CtrlPos_ErrorFinal >= 0, R::Campo(filas::ControlPosicion, filas::ErrorFinal),
                 R::MayorOIgualACero) &&
           Regla(c.CtrlFue_ErrorFinal >= 0, R::Campo(filas::ControlFuerza, filas::ErrorFinal),
                 R::MayorOIgualACero) &&
           Regla(c.CtrlFue_CorrDeltaT > 0, delta, R::MayorQueCero) &&
           Regla(deltaTecleado <= DeltaTMax, delta, R::MenorOIgual, R::FinalCota(DeltaTMax)) &&
           Regla(c.CtrlFue_TauFiltro > 0,
                 R::Campo(filas::ControlFuerza, filas::TauFiltro, filas::RelacionPosFuerza), R::MayorQueCero);
}

// The position rules follow their box's checked state even while it is disabled: they then check the
// values read from the block.
bool TDialogConfigMaq::ValidarLimites() const {
    const TConfigMaq& c = Copia;
    // The two force limits are independent of each other and are both given as positive amounts,
    // so there is no rule that compares them.
    if (CheckBox_Trav_LimitFueEnab->getChecked() &&
        (!Regla(c.LimitFueRev > 0, R::Campo(filas::LimitesFuerza, filas::LimiteReversa), R::MayorQueCero) ||
         !Regla(c.LimitFueFor > 0, R::Campo(filas::LimitesFuerza, filas::LimiteAvance), R::MayorQueCero)))
        return false;
    if (!CheckBox_Trav_LimitPosEnab->getChecked()) return true;
    const AnsiString reversa = R::Campo(filas::LimitesPosicion, filas::LimiteReversa);
    // The minimum is tested first because it is the bound for the other. With a minimum of 10, a
    // maximum of 10 is refused and 10.5 passes.
    return Regla(c.LimitPosMin > 0, reversa, R::MayorQueCero) &&
           Regla(c.LimitPosMax > c.LimitPosMin, R::Campo(filas::LimitesPosicion, filas::LimiteAvance),
                 R::Mayor, R::FinalCampo(reversa));
}

// Only the dialog's own bits change; every other bit of the flag words keeps the block's value.
void TDialogConfigMaq::AplicarSensores() {
    // Runs after validation, so a refused OK leaves these words alone. As an example, FlagsPos of
    // 0x12 with inversion on, absolute positioning off and the zero box on goes through 0x13 and
    // 0x11 to 0x15; the 0x10 that the dialog does not know survives.
    Poner(Copia.FlagsAmort, kBit0, CheckBoxInvPosAmort->getChecked());
    Poner(Copia.FlagsPos, kBit0, CheckBoxInvPosTrav->getChecked());
    Poner(Copia.FlagsPos, kBit1, CheckBox_Trav_PosAbsEnab->getChecked());
    Poner(Copia.FlagsPos, kBit2, CheckBox_PosTrav_CeroFor->getChecked());
    Poner(Copia.FlagsFue, kBit0, CheckBoxInvFueAdq->getChecked());
}
