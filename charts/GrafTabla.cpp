/*
 * Lists test cycles in a table, one row per cycle, with values converted to the unit system in
 * use. The tabla_ciclos functions take names and settings from a cycle's test and pass them to
 * AgregarFilaCiclado, which checks the data, drops the cycle's old row and adds a new one. Row and
 * cycle point at each other, through the row's Data and the cycle's FilaTabla, so removing a row
 * must also clear the cycle's pointer. Column widths and visibility start from the configuration,
 * and a hidden column is one of width 0.
 */
#include "charts/GrafTabla.h"

#include "charts/base/TextosGrafico.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TreeView.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/ConfigEns.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "records/InfoEns.h"
#include "records/Textos.h"
#include "records/VistaArchivos.h"

#include <algorithm>
#include <cmath>

TGrafTabla* GrafTabla = nullptr;

namespace {

constexpr int kIdGrafTabla = 11;
constexpr int kAnchoColumnaEnsayo = 150;
constexpr double kPulgadasPorMm = 0.03937007874015748;
constexpr double kLibrasPorKg = 2.2046226218487757;

// SistUnidades rows.
constexpr int kUnidadFuerza = 1;
constexpr int kUnidadLongitud = 3;
constexpr int kUnidadVelocidad = 4;
constexpr int kUnidadFrecuencia = 5;
constexpr int kSinUnidad = -1;

// Texts come in pairs, so row r has its English text at index 2 * r and its Spanish one at 2 * r +
// 1. SistUnidades is indexed the same way, with the imperial unit second.
struct TColumna {
    int nombre; // TextosLiterales row of the stored name
    int titulo; // row of the shown caption's name
    int unidad; // SistUnidades row, or kSinUnidad
};

// The order here fixes each column's index for widths, visibility and captions. AgregarFilaCiclado
// has to fill its cells in the same order: the row's caption is column 0, and subitem i - 1 is
// column i.
constexpr TColumna kColumnas[kCantColumnasGrafTabla] = {
    {53, 53, kSinUnidad},        // Test
    {52, 52, kSinUnidad},        // File
    {13, 42, kUnidadFrecuencia}, // Frequency, shown as "Freq"
    {54, 54, kUnidadVelocidad},  // Peak Vel
    {26, 26, kUnidadLongitud},   // Stroke
    {55, 55, kUnidadFuerza},     // Comp Force
    {56, 56, kUnidadFuerza},     // Exp Force
    {27, 27, kUnidadFuerza},     // Preload
    {400, 400, kUnidadFuerza},   // Mn Comp
    {399, 399, kUnidadFuerza},   // Mx Comp
    {398, 398, kUnidadFuerza},   // Mn Exp
    {397, 397, kUnidadFuerza},   // Mx Exp
    {401, 401, kSinUnidad},      // Shock state
};

// False also when there is no Entorno; values are then shown as stored.
bool Imperial() {
    return Entorno && Entorno->Config.SistemaUnidades == 1;
}

bool ColumnaValida(int columna) {
    return columna >= 0 && columna < kCantColumnasGrafTabla;
}

bool EsEnsayoDeCiclado(std::int32_t tipo) {
    return tipo == kEnsayoFrecuencia || tipo == kEnsayoLineaProd;
}

} // namespace

