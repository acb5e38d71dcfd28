#pragma once
// Graph window 0, the real-time data of the machine actions: eight line series titled "Var" that an action
// fills with its diagnostic values while it runs. An axis click opens the axis dialog.

#include "charts/base/Graf.h"

class TGrafDebug : public TGraf {
public:
    static constexpr int kCantSeries = 8;

    explicit TGrafDebug(TComponent* owner);
    ~TGrafDebug() override;

    // Empty until an action starts.
    TLineSeries* Series[kCantSeries] = {};

    // Deletes the eight series and makes them anew, empty, in their fixed colours.
    void CrearSeries();
};

extern TGrafDebug* GrafDebug;
