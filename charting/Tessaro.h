#pragma once
// The charting library Tessaro as the program sees it: the chart factory, the graph base, the data series and
// the series graph kinds. Only what is marked TESSARO_API leaves the library; the point-per-test graphs stay
// inside it and are reached through the factory.
//
// Every call comes from the GUI thread. The factory and its graphs live as long as the main form given to the
// first getInstance; the library lets go of them with that form.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "records/ConfigEntorno.h"
#include "records/InfoCic.h"
#include "records/MapaMediciones.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#define TESSARO_API __attribute__((visibility("default")))

class TApplication;
class TBitmap;
class TCheckBox;
class TForm;
class TGraf;
class TGroupBox;
class TImageList;
class TLineSeries;
class TToolBar;
class TToolButton;

class VekGrafico;
class SerieGraficaDatos;
// Inside the library only.
class Columna;
class TEstadoBiblioteca;

using ListaAnsiStrings = std::list<AnsiString>;
using ListaPGraficos = std::list<VekGrafico*>;
using ListaPSeriesDatos = std::list<SerieGraficaDatos*>;

// ---- the factory ----

class TESSARO_API VekGrafFactory {
public:
    VekGrafFactory();
    virtual ~VekGrafFactory();

    // The first call remembers the main form (owner of the graph buttons, tiled after every enable or
    // disable, and receiver of the chart windows' shortcuts) and creates the factory; later calls return it
    // and ignore their arguments. The host's application object is the library's already.
    static VekGrafFactory* getInstance(TApplication* aplicacion, TForm* principal);
    // A new graph of the kind, compared exactly; nullptr for a name that is no kind.
    static VekGrafico* VekFactoryMethod(const AnsiString& tipo);
    // The unit text of a channel ("[mm]"); "" for one the map does not know, which it keeps from then on.
    static AnsiString getUnidades(const AnsiString& canal);

    // The created graphs in creation order; the caller neither changes nor frees the list.
    ListaPGraficos* getGraficosSoportados();
    // Creates every supported kind with its picture, enabled (not shown yet) when its own name is among the
    // first cantidad names.
    void CrearGraficos(const char (*nombres)[kLargoNombreGraficoLib], int cantidad);
    // Plots one cycle into every enabled graph; the series made are appended to series and belong to the
    // caller from then on. The map's arrays are read during the call only.
    void PlotearGraficosHabilitados(MapaMediciones& mapa, std::uint32_t cantidad, TColor color,
                                    ListaPSeriesDatos& series, const AnsiString& nombreEnsayo,
                                    std::int32_t paso, const TInfoCic* info);
    void PlotearGraficosRealTime(MapaMediciones& mapa);
    // The point-per-test graphs forget the named test; its drawn points stay with their series.
    void BorrarEnsayosGraficados(const AnsiString& nombreEnsayo);
    // One button per graph on the bar of setButtonsToolBar; the enabled graphs are shown. The form is not
    // used.
    void PoblarToolBarBotonesVisibles(TForm* formulario);
    void AgregarToolBarButton(VekGrafico* grafico, TToolBar* barra, int indiceImagen);
    // One check box per graph; a click enables or disables its graph at once. They go with the group box.
    void PoblarConfigEntornoCheckboxes(TGroupBox* grupo);
    void AgregarCheckBox(TGroupBox* grupo, VekGrafico* grafico, int fila, int izquierda);
    void setButtonsToolBar(TToolBar* barra);
    void ToolButtonGraficoClick(TObject* Sender);
    void CheckBoxGraficoMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // Repaints the graphs flagged since the last call; the 200 ms monitoring tick calls it.
    void ActualizarGraficosHabilitados();
    // The names of the enabled graphs, in creation order.
    ListaAnsiStrings getGraficosHabilitados();

private:
    friend class TEstadoBiblioteca;

    ListaAnsiStrings TiposSoportados;
    ListaPGraficos Graficos;
    std::map<AnsiString, AnsiString> MapaMagnitudes;
    TToolBar* BarraBotones = nullptr;
    TImageList* Imagenes = nullptr; // owned by the application
};

// ---- the look and data of a series ----

// Marker and line of a series by style index: the step number of a curve, the column of a point graph.
class TESSARO_API EstilosLinea {
public:
    explicit EstilosLinea(int indice = 0);
    virtual ~EstilosLinea();
    std::uint8_t EstiloPuntero; // TSeriesPointerStyle
    std::uint8_t EstiloLinea;   // TPenStyle
};

struct TESSARO_API RepresentacionGraficaSerie {
    TColor Color;
    EstilosLinea Estilo;
    bool Visible;
    bool Puntos; // point markers
    bool Marcas; // marks beside the points
};

struct TVekSerieDatos {
    const float* X;
    const float* Y;
    std::uint32_t Cantidad;
};

