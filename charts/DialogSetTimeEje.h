#pragma once
// The time-axis dialog: sets the time range both horizontal axes of a time-axis window show, automatic, from
// a minimum to a maximum date-time, or from a minimum over a span of days, hours, minutes and seconds. OK
// undoes the chart's zoom first. The window's mode is read to preselect the dialog and written back on OK.
//
// Made with the application as owner, shown modally and deleted by the window whose axis was clicked.

#include "platform/tee/Chart.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TDialogSetTimeEje : public TForm {
public:
    // modo: the window's ModoEjeTiempo, kept by reference. zoom: the window's ZoomUsuario; a zoomed chart
    // opens on its range by span, whatever the mode.
    TDialogSetTimeEje(TComponent* owner, int& modo, bool zoom, TChart* chart);
    ~TDialogSetTimeEje() override;

    TLabel* LabelModoVisual;
    TComboBox* ComboBoxModoVisual; // "Auto", "Rango"
    TGroupBox* GroupBoxMinimo;
    TLabel* LabelMinDia;
    TLabel* LabelMinHora;
    TEdit *EditMinDay, *EditMinMonth, *EditMinYear, *EditMinHour, *EditMinMinute, *EditMinSecond;
    TGroupBox* GroupBoxMaximo;
    TLabel* LabelMaxDia;
    TLabel* LabelMaxHora;
    TEdit *EditMaxDay, *EditMaxMonth, *EditMaxYear, *EditMaxHour, *EditMaxMinute, *EditMaxSecond;
    TGroupBox* GroupBoxSpan;
    TLabel *LabelSpanDias, *LabelSpanHoras, *LabelSpanMinutos, *LabelSpanSegundos;
    TEdit *EditSpanDay, *EditSpanHour, *EditSpanMinute, *EditSpanSecond;
    // Over the left ends of the captions of the maximum and span groups.
    TRadioButton* RadioButtonMaximo;
    TRadioButton* RadioButtonSpan;
    TButton* ButtonOk;
    TButton* ButtonCancel;

    void ComboBoxModoVisualChange(TObject* Sender);
    void RadioButtonClick(TObject* Sender);
    // Reads the edits of the chosen mode, applies the range and closes with OK; on a fault it shows why and
    // the dialog stays open with nothing changed.
    void ButtonOkClick(TObject* Sender);

private:
    void HabilitarRango(bool rango);
    void HabilitarGrupos();
    bool LeerFecha(TEdit* dia, TEdit* mes, TEdit* anio, TEdit* hora, TEdit* minuto, TEdit* segundo,
                   TDateTime& t) const;

    TChart* Chart;
    int& ModoVentana;
    TDateTime Maximo, Minimo;
    double Span; // days
    int ModoTrabajo;
};

// Set while the dialog exists.
extern TDialogSetTimeEje* DialogSetTimeEje;