TGrafTabla::TGrafTabla(TComponent* owner) : TForm(owner) {
    GrafTabla = this;
    // The names are stored in one block per language, so language 1 starts kCantNombresGraficos
    // entries further on.
    setCaption(NombresGraficos[kCantNombresGraficos * IdiomaPrograma() + kIdGrafTabla]);
    ListViewTabla = new TListView(this);
    ListViewTabla->setParent(this);
    ListViewTabla->setAlign(alClient);
    ListViewTabla->setGridLines(true);
    ListViewTabla->setRowSelect(true);
    ListViewTabla->setReadOnly(true);
    ListViewTabla->getFont()->setName("Sans Serif");
    ListViewTabla->getFont()->setHeight(-12);
    TImageList* imagenes = VistaArchivos ? VistaArchivos->getImageListEnsayos() : nullptr;
    ListViewTabla->setSmallImages(imagenes);
    ListViewTabla->setLargeImages(imagenes);

    const TConfigEntorno* config = Entorno ? &Entorno->Config : nullptr;
    for (int i = 0; i < kCantColumnasGrafTabla; ++i) {
        ListViewTabla->getColumns()->Add()->setAlignment(taCenter);
        // The width is only remembered here; AplicarAnchoColumnas puts it on the column.
        ColAncho[i] = config ? config->AnchoColumnasTabla[i] : 50;
        // Bit i stands for column i: a mask of binary 101 shows columns 0 and 2 and hides column
        // 1. Without a configuration every column is visible.
        ColVisible[i] = config ? ((config->ColumnasTablaVisibles >> i) & 1u) != 0 : true;
        // Pointers rather than copies, so getNombreColumna returns the text TextosLiterales holds
        // at that moment.
        ColNombreEn[i] = &TextosLiterales[2 * kColumnas[i].nombre];
        ColNombreEs[i] = &TextosLiterales[2 * kColumnas[i].nombre + 1];
    }
}

TGrafTabla::~TGrafTabla() {
    // A cycle that outlives the window must not keep a pointer to a row freed with the list.
    BorrarFilas();
    if (GrafTabla == this) GrafTabla = nullptr;
}

void TGrafTabla::AplicarAnchoColumnas() {
    for (int i = 0; i < kCantColumnasGrafTabla; ++i)
        ListViewTabla->getColumns()->getItem(i)->setWidth(ColVisible[i] ? ColAncho[i] : 0);
}

void TGrafTabla::GuardarAnchoColumnas() {
    if (!Entorno) return;
    for (int i = 0; i < kCantColumnasGrafTabla; ++i) {
        const int ancho = ListViewTabla->getColumns()->getItem(i)->getWidth();
        // A hidden column measures 0, so its remembered width is saved instead: one hidden at 80
        // is stored as 80, and can be shown again at that width in a later session.
        Entorno->Config.AnchoColumnasTabla[i] = ancho != 0 ? ancho : ColAncho[i];
    }
}

void TGrafTabla::OcultarColumna(int columna) {
    // Hiding a hidden column again would overwrite its remembered width with 0, and MostrarColumna
    // could not bring it back.
    if (!ColumnaValida(columna) || !ColVisible[columna]) return;
    TListColumn* c = ListViewTabla->getColumns()->getItem(columna);
    ColAncho[columna] = c->getWidth();
    c->setWidth(0);
    ColVisible[columna] = false;
}

void TGrafTabla::MostrarColumna(int columna) {
    if (!ColumnaValida(columna) || ColVisible[columna]) return;
    ListViewTabla->getColumns()->getItem(columna)->setWidth(ColAncho[columna]);
    ColVisible[columna] = true;
}

bool TGrafTabla::getColumnaVisible(int columna) const {
    return ColumnaValida(columna) && ColVisible[columna];
}

AnsiString TGrafTabla::getNombreColumna(int columna) const {
    if (!ColumnaValida(columna)) return AnsiString();
    return IdiomaPrograma() == 1 ? *ColNombreEs[columna] : *ColNombreEn[columna];
}

