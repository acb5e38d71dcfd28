/*
 * Builds the settings dialog page by page from Entorno->Config and, on OK, turns what its controls
 * hold back into settings. Each page's constructor creates controls and fills them from the stored
 * settings, while the Habilitar methods grey out whatever depends on an unchecked box. OK works on
 * a local copy: the Leer methods check entries and write them into it, and a bad entry returns
 * early with the stored settings untouched. Showing or hiding table columns takes effect
 * immediately, so it comes after the last check. The option pages opened by the buttons run
 * modally, and the enabled state shown here is taken again from the settings after the advanced
 * one.
 */
#include "shell/DialogConfigEntorno.h"

#include "charting/Tessaro.h"
#include "charts/GrafTabla.h"
#include "machine/KelCr.h"
#include "machine/Pyrlo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "records/Textos.h"
#include "setup_dialogs/MensajeRegla.h"
#include "shell/Comun.h"
#include "shell/ControlesDialogo.h"
#include "shell/DialogConfigEntorno_EnsDin.h"
#include "shell/DialogConfigEntorno_EnsEst.h"
#include "shell/DialogConfigEntorno_OpcAvan.h"
#include "shell/DialogoModal.h"
#include "shell/Form1.h"
#include "shell/TituloGrafico.h"

#include <algorithm>

TDialogConfigEntorno* DialogConfigEntorno = nullptr;

namespace {

using shell::Bit;
using shell::Literal;
using shell::Mensaje;
using shell::Numero;
using shell::Texto;
using shell::Unidad;

// TextosLiterales rows, then Textos rows (kTxt).
constexpr int kLitConfigEntorno = 79;
// Numbers are rows of the table the prefix names, so equal numbers need not mean equal texts:
// kLitVelocidad and kUniVelocidad are both 4, but one goes to Literal and the other to Unidad.
constexpr int kLitOk = 187;
constexpr int kLitCancelar = 188;
constexpr int kLitAvanzado = 142;
constexpr int kLitGeneral = 149;
constexpr int kTxtDisplay = 54;
constexpr int kLitMensajeCancelacion = 82;
constexpr int kLitAvisoArchivoDefault = 151;
constexpr int kLitAvisoOtroArchivo = 152;
constexpr int kLitAutoguardado = 358;
constexpr int kLitCantEnsayos = 20;
constexpr int kLitTiempo = 14;
constexpr int kLitExportar = 359;
constexpr int kLitControlCiclico = 336;
constexpr int kLitControlLineal = 337;
constexpr int kLitConfiguracion = 144;
constexpr int kLitGraficos = 113;
constexpr int kLitEnsayoFrecuencia = 343;
constexpr int kLitEnsayoEstatico = 345;
constexpr int kLitFiltrado = 74;
constexpr int kLitSinFiltrar = 75;
constexpr int kTxtGraficosArchivo = 64;
constexpr int kLitGraficacionTiempoReal = 292;
constexpr int kLitRT = 293;
constexpr int kTxtCantCiclosGraficados = 63;
constexpr int kLitLimites = 166;
constexpr int kLitMovimientoCiclico = 338;
constexpr int kLitMovimientoLineal = 339;
constexpr int kLitFrecuencia = 13;
constexpr int kLitFrecuenciaMin = 161;
constexpr int kLitFrecuenciaMax = 162;
constexpr int kLitVelocidad = 4;
constexpr int kLitVelocidadMin = 163;
constexpr int kLitVelocidadMax = 164;
constexpr int kLitFuerza = 5;
constexpr int kLitFuerzaMax = 165;
constexpr int kLitInvalido = 322;
constexpr int kLitElNumeroEnsayos = 360;
constexpr int kLitEsInvalido = 361;
constexpr int kLitElTiempo = 313;
constexpr int kLitTiempoEsInvalido = 362;
// Looked up with Mensaje, not with Literal or Texto.
constexpr int kMsgCiclosTiempoReal = 52;
// SistUnidades rows.
constexpr int kUniFuerza = 1;
constexpr int kUniVelocidad = 4;
constexpr int kUniFrecuencia = 5;

// The autosave time is stored in days and edited in minutes: 5 typed becomes 5 / 1440, about
// 0.00347, and is multiplied back when shown.
constexpr double kMinutosPorDia = 1440;

// Graph ids double as bit positions in the graph masks, so id 14 is bit 1u << 14, or 16384.
// Changing an id changes the meaning of settings already saved.
constexpr int kIdTabla = 11;
constexpr int kIdKaccvsP = 14;
constexpr int kIdKvsP = 15;

constexpr int kAnchoCajaColumna = 362;
constexpr int kAltoCajaColumna = 12;

AnsiString Entre(const AnsiString& texto) {
    return "\"" + texto + "\"";
}

// The rule messages of this dialog pass through here to get the same framing; the one about
// real-time cycles is shown directly.
void Avisar(const AnsiString& texto) {
    ShowMessage(TMensajeRegla::Enmarcado(texto));
}

// "Field" phrase.
void AvisarCampo(int campo, int frase) {
    Avisar(Entre(Literal(campo)) + " " + Literal(frase));
}

// "Field" phrase "other field".
void AvisarComparacion(int campo, int frase, int otro) {
    Avisar(Entre(Literal(campo)) + " " + Literal(frase) + " " + Entre(Literal(otro)));
}

} // namespace

