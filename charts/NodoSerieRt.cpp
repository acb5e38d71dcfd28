/*
 * Builds a curve's series with no owner, so the node's destructor is what frees it.
 */
#include "charts/NodoSerieRt.h"

#include "platform/tee/Chart.h"

TNodoSerieRt::TNodoSerieRt(TChart* chart, const AnsiString& titulo, int eje, bool activa)
    : Serie(new TFastLineSeries(nullptr)) {
    Serie->setTitle(titulo);
    Serie->setActive(activa);
    Serie->setColor(clBlack);
    // Any eje other than 1 falls to the left axis.
    Serie->setVertAxis(eje == 1 ? aRightAxis : aLeftAxis);
    Serie->setXValuesOrder(loNone);
    Serie->setParentChart(chart);
}

TNodoSerieRt::~TNodoSerieRt() {
    delete Serie;
}