void TGrafTabla::AgregarFilaCiclado(TCiclado* ciclo, const TInfoEns* info, const AnsiString& nombreArchivo,
                                    const AnsiString& nombreEnsayo, const TConfigEns* config) {
    // All the checks come before the old row is dropped, so a call with unusable data leaves the
    // table as it was.
    if (!ciclo || !info || !config || !EsEnsayoDeCiclado(config->TipoEnsayo)) return;
    const std::int32_t n = ciclo->Info.CantMuestras;
    const float* velocidad = ciclo->getVelocidad();
    const float* fuerza = ciclo->getFuerza();
    if (n <= 0 || !velocidad || !fuerza) return;
    // The indexes come from the file: a damaged record gets no row rather than a read past the samples.
    const std::int32_t iMax = ciclo->Info.IdxVelMax;
    const std::int32_t iMin = ciclo->Info.IdxVelMin;
    if (iMax < 0 || iMax >= n || iMin < 0 || iMin >= n) return;
    // The mean of the two magnitudes: velocities of 100 and -110 give 105.
    const float velPico = (std::fabs(velocidad[iMax]) + std::fabs(velocidad[iMin])) * 0.5f;

    // Adding a cycle a second time replaces its row, so a cycle never has two.
    BorrarFilaCiclado(ciclo);
    // While the window is hidden no row is made, and the old one is already gone: the cycle has to
    // be added again after the window is shown.
    if (!getVisible()) return;

    TListItem* fila = ListViewTabla->getItems()->Add();
    // Both links are needed: BorrarFilas goes from the row to the cycle, BorrarFilaCiclado from
    // the cycle to the row.
    fila->setData(ciclo);
    ciclo->FilaTabla = fila;
    if (ciclo->Nodo) fila->setImageIndex(ciclo->Nodo->getImageIndex());
    fila->setCaption(nombreEnsayo);
    AgregarSubItemTexto(fila, nombreArchivo, 0);
    AgregarSubItemValor(fila, static_cast<float>(ciclo->Info.Frecuencia), kValorTablaTal);
    AgregarSubItemValor(fila, velPico, kValorTablaVelocidad);
    AgregarSubItemValor(fila, static_cast<float>(info->CarreraEnsDin), kValorTablaLongitud);
    // The forces at the two samples used for the peak velocity, not the extremes of the force,
    // which TextoEstadoAmortiguador compares with the limits.
    AgregarSubItemValor(fila, fuerza[iMax], kValorTablaFuerza);
    AgregarSubItemValor(fila, fuerza[iMin], kValorTablaFuerza);
    AgregarSubItemValor(fila, static_cast<float>(info->PrecargaEnsDin), kValorTablaFuerza);
    AgregarSubItemValor(fila, static_cast<float>(ciclo->Info.LimMinComp), kValorTablaFuerza);
    AgregarSubItemValor(fila, static_cast<float>(ciclo->Info.LimMaxComp), kValorTablaFuerza);
    AgregarSubItemValor(fila, static_cast<float>(ciclo->Info.LimMinExp), kValorTablaFuerza);
    AgregarSubItemValor(fila, static_cast<float>(ciclo->Info.LimMaxExp), kValorTablaFuerza);
    AgregarSubItemTexto(fila, TextoEstadoAmortiguador(*ciclo), 0);
}

void TGrafTabla::BorrarFilaCiclado(TCiclado* ciclo) {
    if (!ciclo || !ciclo->FilaTabla) return;
    TListItem* fila = ciclo->FilaTabla;
    // Cleared before the row is deleted, so the cycle at no time points at a freed row.
    ciclo->FilaTabla = nullptr;
    // Only this list's rows are ever kept in a cycle, and every removal clears them: the row still exists.
    if (fila->getListView() == ListViewTabla) fila->Delete();
}

void TGrafTabla::BorrarFilas() {
    // The cycles are reached through the rows, so they must be unlinked before Clear frees these.
    TListItems* filas = ListViewTabla->getItems();
    for (int i = 0; i < filas->getCount(); ++i)
        if (auto* ciclo = static_cast<TCiclado*>(filas->getItem(i)->getData())) ciclo->FilaTabla = nullptr;
    filas->Clear();
}

void TGrafTabla::ActualizarTitulosColumnas() {
    const int idioma = IdiomaPrograma();
    const int sistema = Imperial() ? 1 : 0;
    for (int i = 0; i < kCantColumnasGrafTabla; ++i) {
        const AnsiString& nombre = TextosLiterales[2 * kColumnas[i].titulo + idioma];
        AnsiString titulo = nombre;
        if (kColumnas[i].unidad != kSinUnidad)
            titulo = Format("%s [%s]", nombre, SistUnidades[2 * kColumnas[i].unidad + sistema]);
        ListViewTabla->getColumns()->getItem(i)->setCaption(titulo);
    }
    ListViewTabla->getColumns()->getItem(0)->setWidth(kAnchoColumnaEnsayo);
}

