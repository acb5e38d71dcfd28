#pragma once
// The customized-curve section of the test configuration window (kind 2, block C and its tables): up to
// four columns, one per machine, each a table of positions at a fixed sampling time loaded from a curve file
// (ArchivoCurva.h), with an offset and a compensation factor; the positioning velocity, the final position
// and the return and analog-sensor switches, which the frequency-and-stroke section edits as well.
//
// The shown column's samples live in the sample list between a load and the next read; they reach
// ConfigTrabajo at a column switch or "See curve", the file only through the window's OK. Times are in
// seconds in both unit systems, positions in mm or in.

#include "test_dialogs/SeccionConfigEnsayo.h"

#include "platform/vcl/Classes.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TListView;
struct TCurvaArchivo;

class TSeccionTrackAny : public TSeccionConfigEnsayo {
public:
    // Builds its controls inside grupo (GroupBox_TrackAny), owned by the window.
    TSeccionTrackAny(TDialogConfigEnsayo& dialogo, TGroupBox* grupo);

    void Mostrar(const TConfigEns& config) override;
    bool Leer(TConfigEns& config) override;

    TGroupBox* GroupBox_TrackAny;
    TGroupBox* GroupBox_TrackAny_Curva;
    TLabel* Label_TrackAny_CantCol;
    TComboBox* ComboBox_TrackAny_CantCol; // item index = columns - 1
    TLabel* Label_TrackAny_IdxCol;
    TComboBox* ComboBox_TrackAny_IdxCol; // item index = the column selected
    TLabel* Label_TrackAny_Curva_Ts;
    TEdit* Edit_TrackAny_Curva_Ts; // read-only, s
    TLabel* Label_TrackAny_Curva_CantSamples;
    TEdit* Edit_TrackAny_Curva_CantSamples; // read-only: the samples listed
    TLabel* Label_TrackAny_Curva_Offset;
    TEdit* Edit_TrackAny_Curva_Offset;
    TLabel* Label_TrackAny_Curva_FeedForward_K;
    TEdit* Edit_TrackAny_Curva_FeedForward_K; // percent
    TListView* ListView_TrackAny_Curva;       // item k: the time of sample k, its position in display units
    TButton* Button_TrackAny_Curva_Cargar;
    TButton* Button_TrackAny_Curva_Ver;
    TGroupBox* GroupBox_TrackAny_Posic;
    TLabel* Label_TrackAny_Posic_Vel;
    TEdit* Edit_TrackAny_Posic_Vel;
    TLabel* Label_TrackAny_PosFinEns;
    TEdit* Edit_TrackAny_PosFinEns;
    TCheckBox* CheckBox_TrackAny_Posic_RegresoFinEns;
    TCheckBox* CheckBox_TrackAny_SensorAnaEnab;

    // The column whose data the section shows.
    int ColumnaMostradaTrackAny = 0;

    // The column part, then the positioning and the two switches. Nothing fails.
    void MostrarConformTrackAny(const TConfigEns& config);
    // The shown column, then the rest; false after the message of the first failing check. Clears block C's
    // flags and pre-cycling samples: the tables are a customized curve's now.
    bool LeerConformTrackAny(TConfigEns& config);
    // The column count, then the data of the column selected.
    void MostrarColumnaTrackAny(const TConfigEns& config);
    // The column count and the shown data as column c of config.
    bool LeerColumnaTrackAny(int c, TConfigEns& config);
    // A curve file into the sample list, the sampling time and the count; nothing stored.
    void CargarCurva(const TCurvaArchivo& curva);

    void ComboBox_TrackAny_CantColChange(TObject* Sender);
    void ComboBox_TrackAny_IdxColChange(TObject* Sender);
    void Button_TrackAny_Curva_CargarClick(TObject* Sender);
    void Button_TrackAny_Curva_VerClick(TObject* Sender);

private:
    void CrearControles(TGroupBox* grupo);
    void PonerTextos();
    // Sampling time, samples from the pre-cycling ones on, offset and factor of column c.
    void MostrarDatosColumna(const TConfigEns& config, int c);
    int ColumnaSeleccionada() const;

    TDialogConfigEnsayo& dialogo_;
};
