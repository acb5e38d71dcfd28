#pragma once
// The axis dialog: edits one axis of a chart in place, its range (or automatic range) and its grid step (or
// automatic grid). An automatic grid is a labels separation of 10 with increment 0; a fixed one a labels
// separation of 0 with the step as increment. Nothing goes into the settings.
//
// Made with the application as owner, shown modally and deleted by the window whose axis was clicked.

#include "charts/base/TextosGrafico.h"
#include "platform/tee/ChartAxis.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TDialogSetEje : public TForm {
public:
    // textos: the program's texts in the language of the settings, or the library's in English.
    TDialogSetEje(TComponent* owner, TChartAxis* eje, TTextosGrafico textos = TTextosGrafico::Programa);
    ~TDialogSetEje() override;

    TGroupBox* GroupBoxExtremos;
    TLabel* LabelMin;
    TEdit* EditMin;
    TLabel* LabelMax;
    TEdit* EditMax;
    TCheckBox* CheckBoxAutoMinMax;
    TGroupBox* GroupBoxGrid;
    TLabel* LabelGrid;
    TEdit* EditGrid;
    TCheckBox* CheckBoxAutoGrid;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    void CheckBoxAutoMinMaxMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBoxAutoGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // Checks the edits that are read, applies them to the axis and closes with OK; on a fault it shows why
    // and the dialog stays open with the axis as it was.
    void ButtonOkClick(TObject* Sender);

private:
    void Habilitar();
    void Avisar(const AnsiString& sujeto) const;
    TChartAxis* Eje;
    TTextosGrafico textos_;
};

// Set while the dialog exists.
extern TDialogSetEje* DialogSetEje;
