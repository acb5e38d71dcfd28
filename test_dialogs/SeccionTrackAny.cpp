/*
 * Shows one column of a customized curve at a time, as a sampling time, a sample list, an offset
 * and a factor, and turns it back into a float table. A loaded curve lives as texts in the sample
 * list until a read parses them, converts them to metric and stops at the first failing check.
 * ColumnaMostradaTrackAny says which column the edits belong to while the combo may already point
 * to another. Column switches and the curve view read into a copy, which replaces ConfigTrabajo
 * after a successful read.
 */
#include "test_dialogs/SeccionTrackAny.h"

#include "platform/vcl/FileDialog.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "records/ConfigEns.h"
#include "records/Textos.h"
#include "test_dialogs/ArchivoCurva.h"
#include "test_dialogs/Comun.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/Track.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

using namespace dialogos;

namespace {

// Rows of the text tables used here.
constexpr int kLitPosicion = 0, kLitVelocidad = 4, kLitTiempo = 14, kLitTraza = 57, kLitPosicionamiento = 92;
constexpr int kLitRegresoFinal = 93, kLitArchivoEstandar = 200, kLitOffset = 249, kLitValoresInvalidos = 264;
constexpr int kLitCargar = 288, kLitTiempoSampleo = 312, kLitElTiempoSampleo = 314, kLitCantMuestras = 315;
constexpr int kLitLaCantMuestras = 316, kLitFactorCompensacion = 317, kLitVerCurva = 318, kLitMayorCero = 331;
constexpr int kLitMayorIgual = 332, kLitEnsayoCurvaPers = 346, kLitCantColumnas = 390,
              kLitColumnaActual = 391;
constexpr int kLitPosicionFinal = 393, kLitSensorAnalogico = 396;

// The bound is inclusive: a sampling time of 0.001 passes and 0.0005 is refused.
constexpr double kTiempoSampleoMinimo = 0.001; // s
const char* const kExtension = ".txt";

// Times and positions of the sample list.
AnsiString Preciso(double valor) {
    // Ten significant digits, because the position texts are parsed back into the table and a
    // float needs nine to survive the trip through text. At 0.001 s, sample 12345 reads 12.345.
    return FloatToStrF(valor, ffGeneral, 10, 0);
}

} // namespace

TSeccionTrackAny::TSeccionTrackAny(TDialogConfigEnsayo& dialogo, TGroupBox* grupo)
    : GroupBox_TrackAny(grupo), dialogo_(dialogo) {
    // The captions go on controls that CrearControles has just made, so this order is fixed.
    CrearControles(grupo);
    PonerTextos();
}