// One line series on a graph's chart. The program shows, hides and colours the series it receives and
// deletes them, which takes them off their chart.
class TESSARO_API SerieGraficaDatos {
public:
    SerieGraficaDatos(VekGrafico* grafico, const RepresentacionGraficaSerie& representacion,
                      const TVekSerieDatos& datos);
    SerieGraficaDatos(VekGrafico* grafico, const RepresentacionGraficaSerie& representacion);
    virtual ~SerieGraficaDatos();
    SerieGraficaDatos(const SerieGraficaDatos&) = delete;
    SerieGraficaDatos& operator=(const SerieGraficaDatos&) = delete;

    void setGUIProperties(VekGrafico* grafico, const RepresentacionGraficaSerie& representacion);
    // The points X[i], Y[i]; a graph that closes its curves gets the first point once more, labelled "-".
    // Nothing for a missing array or no samples.
    void setDatosSerie(VekGrafico* grafico, const TVekSerieDatos& datos);
    void AppendXY(double x, double y, const AnsiString& etiqueta);
    // X is the number of points before it.
    void AppendY(double y, const AnsiString& etiqueta);

    void setVisible();
    void setOculta();
    void setPuntosOn();
    void setPuntosOff();
    void setColor(TColor color);

    TLineSeries* getSerie() const;

private:
    friend class Columna;
    TLineSeries* Serie; // owned; deleting it takes it off its chart
    // Told when the series goes, by the point graph's column that made it.
    Columna* ColumnaDuena = nullptr;
};

// ---- the graph base ----

class TESSARO_API VekGrafico {
public:
    explicit VekGrafico(const AnsiString& nombre);
    virtual ~VekGrafico();
    VekGrafico(const VekGrafico&) = delete;
    VekGrafico& operator=(const VekGrafico&) = delete;

    // Plots one cycle (see VekGrafFactory::PlotearGraficosHabilitados).
    virtual void Graficar(MapaMediciones& mapa, std::uint32_t cantidad, TColor color,
                          ListaPSeriesDatos& series, const AnsiString& nombreEnsayo, std::int32_t paso,
                          const TInfoCic* info) = 0;

    AnsiString getNombre() const;
    AnsiString getCaption() const;
    AnsiString getHint() const;
    bool getEnabled() const;
    int getEstadoForm() const;
    // Whether its newest check box is ticked; false once that box is gone.
    bool getEstadoGUICheckBox() const;
    void setGUICheckBox(TCheckBox* caja);
    void setGUIToolBarButton(TToolButton* boton);
    void setImageIndex(int indice);
    // The title of its series: the unit of a point graph's values, empty for the others.
    AnsiString getUnidadValor() const;
    // nullptr once the window is gone.
    TGraf* getVentana() const;

    // Shows the button, widens its bar by it, makes the window an MDI child and tiles the main form; only
    // when the graph is not shown already, so the bar stays as wide as its shown buttons.
    void Enable();
    // The reverse of Enable.
    void Disable();
    void GUIChecBoxClicked();
    // Normal and maximized in turn, the window brought to the front.
    void GUIToolBarButtonClicked();
    // Repaints the chart when flagged.
    void Actualizar();
    // The graph's picture from "../img/", "SinImagen.bmp" when its own cannot be read, or a blank one.
    std::unique_ptr<TBitmap> CargarBitmap();
    // By the graph's name, "CheckBox" + name or "ToolButton" + name; nullptr, after a message, for none.
    static VekGrafico* getGraficoPorNombre(const AnsiString& nombre);

    void AgregarSerieTiempoReal();
    void BorrarSerieTiempoReal();
    // One live point from single values; nothing without a live series or without the X or first Y channel.
    void AgregarMedicionRT(MapaMediciones& mapa);

protected:
    friend class VekGrafFactory;
    friend class TEstadoBiblioteca;

    TToolButton* BotonToolBar = nullptr;
    bool Habilitado = false;
    AnsiString Nombre;
    AnsiString Caption;
    AnsiString Hint;
    TGraf* Ventana = nullptr;    // owned by the application
    std::int32_t EstadoForm = 0; // 0 initial, 1 normal, 2 maximized
    AnsiString UnidadValor;      // title of the series of a point graph
    TCheckBox* CheckBox = nullptr;
    std::int32_t IndiceImagen = -1;
    bool PendienteActualizar = false;
    AnsiString NombreX;
    ListaAnsiStrings NombresY;
    SerieGraficaDatos* SerieTiempoReal = nullptr;

private:
    bool Mostrado = false; // button and window shown by Enable
};

// ---- the series graph kinds ----

