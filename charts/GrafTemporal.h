#pragma once
// The chart window whose horizontal axes are calendar time: time of day below, the date above, one Gantt
// series on both. It reads points and rectangle means as the base chart window does, with X shown as
// "hh:nn:ss"; it remembers whether the user zoomed or scrolled, and a left click on a horizontal axis opens
// the time-axis dialog (on a vertical one, the axis dialog). The trend windows derive from it.

#include "charts/base/LecturaGrafico.h"
#include "platform/tee/Chart.h"
#include "platform/tee/GanttSeries.h"
#include "platform/vcl/Form.h"

class TGrafTemporal : public TForm, public TLecturaGrafico {
public:
    // Needs an MDI frame: the window is an MDI child, shown at once.
    explicit TGrafTemporal(TComponent* owner);
    ~TGrafTemporal() override;

    TChart* Chart1;
    // Start, end and X are date-times.
    TGanttSeries* Series3;

    // 0 automatic, 1 from a minimum to a maximum, 2 from a minimum over a span: the mode last chosen in the
    // time-axis dialog, which only preselects it there.
    int ModoEjeTiempo = 0;
    // Since the last zoom or scroll by the user, until an undo-zoom.
    bool ZoomUsuario = false;

    virtual void Chart1Zoom(TObject* Sender);
    virtual void Chart1Scroll(TObject* Sender);
    virtual void Chart1UndoZoom(TObject* Sender);
    virtual void Chart1ClickSeries(TChart* Sender, TChartSeries* Series, int ValueIndex, TMouseButton Button,
                                   TShiftState Shift, int X, int Y);
    virtual void Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Chart1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    virtual void Chart1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Chart1ClickAxis(TChart* Sender, TChartAxis* Axis, TMouseButton Button, TShiftState Shift,
                                 int X, int Y);

protected:
    // A point's X or a difference: "-" before a negative one, then its size as "hh:nn:ss".
    AnsiString TextoX(double x) const override;
    // A mean X as the time of day it falls on.
    AnsiString TextoXPromedio(double x) const override;
};