// The page control must exist before the pages, which attach their sheets to it. The order of the
// four calls is the tab order, and index 0 opens the dialog on the general page.
TDialogConfigEntorno::TDialogConfigEntorno(TComponent* owner) : TForm(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(720);
    setClientHeight(541);
    setCaption(Literal(kLitConfigEntorno));

    PageControl = new TPageControl(this);
    PageControl->setParent(this);
    PageControl->SetBounds(8, 8, 704, 490);

    ButtonAvanzado = shell::NuevoBoton(this, this, 8, 508, 100, Format("%s...", Literal(kLitAvanzado)));
    ButtonAvanzado->OnClick = [this](TObject* s) { ButtonAvanzadoClick(s); };
    shell::NuevosBotonesOkCancelar(this, 551, 508, Literal(kLitOk), Literal(kLitCancelar));

    CrearPaginaGeneral();
    CrearPaginaGraficos();
    CrearPaginaLimites();
    CrearPaginaTabla();
    PageControl->setActivePageIndex(0);
}

// Null for an id outside 0 to 19 and for id 0, whose slot is never filled. The range test comes
// first because the id indexes the array directly.
TCheckBox* TDialogConfigEntorno::CajaGrafico(int id) const {
    return id >= 0 && id < kCantIdsGraficos ? CajasGrafico[id] : nullptr;
}

// The array is indexed by graph id, not from zero, so its slot 0 stays unused. LeerGraficos relies
// on the null for ids from 10 up to skip graphs without a real-time box.
TCheckBox* TDialogConfigEntorno::CajaTiempoReal(int id) const {
    return id >= kPrimerGrafTiempoReal && id < kPrimerGrafTiempoReal + kCantGrafTiempoReal
               ? CajasTiempoReal[id]
               : nullptr;
}

void TDialogConfigEntorno::CrearPaginaGeneral() {
    const TConfigEntorno& c = Entorno->Config;
    TabSheetGeneral = new TTabSheet(this);
    TabSheetGeneral->setPageControl(PageControl);
    TabSheetGeneral->setCaption(Literal(kLitGeneral));

    GroupBoxDisplay = shell::NuevoGrupo(this, TabSheetGeneral, 8, 8, 680, 89, Texto(kTxtDisplay));
    // The default file's name is appended in quotes to both warnings. With no default file loaded
    // the quotes are empty.
    const AnsiString archivo = " " + Entre(ArchivoDefault ? ArchivoDefault->getNombre() : AnsiString());
    CheckBoxMostrarMsgEnsCancel =
        shell::NuevaCaja(this, GroupBoxDisplay, 12, 20, 656, Literal(kLitMensajeCancelacion),
                         (c.Opciones & kOpcMensajeCancelacion) != 0);
    CheckBoxAdvTestLinkedToDefault =
        shell::NuevaCaja(this, GroupBoxDisplay, 12, 42, 656, Literal(kLitAvisoArchivoDefault) + archivo,
                         (c.Opciones & kOpcAvisoArchivoDefault) != 0);
    CheckBoxAdvTestLinkedToOtherThanDefault =
        shell::NuevaCaja(this, GroupBoxDisplay, 12, 64, 656, Literal(kLitAvisoOtroArchivo) + archivo,
                         (c.Opciones & kOpcAvisoOtroArchivo) != 0);

    GroupBox_Autoguardado = shell::NuevoGrupo(this, TabSheetGeneral, 8, 104, 680, 101, AnsiString());
    // The autosave controls are created blank here and filled by MostrarAutoguardado, which can
    // then be called again to show the stored settings anew.
    CheckBox_Autoguardado_CantEnsEnab = shell::NuevaCaja(this, GroupBox_Autoguardado, 12, 24, 200, "", false);
    Edit_Autoguardado_CantEns = shell::NuevoEdit(this, GroupBox_Autoguardado, 220, 22, 73, "");
    CheckBox_Autoguardado_TiempoEnab = shell::NuevaCaja(this, GroupBox_Autoguardado, 12, 50, 200, "", false);
    Edit_Autoguardado_Tiempo = shell::NuevoEdit(this, GroupBox_Autoguardado, 220, 48, 73, "");
    CheckBox_Autoguardado_ExportarEnab =
        shell::NuevaCaja(this, GroupBox_Autoguardado, 12, 76, 200, "", false);
    // Filled before the click handlers are attached, so setting the marks does not run them.
    // MostrarAutoguardado updates the enabled state itself at its end.
    MostrarAutoguardado();
    CheckBox_Autoguardado_CantEnsEnab->OnClick = [this](TObject* s) {
        CheckBox_Autoguardado_CantEnsEnabClick(s);
    };
    CheckBox_Autoguardado_TiempoEnab->OnClick = [this](TObject* s) {
        CheckBox_Autoguardado_TiempoEnabClick(s);
    };

    const AnsiString configuracion = Format("%s...", Literal(kLitConfiguracion));
    GroupBox_CtrlCic = shell::NuevoGrupo(this, TabSheetGeneral, 8, 212, 332, 57, Literal(kLitControlCiclico));
    Button_ConfigCtrlCic = shell::NuevoBoton(this, GroupBox_CtrlCic, 12, 20, 150, configuracion);
    Button_ConfigCtrlCic->OnClick = [this](TObject* s) { Button_ConfigCtrlCicClick(s); };
    GroupBox_CtrlLin =
        shell::NuevoGrupo(this, TabSheetGeneral, 356, 212, 332, 57, Literal(kLitControlLineal));
    Button_ConfigCtrlLin = shell::NuevoBoton(this, GroupBox_CtrlLin, 12, 20, 150, configuracion);
    Button_ConfigCtrlLin->OnClick = [this](TObject* s) { Button_ConfigCtrlLinClick(s); };
    // Needs both groups and both buttons created, since it sets the state of all four.
    HabilitarGruposControl();
}