// The controls are owned by the window, while their handlers capture this section, so the section
// must exist for as long as they can fire.
void TSeccionTrackAny::CrearControles(TGroupBox* grupo) {
    TComponent* d = &dialogo_;
    auto etiqueta = [d](TWinControl* padre, int left, int top) {
        return CrearControl<TLabel>(d, padre, left, top, 0, 0);
    };
    auto cuentas = [d](TWinControl* padre, int left, int top) {
        auto* c = CrearControl<TComboBox>(d, padre, left, top, 60, 21);
        c->setStyle(csDropDownList);
        return c;
    };

    GroupBox_TrackAny_Curva = CrearControl<TGroupBox>(d, grupo, 10, 18, 666, 440);
    TGroupBox* curva = GroupBox_TrackAny_Curva;
    Label_TrackAny_CantCol = etiqueta(curva, 10, 26);
    ComboBox_TrackAny_CantCol = cuentas(curva, 170, 22);
    track::LlenarCuentas(ComboBox_TrackAny_CantCol, TConformTrack::kMaxColumnas);
    ComboBox_TrackAny_CantCol->setDropDownCount(TConformTrack::kMaxColumnas);
    ComboBox_TrackAny_CantCol->OnChange = [this](TObject* s) { ComboBox_TrackAny_CantColChange(s); };
    Label_TrackAny_IdxCol = etiqueta(curva, 270, 26);
    ComboBox_TrackAny_IdxCol = cuentas(curva, 470, 22);
    ComboBox_TrackAny_IdxCol->OnChange = [this](TObject* s) { ComboBox_TrackAny_IdxColChange(s); };

    Label_TrackAny_Curva_Ts = etiqueta(curva, 10, 58);
    Edit_TrackAny_Curva_Ts = CrearControl<TEdit>(d, curva, 170, 54, 90, 21);
    Edit_TrackAny_Curva_Ts->setReadOnly(true);
    Label_TrackAny_Curva_CantSamples = etiqueta(curva, 270, 58);
    Edit_TrackAny_Curva_CantSamples = CrearControl<TEdit>(d, curva, 470, 54, 90, 21);
    Edit_TrackAny_Curva_CantSamples->setReadOnly(true);
    Label_TrackAny_Curva_Offset = etiqueta(curva, 10, 88);
    Edit_TrackAny_Curva_Offset = CrearControl<TEdit>(d, curva, 170, 84, 90, 21);
    Label_TrackAny_Curva_FeedForward_K = etiqueta(curva, 270, 88);
    Edit_TrackAny_Curva_FeedForward_K = CrearControl<TEdit>(d, curva, 470, 84, 90, 21);

    ListView_TrackAny_Curva = CrearControl<TListView>(d, curva, 10, 116, 510, 314);
    ListView_TrackAny_Curva->setReadOnly(true);
    // Column 0 shows an item's caption, the time, and column 1 its first subitem, the position.
    // PonerTextos titles them by these indexes, so both must exist before it runs.
    for (int i = 0; i < 2; ++i) {
        TListColumn* columna = ListView_TrackAny_Curva->getColumns()->Add();
        columna->setWidth(240);
        columna->setAlignment(taRightJustify);
    }
    Button_TrackAny_Curva_Cargar = CrearControl<TButton>(d, curva, 536, 116, 120, 25);
    Button_TrackAny_Curva_Cargar->OnClick = [this](TObject* s) { Button_TrackAny_Curva_CargarClick(s); };
    Button_TrackAny_Curva_Ver = CrearControl<TButton>(d, curva, 536, 148, 120, 25);
    Button_TrackAny_Curva_Ver->OnClick = [this](TObject* s) { Button_TrackAny_Curva_VerClick(s); };

    GroupBox_TrackAny_Posic = CrearControl<TGroupBox>(d, grupo, 10, 466, 666, 120);
    TGroupBox* posic = GroupBox_TrackAny_Posic;
    Label_TrackAny_Posic_Vel = etiqueta(posic, 10, 28);
    Edit_TrackAny_Posic_Vel = CrearControl<TEdit>(d, posic, 170, 24, 90, 21);
    Label_TrackAny_PosFinEns = etiqueta(posic, 10, 60);
    Edit_TrackAny_PosFinEns = CrearControl<TEdit>(d, posic, 170, 56, 90, 21);
    CheckBox_TrackAny_Posic_RegresoFinEns = CrearControl<TCheckBox>(d, posic, 300, 26, 350, 17);
    CheckBox_TrackAny_SensorAnaEnab = CrearControl<TCheckBox>(d, posic, 300, 58, 350, 17);
    for (TCheckBox* caja : {CheckBox_TrackAny_Posic_RegresoFinEns, CheckBox_TrackAny_SensorAnaEnab})
        caja->OnClick = [this](TObject* s) { track::RegresoEnsTrav(dialogo_, s); };
}

void TSeccionTrackAny::PonerTextos() {
    // The unit in brackets must be the one in which the fill writes the number beside it.
    auto conUnidad = [](int literal, const AnsiString& unidad) {
        return Format("%s [%s]:", Literal(literal), unidad);
    };
    GroupBox_TrackAny->setCaption(Literal(kLitEnsayoCurvaPers));
    GroupBox_TrackAny_Curva->setCaption(Literal(kLitTraza));
    Label_TrackAny_CantCol->setCaption(Literal(kLitCantColumnas));
    Label_TrackAny_IdxCol->setCaption(Literal(kLitColumnaActual));
    Label_TrackAny_Curva_Ts->setCaption(conUnidad(kLitTiempoSampleo, Unidad(kUnidadTiempo)));
    Label_TrackAny_Curva_CantSamples->setCaption(Format("%s:", Literal(kLitCantMuestras)));
    Label_TrackAny_Curva_Offset->setCaption(conUnidad(kLitOffset, Unidad(kUnidadLongitud)));
    // The doubled percent sign prints as one; the fill multiplies the stored factor by 100 to
    // agree with it.
    Label_TrackAny_Curva_FeedForward_K->setCaption(Format("%s [%%]:", Literal(kLitFactorCompensacion)));
    TListColumns* columnas = ListView_TrackAny_Curva->getColumns();
    columnas->getItem(0)->setCaption(Format("%s [%s]", Literal(kLitTiempo), Unidad(kUnidadTiempo)));
    columnas->getItem(1)->setCaption(Format("%s [%s]", Literal(kLitPosicion), Unidad(kUnidadLongitud)));
    Button_TrackAny_Curva_Cargar->setCaption(Format("%s...", Literal(kLitCargar)));
    Button_TrackAny_Curva_Ver->setCaption(Format("%s...", Literal(kLitVerCurva)));
    GroupBox_TrackAny_Posic->setCaption(Literal(kLitPosicionamiento));
    Label_TrackAny_Posic_Vel->setCaption(conUnidad(kLitVelocidad, Unidad(kUnidadVelocidad)));
    Label_TrackAny_PosFinEns->setCaption(conUnidad(kLitPosicionFinal, Unidad(kUnidadLongitud)));
    CheckBox_TrackAny_Posic_RegresoFinEns->setCaption(Literal(kLitRegresoFinal));
    CheckBox_TrackAny_SensorAnaEnab->setCaption(Literal(kLitSensorAnalogico));
}

