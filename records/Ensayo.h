#pragma once
// One test of a test file: the configuration it was measured with, its information record with the results,
// name, observations and its cycles, which it owns in order. Compared against the file's master curve (itself
// a test) and rejected when the deviation passes the configured thresholds.
//
// Test record in a file of version 15: the configuration image (TConfigEns), the 280-byte TInfoEns, the name
// and the observations (each an i32 length and that many bytes), then as many cycle records as TInfoEns
// gives. Older versions are read through their historic records and upgraded on the way in
// (LecturaKel.h).

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Graphics.h"
#include "records/Ciclado.h"
#include "records/ConfigEns.h"
#include "records/GraficosCiclo.h"
#include "records/InfoEns.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

class TArchivo;
class TTreeNode;

class TEnsayo {
public:
    TEnsayo();
    ~TEnsayo();
    TEnsayo(const TEnsayo&) = delete;
    TEnsayo& operator=(const TEnsayo&) = delete;

    // False when any write comes short.
    bool Escribir(std::FILE* f) const;
    // One test record of the file version. False on a short read, an unknown version or a damaged record
    // (both shown as "Unknown file"); the test is then to be deleted.
    bool Leer(std::FILE* f, int version);

    // Appends the cycle and takes it. A new cycle counts in the information record and starts where the
    // previous one ended (at 0 for the first, or with reiniciar); its samples go at once when the test no
    // longer keeps samples.
    TCiclado* AgregarCiclado(std::unique_ptr<TCiclado> ciclo, bool nuevo, bool reiniciar);
    // nullptr past the end.
    TCiclado* getCiclado(int i) const;
    int getCantCiclados() const { return static_cast<int>(ciclados_.size()); }

    // Configuration, information, name, observations and copies of every cycle; the cycles this test held
    // go first.
    void Copiar(const TEnsayo& otro);
    // Drops series and table rows, clears the kept-samples flag and releases every cycle's samples.
    void DescartarDatos();
    void BorrarSeries();

    // Results of the comparison with the master's cycles, pair by pair, when the configuration uses a master.
    void CompararConCurvaMaestra(const TEnsayo* maestra);
    // Strictly past a threshold; a result equal to one does not reject.
    bool EsRechazado() const;
    // Whether a test measured with this configuration may join a file configured with config.
    bool MismaConfiguracion(const TConfigEns& config) const;

    void CrearSeries();
    void CrearSeriesResumen();
    void AgregarCicladosATabla();

    void AgregarAlArbol();
    void ActualizarTextosArbol();
    void BorrarDelArbol();
    void CorregirIndicesIconos(int indiceBorrado);

    AnsiString getNombre() const { return nombre_; }
    void setNombre(const AnsiString& nombre);
    AnsiString getObservaciones() const { return observaciones_; }
    void setObservaciones(const AnsiString& texto) { observaciones_ = texto; }
    void setFechaHora(TDateTime fechaHora) { Info.FechaHora = fechaHora; }
    AnsiString getFechaTexto() const; // dd/mm/yyyy
    AnsiString getHoraTexto() const;  // hh:nn
    void setDuracion(double dias) { Info.Duracion = dias; }
    void setTempInicial(double grados) { Info.TempInicial = grados; }
    void setTempFinal(double grados) { Info.TempFinal = grados; }
    TColor getColor() const { return static_cast<TColor>(Info.Color); }
    void setColor(TColor color);

    void Mostrar();
    void Ocultar();
    bool getVisible() const { return visible_; }
    void setPuntosOn();
    void setPuntosOff();
    bool getPuntos() const { return puntos_; }

    TArchivo* getArchivo() const { return archivo_; }

    TConfigEns Config;
    TInfoEns Info;
    // Static-test offsets the series were last built with: kgf, mm, s, sensor unit.
    double OffsetFuerzaAplicado = 0;
    double OffsetPosicionAplicado = 0;
    double OffsetTiempoAplicado = 0;
    double OffsetSensorExternoAplicado = 0;
    std::unique_ptr<TSeriesGraficas> SeriesResumen; // force against peak velocity
    TTreeNode* Nodo = nullptr;

private:
    friend class TArchivo;
    AnsiString TextoArbol(const TCiclado& ciclo, int& sinNombre) const;
    void BorrarCiclados();

    AnsiString nombre_;
    AnsiString observaciones_;
    bool visible_ = true;
    bool puntos_ = false;
    // Set once plotted: only then does the charting library hold points under this test's name.
    bool graficado_ = false;
    TArchivo* archivo_ = nullptr;
    std::vector<std::unique_ptr<TCiclado>> ciclados_;
};
