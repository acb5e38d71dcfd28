#pragma once
// Graph window 17, the tests' count against time: the time-axis window, which each open file's summary fills.

#include "charts/GrafTemporal.h"

class TGrafContEns : public TGrafTemporal {
public:
    explicit TGrafContEns(TComponent* owner) : TGrafTemporal(owner) {}
};

extern TGrafContEns* GrafContEns;
