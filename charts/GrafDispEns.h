#pragma once
// Graph window 18, the tests' deviation against time: the time-axis window, which each open file's summary
// fills.

#include "charts/GrafTemporal.h"

class TGrafDispEns : public TGrafTemporal {
public:
    explicit TGrafDispEns(TComponent* owner) : TGrafTemporal(owner) {}
};

extern TGrafDispEns* GrafDispEns;
