#pragma once
// The modal information dialog of an open test file: its date, the batch, client and observation texts the
// user may edit, the counts of its tests and rejected tests, the master-curve thresholds, the storage
// interval and its test configuration in the read-only views of the kind. OK stores the three texts (the
// file is then marked changed, edited or not); Cancel and Esc store nothing.

#include "platform/vcl/Form.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/StdCtrls.h"
#include "records/ConfigEns.h"
#include "test_dialogs/VistaConformEnsAmort.h"
#include "test_dialogs/VistaConformEnsTrav.h"

#include <memory>

class TArchivo;

class TDialogInfoArchivo : public TForm {
public:
    // archivo must be an open test file.
    TDialogInfoArchivo(TComponent* owner, TArchivo* archivo);
    ~TDialogInfoArchivo() override;

    TLabel* LabelFecha;
    TLabel* LabelLote;
    TEdit* EditLote;
    TLabel* LabelCliente;
    TEdit* EditCliente;
    TGroupBox* GroupBoxObs;
    TMemo* Observaciones;
    TGroupBox* GroupBoxInfoArchvo;
    TLabel* LabelCantEnsayos;
    TEdit* EditCantEnsayos;
    TLabel* LabelCantEnsRechazados;
    TEdit* EditCantEnsRechazados;
    TGroupBox* GroupBoxPatron;
    TLabel* LabelPatron_UmbralDispPos;
    TEdit* EditPatron_UmbralDispPos; // percent
    TLabel* LabelPatron_UmbralDispNeg;
    TEdit* EditPatron_UmbralDispNeg; // percent, shown positive
    TGroupBox* GroupBoxStorage;
    TLabel* LabelIntervAlmac;
    TEdit* EditIntervAlmac;
    TGroupBox* GroupBoxNonConformEns;
    TLabel* LabelNonConformEns;
    TGroupBox* GroupBoxConformEnsAmort;
    TGroupBox* GroupBoxConformEnsTrav;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    std::unique_ptr<TVistaConformEnsAmort> VistaEnsAmort;
    std::unique_ptr<TVistaConformEnsTrav> VistaEnsTrav;

    TArchivo* const Archivo; // not owned
    // The file's configuration when the dialog was built; the views show it.
    TConfigEns Config;

    void MostrarInfoArchivo();
    void ButtonOkClick(TObject* Sender);

private:
    void CrearComponentes();
    void PonerTextos();
};

// Kept while it exists.
extern TDialogInfoArchivo* DialogInfoArchivo;