// Discards whatever was typed or marked in the autosave group and shows the stored values. All
// five controls of the group must exist.
void TDialogConfigEntorno::MostrarAutoguardado() {
    const TConfigEntorno& c = Entorno->Config;
    GroupBox_Autoguardado->setCaption(Literal(kLitAutoguardado));
    CheckBox_Autoguardado_CantEnsEnab->setCaption(Format("%s:", Literal(kLitCantEnsayos)));
    CheckBox_Autoguardado_TiempoEnab->setCaption(Format("%s [min]:", Literal(kLitTiempo)));
    CheckBox_Autoguardado_ExportarEnab->setCaption(Literal(kLitExportar));
    CheckBox_Autoguardado_CantEnsEnab->setChecked((c.Opciones & kOpcAutoguardadoCantEns) != 0);
    Edit_Autoguardado_CantEns->setText(Numero(c.AutoguardadoCantEns));
    CheckBox_Autoguardado_TiempoEnab->setChecked((c.Opciones & kOpcAutoguardadoTiempo) != 0);
    // The exact text put in the edit is remembered. LeerAutoguardado compares against it to tell
    // an untouched time from a typed one.
    TiempoMostrado = Numero(c.AutoguardadoTiempo * kMinutosPorDia);
    Edit_Autoguardado_Tiempo->setText(TiempoMostrado);
    CheckBox_Autoguardado_ExportarEnab->setChecked((c.Opciones & kOpcAutoguardadoExportar) != 0);
    HabilitarAutoguardado();
}

