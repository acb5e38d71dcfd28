#pragma once
// The modal import dialog: the format of the file to import (one, the other maker's XML export) and OK,
// which asks for the file in the main window's open dialog and imports it into a new test file beside it,
// named after it and unlike every open file and every test file already there. A successful import adds the
// file, unsaved, to the tree of open files and closes the dialog; a failed one says so and leaves it open,
// as does a cancelled choice.

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TDialogImportar : public TForm {
public:
    explicit TDialogImportar(TComponent* owner);
    ~TDialogImportar() override;

    TComboBox* ComboBoxTipoArch;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    void ButtonOkClick(TObject* Sender);
    // True when a file was chosen and imported.
    bool ImportarArchivo();
};

// Kept while it exists.
extern TDialogImportar* DialogImportar;
