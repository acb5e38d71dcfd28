#pragma once
// The graph manager: it creates the twenty graph windows and deletes them, gives them their captions and
// quantity names in the language of the settings, shows as MDI children the windows that the enabled-graph
// mask and the open files' test kinds want and hides the others, writes their axis titles in the unit
// system of the settings, applies the eight axis scales of the settings, starts the live curves of the
// windows enabled for them, and holds the current data set (one cycle, or the newest live block) that the
// plots draw from. GUI thread only; one object, Graficos, from the main window's first resize on.
//
// The windows live in VentanasGraficos by graph id and in the form pointer of each class (GrafDebug,
// GrafFvsP...). The table window (id 11) has no chart; hiding it empties its rows.

#include <array>
#include <cstdint>
#include <memory>

class TChartSeries;
class TForm;

constexpr int kCantVentanasGraficos = 20;
constexpr int kCantSeriesTiempoReal = 19;

class TGraficos {
public:
    TGraficos();
    ~TGraficos();
    TGraficos(const TGraficos&) = delete;
    TGraficos& operator=(const TGraficos&) = delete;

    // Every window owned by the application, hidden and not an MDI child until the visibility rule shows
    // it. Needs an MDI frame.
    void CrearVentanas();
    // Deletes the windows; their entries and form pointers become null.
    void DestruirVentanas();

    // Captions from NombresGraficos; the quantity names (the charts' title lines) from TextosLiterales.
    void ActualizarIdioma();
    // Shows the windows that are wanted and hides the others; true when any window changed.
    bool ActualizarVentanasVisibles();
    // The shown windows brought to the front from id 19 down to 0, then tiled.
    void OrdenarVentanas();
    // Axis titles with the unit labels, then every open file re-creates its series, the derived ranges
    // are recomputed and the live curves forgotten.
    void ActualizarTitulosEjes();
    // Every open file rebuilds its summary graphs.
    void ActualizarResumenes();
    // Undoes every chart's zoom, then sets the axes from the eight scale records of the settings.
    void AplicarEscalas();

    // Copies of the given arrays (positions mm, velocities mm/s, forces kgf, times s; a null one stays
    // absent). Without times and with a period (s) other than 0 the times are i x period + start. A count
    // below 0 counts as 0.
    void setDatos(const float* posicion, const float* velocidad, const float* fuerza, const float* tiempo,
                  double inicio, double periodo, std::int32_t cantidad);
    void BorrarDatos();

    // A new live curve in every list of the windows enabled for live curves in both masks (shown or not);
    // a list at the settings' count first drops its oldest curves.
    void IniciarSeriesTiempoReal();
    // Forgets the current live curves and empties every list.
    void BorrarSeriesTiempoReal();

    const float* getDatosPosicion() const { return DatosPosicion.get(); }
    const float* getDatosVelocidad() const { return DatosVelocidad.get(); }
    const float* getDatosFuerza() const { return DatosFuerza.get(); }
    const float* getDatosTiempo() const { return DatosTiempo.get(); }
    std::int32_t getNumDatos() const { return NumDatos; }
    // Meaningful only while the data set has velocities; the first index on ties.
    std::int32_t getIdxVelMin() const { return IdxVelMin; }
    std::int32_t getIdxVelMax() const { return IdxVelMax; }
    // The live curve of a series slot (0 to 18; slots 12 to 18 stay empty); nullptr when none.
    TChartSeries* getSerieTiempoReal(int slot) const;

private:
    std::unique_ptr<float[]> DatosPosicion;
    std::unique_ptr<float[]> DatosVelocidad;
    std::unique_ptr<float[]> DatosFuerza;
    std::unique_ptr<float[]> DatosTiempo;
    std::int32_t NumDatos = 0;
    std::int32_t IdxVelMin = 0;
    std::int32_t IdxVelMax = 0;
    std::array<TChartSeries*, kCantSeriesTiempoReal> SeriesTiempoReal{};
};

extern TGraficos* Graficos;
// By graph id; null until the windows are created.
extern TForm* VentanasGraficos[kCantVentanasGraficos];
