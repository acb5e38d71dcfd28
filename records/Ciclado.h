#pragma once
// One measured cycle of a test: up to five sample channels and its information record. Its test owns it; the
// cycle owns its samples and its chart series (GraficosCiclo.h) and keeps its node in the main window's tree
// (VistaArchivos.h).
//
// Cycle record in a file of version 15: the 152-byte TInfoCic, then, for each channel bit of the mask in the
// order position, velocity, force, external sensor, time, sample-count f32 values. A count of 0 stores no
// samples whatever the mask says. Older versions are upgraded on the way in (LecturaKel.h).

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Graphics.h"
#include "records/GraficosCiclo.h"
#include "records/InfoCic.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class TEnsayo;
class TListItem;
class TTreeNode;

// Deviation of a cycle from the master's, as fractions of the master's force span.
struct TDesviacion {
    double Negativa = 0; // most negative, <= 0
    double Positiva = 0; // largest positive, >= 0
};

class TCiclado {
public:
    static constexpr int kCantCanales = 5;

    TCiclado();
    ~TCiclado();
    TCiclado(const TCiclado&) = delete;
    TCiclado& operator=(const TCiclado&) = delete;

    // False when a write comes short, or when a channel of the mask has no samples to write.
    bool Escribir(std::FILE* f) const;
    // One cycle record of the file version. False on a short read, a failed allocation or a damaged record
    // (shown as "Unknown file"); the cycle is then to be deleted.
    bool Leer(std::FILE* f, int version);

    // Replaces every channel by copies of the given arrays (nullptr leaves a channel out) and sets count,
    // period (s), mask and velocity indexes. Does nothing without position, velocity, force and sensor.
    void setDatos(const float* posicion, const float* velocidad, double periodo, std::int32_t cantidad,
                  const float* tiempo, const float* sensorExterno, const float* fuerza);
    // The other's information record and its position, velocity, force and sensor samples; no time channel.
    void Copiar(const TCiclado& otro);
    void LiberarDatos();

    // Kind 0: force against velocity on the three segments cut at each cycle's velocity indexes; kind 1:
    // force against position over both cycles; other kinds give 0 and 0. 0 and 0 also when the master's
    // force span is 0 (constant or no force): no deviation can be measured against it.
    TDesviacion CompararConMaestro(std::int32_t tipoEnsayo, const TCiclado& maestro) const;

    AnsiString getNombre() const { return Info.getNombre(); }
    void setNombre(const AnsiString& nombre) { Info.setNombre(nombre); }
    std::int32_t getNumPaso() const { return Info.NumPaso; }
    void setNumPaso(std::int32_t n) { Info.NumPaso = n; }

    // Chart side. CrearSeries hands the cycle to GraficosCiclo; the others act on the series it built.
    void CrearSeries(std::uint32_t mascara, TColor color, bool puntos, double offsetPosicion,
                     double offsetFuerza, double offsetSensorExterno, double offsetTiempo,
                     bool offsetsLibreria, double divisorFuerzaMin);
    void BorrarSeries(bool conLibreria);
    void AgregarATabla();
    void BorrarDeTabla();
    void Mostrar();
    void Ocultar();
    bool getVisible() const { return visible_; }
    void MostrarPuntos();
    void OcultarPuntos();
    void setColor(TColor color);

    // Tree: a child node of the owner test's node with a colour square of its own.
    void AgregarAlArbol(const AnsiString& texto, TColor color);
    void setTextoArbol(const AnsiString& texto);
    void BorrarDelArbol();
    void CorregirIndiceIcono(int indiceBorrado);

    TEnsayo* getEnsayo() const { return ensayo_; }

    // Samples, each present exactly when its mask bit is set and the count is not 0: position (mm), velocity
    // (mm/s), force (kgf), external sensor, time (s); getCanal takes them in that order, 0 to 4.
    const float* getCanal(int i) const { return canales_[i].get(); }
    const float* getPosicion() const { return canales_[0].get(); }
    const float* getVelocidad() const { return canales_[1].get(); }
    const float* getFuerza() const { return canales_[2].get(); }
    const float* getSensorExterno() const { return canales_[3].get(); }
    const float* getTiempo() const { return canales_[4].get(); }

    TInfoCic Info;
    std::unique_ptr<TSeriesGraficas> SeriesPorTipo;  // the program's graph windows
    std::unique_ptr<TSeriesGraficas> SeriesLibreria; // the charting library (ListaPSeriesDatos)
    TListItem* FilaTabla = nullptr;                  // kept by the table window
    TTreeNode* Nodo = nullptr;

private:
    friend class TEnsayo;
    bool LeerMuestras(std::FILE* f);

    bool visible_ = true;
    std::unique_ptr<float[]> canales_[kCantCanales];
    TEnsayo* ensayo_ = nullptr;
};
