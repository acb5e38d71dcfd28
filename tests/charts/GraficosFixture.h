#pragma once
// The graph manager with its windows, in an MDI frame that is the application's main form, beside a tree of
// open files as the main window keeps it: each file a top-level node whose data is its TArchivo.

#include "charts/Graficos.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/TreeView.h"
#include "records/Archivo.h"
#include "records/VistaArchivos.h"
#include "tests/charts/VentanasFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace fixture {

class Arbol : public TVistaArchivos {
public:
    explicit Arbol(TForm* marco) : imagenes_(nullptr) {
        arbol_ = new TTreeView(marco);
        arbol_->setParent(marco);
        arbol_->setAlign(alLeft);
        VistaArchivos = this;
    }
    ~Arbol() { VistaArchivos = nullptr; }

    TTreeView* getTreeView() override { return arbol_; }
    TImageList* getImageListEnsayos() override { return &imagenes_; }
    TTreeNode* getNodoArchivoActual() override { return nullptr; }
    void BorrarImagenListaEnsayos(int) override {}

private:
    TTreeView* arbol_;
    TImageList imagenes_;
};

class GraficosTest : public VentanasTest {
protected:
    void SetUp() override {
        VentanasTest::SetUp();
        antes = Application->getMainForm();
        Application->setMainForm(marco);
        arbol = std::make_unique<Arbol>(marco);
        Graficos = new TGraficos();
        Graficos->CrearVentanas();
        Graficos->ActualizarIdioma();
    }
    void TearDown() override {
        archivos.clear();
        Graficos->DestruirVentanas();
        delete Graficos;
        Graficos = nullptr;
        arbol.reset();
        Application->setMainForm(antes);
        VentanasTest::TearDown();
    }

    // An open file of that test kind, in the tree.
    TArchivo* Abrir(int tipoEnsayo) {
        archivos.push_back(std::make_unique<TArchivo>(
            AnsiString::FromUtf8("/nada/A" + std::to_string(archivos.size()) + ".kel")));
        TArchivo* a = archivos.back().get();
        a->Config.TipoEnsayo = tipoEnsayo;
        a->AgregarAlArbol();
        return a;
    }

    // The ids of the windows shown now.
    static std::vector<int> Mostradas() {
        std::vector<int> ids;
        for (int id = 0; id < kCantVentanasGraficos; ++id)
            if (VentanasGraficos[id] && VentanasGraficos[id]->getVisible()) ids.push_back(id);
        return ids;
    }

    static std::uint32_t Bits(std::initializer_list<int> ids) {
        std::uint32_t m = 0;
        for (int id : ids)
            m |= 1u << id;
        return m;
    }

    std::unique_ptr<Arbol> arbol;
    std::vector<std::unique_ptr<TArchivo>> archivos;
    TForm* antes = nullptr;
};

} // namespace fixture