// One curve per Y channel against the X channel.
class TESSARO_API GraficoSeries : public VekGrafico {
public:
    // Channels by name; "NoData" for none. The graph's name is Y_Vs_X or Y_y_Y2_Vs_X, then _extra.
    GraficoSeries(const AnsiString& x, const AnsiString& y, const AnsiString& y2, const AnsiString& extra);
    ~GraficoSeries() override;
    void Graficar(MapaMediciones& mapa, std::uint32_t cantidad, TColor color, ListaPSeriesDatos& series,
                  const AnsiString& nombreEnsayo, std::int32_t paso, const TInfoCic* info) override;
    // Every curve ends with its first point again, so loops close.
    bool getCierraCurva() const;

protected:
    bool CierraCurva = true;
};

// Draws extra lines after the curves.
class TESSARO_API GraficoSeriesDecorado : public GraficoSeries {
public:
    using GraficoSeries::GraficoSeries;
    ~GraficoSeriesDecorado() override;
    void Graficar(MapaMediciones& mapa, std::uint32_t cantidad, TColor color, ListaPSeriesDatos& series,
                  const AnsiString& nombreEnsayo, std::int32_t paso, const TInfoCic* info) override;
    virtual void DecorarGrafico(MapaMediciones& mapa, std::uint32_t cantidad, TColor color,
                                ListaPSeriesDatos& series, const AnsiString& nombreEnsayo, std::int32_t paso,
                                const TInfoCic* info) = 0;
};

class TESSARO_API VekGrafFuerzaVsVelocidad : public GraficoSeries {
public:
    VekGrafFuerzaVsVelocidad();
    ~VekGrafFuerzaVsVelocidad() override;
};

class TESSARO_API VekGrafFuerzaVsPosicion : public GraficoSeries {
public:
    VekGrafFuerzaVsPosicion();
    ~VekGrafFuerzaVsPosicion() override;
};

class TESSARO_API VekGrafPosicionFuerzaVsTiempo : public GraficoSeries {
public:
    VekGrafPosicionFuerzaVsTiempo();
    ~VekGrafPosicionFuerzaVsTiempo() override;
};

class TESSARO_API VekGrafVelocidadFuerzaVsTiempo : public GraficoSeries {
public:
    VekGrafVelocidadFuerzaVsTiempo();
    ~VekGrafVelocidadFuerzaVsTiempo() override;
};

class TESSARO_API GrafTraversaFuerzaVsSensorAnalogico : public GraficoSeries {
public:
    GrafTraversaFuerzaVsSensorAnalogico();
    ~GrafTraversaFuerzaVsSensorAnalogico() override;
};

class TESSARO_API FuerzaVsTiempoDinamico : public GraficoSeries {
public:
    FuerzaVsTiempoDinamico();
    ~FuerzaVsTiempoDinamico() override;
};

class TESSARO_API PosicionVsTiempoDinamico : public GraficoSeries {
public:
    PosicionVsTiempoDinamico();
    ~PosicionVsTiempoDinamico() override;
};

class TESSARO_API VelocidadVsTiempoDinamico : public GraficoSeries {
public:
    VelocidadVsTiempoDinamico();
    ~VelocidadVsTiempoDinamico() override;
};

class TESSARO_API VelocidadVsPosicionDinamico : public GraficoSeries {
public:
    VelocidadVsPosicionDinamico();
    ~VelocidadVsPosicionDinamico() override;
};

class TESSARO_API SensorexternoPosicionVsTiempoDinamico : public GraficoSeries {
public:
    SensorexternoPosicionVsTiempoDinamico();
    ~SensorexternoPosicionVsTiempoDinamico() override;
};

// Force against position of a production-line cycle, with the cycle's four force limits as horizontal lines.
class TESSARO_API GrafAmortFuerzaVsPosicion_Produccion : public GraficoSeriesDecorado {
public:
    GrafAmortFuerzaVsPosicion_Produccion();
    ~GrafAmortFuerzaVsPosicion_Produccion() override;
    void DecorarGrafico(MapaMediciones& mapa, std::uint32_t cantidad, TColor color, ListaPSeriesDatos& series,
                        const AnsiString& nombreEnsayo, std::int32_t paso, const TInfoCic* info) override;
    // Smallest position, mm.
    float CalcularPosicionInicialDecoracion(const float* posiciones, std::uint32_t cantidad);
    // 1-mm steps from the smallest to the largest position: ceiling(largest - smallest) + 1.
    int CalcularLargoDecoracion(const float* posiciones, std::uint32_t cantidad);
    // inicio, inicio + 1, inicio + 2 ...
    std::vector<float> ArmarDatosX(float inicio, int cantidad);
    // A new black solid line at that height over the X values.
    SerieGraficaDatos* AgregarLineaHorizontal(const std::vector<float>& x, float valor, int cantidad);
};
