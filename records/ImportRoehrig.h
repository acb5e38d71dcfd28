#pragma once
// Import of another maker's XML test export: one recording of several runs in inches, inches per second and
// pounds-force becomes one new frequency test in mm, mm/s and kgf, one cycle cut out of each run.

#include "platform/vcl/AnsiString.h"
#include "records/VectDouble.h"
#include "records/VectFloat.h"
#include "records/XmlDoc.h"

#include <cstdint>

class TArchivo;
class TCiclado;
class TConfigEns;
class TEnsayo;

class TImportRoehrig {
public:
    TImportRoehrig() = default;
    ~TImportRoehrig() = default;
    TImportRoehrig(const TImportRoehrig&) = delete;
    TImportRoehrig& operator=(const TImportRoehrig&) = delete;

    // Reads the export nombre into one new test of archivo. False when the file cannot be read whole, a word
    // is not a number included; the caller then discards archivo, whose valid-configuration flag is cleared
    // in any case (an imported file cannot be tested on).
    bool Importar(TArchivo& archivo, const AnsiString& nombre);

    // A number of the export: "." is its decimal separator whatever the user's locale. False for anything
    // that is not a whole finite number.
    static bool ConvertirNumero(const char* palabra, double& valor);

private:
    bool LeerCorridas(TEnsayo& ensayo);
    // A run whose position, velocity and force signals are all empty leaves the cycle without samples.
    bool LeerCorrida(TCiclado& ciclado, TConfigEns& config);
    bool LeerConstantes(TConfigEns& config);
    bool LeerFrecMuestreo();
    bool LeerDatosSenal(TVectDouble& destino, bool longitud, bool velocidad, bool fuerza);
    void RotarMuestras();
    void BuscarFinCiclo();

    // The next child element named nombre, with content: an empty-element tag counts as missing.
    bool Buscar(const char* nombre);
    // One word of text content and the closing tag of its element.
    bool LeerPalabra(char* palabra, const char* cierre);
    bool LeerNumero(double& valor, const char* cierre);
    void VaciarCorrida();

    static constexpr int kLargoPalabra = 20; // 19 characters and the zero

    TXmlDoc xml_;
    bool modoCvp_ = false; // "Types.CVPType": every run is imported; else only the "Wave" runs
    double fuerzaGas_ = 0; // kgf
    double tempInicial_ = 0, tempFinal_ = 0;                        // as stored in the file
    TVectDouble desplazamiento_, velocidad_, fuerza_, temperatura_; // mm, mm/s, kgf
    std::int32_t cantMuestrasCorrida_ = 0;
    TVectFloat posCiclo_, velCiclo_, fueCiclo_; // the run rotated to start at a top reversal
    double periodo_ = 0;                        // s
    std::int32_t cantMuestrasCiclo_ = 0;
};