void TDialogConfigEntorno::CrearPaginaGraficos() {
    const TConfigEntorno& c = Entorno->Config;
    TabSheet_Graficos = new TTabSheet(this);
    TabSheet_Graficos->setPageControl(PageControl);
    TabSheet_Graficos->setCaption(Literal(kLitGraficos));
    // Creates a graph's box, marks it from its bit in the mask and files it under its id.
    // LeerGraficos and the accessor find boxes only through that array, so a graph box made any
    // other way would not be read by them.
    auto cajaGrafico = [&](TGroupBox* grupo, int left, int top, int width, int id) {
        TCheckBox* caja = shell::NuevaCaja(this, grupo, left, top, width, shell::TituloGrafico(id),
                                           (c.MascaraGraficos & (1u << id)) != 0);
        CajasGrafico[id] = caja;
        return caja;
    };

    // The real-time box of each of the first nine graphs sits left of it, under RT.
    GroupBoxGrafEnsAmort =
        shell::NuevoGrupo(this, TabSheet_Graficos, 8, 8, 300, 304, Literal(kLitEnsayoFrecuencia));
    LabelRT = shell::NuevaEtiqueta(this, GroupBoxGrafEnsAmort, 8, 18, Literal(kLitRT));
    TCheckBox** dinamicas[] = {
        &CheckBoxGraf_PyFvsT,    &CheckBoxGraf_VyFvsT,  &CheckBoxGraf_FvsP,
        &CheckBoxGraf_FvsV,      &CheckBoxGraf_FvsVabs, &CheckBoxGraf_FvsVaccel,
        &CheckBoxGraf_FvsVdecel, &CheckBoxGraf_Rombo,   &CheckBoxGraf_FpromvsV,
        &CheckBoxGraf_FvsVp,     &CheckBoxGraf_Tabla,   &CheckBoxGraf_Track_FminvsFrec};
    TCheckBox** tiempoReal[] = {
        &CheckBox_RtPlot_PyFvsT,    &CheckBox_RtPlot_VyFvsT,  &CheckBox_RtPlot_FvsP,
        &CheckBox_RtPlot_FvsV,      &CheckBox_RtPlot_FvsVabs, &CheckBox_RtPlot_FvsVaccel,
        &CheckBox_RtPlot_FvsVdecel, &CheckBox_RtPlot_Rombo,   &CheckBox_RtPlot_FpromvsV};
    // Rows 0 to 10 take ids 1 to 11, and the last row takes id 16, because 12 to 15 belong to the
    // static-test group. The pointer table above must keep this order, or a member would point to
    // another graph's box.
    for (int k = 0; k < 12; ++k) {
        const int id = k < 11 ? k + 1 : 16;
        // Rows are 22 apart: the first sits at 36 and the twelfth at 36 + 22 * 11 = 278, within
        // the group's height of 304.
        const int top = 36 + 22 * k;
        *dinamicas[k] = cajaGrafico(GroupBoxGrafEnsAmort, 30, top, 262, id);
        // Only the first nine rows, ids 1 to 9, get a real-time box and a click handler. The other
        // three have nothing that depends on them.
        if (k < kCantGrafTiempoReal) {
            TCheckBox* rt = shell::NuevaCaja(this, GroupBoxGrafEnsAmort, 10, top, 17, AnsiString(),
                                             (c.MascaraTiempoReal & (1u << id)) != 0);
            CajasTiempoReal[id] = rt;
            *tiempoReal[k] = rt;
            (*dinamicas[k])->OnClick = [this](TObject* s) { CheckBoxGrafClick(s); };
        }
    }
    // Runs after the loop because it goes through all nine pairs and dereferences both boxes of
    // each.
    HabilitarTiempoReal();

    GroupBoxGrafArch =
        shell::NuevoGrupo(this, TabSheet_Graficos, 8, 318, 300, 78, Texto(kTxtGraficosArchivo));
    // Ids 17 to 19 finish the set: with 1 to 11 and 16 above and 12 to 15 below, every id from 1
    // to 19 has a box, which LeerGraficos requires.
    CheckBoxGrafContEns = cajaGrafico(GroupBoxGrafArch, 12, 16, 276, 17);
    CheckBoxGrafDispEns = cajaGrafico(GroupBoxGrafArch, 12, 36, 276, 18);
    CheckBoxGrafDistribDisp = cajaGrafico(GroupBoxGrafArch, 12, 56, 276, 19);

    GroupBoxRtPlotting =
        shell::NuevoGrupo(this, TabSheet_Graficos, 8, 402, 300, 52,
                          Format("%s (%s)", Literal(kLitGraficacionTiempoReal), Literal(kLitRT)));
    LabelRtPlotting_CantCiclos =
        shell::NuevaEtiqueta(this, GroupBoxRtPlotting, 12, 24, Texto(kTxtCantCiclosGraficados));
    EditRtPlot_CantCiclos =
        shell::NuevoEdit(this, GroupBoxRtPlotting, 220, 20, 68, IntToStr(c.CiclosTiempoReal));

    // The library's boxes go below the static-test boxes, from top 180 on.
    GroupBoxGrafTracComp =
        shell::NuevoGrupo(this, TabSheet_Graficos, 316, 8, 380, 446, Literal(kLitEnsayoEstatico));
    CheckBoxGrafTrav_FvsP = cajaGrafico(GroupBoxGrafTracComp, 8, 20, 362, 12);
    CheckBoxGrafTrav_FvsPabs = cajaGrafico(GroupBoxGrafTracComp, 8, 42, 362, 13);
    // The variant boxes are bits of VariantesRigidez, not graphs of their own, so they are kept
    // out of the id array and read separately.
    auto variante = [&](int left, int top, int fila, std::uint32_t bit) {
        return shell::NuevaCaja(this, GroupBoxGrafTracComp, left, top, 160, Literal(fila),
                                (c.VariantesRigidez & bit) != 0);
    };
    CheckBoxGrafTrav_KaccvsP = cajaGrafico(GroupBoxGrafTracComp, 8, 64, 362, kIdKaccvsP);
    CheckBoxGrafTrav_KaccvsP_Filtrado = variante(30, 86, kLitFiltrado, kRigidezAcumFiltrada);
    CheckBoxGrafTrav_KaccvsP_SinFiltrar = variante(200, 86, kLitSinFiltrar, kRigidezAcumSinFiltrar);
    CheckBoxGrafTrav_KvsP = cajaGrafico(GroupBoxGrafTracComp, 8, 110, 362, kIdKvsP);
    CheckBoxGrafTrav_KvsP_Filtrado = variante(30, 132, kLitFiltrado, kRigidezFiltrada);
    CheckBoxGrafTrav_KvsP_SinFiltrar = variante(200, 132, kLitSinFiltrar, kRigidezSinFiltrar);
    // Attached after the boxes have been given their marks, and followed by a direct call that
    // sets the variants' first state.
    CheckBoxGrafTrav_KaccvsP->OnClick = [this](TObject* s) { CheckBoxGrafClick(s); };
    CheckBoxGrafTrav_KvsP->OnClick = [this](TObject* s) { CheckBoxGrafClick(s); };
    HabilitarVariantes();
    // These boxes are not in the id array. OK learns which of the library's graphs are on by
    // asking the factory for their names.
    VekGrafFactory::getInstance(nullptr, nullptr)->PoblarConfigEntornoCheckboxes(GroupBoxGrafTracComp);
}

