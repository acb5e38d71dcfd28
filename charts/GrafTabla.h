#pragma once
// The table window (graph id 11): one row per cycle of the frequency and production-line tests of the open
// files, in the order the rows were added, with the cycle's picture from the file tree. Its 13 columns are
// hidden and shown from the environment dialog; their widths survive in the settings.
//
// A cycle keeps its row in TCiclado::FilaTabla; every row holds its cycle as its data, so removing rows
// clears the cycles' pointers with them and no cycle is left pointing at a deleted row.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ListView.h"

class TCiclado;
class TConfigEns;
struct TInfoEns;

constexpr int kCantColumnasGrafTabla = 13;

class TGrafTabla : public TForm {
public:
    explicit TGrafTabla(TComponent* owner);
    ~TGrafTabla() override;

    TListView* ListViewTabla;

    // Each column at its remembered width when visible, else 0.
    void AplicarAnchoColumnas();
    // The 13 widths into the settings record: the present one, or the remembered one of a hidden column.
    // The visibility mask is left as it is.
    void GuardarAnchoColumnas();
    // Both act only on a change, and not at all for an index outside the columns.
    void OcultarColumna(int columna);
    void MostrarColumna(int columna);
    int getCantColumnas() const { return kCantColumnasGrafTabla; }
    // False outside the columns.
    bool getColumnaVisible(int columna) const;
    // In the language of the settings; empty outside the columns.
    AnsiString getNombreColumna(int columna) const;

    // Replaces the cycle's row. Only cycles with samples of frequency and production-line tests get one,
    // and only while the window is shown.
    void AgregarFilaCiclado(TCiclado* ciclo, const TInfoEns* info, const AnsiString& nombreArchivo,
                            const AnsiString& nombreEnsayo, const TConfigEns* config);
    void BorrarFilaCiclado(TCiclado* ciclo);
    // Every row goes, and every cycle forgets its row.
    void BorrarFilas();
    // The captions with the unit labels of the settings' unit system; column 0 is made 150 wide.
    void ActualizarTitulosColumnas();

    bool ColVisible[kCantColumnasGrafTabla];
    int ColAncho[kCantColumnasGrafTabla];
    const AnsiString* ColNombreEs[kCantColumnasGrafTabla];
    const AnsiString* ColNombreEn[kCantColumnasGrafTabla];
};

// Set while the window exists.
extern TGrafTabla* GrafTabla;

// Quantity codes of a table value: 1 as it is, 2 length, 3 velocity, 4 force (metric values).
constexpr int kValorTablaTal = 1;
constexpr int kValorTablaLongitud = 2;
constexpr int kValorTablaVelocidad = 3;
constexpr int kValorTablaFuerza = 4;

// In the settings' unit system, 5 significant digits; empty for an unknown code.
AnsiString FormatearValorTabla(float valor, int codigo);
void AgregarSubItemValor(TListItem* fila, float valor, int codigo);
void AgregarSubItemTexto(TListItem* fila, const AnsiString& texto, int codigo);
// |bajo| < |valor| < |alto|.
bool EnRango(double valor, double bajo, double alto);
// "OK" when the smallest force lies within the expansion limits and the largest within the compression
// ones; otherwise " EXP " and " COMP " for the checks that fail.
AnsiString TextoEstadoAmortiguador(const TCiclado& ciclo);

// The cycle's side of the table: what the chart side of the cycles does for a cycle's row.
namespace tabla_ciclos {
// Nothing without the window or without an owner test; the names start as "-".
void AgregarATabla(TCiclado& ciclo);
void BorrarDeTabla(TCiclado& ciclo);
void setImagenFila(TCiclado& ciclo, int indice);
} // namespace tabla_ciclos