void TSeccionTrackAny::Mostrar(const TConfigEns& config) {
    MostrarConformTrackAny(config);
}

bool TSeccionTrackAny::Leer(TConfigEns& config) {
    return LeerConformTrackAny(config);
}

int TSeccionTrackAny::ColumnaSeleccionada() const {
    // A combo without a selection gives -1, which becomes column 0, so the result can index the
    // column arrays.
    return std::max(0, ComboBox_TrackAny_IdxCol->getItemIndex());
}

// ---- fill ----

void TSeccionTrackAny::MostrarConformTrackAny(const TConfigEns& config) {
    // The positioning values and switches belong to the block, not to a column. A column switch
    // therefore goes through MostrarColumnaTrackAny and leaves their unsaved edits alone.
    const TConformTrack& b = config.ConformTrack;
    MostrarColumnaTrackAny(config);
    Edit_TrackAny_Posic_Vel->setText(Numero(LongitudMostrada(b.VelPosicionamiento)));
    Edit_TrackAny_PosFinEns->setText(Numero(LongitudMostrada(b.PosicionFinal)));
    MarcarEnCodigo(CheckBox_TrackAny_Posic_RegresoFinEns, (b.Flags & kTrackRegresoFinal) != 0);
    MarcarEnCodigo(CheckBox_TrackAny_SensorAnaEnab, (b.Flags & kTrackSensorAnalogico) != 0);
}

// A count outside 1..4 in a loaded configuration is shown as the nearest one; the column shown is the one
// the list then selects.
void TSeccionTrackAny::MostrarColumnaTrackAny(const TConfigEns& config) {
    // The item index is one less than the count: 3 columns select item 2, and a loaded 0 becomes 1
    // and selects item 0.
    const int columnas = std::clamp(config.ConformTrack.CantColumnas, 1, TConformTrack::kMaxColumnas);
    ComboBox_TrackAny_CantCol->setItemIndex(columnas - 1);
    // The column list is rebuilt from the count combo, so the count has to be selected first.
    const int c = track::RehacerColumnas(ComboBox_TrackAny_CantCol, ComboBox_TrackAny_IdxCol);
    ColumnaMostradaTrackAny = c;
    MostrarDatosColumna(config, c);
}

// The samples from the pre-cycling ones on, never past the table, whatever the counts say.
void TSeccionTrackAny::MostrarDatosColumna(const TConfigEns& config, int c) {
    const TConformTrack& b = config.ConformTrack;
    const double ts = b.TiempoSampleo[c];
    const float* tabla = config.Curvas[c].get();
    // A missing table or a negative count gives 0. The clamp below depends on it, since std::clamp
    // needs an upper end that is not under the lower one.
    const int n = tabla ? std::max(0, b.CantMuestras[c]) : 0;
    const int desde = std::clamp(b.CantMuestrasPreciclado, 0, n);
    Edit_TrackAny_Curva_Ts->setText(Numero(ts));
    // With 1000 samples, 200 of them pre-cycling, the list holds samples 200 to 999 and this edit
    // says 800. At 0.01 s the first listed time is 2, because k still counts from the start of the
    // table.
    Edit_TrackAny_Curva_CantSamples->setText(IntToStr(n - desde));
    Edit_TrackAny_Curva_Offset->setText(Numero(LongitudMostrada(b.Offset[c])));
    Edit_TrackAny_Curva_FeedForward_K->setText(Numero(b.FactorCompensacion[c] * 100));

    TListItems* items = ListView_TrackAny_Curva->getItems();
    // Repainting waits for EndUpdate, as a long table would otherwise be redrawn row by row.
    items->BeginUpdate();
    items->Clear();
    for (int k = desde; k < n; ++k) {
        TListItem* item = items->Add();
        item->setCaption(Preciso(k * ts));
        item->getSubItems()->Add(Preciso(LongitudMostrada(tabla[k])));
    }
    items->EndUpdate();
}

