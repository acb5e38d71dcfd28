/*
 * Lets a test print a report with no user and no running shell: the fixture installs itself as the
 * report's link, so requests for the dialog, logos, memo, tree and windows are answered with
 * objects built here. A test adjusts the settings, registers windows and tree records, then calls
 * Imprimir, which leaves the PDF's words in palabras for the lookup helpers. Positions come out of
 * the PDF in points and are turned back into printer pixels, the unit of the report's rectangles.
 * propias, archivos and ensayos own what they hold, while ventanas and the tree keep plain
 * pointers.
 */
#pragma once
// The report tests' world: the settings, the components the report reads from the shell (print dialog,
// logos, customer text, tree of files and tests, graph windows), a PDF to print into and its words.

#include "charts/Impresion.h"
#include "charts/base/Graf.h"
#include "platform/tee/Series.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TreeView.h"
#include "records/Archivo.h"
#include "records/Ciclado.h"
#include "records/Ensayo.h"
#include "tests/charts/VentanasFixture.h"
#include "tests/support/Pdf.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fixture {

class ImpresionTest : public VentanasTest, public TEnlaceImpresion {
protected:
    // Printer pixels per millimetre on the A4 page of a PDF.
    static constexpr double kPorMmX = 9917.0 / 210, kPorMmY = 14033.0 / 297;
    // The page has 1200 pixels to the inch and a point is 1/72 inch, so a pixel is 0.06 pt: a top
    // of 472 pixels reads as 28.32 pt.
    static constexpr double kPtPorPixel = 72.0 / 1200;

    void SetUp() override {
        VentanasTest::SetUp();
        TConfigEntorno& c = Entorno->Config;
        c.Idioma = 0;
        c.SistemaUnidades = 0;
        c.ImprimirLogoCliente = 0;
        c.AlturaGraficoImpresion = 50;
        c.ColumnasLeyenda = 1;
        c.TipoGraficosImpresion = 2; // no legend
        c.CantGraficosImpresion = 0;
        hoja = new TForm(nullptr);
        logoCorvane = new TImage(hoja);
        logoCliente = new TImage(hoja);
        memo = new TMemo(hoja);
        memo->setParent(hoja);
        arbol = new TTreeView(hoja);
        arbol->setParent(hoja);
        EnlaceImpresion = this;
        pdf = dir.file("informe.pdf");
    }
    void TearDown() override {
        // The link is cut first so that nothing reaches the components through it while they go.
        // Deleting the form takes its images, memo and tree along, and the tree must go before the
        // records its nodes point to.
        EnlaceImpresion = nullptr;
        ventanas.clear();
        propias.clear();
        delete hoja;
        ensayos.clear();
        archivos.clear();
        VentanasTest::TearDown();
    }

    bool EjecutarPrintDialog() override {
        TPrintDialog dialogo(nullptr);
        return dialogo.Execute();
    }
    TImage* getImageLogoCorvane() override { return logoCorvane; }
    TImage* getImageLogoCliente() override { return logoCliente; }
    TMemo* getMemoTextoCliente() override { return memo; }
    TTreeView* getTreeView() override { return arbol; }
    TForm* getVentanaGrafico(int id) override {
        // An id without a registered window gives null; find is used because operator[] would add
        // an empty entry.
        const auto it = ventanas.find(id);
        return it == ventanas.end() ? nullptr : it->second;
    }

    // Ids keep the order given. Entries left by a longer earlier list stay in the array beyond the
    // new count.
    void Graficos(std::initializer_list<int> ids) {
        TConfigEntorno& c = Entorno->Config;
        c.CantGraficosImpresion = static_cast<std::int16_t>(ids.size());
        int k = 0;
        for (int id : ids)
            c.GraficosImpresion[k++] = id;
    }

    // The whole report into the PDF, the print dialog answered with it; then its words.
    void Imprimir() {
        // The answer is queued first because the dialog opens in the middle of printing, through
        // EjecutarPrintDialog.
        vcl::testing::Script(vcl::testing::ChooseFile(vcl::testing::WindowKind::PrintDialog, pdf.c_str()));
        impresion.Imprimir();
        // Each run replaces the whole vector, so a Word pointer taken before it must not be used
        // afterwards.
        palabras = pdf::Words(pdf);
    }

    // A chart window with one series of that colour over the whole chart.
    TGraf* Ventana(int id, const char* titulo, TColor color, bool conChart2 = false, TColor color2 = clBlue) {
        auto graf = std::make_unique<TGraf>(marco);
        graf->setCaption(titulo);
        Serie(graf.get(), graf->Chart1, color);
        if (conChart2) {
            auto* chart2 = new TChart(graf.get());
            // The name is what FindComponent looks for. Both charts get alLeft and a width of 300
            // so that a test can tell whether printing put the layout back.
            chart2->setName("Chart2");
            chart2->setParent(graf.get());
            chart2->setAlign(alLeft);
            chart2->setWidth(300);
            graf->Chart1->setAlign(alLeft);
            graf->Chart1->setWidth(300);
            Serie(graf.get(), chart2, color2);
        }
        // Registering an id again redirects it to the new window; the old one stays alive in
        // propias until TearDown.
        ventanas[id] = graf.get();
        TGraf* puntero = graf.get();
        propias.push_back(std::move(graf));
        return puntero;
    }

