#pragma once
// What the chart-window tests share: the settings (for the language), an MDI frame for the windows, which
// are MDI children, the items of the popup opened last, and where pictures are kept.

#include "platform/tee/Chart.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TestingInput.h"
#include "records/Entorno.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fixture {

class VentanasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Entorno = new TEntorno();
        Entorno->Config.Idioma = 0;
        marco = new TForm(nullptr);
        marco->setFormStyle(fsMDIForm);
        marco->SetBounds(0, 0, 1000, 700);
        marco->Show();
        vcl::testing::ResetPopups();
    }
    void TearDown() override {
        delete marco;
        delete Entorno;
        Entorno = nullptr;
    }

    TForm* marco = nullptr;
};

// The captions of the popup opened last; empty when none was.
inline std::vector<std::string> ItemsAbiertos() {
    std::vector<std::string> items;
    if (TPopupMenu* m = vcl::testing::LastPopup())
        for (int i = 0; i < m->getItems()->getCount(); ++i)
            items.push_back(m->getItems()->getItem(i)->getCaption().ToUtf8());
    return items;
}

// The chart's client pixel of a value on the bottom axis and the given vertical one.
inline TPoint PixelDe(TChart* chart, double x, double y, TChartAxis* vertical = nullptr) {
    chart->Repaint();
    return {chart->getBottomAxis()->CalcPosValue(x),
            (vertical ? vertical : chart->getLeftAxis())->CalcPosValue(y)};
}

inline std::string Artefacto(const std::string& nombre) {
    return std::string(VENTRIX_ARTEFACTS "/charts/") + nombre;
}

} // namespace fixture
