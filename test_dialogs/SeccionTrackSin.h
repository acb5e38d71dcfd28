#pragma once
// The frequency-and-stroke section of the test configuration window (kind 3, block C): up to four columns,
// one per machine, each up to ten sine rows (frequency, stroke, repetitions) with an offset and a
// compensation factor, an optional pre-cycling before the rows of every column, and the positioning and
// switches it shares with the customized-curve section. Its read rebuilds every column's table at 1 ms.
//
// Grid rows 1 to n hold sine rows 0 to n - 1; columns 0 frequency (Hz), 1 stroke (mm or in), 2 repetitions.

#include "test_dialogs/SeccionConfigEnsayo.h"

#include "platform/vcl/Controls.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TStringGrid;
struct TConformTrack;
struct TTablaSin;

class TSeccionTrackSin : public TSeccionConfigEnsayo {
public:
    static constexpr int kColFrec = 0, kColCarrera = 1, kColRepeticiones = 2, kColumnas = 3;

    // Builds its controls inside grupo (GroupBox_TrackSin), owned by the window.
    TSeccionTrackSin(TDialogConfigEnsayo& dialogo, TGroupBox* grupo);

    void Mostrar(const TConfigEns& config) override;
    bool Leer(TConfigEns& config) override;

    TGroupBox* GroupBox_TrackSin;
    TGroupBox* GroupBox_TrackSin_Curva;
    TLabel* Label_TrackSin_CantCol;
    TComboBox* ComboBox_TrackSin_CantCol; // item index = columns - 1
    TLabel* Label_TrackSin_IdxCol;
    TComboBox* ComboBox_TrackSin_IdxCol; // item index = the column selected
    TLabel* Label_TrackSin_Curva_CantFilas;
    TComboBox* ComboBox_TrackSin_Curva_CantFilas; // item index = rows - 1
    TStringGrid* StringGrid_TrackSin_Curva;
    TPopupMenu* PopupMenu_TrackSin_Tabla;
    TMenuItem* MenuItem_TrackSin_Tabla_InsFila;
    TMenuItem* MenuItem_TrackSin_Tabla_DelFila;
    TLabel* Label_TrackSin_Curva_Offset;
    TEdit* Edit_TrackSin_Curva_Offset;
    TLabel* Label_TrackSin_Curva_FeedForward_K;
    TEdit* Edit_TrackSin_Curva_FeedForward_K; // percent
    TButton* Button_TrackSin_Curva_Ver;
    TCheckBox* CheckBox_TrackSin_Precic;
    TLabel* Label_TrackSin_Precic_Frec;
    TEdit* Edit_TrackSin_Precic_Frec;
    TLabel* Label_TrackSin_Precic_Carrera;
    TEdit* Edit_TrackSin_Precic_Carrera;
    TLabel* Label_TrackSin_Precic_Tiempo;
    TEdit* Edit_TrackSin_Precic_Tiempo;
    TGroupBox* GroupBox_TrackSin_Posic;
    TLabel* Label_TrackSin_Posic_Vel;
    TEdit* Edit_TrackSin_Posic_Vel;
    TLabel* Label_TrackSin_PosFinEns;
    TEdit* Edit_TrackSin_PosFinEns;
    TCheckBox* CheckBox_TrackSin_Posic_RegresoFinEns;
    TCheckBox* CheckBox_TrackSin_SensorAnaEnab;

    // The column whose rows the grid shows.
    int ColumnaMostradaTrackSin = 0;

    // The column part, the pre-cycling, the positioning and the switches. Nothing fails.
    void MostrarConformTrackSin(const TConfigEns& config);
    // The shown column, the pre-cycling and the rest, then every column's table rebuilt; false after the
    // message of the first failing check. Sets block C's flag of tables built from sine rows.
    bool LeerConformTrackSin(TConfigEns& config);
    // The column count, then the rows, offset and factor of the column selected.
    void MostrarColumnaTrackSin(const TConfigEns& config);
    // The column count and the grid's rows as column c of config.
    bool LeerColumnaTrackSin(int c, TConfigEns& config);

    void ActualizarCantFilas();
    void ActualizarPreciclado();

    void ComboBox_TrackSin_CantColChange(TObject* Sender);
    void ComboBox_TrackSin_IdxColChange(TObject* Sender);
    void ComboBox_TrackSin_Curva_CantFilasChange(TObject* Sender);
    void StringGrid_TrackSin_CurvaContextPopup(TObject* Sender, TPoint MousePos, bool& Handled);
    void MenuItem_TrackSin_Tabla_InsFilaClick(TObject* Sender);
    void MenuItem_TrackSin_Tabla_DelFilaClick(TObject* Sender);
    void Button_TrackSin_Curva_VerClick(TObject* Sender);
    // Named after the mouse-up handler of the original form; it runs on every change by the user.
    void CheckBox_TrackSin_PrecicMouseUp(TObject* Sender);

private:
    void CrearControles(TGroupBox* grupo);
    void CrearTabla(TWinControl* padre);
    void PonerTextos();
    void MostrarDatosColumna(const TConfigEns& config, int c);
    bool LeerFila(int r, TTablaSin& tabla);
    bool LeerPreciclado(TConformTrack& bloque);
    int FilasMostradas() const;
    void CopiarFila(int desde, int hacia);
    void VaciarFila(int fila);
    int ColumnaSeleccionada() const;

    TDialogConfigEnsayo& dialogo_;
};