void TDialogConfigEntorno::CrearPaginaLimites() {
    const TConfigEntorno& c = Entorno->Config;
    TabSheet_Limites = new TTabSheet(this);
    TabSheet_Limites->setPageControl(PageControl);
    TabSheet_Limites->setCaption(Literal(kLitLimites));
    // Makes one row, label and edit, and hands the label back through the reference. The label
    // sits 4 lower than the edit to line up with its text.
    auto fila = [&](TGroupBox* grupo, int top, int nombre, int unidad, double valor, TMagnitud m,
                    TLabel*& label) {
        label = shell::NuevaEtiqueta(this, grupo, 12, top + 4,
                                     Format("%s [%s]:", Literal(nombre), Unidad(unidad)));
        TEdit* edit = shell::NuevoEdit(this, grupo, 220, top, 97, AnsiString());
        // Writing the value through Mostrados lets Leer later recognise an untouched edit. An edit
        // filled directly would lose that, and its stored value could shift by rounding.
        Mostrados.Mostrar(edit, valor, m);
        return edit;
    };
    // Speeds convert as lengths do.
    const TMagnitud hz = TMagnitud::Pura, velocidad = TMagnitud::Longitud, fuerza = TMagnitud::Fuerza;
    GroupBox_LimitesAmort =
        shell::NuevoGrupo(this, TabSheet_Limites, 8, 8, 330, 80, Literal(kLitMovimientoCiclico));
    Edit_FrecAmort_Min = fila(GroupBox_LimitesAmort, 20, kLitFrecuenciaMin, kUniFrecuencia, c.FrecMinAmort,
                              hz, Label_FrecAmort_Min);
    Edit_FrecAmort_Max = fila(GroupBox_LimitesAmort, 48, kLitFrecuenciaMax, kUniFrecuencia, c.FrecMaxAmort,
                              hz, Label_FrecAmort_Max);
    GroupBox_LimitesTrav =
        shell::NuevoGrupo(this, TabSheet_Limites, 8, 96, 330, 80, Literal(kLitMovimientoLineal));
    Edit_VelTrav_Min = fila(GroupBox_LimitesTrav, 20, kLitVelocidadMin, kUniVelocidad, c.VelMinTrav,
                            velocidad, Label_VelTrav_Min);
    Edit_VelTrav_Max = fila(GroupBox_LimitesTrav, 48, kLitVelocidadMax, kUniVelocidad, c.VelMaxTrav,
                            velocidad, Label_VelTrav_Max);
    GroupBox_LimitesFuerza = shell::NuevoGrupo(this, TabSheet_Limites, 8, 184, 330, 52, Literal(kLitFuerza));
    Edit_Fuerza_Max =
        fila(GroupBox_LimitesFuerza, 20, kLitFuerzaMax, kUniFuerza, c.FuerzaMax, fuerza, Label_Fuerza_Max);
}

// One box per column of the table window; the first column is always shown.
void TDialogConfigEntorno::CrearPaginaTabla() {
    // The graph's title serves as both tab and group caption, so the page carries the name of the
    // window it configures.
    const AnsiString titulo = shell::TituloGrafico(kIdTabla);
    TabSheet_Tabla = new TTabSheet(this);
    TabSheet_Tabla->setPageControl(PageControl);
    TabSheet_Tabla->setCaption(titulo);
    GB_TablaDeDatos = shell::NuevoGrupo(this, TabSheet_Tabla, 8, 8, 380, 18 * 14 + 24, titulo);
    // Without a table window the page keeps an empty group and the box list stays empty, which
    // LeerColumnas accepts.
    if (!GrafTabla) return;
    for (int i = 0; i < GrafTabla->getCantColumnas(); ++i) {
        auto* caja = new TCheckBox(this);
        caja->setParent(GB_TablaDeDatos);
        // Boxes are 18 apart, starting at 30. The fourteenth starts at 18 * 14 + 12 = 264 and ends
        // at 276, exactly the group's height, so more columns would need a taller group.
        caja->SetBounds(8, 18 * (i + 1) + 12, kAnchoCajaColumna, kAltoCajaColumna);
        caja->setCaption(GrafTabla->getNombreColumna(i));
        caja->setChecked(GrafTabla->getColumnaVisible(i));
        caja->setVisible(true);
        caja->setTabStop(true);
        TablaColumnasCheckBoxes.push_back(caja);
    }
    // Disabling stops the user from unchecking the first column, but its mark is still read on OK
    // like the others.
    if (!TablaColumnasCheckBoxes.empty()) TablaColumnasCheckBoxes.front()->setEnabled(false);
}

