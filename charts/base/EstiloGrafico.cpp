/*
 * Gives a chart its common look: cross cursor, no legend or headings, a white transparent back
 * wall, dotted grids and the same title font on all four axes. It sets appearance only and adds no
 * series.
 */
#include "charts/base/EstiloGrafico.h"

#include "platform/vcl/Font.h"

void EstiloTituloEje(TChartAxis* eje) {
    TFont* f = eje->getTitle()->getFont();
    f->setName("Arial");
    f->setSize(8);
    f->setStyle(TFontStyles() << fsBold);
    f->setColor(clBlack);
    // Turns the side titles to run along their axes; titles of other axes keep their angle.
    if (eje->getSide() == TChartAxis::Left) eje->getTitle()->setAngle(90);
    if (eje->getSide() == TChartAxis::Right) eje->getTitle()->setAngle(270);
}

void EstiloChart(TChart* chart) {
    chart->setCursor(crCross);
    chart->getLegend()->setVisible(false);
    chart->getTitle()->setVisible(false);
    // Added even though the title is hidden; styling the same chart twice would add a second line.
    chart->getTitle()->getText()->Add("X");
    chart->getFoot()->setVisible(false);
    chart->getFoot()->getText()->Add("Tiempo");
    chart->getBackWall()->setColor(clWhite);
    chart->getBackWall()->setTransparent(true);
    for (TChartAxis* eje : {chart->getBottomAxis(), chart->getLeftAxis()}) {
        // Shows up to five decimals and no trailing zeros: 0.25 stays 0.25 and 3 stays 3.
        eje->setAxisValuesFormat("0.#####");
        eje->setLabelStyle(talValue);
        eje->getGrid()->setSmallDots(true);
    }
    chart->getBottomAxis()->setMinorTickCount(2);
    chart->getBottomAxis()->setMinorTickLength(1);
    chart->getRightAxis()->setIncrement(10);
    for (TChartAxis* eje :
         {chart->getLeftAxis(), chart->getRightAxis(), chart->getBottomAxis(), chart->getTopAxis()})
        EstiloTituloEje(eje);
}
