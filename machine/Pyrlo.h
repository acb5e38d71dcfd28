#pragma once
// The USB temperature module, in two models: "PYRLO" (a 16-bit reading) and the thermocouple "Pyrlo-Tc" (a
// status word and a reading). Every reading frame becomes one calibrated temperature in a 4,096-entry ring.
// Its file "Pyrlo.cfg" is the 96-byte connection record, then f64 gain and f64 offset [degC].

#include "machine/ModuloExterno.h"
#include "platform/vcl/AnsiString.h"

#include <cstddef>
#include <cstdint>

struct TLecturaPyrlo {
    std::int16_t Crudo;
    std::uint16_t Estado; // thermocouple model only
    double Temperatura;   // degC, calibrated
};

class TPyrlo : public TModuloExterno {
public:
    static constexpr std::size_t TamanoArchivo = sizeof(TParamConexion) + 2 * sizeof(double);

    explicit TPyrlo(const AnsiString& directorio);
    ~TPyrlo();

    bool GuardarCfg();
    // A missing or short file applies CfgPorDefecto and answers false.
    bool CargarCfg();
    void CfgPorDefecto();
    const AnsiString& getArchivo() const { return Archivo; }

    // Either pointer may be null. Always true.
    bool getCalib(double* ganancia, double* offset);
    // Takes effect for the next reading; every reading held is discarded, so none with the old calibration
    // is shown afterwards.
    bool setCalib(double ganancia, double offset);

    // Newest reading (degC, status word); false for a null output or while none arrived since the last
    // connect, disconnect or calibration change.
    bool getTemperatura(double* temperatura);
    bool getEstado(std::uint32_t* estado);
    // The last min(n, held) temperatures, oldest first, into valores when given; the count.
    int LeerUltimasTemperaturas(double* valores, int n);

    // Receive pump steps.
    bool BytesPendientes(std::uint32_t& n);
    bool LeerPuerto(std::uint32_t count);
    // Decodes the frames of the connected model and drops those of the other one.
    void ProcesarTramas();

private:
    void DecodificarTemp(const std::uint8_t* trama, std::size_t largo);
    void DecodificarTempTc(const std::uint8_t* trama, std::size_t largo);
    void AvanzarMuestra() { AvanzarIndices(); }
    bool Vacio() const { return IdxEscritura == IdxPrimero; }

    AnsiString Archivo;
    TLecturaPyrlo Lecturas[TamanoAnillo] = {};
    double Ganancia = 1.0;
    double Offset = 0.0; // degC
};

extern TPyrlo* ModuloTemp;
