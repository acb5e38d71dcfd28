#pragma once
// What the library tests share: a program folder of its own (the current directory "bin", the pictures in
// "../img" beside it), a shown MDI main form with a tool bar, the factory of that form, the settings' names
// of the enabled graphs, and cycles as the program hands them over (a map of channel arrays).

#include "charting/Tessaro.h"

#include "charts/base/Graf.h"
#include "platform/tee/Series.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ToolBar.h"
#include "records/ConfigEntorno.h"
#include "records/InfoCic.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fixture {

// The graph names of the supported kinds, in creation order.
inline const std::vector<std::string> kNombresGraficos = {
    "Fuerza_Vs_Posicion_Produccion",
    "Capacidad_De_Traccion",
    "Capacidad_De_Respuesta",
    "Variacion_De_Altura",
    "Velocidades_Maximas",
    "Fuerza_Vs_SensorExterno",
    "Velocidad_Vs_Posicion",
    "Fuerza_Vs_Tiempo",
    "Velocidad_Vs_Tiempo",
    "Posicion_Vs_Tiempo",
    "Posicion_y_SensorExterno_Vs_Tiempo",
};

inline std::string Artefacto(const std::string& nombre) {
    return std::string(VENTRIX_ARTEFACTS "/charting/") + nombre;
}

// A measured cycle: its channel arrays by name, the map the library reads and the information record.
struct Ciclo {
    std::map<std::string, std::vector<float>> canales;
    TInfoCic info;

    MapaMediciones Mapa() {
        MapaMediciones mapa;
        for (auto& [nombre, valores] : canales)
            mapa[nombre] = valores.data();
        return mapa;
    }
    std::uint32_t Cantidad() const {
        return canales.empty() ? 0 : static_cast<std::uint32_t>(canales.begin()->second.size());
    }
};

class BibliotecaTest : public ::testing::Test {
protected:
    void SetUp() override {
        previo = std::filesystem::current_path();
        std::filesystem::create_directories(dir.path() / "bin");
        std::filesystem::create_directories(dir.path() / "img");
        for (const auto& f : std::filesystem::directory_iterator(VENTRIX_IMG))
            if (f.path().extension() == ".bmp")
                std::filesystem::copy_file(f.path(), dir.path() / "img" / f.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        std::filesystem::current_path(dir.path() / "bin");

        principal = new TForm(nullptr);
        principal->setFormStyle(fsMDIForm);
        principal->SetBounds(0, 0, 1000, 700);
        barra = new TToolBar(principal);
        barra->setParent(principal);
        barra->SetBounds(0, 0, 0, 22);
        barra->setShowHint(true);
        principal->Show();
        // As in the program, where the main window is the application's main form and MDI frame.
        principalAntes = Application->getMainForm();
        Application->setMainForm(principal);
        fabrica = VekGrafFactory::getInstance(Application, principal);
    }
    void TearDown() override {
        Application->setMainForm(principalAntes);
        delete principal; // the library lets go of its graphs with it
        std::filesystem::current_path(previo);
    }

    // CrearGraficos with these settings names, then the buttons, as the main window's first resize does.
    void Crear(const std::vector<std::string>& nombres = {}) {
        char campos[kMaxGraficosLib][kLargoNombreGraficoLib] = {};
        for (std::size_t i = 0; i < nombres.size(); ++i)
            std::strncpy(campos[i], nombres[i].c_str(), kLargoNombreGraficoLib);
        fabrica->setButtonsToolBar(barra);
        fabrica->CrearGraficos(campos, static_cast<int>(nombres.size()));
        fabrica->PoblarToolBarBotonesVisibles(principal);
    }

    VekGrafico* Grafico(const std::string& nombre) const {
        for (VekGrafico* g : *fabrica->getGraficosSoportados())
            if (g->getNombre() == nombre.c_str()) return g;
        ADD_FAILURE() << "no graph " << nombre;
        return nullptr;
    }
    TToolButton* Boton(const std::string& nombre) const {
        return dynamic_cast<TToolButton*>(principal->FindComponent(("ToolButton" + nombre).c_str()));
    }
    TChart* Chart(const std::string& nombre) const { return Grafico(nombre)->getVentana()->Chart1; }

    // The graph's series on its chart, after the base window's own.
    static std::vector<TChartSeries*> SeriesDe(TChart* chart) {
        std::vector<TChartSeries*> series;
        for (int i = 1; i < chart->getSeriesCount(); ++i)
            series.push_back(chart->getSeries(i));
        return series;
    }

    TempDir dir;
    std::filesystem::path previo;
    TForm* principal = nullptr;
    TForm* principalAntes = nullptr;
    TToolBar* barra = nullptr;
    VekGrafFactory* fabrica = nullptr;
};

// Points of a series as (x, y, label).
struct Punto {
    double x, y;
    std::string etiqueta;
    bool operator==(const Punto&) const = default;
};

inline std::vector<Punto> Puntos(const TChartSeries* s) {
    std::vector<Punto> puntos;
    for (int i = 0; i < s->getCount(); ++i)
        puntos.push_back({s->getXValue(i), s->getYValue(i), s->getLabel(i).str()});
    return puntos;
}

inline void PrintTo(const Punto& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", \"" << p.etiqueta << "\")";
}

// Deletes what the program receives, as a cycle deletes its series.
inline void Borrar(ListaPSeriesDatos& series) {
    for (SerieGraficaDatos* s : series)
        delete s;
    series.clear();
}

} // namespace fixture
