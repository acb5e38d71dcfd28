#include "charts/base/EstiloGrafico.h"

#include "platform/vcl/Font.h"

void EstiloTituloEje(TChartAxis* eje) {
    TFont* f = eje->getTitle()->getFont();
    f->setName("Arial");
    f->setSize(8);
    f->setStyle(TFontStyles() << fsBold);
    f->setColor(clBlack);
}
