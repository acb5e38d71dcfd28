#pragma once
// A group of chart series that one cycle, test or file owns in the program's graph windows: numbered slots,
// each with the chart its series belongs on. Hidden series leave their charts and keep their points; shown
// again, they go back onto them. Deleting the group deletes its series, which takes them off their charts.

#include "records/GraficosCiclo.h"

#include <vector>

class TChart;
class TCustomSeries;

class TGrupoSeries : public TSeriesGraficas {
public:
    explicit TGrupoSeries(int slots);
    ~TGrupoSeries() override;
    TGrupoSeries(const TGrupoSeries&) = delete;
    TGrupoSeries& operator=(const TGrupoSeries&) = delete;

    // The group owns serie from now on; a series already in the slot is deleted. With puntosFijos the
    // series keeps its point markers whatever setPuntos says.
    void Poner(int slot, TCustomSeries* serie, TChart* chart, bool puntosFijos = false);
    // nullptr for an empty slot or one out of range.
    TCustomSeries* getSerie(int slot) const;
    TChart* getChart(int slot) const;
    int getSlots() const { return static_cast<int>(slots_.size()); }

    void setVisible(bool visible) override;
    void setPuntos(bool puntos) override;
    void setColor(TColor color) override;

private:
    struct TSlot {
        TCustomSeries* serie = nullptr;
        TChart* chart = nullptr;
        bool puntosFijos = false;
    };
    std::vector<TSlot> slots_;
};

// A line series without owner on chart, points kept in the order added, with circle markers without
// outline shown by puntos, active by activa.
TCustomSeries* NuevaSerieLinea(TChart* chart, const AnsiString& titulo, TColor color, bool activa,
                               bool puntos);