    // The table window: rows "R0".. with sub-items, under captions "Ciclo", "C1".. .
    TListView* Tabla(int filas, int columnas = 4) {
        auto forma = std::make_unique<TForm>(nullptr);
        forma->setCaption("Tabla de ciclos");
        auto* lista = new TListView(forma.get());
        lista->setParent(forma.get());
        for (int j = 0; j < columnas; ++j)
            lista->getColumns()->Add()->setCaption(j == 0 ? AnsiString("Ciclo")
                                                          : AnsiString("C") + std::to_string(j));
        for (int i = 0; i < filas; ++i) {
            TListItem* item = lista->getItems()->Add();
            item->setCaption(AnsiString("R") + std::to_string(i));
            for (int j = 1; j < columnas; ++j)
                item->getSubItems()->Add(std::to_string(i * 10 + j));
        }
        ventanas[11] = forma.get();
        propias.push_back(std::move(forma));
        return lista;
    }

    // The new file becomes the parent of the tests added next, so Ensayo must follow the Archivo
    // call it belongs to, also after the tree has been cleared.
    TArchivo* Archivo(const char* nombre, bool configValida = true) {
        archivos.push_back(std::make_unique<TArchivo>(std::string("/tmp/") + nombre + ".kel"));
        TArchivo* a = archivos.back().get();
        if (!configValida) a->Info.Flags &= ~kInfoArchConfigValida;
        nodoArchivo = arbol->getItems()->AddObject(nullptr, nombre, a);
        return a;
    }

    TEnsayo* Ensayo(const char* nombre, int tipo = 0, TColor color = clRed) {
        ensayos.push_back(std::make_unique<TEnsayo>());
        TEnsayo* e = ensayos.back().get();
        e->setNombre(nombre);
        e->Config.TipoEnsayo = tipo;
        e->setColor(color);
        arbol->getItems()->AddChildObject(nodoArchivo, nombre, e);
        return e;
    }

    // Null when the word was not printed. The default page 0 does not tie the search to one page.
    const pdf::Word* Palabra(const std::string& texto, int pagina = 0) const {
        return pdf::Find(palabras, texto, pagina);
    }
    std::string TextoPagina(int pagina) const { return pdf::PageText(palabras, pagina); }
    // Every page's words in order.
    std::string TextoTodo() const {
        std::string texto;
        for (const pdf::Word& w : palabras)
            texto += (texto.empty() ? "" : " ") + w.text;
        return texto;
    }
    // The words of the printed line whose top lies dy printer pixels below ref's, left to right.
    std::string Linea(const pdf::Word* ref, double dy) const {
        // The 40-pixel tolerance absorbs small offsets yet keeps out the next legend line, about
        // 173 pixels away. The match spans the full page width, so legend columns side by side
        // would run together.
        std::vector<const pdf::Word*> linea;
        for (const pdf::Word& w : palabras)
            if (w.page == ref->page && std::abs(Arriba(&w) - (Arriba(ref) + dy)) < 40) linea.push_back(&w);
        std::sort(linea.begin(), linea.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
        std::string texto;
        for (const pdf::Word* w : linea)
            texto += (texto.empty() ? "" : " ") + w->text;
        return texto;
    }
    // A word box's top in printer pixels.
    static double Arriba(const pdf::Word* w) { return w->yMin / kPtPorPixel; }
    static double Izquierda(const pdf::Word* w) { return w->xMin / kPtPorPixel; }

    TempDir dir;
    // Shares its name with the namespace; a name before :: is never looked up as a variable, so
    // pdf::Words(pdf) still works.
    std::string pdf;
    TImpresion impresion;
    TForm* hoja = nullptr;
    TImage* logoCorvane = nullptr;
    TImage* logoCliente = nullptr;
    TMemo* memo = nullptr;
    TTreeView* arbol = nullptr;
    TTreeNode* nodoArchivo = nullptr;
    std::map<int, TForm*> ventanas;
    std::vector<pdf::Word> palabras;

private:
    // A constant 100 on an axis from 0 to 100 fills the plot from edge to edge, so a printed chart
    // can be recognised by counting pixels of its colour.
    static void Serie(TComponent* dueno, TChart* chart, TColor color) {
        auto* s = new TAreaSeries(dueno);
        s->setColor(color);
        for (int i = 0; i <= 10; ++i)
            s->AddXY(i, 100);
        s->setParentChart(chart);
        chart->getLeftAxis()->SetMinMax(0, 100);
        chart->getBottomAxis()->SetMinMax(0, 10);
    }

    std::vector<std::unique_ptr<TForm>> propias;
    std::vector<std::unique_ptr<TArchivo>> archivos;
    std::vector<std::unique_ptr<TEnsayo>> ensayos;
};

} // namespace fixture
