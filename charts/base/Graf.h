#pragma once
// The base chart window: one chart filling an MDI child, with the readout of a point under a right click,
// the means inside a Shift-drag rectangle (TLecturaGrafico), the axis dialog on a left click on an axis, and
// the program's shortcuts while the window has the focus.
//
// The program's chart windows derive from it; each graph of the charting library owns a plain one, made
// with the library's texts. Derived windows fill Chart1 and its title lines, may add series and charts of
// their own (routing their events to the same handlers, which act on the chart that sent them), and replace
// a handler by overriding it (an axis click that opens another dialog, a readout of their own) or by
// clearing the chart's event (a window without the rectangle).

#include "charts/base/LecturaGrafico.h"
#include "charts/base/TextosGrafico.h"
#include "platform/tee/Chart.h"
#include "platform/tee/Series.h"
#include "platform/vcl/Form.h"

class TGraf : public TForm, public TLecturaGrafico {
public:
    // textos: the program's texts in the language of the settings, or the library's in English.
    // principal: the form whose OnShortCut takes this window's shortcuts; nullptr for the application's main
    // form at the time of the key. Needs an MDI frame: the window is an MDI child, shown at once.
    explicit TGraf(TComponent* owner, TTextosGrafico textos = TTextosGrafico::Programa,
                   TForm* principal = nullptr);
    ~TGraf() override;

    TChart* Chart1;
    // Empty; its pointers leave room at the ends of automatic axes once a window gives it points.
    TLineSeries* SeriesInflateMargins1;

    // Right button only: the point's Y and X, or with Ctrl its differences to the reference point.
    virtual void Chart1ClickSeries(TChart* Sender, TChartSeries* Series, int ValueIndex, TMouseButton Button,
                                   TShiftState Shift, int X, int Y);
    virtual void Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Chart1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    virtual void Chart1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // Left button, no rectangle in progress: the axis dialog on that axis, modal.
    virtual void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift,
                                 int X, int Y);
    // Hands the key to the main form's OnShortCut, as if that form had the focus.
    void FormShortCut(TWMKey& Msg, bool& Handled);

private:
    TForm* principal_;
};