// ---- the curve file ----

void TSeccionTrackAny::CargarCurva(const TCurvaArchivo& curva) {
    // The sampling time, the list and the count belong together and are replaced as one; offset
    // and factor keep what the user typed. A curve without positions empties the list and shows 0,
    // which the next read refuses.
    const double ts = curva.TiempoSampleo;
    Edit_TrackAny_Curva_Ts->setText(Numero(ts));
    TListItems* items = ListView_TrackAny_Curva->getItems();
    items->BeginUpdate();
    items->Clear();
    const int n = static_cast<int>(curva.Posiciones.size());
    for (int k = 0; k < n; ++k) {
        TListItem* item = items->Add();
        item->setCaption(Preciso(k * ts));
        // Shown in display units because LeerColumnaTrackAny converts the listed positions back
        // with LongitudLeida.
        item->getSubItems()->Add(Preciso(LongitudMostrada(curva.Posiciones[static_cast<std::size_t>(k)])));
    }
    items->EndUpdate();
    Edit_TrackAny_Curva_CantSamples->setText(IntToStr(n));
}

void TSeccionTrackAny::Button_TrackAny_Curva_CargarClick(TObject*) {
    TOpenDialog* dialogo = dialogo_.OpenDialog;
    // The text before the bar is what the user sees, the part after it the pattern, here *.txt.
    dialogo->setFilter(Literal(kLitArchivoEstandar) + " (" + kExtension + ")|*" + kExtension);
    if (!dialogo->Execute()) return;
    // A file that cannot be opened changes nothing and says nothing.
    if (const std::optional<TCurvaArchivo> curva = LeerArchivoCurva(dialogo->getFileName()))
        CargarCurva(*curva);
}

// ---- read ----

bool TSeccionTrackAny::LeerConformTrackAny(TConfigEns& config) {
    // Values are written one by one, so after false config holds a mixture of new and old ones.
    // Button_TrackAny_Curva_VerClick passes a copy for this reason and drops it on failure.
    TConformTrack& b = config.ConformTrack;
    const int c = ColumnaSeleccionada();
    // Starting from zero also removes the sine-origin and pre-cycling bits that the
    // frequency-and-stroke section sets; the two switches are added further down.
    b.Flags = 0;
    if (!LeerColumnaTrackAny(c, config)) return false;
    b.CantMuestrasPreciclado = 0;
    if (!track::LeerPosicionamiento(Edit_TrackAny_Posic_Vel, Edit_TrackAny_PosFinEns, b)) return false;
    if (CheckBox_TrackAny_Posic_RegresoFinEns->getChecked()) b.Flags |= kTrackRegresoFinal;
    if (CheckBox_TrackAny_SensorAnaEnab->getChecked()) b.Flags |= kTrackSensorAnalogico;
    return true;
}