// Conversion happens only here, for display; the stored values stay metric. Velocity shares the
// length factor, since its time unit does not change. In imperial units a length of 100 reads
// 3.937 and a force of 100 reads 220.46, both cut to five significant digits. An unknown code
// gives an empty text.
AnsiString FormatearValorTabla(float valor, int codigo) {
    double v = valor;
    switch (codigo) {
    case kValorTablaTal:
        break;
    case kValorTablaLongitud:
    case kValorTablaVelocidad:
        if (Imperial()) v *= kPulgadasPorMm;
        break;
    case kValorTablaFuerza:
        if (Imperial()) v *= kLibrasPorKg;
        break;
    default:
        return AnsiString();
    }
    return FloatToStrF(v, ffGeneral, 5, 0);
}

void AgregarSubItemValor(TListItem* fila, float valor, int codigo) {
    fila->getSubItems()->Add(FormatearValorTabla(valor, codigo));
}

void AgregarSubItemTexto(TListItem* fila, const AnsiString& texto, int) {
    fila->getSubItems()->Add(texto);
}

// Compares magnitudes, so negative limits work too: -120 lies between -100 and -150. The limits
// themselves are outside the range.
bool EnRango(double valor, double bajo, double alto) {
    return std::fabs(bajo) < std::fabs(valor) && std::fabs(valor) < std::fabs(alto);
}

// Judges the whole cycle by its two extreme forces: the lowest against the expansion limits, the
// highest against the compression ones. If only the highest fails, say 300 with limits 100 and
// 250, the text is " COMP "; if both fail, the two marks follow each other. A cycle without
// samples gives an empty text, not "OK".
AnsiString TextoEstadoAmortiguador(const TCiclado& ciclo) {
    const float* fuerza = ciclo.getFuerza();
    const std::int32_t n = ciclo.Info.CantMuestras;
    if (!fuerza || n <= 0) return AnsiString();
    const auto [menor, mayor] = std::minmax_element(fuerza, fuerza + n);
    const bool expansion = EnRango(*menor, ciclo.Info.LimMinExp, ciclo.Info.LimMaxExp);
    const bool compresion = EnRango(*mayor, ciclo.Info.LimMinComp, ciclo.Info.LimMaxComp);
    if (expansion && compresion) return "OK";
    AnsiString marca;
    if (!expansion) marca += " EXP ";
    if (!compresion) marca += " COMP ";
    return marca;
}

namespace tabla_ciclos {

// Does nothing without the table window or the cycle's test. A test that belongs to no file shows
// "-" in the file column.
void AgregarATabla(TCiclado& ciclo) {
    TEnsayo* ensayo = ciclo.getEnsayo();
    if (!GrafTabla || !ensayo) return;
    AnsiString nombreArchivo = "-";
    const AnsiString nombreEnsayo = ensayo->getNombre();
    if (TArchivo* archivo = ensayo->getArchivo()) nombreArchivo = archivo->getNombre();
    GrafTabla->AgregarFilaCiclado(&ciclo, &ensayo->Info, nombreArchivo, nombreEnsayo, &ensayo->Config);
}

// A cycle has to leave the table before it is destroyed, because BorrarFilas writes through the
// Data pointer of every row.
void BorrarDeTabla(TCiclado& ciclo) {
    if (GrafTabla) GrafTabla->BorrarFilaCiclado(&ciclo);
}

// Changes the icon of a row already in the table; a new row takes its icon from the cycle's Nodo
// instead.
void setImagenFila(TCiclado& ciclo, int indice) {
    if (GrafTabla && ciclo.FilaTabla) ciclo.FilaTabla->setImageIndex(indice);
}

} // namespace tabla_ciclos
