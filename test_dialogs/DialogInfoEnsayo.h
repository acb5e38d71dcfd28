#pragma once
// The modal information dialog of one test: its date and time, the results of its kind, its own test
// configuration in the read-only view of the kind and its observations. The observations can be edited,
// and for a static test the four offsets the charts draw it with; OK stores them (a frequency test's offsets
// become 0) and closes with OK, after which the caller rebuilds the test's series. An offset that is no
// number keeps the dialog open with nothing stored. Tests of the curve kinds show only date, time and
// observations.

#include "platform/vcl/Form.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/StdCtrls.h"
#include "test_dialogs/VistaConformEnsAmort.h"
#include "test_dialogs/VistaConformEnsTrav.h"

#include <memory>

class TEnsayo;

class TDialogInfoEnsayo : public TForm {
public:
    // ensayo must be a test of an open file.
    TDialogInfoEnsayo(TComponent* owner, TEnsayo* ensayo);
    ~TDialogInfoEnsayo() override;

    TLabel* LabelFecha;
    TLabel* LabelHora;
    // Results of frequency and production-line tests; the edits are read-only.
    TGroupBox* GroupBoxInfoEnsDin;
    TLabel* LabelDuracion_EnsDin;
    TEdit* EditDuracion_EnsDin; // s
    TLabel* LabelDispMax_EnsDin;
    TEdit* EditDispMax_EnsDin; // percent
    TLabel* LabelFrecDispMax_EnsDin;
    TLabel* LabelCarrera_EnsDin;
    TEdit* EditCarrera_EnsDin;
    TLabel* LabelPrecarga_EnsDin;
    TEdit* EditPrecarga_EnsDin;
    TLabel* LabelTempInit_EnsDin;
    TEdit* EditTempInit_EnsDin; // degrees C in both unit systems
    TLabel* LabelTempFin_EnsDin;
    TEdit* EditTempFin_EnsDin;
    // Results of static tests; the offsets can be edited.
    TGroupBox* GroupBoxInfoEnsEst;
    TLabel* LabelDuracion_EnsEst;
    TEdit* EditDuracion_EnsEst;
    TLabel* LabelDispMax_EnsEst;
    TEdit* EditDispMax_EnsEst;
    TLabel* LabelPosInitMedi_EnsEst;
    TEdit* EditPosInitMedi_EnsEst;
    TLabel* LabelFueInitMedi_EnsEst;
    TEdit* EditFueInitMedi_EnsEst;
    TLabel* LabelOffsetPos_EnsEst;
    TEdit* EditOffsetPos_EnsEst;
    TLabel* LabelOffsetFue_EnsEst;
    TEdit* EditOffsetFue_EnsEst;
    TLabel* LabelInfoEnsayoOffsetTiempo;
    TEdit* TextEditInfoEnsayoOffsetTiempo; // s, never converted
    TLabel* LabelInfoEnsayoOffsetSensorExterno;
    TEdit* TextEditInfoEnsayoOffsetSensorExterno;
    TGroupBox* GroupBoxObs;
    TMemo* Observaciones;
    TGroupBox* GroupBoxConformEnsAmort;
    TGroupBox* GroupBoxConformEnsTrav;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    std::unique_ptr<TVistaConformEnsAmort> VistaEnsAmort;
    std::unique_ptr<TVistaConformEnsTrav> VistaEnsTrav;

    TEnsayo* const Ensayo; // not owned

    void MostrarInfoEnsayo();
    // The four offset edits in metric units (position, force and extension; time as typed). False after
    // "Invalid offset value" when one is no number.
    bool LeerOffsets(double& posicion, double& fuerza, double& sensorExterno, double& tiempo);
    void ButtonOkClick(TObject* Sender);

private:
    void CrearComponentes();
    void CrearResultadosDin();
    void CrearResultadosEst();
    void PonerTextos();
    void MostrarResultadosDin();
    void MostrarResultadosEst();
};

// Kept while it exists.
extern TDialogInfoEnsayo* DialogInfoEnsayo;
