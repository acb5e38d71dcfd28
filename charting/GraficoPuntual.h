#pragma once
// Point-per-test graphs: each group of cycles reduced to one number, drawn as points. One column (a line) per
// test and step, one point per row of the test's table, the mean of the row's cycle values. Inside the
// library only: the factory makes them and the program reaches them as VekGrafico.

#include "charting/Tessaro.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class GraficoPuntual;

// The points of one test and step. Its series belongs to the cycle that received it; when that cycle
// deletes it, the column forgets it and takes no more points.
class Columna {
public:
    Columna(VekGrafico* grafico, TColor color, int indice);
    ~Columna();
    Columna(const Columna&) = delete;
    Columna& operator=(const Columna&) = delete;

    // nullptr once its owner deleted it.
    SerieGraficaDatos* getSerie() const { return Serie; }
    int getIndice() const { return Indice; }
    void setReferencia(float x);
    float getReferencia() const { return Referencia; }
    void AcumularValor(float x);
    // One point at the mean of the values gathered since the last one, X the next point index.
    void CerrarPunto(const AnsiString& etiqueta);
    // Called by the series as it goes.
    void SerieBorrada() { Serie = nullptr; }

private:
    SerieGraficaDatos* Serie;
    int Indice;
    float Referencia = 0;
    float SumaValores = 0;
    int CantidadValores = 0;
};

// One test in one graph: its columns in creation order.
class EnsayoGraficado {
public:
    EnsayoGraficado(GraficoPuntual* grafico, const AnsiString& nombre, TColor color);
    ~EnsayoGraficado();
    EnsayoGraficado(const EnsayoGraficado&) = delete;
    EnsayoGraficado& operator=(const EnsayoGraficado&) = delete;

    Columna* AgregarColumna();
    // nullptr for an index without a column.
    Columna* getColumna(int indice) const;

private:
    GraficoPuntual* Grafico;
    AnsiString NombreEnsayo;
    std::vector<std::unique_ptr<Columna>> Columnas;
    TColor Color;
};

class GraficoPuntual : public VekGrafico {
public:
    explicit GraficoPuntual(const AnsiString& nombre);
    ~GraficoPuntual() override;

    void Graficar(MapaMediciones& mapa, std::uint32_t cantidad, TColor color, ListaPSeriesDatos& series,
                  const AnsiString& nombreEnsayo, std::int32_t paso, const TInfoCic* info) override;
    // A channel the map lacks makes what needs it 0.
    virtual float CalcularValor(const MapaMediciones& mapa, std::uint32_t cantidad, float referencia) = 0;
    virtual float CalcularReferencia(const MapaMediciones& mapa, std::uint32_t cantidad) = 0;
    // "C<step>: <Hz> - <mm>" of the cycle's row.
    virtual AnsiString ArmarEtiqueta(const TInfoCic& info);

    // Forgets the test; its columns' series stay with the cycles that own them.
    void BorrarEnsayo(const AnsiString& nombreEnsayo);

protected:
    // Axis titles, the unit of the values and the chart's title lines.
    void Rotular(const char* ejeX, const char* unidad, std::initializer_list<const char*> lineasTitulo);

    std::map<AnsiString, std::unique_ptr<EnsayoGraficado>> MapaEnsayosGraficados;
    // True: the reference of every cycle; false: only of a column's first.
    bool RecalcularReferencia = false;
};

// Numbers outside 0.05 .. 1,000,000 in magnitude (and those that are not numbers) count as 0.
float FiltrarValor(float x);

// A channel's array, nullptr when the map lacks it or holds none for it.
const float* CanalPuntual(const MapaMediciones& mapa, const char* canal);
