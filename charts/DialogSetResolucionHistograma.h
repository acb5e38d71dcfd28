#pragma once
// The class width of the test deviations histogram, chosen from 1, 2, 5, 10, 20 and 50 %. A stored width
// that is none of them opens with nothing chosen. OK stores the choice and saves the settings file; the
// histogram window then rebuilds the summary graphs.
//
// Made with the application as owner, shown modally and deleted by the histogram window.

#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TDialogSetResolucionHistograma : public TForm {
public:
    explicit TDialogSetResolucionHistograma(TComponent* owner);
    ~TDialogSetResolucionHistograma() override;

    TLabel* LabelResolution;
    TComboBox* ComboBoxResolucionGrafDistribDisp;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    // With nothing chosen the number cannot be read: the conversion message, and the dialog stays.
    void ButtonOkClick(TObject* Sender);
};

// Set while the dialog exists.
extern TDialogSetResolucionHistograma* DialogSetResolucionHistograma;