// Takes its state from the stored options, not from controls of this dialog, so it must run again
// once the advanced page has changed them.
void TDialogConfigEntorno::HabilitarGruposControl() {
    const std::uint32_t opciones = Entorno->Config.Opciones;
    const bool ciclico = (opciones & kOpcEnsayosCiclado) != 0;
    const bool lineal = (opciones & kOpcEnsayosTravesano) != 0;
    GroupBox_CtrlCic->setEnabled(ciclico);
    Button_ConfigCtrlCic->setEnabled(ciclico);
    GroupBox_CtrlLin->setEnabled(lineal);
    Button_ConfigCtrlLin->setEnabled(lineal);
}

// A real-time box keeps its mark while it is disabled.
void TDialogConfigEntorno::HabilitarTiempoReal() {
    for (int id = kPrimerGrafTiempoReal; id < kPrimerGrafTiempoReal + kCantGrafTiempoReal; ++id)
        CajasTiempoReal[id]->setEnabled(CajasGrafico[id]->getChecked());
}

// Disabled variant boxes keep their marks, so checking the graph again brings back the earlier
// choice.
void TDialogConfigEntorno::HabilitarVariantes() {
    const bool kacc = CheckBoxGrafTrav_KaccvsP->getChecked();
    CheckBoxGrafTrav_KaccvsP_Filtrado->setEnabled(kacc);
    CheckBoxGrafTrav_KaccvsP_SinFiltrar->setEnabled(kacc);
    const bool k = CheckBoxGrafTrav_KvsP->getChecked();
    CheckBoxGrafTrav_KvsP_Filtrado->setEnabled(k);
    CheckBoxGrafTrav_KvsP_SinFiltrar->setEnabled(k);
}

// The export box stays usable while either kind of autosave is on.
void TDialogConfigEntorno::HabilitarAutoguardado() {
    // Each edit follows its own box, while export follows either: with only the time box marked,
    // the time edit and export are usable and the count edit is not.
    const bool cant = CheckBox_Autoguardado_CantEnsEnab->getChecked();
    const bool tiempo = CheckBox_Autoguardado_TiempoEnab->getChecked();
    Edit_Autoguardado_CantEns->setEnabled(cant);
    Edit_Autoguardado_Tiempo->setEnabled(tiempo);
    CheckBox_Autoguardado_ExportarEnab->setEnabled(cant || tiempo);
}

// One handler serves the real-time and the stiffness graphs. It recomputes both groups from the
// current marks, so it need not know which box was clicked.
void TDialogConfigEntorno::CheckBoxGrafClick(TObject*) {
    HabilitarTiempoReal();
    HabilitarVariantes();
}

void TDialogConfigEntorno::CheckBox_Autoguardado_CantEnsEnabClick(TObject*) {
    HabilitarAutoguardado();
}

void TDialogConfigEntorno::CheckBox_Autoguardado_TiempoEnabClick(TObject*) {
    HabilitarAutoguardado();
}

// If the page ends without OK nothing here is refreshed. After OK the groups are updated first,
// then modules whose option is now off are disconnected, and last the main window is brought up to
// date.
void TDialogConfigEntorno::ButtonAvanzadoClick(TObject*) {
    DialogoModal pagina(DialogConfigEntorno_OpcAvan);
    if (!pagina.MostrarOk()) return;
    HabilitarGruposControl();
    // A module switched on is connected at the next start or from its connection dialog.
    const std::uint32_t opciones = Entorno->Config.Opciones;
    // Only switching off is acted on, and only for a module object that exists.
    if (!(opciones & kOpcModuloTemperatura) && ModuloTemp) ModuloTemp->Desconectar();
    if (!(opciones & kOpcControlExterno) && ControlExterno) ControlExterno->Desconectar();
    if (Form1) Form1->ActualizarInterfaz();
}

// Unlike the advanced page, this one is followed only by an update of the main window; the control
// groups keep their state.
void TDialogConfigEntorno::Button_ConfigCtrlCicClick(TObject*) {
    DialogoModal pagina(DialogConfigEntorno_EnsDin);
    if (pagina.MostrarOk() && Form1) Form1->ActualizarInterfaz();
}

void TDialogConfigEntorno::Button_ConfigCtrlLinClick(TObject*) {
    DialogoModal pagina(DialogConfigEntorno_EnsEst);
    if (pagina.MostrarOk() && Form1) Form1->ActualizarInterfaz();
}

