#pragma once
// One open test file: its path, the configuration new tests run with, its information record, batch, client
// and observation texts, an optional master curve and its tests in date order. Reads and writes the ".kel"
// test file; keeps its tree node, three summary series and the counters that drive autosave.
//
// ".kel" file of version 15, little-endian, no padding between the parts: FF FF FF FF, "KEL" and a zero byte,
// i32 version 15, the configuration image (TConfigEns), TInfoArch (32 bytes), batch, client and observations
// (each an i32 length and that many bytes), the master curve as one test record when both the file
// information and the configuration say a master is in use, then as many test records as TInfoArch gives.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Graphics.h"
#include "records/ConfigEns.h"
#include "records/Ensayo.h"
#include "records/GraficosCiclo.h"
#include "records/InfoArch.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

class TTreeNode;

class TArchivo {
public:
    // Split at the last separator and the last "." after it: directory with its separator, name, extension
    // with its dot. A new file object is modified until saved.
    explicit TArchivo(const AnsiString& ruta);
    ~TArchivo();
    TArchivo(const TArchivo&) = delete;
    TArchivo& operator=(const TArchivo&) = delete;

    // Default configuration and colour, no master curve, then Limpiar.
    void Reiniciar();
    // No tests, counters 0, empty texts, dated now, valid configuration, not modified.
    void Limpiar();

    void setFecha(TDateTime fecha) { Info.Fecha = fecha; }
    AnsiString getFechaTexto() const; // dd/mm/yyyy
    AnsiString getDirectorio() const { return directorio_; }
    AnsiString getNombre() const { return nombre_; }
    AnsiString getExtension() const { return extension_; }
    AnsiString getRuta() const { return directorio_ + nombre_ + extension_; }

    AnsiString getLote() const { return lote_; }
    AnsiString getCliente() const { return cliente_; }
    AnsiString getObservaciones() const { return observaciones_; }
    void setLote(const AnsiString& texto);
    void setCliente(const AnsiString& texto);
    void setObservaciones(const AnsiString& texto);

    // Writes beside the target and replaces it only when everything was written, so a failed save keeps the
    // previous file. On success: not modified, save counters and time brought up to date.
    bool Guardar();
    // The same to another path; path, modified flag and counters stay. The default file then takes the next
    // curve colour.
    bool GuardarComo(const AnsiString& ruta);
    bool Escribir(std::FILE* f) const;
    // Refuses a name without the ".kel" extension ("Wrong file type", object unchanged). Any other failure
    // resets the object; a damaged file also shows "Unknown file". Files of versions 4 to 14 are upgraded
    // as they are read and stay so in memory; they are written again only as version 15.
    bool Cargar();
    // Text export (the report when reporte); an empty path gives directory + name + ".txt".
    bool Exportar(const AnsiString& ruta, bool reporte) const;

    // Takes the test and files it before the first later one. A new test gets the running number, a default
    // name and colour when it has none, and counts.
    void AgregarEnsayo(std::unique_ptr<TEnsayo> ensayo, bool nuevo);
    void BorrarEnsayo(TEnsayo* ensayo);
    void BorrarEnsayos();
    // By test number; nullptr when none.
    TEnsayo* getEnsayo(std::int32_t numero) const;
    TEnsayo* getPrimerEnsayoConDatos() const;
    // The tests in date order.
    const std::vector<std::unique_ptr<TEnsayo>>& getEnsayos() const { return ensayos_; }

    TEnsayo* getCurvaMaestra() const { return curvaMaestra_.get(); }
    void setCurvaMaestra(std::unique_ptr<TEnsayo> maestra);
    // With the master flag set and a source test, a copy of that test becomes the master curve; otherwise
    // the flag is cleared and the master curve goes.
    void setConfiguracion(const TConfigEns& config, const TEnsayo* origen);

    void CrearSeries();
    void ActualizarGraficosResumen();
    void MostrarCurvaMaestra();
    void OcultarCurvaMaestra();
    void Mostrar();
    void Ocultar();
    bool getVisible() const { return visible_; }
    void setPuntosOn();
    void setPuntosOff();
    bool getPuntos() const { return puntos_; }
    void MostrarEnsayos();
    void OcultarEnsayos();

    void AgregarAlArbol();
    void ActualizarTextosArbol();
    void BorrarDelArbol();
    void CorregirIndicesIconos(int indiceBorrado);

    TColor getColor() const { return static_cast<TColor>(Info.Color); }
    void setColor(TColor color);

    bool getModificado() const { return modificado_; }
    void setModificado(bool modificado) { modificado_ = modificado; }
    std::int32_t getEnsayosAgregados() const { return ensayosAgregados_; }
    std::int32_t getEnsayosAgregadosUltGuardado() const { return ensayosAgregadosUltGuardado_; }
    TDateTime getUltimoGuardado() const { return ultimoGuardado_; }

    TConfigEns Config;
    TInfoArch Info;
    std::unique_ptr<TSeriesGraficas> SerieConteo;     // tests count against time
    std::unique_ptr<TSeriesGraficas> SerieDesviacion; // test deviation against time
    std::unique_ptr<TSeriesGraficas> SerieHistograma; // deviation histogram
    TTreeNode* Nodo = nullptr;

private:
    bool MaestraEnUso() const;
    bool EscribirEn(const AnsiString& ruta) const;
    bool LeerContenido(std::FILE* f);

    AnsiString directorio_;
    AnsiString nombre_;
    AnsiString extension_;
    AnsiString lote_;
    AnsiString cliente_;
    AnsiString observaciones_;
    std::unique_ptr<TEnsayo> curvaMaestra_;
    std::vector<std::unique_ptr<TEnsayo>> ensayos_;
    bool visible_ = true;
    bool puntos_ = false;
    bool modificado_ = true;
    std::int32_t ensayosAgregados_ = 0;
    std::int32_t ensayosAgregadosUltGuardado_ = 0;
    TDateTime ultimoGuardado_;
};

// The default test file, always open; set by the main window.
extern TArchivo* ArchivoDefault;
