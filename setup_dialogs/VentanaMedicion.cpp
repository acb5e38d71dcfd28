/*
 * Turns each press of the Measure button into a plotted set of samples, an average and one more
 * point in the history of averages. LeerValores supplies metric numbers; Promedio stays metric,
 * and conversion happens only as points, labels and axis limits are made. The constructor makes
 * just the close button, so CrearMedicion must run before MostrarPromedio or a measurement,
 * because it creates the label, charts and averages series they use.
 */
#include "setup_dialogs/VentanaMedicion.h"

#include "platform/vcl/Dialogs.h"
#include "setup_dialogs/Filas.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kAltoMuestras = 180;
constexpr int kAltoPromedios = 130;
constexpr int kAnchoBoton = 110;
constexpr int kAltoBoton = 25;

TChart* NuevoGrafico(TComponent* owner, TWinControl* padre, const char* nombre) {
    auto* g = new TChart(owner);
    g->setName(nombre);
    g->setParent(padre);
    g->getLegend()->setVisible(false);
    g->getTitle()->setVisible(false);
    for (TChartAxis* eje : {g->getLeftAxis(), g->getBottomAxis()})
        eje->setAxisValuesFormat("0.#####");
    // AjustarVertical reads this increment back as its threshold for a steady signal, so changing
    // it also changes when the axis gets fixed limits.
    g->getLeftAxis()->setIncrement(TVentanaMedicion::IncrementoVertical);
    return g;
}

} // namespace

TVentanaMedicion::TVentanaMedicion(TComponent* owner, int n, const AnsiString& unidad, TMagnitud magnitud)
    : TVentanaHerramienta(owner), N(n), Unidad(unidad), Magnitud(magnitud) {
    setBorderStyle(bsSingle);
    setPosition(poScreenCenter);
    ButtonClose = new TButton(this);
    ButtonClose->setName("ButtonClose");
    ButtonClose->setParent(this);
    ButtonClose->setCaption(TPresentacion::Literal(filas::Cerrar));
    ButtonClose->OnClick = [this](TObject* s) { ButtonCloseClick(s); };
}

TVentanaMedicion::~TVentanaMedicion() {
    // Ownerless: they go before their charts.
    delete SerieMuestras;
    delete SeriePromedios;
}

int TVentanaMedicion::CrearMedicion(TWinControl* contenedor, int y) {
    const int y0 = y;
    LabelPromedio = new TLabel(this);
    LabelPromedio->setName("LabelPromedio");
    LabelPromedio->setParent(contenedor);
    LabelPromedio->setLeft(Margen);
    LabelPromedio->setTop(y);
    y += 22;
    ChartMedi = NuevoGrafico(this, contenedor, "ChartMedi");
    ChartMedi->SetBounds(Margen, y, AnchoGrafico, kAltoMuestras);
    // Before the first measurement the axis already spans N positions: with N = 50 it runs from
    // -50 to -1, as the later formula gives for a count of 0.
    ChartMedi->getBottomAxis()->SetMinMax(-N, -1);
    y += kAltoMuestras + 6;
    ChartMediProm = NuevoGrafico(this, contenedor, "ChartMediProm");
    ChartMediProm->SetBounds(Margen, y, AnchoGrafico, kAltoPromedios);
    ChartMediProm->getBottomAxis()->SetMinMax(-CantPromedios, -1);
    y += kAltoPromedios + 8;
    ButtonMedir = new TButton(this);
    ButtonMedir->setName("ButtonMedir");
    ButtonMedir->setParent(contenedor);
    ButtonMedir->SetBounds(Margen + AnchoGrafico - kAnchoBoton, y, kAnchoBoton, kAltoBoton);
    ButtonMedir->setCaption(TPresentacion::Literal(filas::Medir));
    ButtonMedir->OnClick = [this](TObject* s) { ButtonMedirClick(s); };
    y += kAltoBoton + Margen;

    SeriePromedios = NuevaSerie(ChartMediProm, clBlue);
    MostrarPromedio();
    return y - y0;
}

TLineSeries* TVentanaMedicion::NuevaSerie(TChart* grafico, TColor color) {
    // The null owner leaves deletion to this class: the sample series is replaced at each
    // successful measurement, and both series go in the destructor.
    auto* s = new TLineSeries(nullptr);
    s->setParentChart(grafico);
    TSeriesPointer* p = s->getPointer();
    p->setStyle(psCircle);
    p->setHorizSize(2);
    p->setVertSize(2);
    p->getPen()->setVisible(true);
    p->getPen()->setColor(color);
    s->setColor(color);
    s->setActive(true);
    p->setVisible(true);
    return s;
}

void TVentanaMedicion::MostrarPromedio() {
    LabelPromedio->setCaption(TPresentacion::Literal(filas::Medicion) + " (" +
                              TPresentacion::Literal(filas::Promedio) + "):   " + Valor(Promedio));
}

void TVentanaMedicion::ButtonMedirClick(TObject*) {
    std::vector<double> valores(static_cast<std::size_t>(std::max(N, 0)));
    // A count above N is cut to N so the loop below stays inside the buffer; an N of 0 or less
    // skips the read and ends in the message.
    const int cantidad = N > 0 ? std::min(LeerValores(valores.data(), N), N) : 0;
    if (cantidad <= 0) {
        ShowMessage(TPresentacion::Mensaje(filas::MsgDatosNoDisponibles));
        return;
    }
    delete SerieMuestras;
    SerieMuestras = NuevaSerie(ChartMedi, clRed);
    double suma = 0;
    for (int i = 0; i < cantidad; ++i) {
        SerieMuestras->AddXY(i, AMostrado(valores[static_cast<std::size_t>(i)]), "", clTeeColor);
        suma += valores[static_cast<std::size_t>(i)];
    }
    // With N = 50 and 30 values read, the axis runs from -20 to 29, so a short read leaves its gap
    // on the left.
    ChartMedi->getBottomAxis()->SetMinMax(cantidad - N, cantidad - 1);

    Promedio = suma / cantidad;
    ++Mediciones;
    MostrarPromedio();
    SeriePromedios->AddXY(Mediciones - 1, AMostrado(Promedio), "", clTeeColor);
    // The x position keeps counting after old points are dropped: the 101st average goes at 100,
    // the axis runs from 1 to 100 and the loop deletes the point at 0.
    ChartMediProm->getBottomAxis()->SetMinMax(Mediciones - CantPromedios, Mediciones - 1);
    while (SeriePromedios->getCount() > CantPromedios)
        SeriePromedios->Delete(0);

    AjustarVertical(ChartMedi, SerieMuestras);
    AjustarVertical(ChartMediProm, SeriePromedios);
}

void TVentanaMedicion::AjustarVertical(TChart* grafico, const TLineSeries* serie) {
    TChartAxis* eje = grafico->getLeftAxis();
    const double paso = eje->getIncrement();
    if (serie->MaxYValue() - serie->MinYValue() < paso) {
        // Promedio must already hold the new average, since it centres both charts: with a step of
        // 0.01 and a shown average of 5, the limits are 4.99 and 5.01.
        const double centro = AMostrado(Promedio);
        eje->SetMinMax(centro - paso, centro + paso);
    } else {
        eje->setAutomatic(true);
    }
}

void TVentanaMedicion::ButtonCloseClick(TObject*) {
    Close();
}

void TVentanaMedicion::DisponerForm(int ancho, int alto) {
    const int y = Margen + alto + 8;
    ButtonClose->SetBounds(Margen + ancho - 90, y, 90, kAltoBoton);
    setClientWidth(ancho + 2 * Margen);
    setClientHeight(y + kAltoBoton + Margen);
}