// The edit of a kind of autosave that is off is not read.
bool TDialogConfigEntorno::LeerAutoguardado(TConfigEntorno& copia) {
    // A kind that is off keeps its old number in the copy, even if its edit now holds nonsense,
    // because only its option bit is changed.
    const bool cant = CheckBox_Autoguardado_CantEnsEnab->getChecked();
    const bool tiempo = CheckBox_Autoguardado_TiempoEnab->getChecked();
    if (cant) {
        int n = 0;
        // Text that is no whole number and a number below 1 get different messages, so the parse
        // has to be checked before the range.
        if (!TryStrToInt(Edit_Autoguardado_CantEns->getText(), n)) {
            Avisar(Literal(kLitElNumeroEnsayos) + " " + Literal(kLitEsInvalido));
            return false;
        }
        if (n < 1) {
            Avisar(Literal(kLitElNumeroEnsayos) + " " + Literal(TMensajeRegla::MayorQueCero));
            return false;
        }
        copia.AutoguardadoCantEns = n;
    }
    // A time left as shown keeps its stored value, which minutes may not give back exactly.
    if (tiempo && !(Edit_Autoguardado_Tiempo->getText() == TiempoMostrado && copia.AutoguardadoTiempo > 0)) {
        // Reached when the text was changed, or when the stored time is not above zero. The second
        // case makes an untouched zero go through the checks below instead of being accepted as it
        // stands.
        double minutos = 0;
        if (!TryStrToFloat(Edit_Autoguardado_Tiempo->getText(), minutos)) {
            Avisar(Literal(kLitElTiempo) + " " + Literal(kLitTiempoEsInvalido));
            return false;
        }
        // Written as a negated comparison so that a value that is not a number is refused too.
        if (!(minutos > 0)) {
            Avisar(Literal(kLitElTiempo) + " " + Literal(TMensajeRegla::MayorQueCero));
            return false;
        }
        copia.AutoguardadoTiempo = minutos / kMinutosPorDia;
    }
    // The option bits are set only after both entries have passed. The export bit is left as
    // stored when both kinds are off, since its box is then disabled.
    Bit(copia.Opciones, kOpcAutoguardadoCantEns, cant);
    Bit(copia.Opciones, kOpcAutoguardadoTiempo, tiempo);
    if (cant || tiempo)
        Bit(copia.Opciones, kOpcAutoguardadoExportar, CheckBox_Autoguardado_ExportarEnab->getChecked());
    return true;
}

// An unchecked graph keeps its real-time bit and its variants, for when it is checked again.
void TDialogConfigEntorno::LeerGraficos(TConfigEntorno& copia) {
    // Starts at 1, so the bit of graph 0, which has no box here, stays as stored. Every other slot
    // is used without a null test and must have been filled by the graphs page.
    for (int id = 1; id < kCantIdsGraficos; ++id) {
        const bool marcado = CajasGrafico[id]->getChecked();
        Bit(copia.MascaraGraficos, 1u << id, marcado);
        if (marcado && CajaTiempoReal(id))
            Bit(copia.MascaraTiempoReal, 1u << id, CajasTiempoReal[id]->getChecked());
    }
    // Each graph's two variants are read only while the graph is checked. The copy began as the
    // stored settings, so skipping them preserves the earlier bits.
    if (CheckBoxGrafTrav_KaccvsP->getChecked()) {
        Bit(copia.VariantesRigidez, kRigidezAcumFiltrada, CheckBoxGrafTrav_KaccvsP_Filtrado->getChecked());
        Bit(copia.VariantesRigidez, kRigidezAcumSinFiltrar,
            CheckBoxGrafTrav_KaccvsP_SinFiltrar->getChecked());
    }
    if (CheckBoxGrafTrav_KvsP->getChecked()) {
        Bit(copia.VariantesRigidez, kRigidezFiltrada, CheckBoxGrafTrav_KvsP_Filtrado->getChecked());
        Bit(copia.VariantesRigidez, kRigidezSinFiltrar, CheckBoxGrafTrav_KvsP_SinFiltrar->getChecked());
    }
}

