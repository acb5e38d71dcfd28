#pragma once
// What test files, tests and cycles reach around them, stood in for tests: the settings (English, metric),
// the main window's tree with its image list, and a chart side that hands out series remembering how they
// were set. Each installs itself for its lifetime.

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TreeView.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "records/GraficosCiclo.h"
#include "records/Textos.h"
#include "records/VistaArchivos.h"
#include "tests/platform/BitmapFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kel {

// English messages and metric units.
class Settings {
public:
    Settings() {
        entorno_.Config.Idioma = 0;
        entorno_.Config.SistemaUnidades = 0;
        Entorno = &entorno_;
    }
    ~Settings() { Entorno = nullptr; }
    TEntorno& get() { return entorno_; }

private:
    TEntorno entorno_;
};

inline AnsiString Message(int row) {
    return Mensajes[2 * row];
}
inline const AnsiString kUnknownFile = Mensajes[2 * 1];
inline const AnsiString kWrongFileType = Mensajes[2 * 2];

// Expects exactly one message box with text, answered with OK, while what runs.
template <class F> void ExpectMessage(const AnsiString& text, F&& what) {
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    what();
    EXPECT_EQ(vcl::testing::LastShown().text, text);
}

// The tree and its image list: seven fixed pictures in grey shades, then the colour squares. Deleting a
// picture lets every registered file lower its indexes, as the main window does for its open files.
class View : public TVistaArchivos {
public:
    View() : images_(nullptr) {
        for (int i = 0; i < kCantImagenesFijas; ++i) {
            TBitmap b;
            fixture::LoadSolid(b, dir_, 16, 16, 0x101010 * (i + 8));
            images_.Add(&b, nullptr);
        }
        tree_ = new TTreeView(&owner_);
        tree_->setImages(&images_);
        tree_->setStateImages(&images_);
        tree_->OnChange = [this](TObject*, TTreeNode* node) {
            while (node && node->getParent())
                node = node->getParent();
            current_ = node;
        };
        VistaArchivos = this;
    }
    ~View() { VistaArchivos = nullptr; }

    TTreeView* getTreeView() override { return tree_; }
    TImageList* getImageListEnsayos() override { return &images_; }
    TTreeNode* getNodoArchivoActual() override { return current_; }
    void BorrarImagenListaEnsayos(int indice) override {
        images_.Delete(indice);
        for (TArchivo* a : files)
            a->CorregirIndicesIconos(indice);
    }

    // Colour of the square of the picture at index.
    TColor SquareColour(int index) const {
        TBitmap copy;
        if (!images_.GetBitmap(index, &copy)) return clNone;
        return TCanvas(&copy).getPixel(5, 10);
    }
    TColor CornerColour(int index) const {
        TBitmap copy;
        if (!images_.GetBitmap(index, &copy)) return clNone;
        return TCanvas(&copy).getPixel(0, 0);
    }

    std::vector<TArchivo*> files;

private:
    TempDir dir_;
    TImageList images_;
    TComponent owner_{nullptr};
    TTreeView* tree_ = nullptr;
    TTreeNode* current_ = nullptr;
};

class Series : public TSeriesGraficas {
public:
    Series(bool puntos, TColor color, int& alive) : puntos(puntos), color(color), alive_(alive) { ++alive_; }
    ~Series() override { --alive_; }
    void setVisible(bool v) override { visible = v; }
    void setPuntos(bool p) override { puntos = p; }
    void setColor(TColor c) override { color = c; }

    bool visible = true;
    bool puntos;
    TColor color;

private:
    int& alive_;
};

// Remembers what it was asked; the series it hands out count themselves while they live.
class Charts : public TGraficosCiclo {
public:
    struct Plot {
        const TCiclado* cycle;
        std::uint32_t mask;
        TColor color;
        bool points;
        double position, force, sensor, time;
        bool libraryOffsets;
        double minForceOffset;
    };

    Charts() { GraficosCiclo = this; }
    ~Charts() { GraficosCiclo = nullptr; }

    void CrearSeries(TCiclado& c, std::uint32_t mask, TColor color, bool points, double position,
                     double force, double sensor, double time, bool libraryOffsets,
                     double minForceOffset) override {
        plots.push_back(
            {&c, mask, color, points, position, force, sensor, time, libraryOffsets, minForceOffset});
        c.SeriesPorTipo = std::make_unique<Series>(points, color, alive);
        c.SeriesLibreria = std::make_unique<Series>(points, color, alive);
    }
    void AgregarATabla(TCiclado& c) override {
        rows.insert(&c);
        c.FilaTabla = reinterpret_cast<TListItem*>(&c);
    }
    void BorrarDeTabla(TCiclado& c) override {
        rows.erase(&c);
        c.FilaTabla = nullptr;
    }
    void setImagenFila(TCiclado&, int) override {}
    void BorrarEnsayosGraficados(const AnsiString& name) override { forgotten.push_back(name.str()); }
    bool VentanaResumenVisible() override { return summaryWindowShown; }
    void CrearSeriesResumen(TEnsayo& e) override {
        e.SeriesResumen =
            std::make_unique<Series>(e.getPuntos() || e.getCantCiclados() == 1, e.getColor(), alive);
    }
    void CrearGraficosResumen(TArchivo& a) override {
        ++fileSummaries;
        a.SerieConteo = std::make_unique<Series>(a.getPuntos(), a.getColor(), alive);
        a.SerieDesviacion = std::make_unique<Series>(a.getPuntos(), a.getColor(), alive);
        a.SerieHistograma = std::make_unique<Series>(false, a.getColor(), alive);
    }

    static Series* Of(const std::unique_ptr<TSeriesGraficas>& s) { return static_cast<Series*>(s.get()); }

    std::vector<Plot> plots;
    std::set<const TCiclado*> rows;
    std::vector<std::string> forgotten;
    bool summaryWindowShown = true;
    int fileSummaries = 0;
    int alive = 0;
};

} // namespace kel
