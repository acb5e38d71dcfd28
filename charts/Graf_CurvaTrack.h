#pragma once
// The preview of a customized or frequency-and-stroke curve, a window of the test configuration dialog,
// which keeps one and replaces it on each preview. It stays on top of the program's windows and shows at
// once; an axis click opens the axis dialog.
//
//     auto* vista = new TGraf_CurvaTrack(Application);
//     vista->SerieA->AddXY(t, mm);  // the points of the curve's table
//     vista->SerieB->AddXY(t, mm);  // the curve as the machine will run it
//
// Points go in as given: X in seconds, Y in the length unit of the settings, which titles the left axis
// ("[mm]" or "[in]"). Deleting the window deletes both series.

#include "charts/base/Graf.h"

class TGraf_CurvaTrack : public TGraf {
public:
    // Needs an MDI frame, as every chart window does, though it is shown as a window of its own.
    explicit TGraf_CurvaTrack(TComponent* owner);
    ~TGraf_CurvaTrack() override;

    // Line series titled "Position" on Chart1, points in the order added, circles: A red, B green.
    TLineSeries* SerieA = nullptr;
    TLineSeries* SerieB = nullptr;

    // Deletes the pair and makes it anew, empty; the constructor makes the first.
    void CrearSeries();
};

// The preview while one exists.
extern TGraf_CurvaTrack* Graf_CurvaTrack;