// Turns the conversion exception into false, so callers can show their own message. On failure the
// output value is left unassigned.
bool TDialogConfigEntorno::Leer(const TEdit* edit, TMagnitud m, double& valor) const {
    try {
        valor = Mostrados.Leer(edit, m);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool TDialogConfigEntorno::LeerPar(const TEdit* editMin, const TEdit* editMax, TMagnitud m, int campo,
                                   int campoMin, int campoMax, double& minimo, double& maximo) const {
    // Both values are read into locals and handed over together at the end, so a refused pair
    // never leaves one new limit beside one old.
    double mn = 0, mx = 0;
    if (!Leer(editMin, m, mn) || !Leer(editMax, m, mx)) {
        AvisarCampo(campo, kLitInvalido);
        return false;
    }
    // The minimum may be 0. The maximum must be strictly greater: 0 and 5 pass, while 5 and 5 are
    // refused with the message comparing the two fields.
    if (mn < 0) {
        AvisarCampo(campoMin, TMensajeRegla::MayorOIgualACero);
        return false;
    }
    if (!(mx > mn)) {
        AvisarComparacion(campoMax, TMensajeRegla::Mayor, campoMin);
        return false;
    }
    minimo = mn;
    maximo = mx;
    return true;
}

// An edit left as it was shown gives back the stored value, so OK alone changes no limit in either unit
// system.
bool TDialogConfigEntorno::LeerLimites(TConfigEntorno& copia) {
    // A later failure can leave earlier pairs already written in the copy. That does no harm
    // because the caller drops the copy on false.
    if (!LeerPar(Edit_FrecAmort_Min, Edit_FrecAmort_Max, TMagnitud::Pura, kLitFrecuencia, kLitFrecuenciaMin,
                 kLitFrecuenciaMax, copia.FrecMinAmort, copia.FrecMaxAmort))
        return false;
    if (!LeerPar(Edit_VelTrav_Min, Edit_VelTrav_Max, TMagnitud::Longitud, kLitVelocidad, kLitVelocidadMin,
                 kLitVelocidadMax, copia.VelMinTrav, copia.VelMaxTrav))
        return false;
    // The force has only a maximum, which must be above zero, so it is checked here without
    // LeerPar.
    double fuerza = 0;
    if (!Leer(Edit_Fuerza_Max, TMagnitud::Fuerza, fuerza)) {
        AvisarCampo(kLitFuerza, kLitInvalido);
        return false;
    }
    if (!(fuerza > 0)) {
        AvisarCampo(kLitFuerzaMax, TMensajeRegla::MayorQueCero);
        return false;
    }
    copia.FuerzaMax = fuerza;
    return true;
}

// The window shows or hides each column at once; a hidden column's width counts as 0 here, and the window
// keeps the width it had for when it is shown again.
void TDialogConfigEntorno::LeerColumnas(TConfigEntorno& copia) {
    // The table window may have gone since the page was built. Emptying the list then skips the
    // loop, which would otherwise use the null pointer, and the stored columns stay unchanged.
    if (!GrafTabla) TablaColumnasCheckBoxes.clear();
    // Bounded by the boxes made and by the settings' width array, whichever is smaller.
    for (int i = 0; i < static_cast<int>(TablaColumnasCheckBoxes.size()) && i < kCantColumnasTabla; ++i) {
        const bool visible = TablaColumnasCheckBoxes[i]->getChecked();
        if (visible)
            GrafTabla->MostrarColumna(i);
        else
            GrafTabla->OcultarColumna(i);
        Bit(copia.ColumnasTablaVisibles, 1u << i, visible);
        // Read after the column was shown or hidden, so the stored width matches the new state.
        copia.AnchoColumnasTabla[i] = GrafTabla->ListViewTabla->getColumns()->getItem(i)->getWidth();
    }
    // This only empties the list of pointers; the boxes belong to the form and are destroyed with
    // it.
    TablaColumnasCheckBoxes.clear();
}

// The working copy is taken now, so what an option page saved meanwhile is kept.
void TDialogConfigEntorno::ButtonOkClick(TObject*) {
    TConfigEntorno copia = Entorno->Config;
    Bit(copia.Opciones, kOpcMensajeCancelacion, CheckBoxMostrarMsgEnsCancel->getChecked());
    Bit(copia.Opciones, kOpcAvisoArchivoDefault, CheckBoxAdvTestLinkedToDefault->getChecked());
    Bit(copia.Opciones, kOpcAvisoOtroArchivo, CheckBoxAdvTestLinkedToOtherThanDefault->getChecked());
    if (!LeerAutoguardado(copia)) return;
    LeerGraficos(copia);
    int ciclos = 0;
    // The cycle count must be a whole number of at least 1. On failure the dialog stays open and
    // the copy is dropped.
    if (!TryStrToInt(EditRtPlot_CantCiclos->getText(), ciclos) || ciclos <= 0) {
        ShowMessage(Mensaje(kMsgCiclosTiempoReal));
        return;
    }
    copia.CiclosTiempoReal = ciclos;
    if (!LeerLimites(copia)) return;

    // The library's choices come from the factory's current state, not from this dialog's boxes.
    const ListaAnsiStrings nombres = VekGrafFactory::getInstance(nullptr, nullptr)->getGraficosHabilitados();
    int cant = 0;
    for (const AnsiString& nombre : nombres) {
        // Names beyond the fixed number of slots are dropped, which also keeps the index within
        // range.
        if (cant == kMaxGraficosLib) break;
        copia.setNombreGraficoLib(cant++, nombre);
    }
    // Blanks the slots after the last name. If five graphs were stored and two are enabled now,
    // slots 2 to 4 would otherwise keep old names.
    for (int i = cant; i < kMaxGraficosLib; ++i)
        copia.setNombreGraficoLib(i, AnsiString());
    copia.CantGraficosLib = cant;
    // Last of the reads because it changes the table window at once; every check that can refuse
    // OK is already behind it.
    LeerColumnas(copia);

    // The settings are replaced in one assignment, then saved, so no other code sees them half
    // updated by this dialog.
    Entorno->Config = copia;
    Entorno->Guardar();
    // Without the advanced configuration the default file runs with the normal one: every test stored, no
    // stroke check.
    if (!(copia.Opciones & kOpcConfigAvanzada) && ArchivoDefault) {
        // Applied to the loaded default file directly; the other flags of its test configuration
        // are preserved by the mask.
        ArchivoDefault->Config.IntervAlmac = 1;
        ArchivoDefault->Config.ConformEnsAmort.Flags &= ~kEnsAmortChequeoCarrera;
    }
    // Reached only when every entry was accepted. The early returns leave the modal result unset,
    // so the dialog stays open for correction.
    setModalResult(mrOk);
}