// After false, CantMuestras[c] may already be new while Curvas[c] is still the old table, so the
// two must not be used together.
bool TSeccionTrackAny::LeerColumnaTrackAny(int c, TConfigEns& config) {
    TConformTrack& b = config.ConformTrack;
    b.CantColumnas = ComboBox_TrackAny_CantCol->getItemIndex() + 1;
    const AnsiString invalidos = Literal(kLitValoresInvalidos);

    double v = 0;
    if (!TryStrToFloat(Edit_TrackAny_Curva_Ts->getText(), v)) return track::Fallar(invalidos);
    b.TiempoSampleo[c] = v;
    if (v < kTiempoSampleoMinimo)
        return track::Fallar(Format("%s %s %s %s", Literal(kLitElTiempoSampleo), Literal(kLitMayorIgual),
                                    Numero(kTiempoSampleoMinimo), Unidad(kUnidadTiempo)));

    // The count edit is the program's; a count beyond the list would read samples that are not there.
    TListItems* items = ListView_TrackAny_Curva->getItems();
    if (!TryStrToFloat(Edit_TrackAny_Curva_CantSamples->getText(), v)) return track::Fallar(invalidos);
    // The count is compared with the list while still a double, so an oversized number is refused
    // before the cast could overflow. Raising very negative values to -1 keeps the cast in range
    // as well, and -1 then fails the test for at least one sample.
    v = std::trunc(v);
    if (v > items->getCount()) return track::Fallar(invalidos);
    const std::int32_t n = static_cast<std::int32_t>(std::max(v, -1.0));
    b.CantMuestras[c] = n;
    if (n <= 0) return track::Fallar(Format("%s %s", Literal(kLitLaCantMuestras), Literal(kLitMayorCero)));

    if (!TryStrToFloat(Edit_TrackAny_Curva_Offset->getText(), v)) return track::Fallar(invalidos);
    b.Offset[c] = LongitudLeida(v);
    // LeerFactor reports its own failure, so false is passed on without a second message.
    if (!track::LeerFactor(Edit_TrackAny_Curva_FeedForward_K, b.FactorCompensacion[c])) return false;

    // The nothrow form gives null when memory runs out, which ends in a message instead of an
    // exception.
    std::unique_ptr<float[]> tabla(new (std::nothrow) float[static_cast<std::size_t>(n)]);
    if (!tabla) return track::Fallar(invalidos);
    for (std::int32_t k = 0; k < n; ++k) {
        const TStrings* sub = items->getItem(k)->getSubItems();
        // The position comes from subitem 0; the time caption is not read, since k and the
        // sampling time determine it. A row that does not parse discards the new table and leaves
        // the old one in place.
        if (sub->getCount() < 1 || !TryStrToFloat(sub->getString(0), v)) return track::Fallar(invalidos);
        tabla[k] = static_cast<float>(LongitudLeida(v));
    }
    // Ownership passes to config after the last row has parsed, so a half-filled table never gets
    // there.
    config.Curvas[c] = std::move(tabla);
    return true;
}

// ---- columns ----

// A drop below the shown column shows the column then selected as ConfigTrabajo holds it; the removed
// column's unsaved edits go with it.
void TSeccionTrackAny::ComboBox_TrackAny_CantColChange(TObject*) {
    // With column 3 shown and column 1 now selected, 3 <= 1 is false and column 1 is shown. If the
    // shown column survives, the early return keeps its unsaved edits. The new count reaches the
    // configuration at the next successful read.
    const int c = track::RehacerColumnas(ComboBox_TrackAny_CantCol, ComboBox_TrackAny_IdxCol);
    if (ColumnaMostradaTrackAny <= c) return;
    MostrarDatosColumna(dialogo_.ConfigTrabajo, c);
    ColumnaMostradaTrackAny = c;
}

void TSeccionTrackAny::ComboBox_TrackAny_IdxColChange(TObject*) {
    if (ComboBox_TrackAny_IdxCol->getItemIndex() == ColumnaMostradaTrackAny) return;
    TConfigEns copia;
    copia.Copiar(dialogo_.ConfigTrabajo);
    // The combo already points to the new column while the edits still hold the old one, so the
    // read uses ColumnaMostradaTrackAny. Going from column 0 to 2 stores the edits as column 0 and
    // then shows column 2.
    if (LeerColumnaTrackAny(ColumnaMostradaTrackAny, copia)) {
        dialogo_.ConfigTrabajo.Copiar(copia);
        MostrarColumnaTrackAny(dialogo_.ConfigTrabajo);
    } else {
        // After a failed read the old column stays on screen with its texts, for the user to
        // correct, and the combo returns to it. ConfigTrabajo is unchanged, as the read went into
        // copia.
        ComboBox_TrackAny_IdxCol->setItemIndex(ColumnaMostradaTrackAny);
    }
    ColumnaMostradaTrackAny = ColumnaSeleccionada();
}

// The section goes into ConfigTrabajo, not into the file.
void TSeccionTrackAny::Button_TrackAny_Curva_VerClick(TObject*) {
    // The edits are stored under the selected column, so this relies on the selected and the shown
    // column being the same.
    const int c = ColumnaSeleccionada();
    TConfigEns copia;
    copia.Copiar(dialogo_.ConfigTrabajo);
    if (!LeerConformTrackAny(copia)) return;
    dialogo_.ConfigTrabajo.Copiar(copia);
    dialogo_.VerCurva(copia, c);
}
