#pragma once
// Plain-text export of a test file, for other programs and for reading: the detailed layout with every test
// and every sample, or the report with one table row per test. Labels follow the settings' language, values
// and unit labels their unit system (held metric, converted here). Lines end with CR LF whatever the
// platform, as the readers of these files expect; texts are Windows-1252 bytes.

#include "platform/vcl/AnsiString.h"

#include <cstdint>
#include <cstdio>

class TArchivo;
class TCiclado;
class TConfigEns;
class TEnsayo;
struct TConformEnsAmort;
struct TConformEnsTrav;
struct TInfoEns;

class TExportacionArchivo {
public:
    // Writes archivo to ruta, or to its directory, name and ".txt" when ruta is empty, through GuardarSeguro:
    // an existing file is replaced only by a complete export. False when the file cannot be written whole.
    static bool Exportar(const TArchivo& archivo, const AnsiString& ruta, bool reporte);

    // Writes into f, which the caller opened and closes.
    explicit TExportacionArchivo(std::FILE* f) : f_(f) {}

    // The whole layout; false when a write came short (nothing more is written after it).
    bool ExportarArchivo(const TArchivo& archivo, bool reporte);

    void EscribirLinea(const AnsiString& texto);
    void NuevaLinea();
    bool getOk() const { return ok_; }

    void ExportarConfiguracion(const TConfigEns& config);
    void ExportarConformAmort(const TConformEnsAmort& a);
    void ExportarConformTrav(const TConformEnsTrav& b);
    // The report's header of the file's configuration, then one row per test.
    void ExportarCabeceraTabla(const TConfigEns& config);
    void ExportarFilaEnsayo(const TEnsayo& ensayo);
    void ExportarEnsayo(const TEnsayo& ensayo, bool conConfiguracion);
    void ExportarResultadosAmort(const TInfoEns& info);
    void ExportarResultadosTrav(const TEnsayo& ensayo);
    void ExportarCiclado(std::int32_t tipoEnsayo, const TCiclado& ciclado);

private:
    std::FILE* f_;
    bool ok_ = true;
};
