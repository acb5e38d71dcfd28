#pragma once
// The program's environment settings: program directory, the settings record and the customer text of the
// report header. One instance, reached through Entorno; the rest of the program reads and writes Config
// directly, and a change reaches "Entorno.cfg" only through Guardar.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Graphics.h"
#include "records/ConfigEntorno.h"

class TImage;

class TEntorno {
public:
    TEntorno();
    ~TEntorno();
    TEntorno(const TEntorno&) = delete;
    TEntorno& operator=(const TEntorno&) = delete;

    // Every named field to its default, TextoCliente emptied; reserved bytes untouched.
    void PorDefecto();
    // Reads "Entorno.cfg" from the current working directory. False, with every default restored, when the
    // file is missing or short; fields out of their range take their default after a good read.
    bool Cargar();
    // Writes the settings file to ruta, or to Directorio + "Entorno.cfg" when ruta is empty. On failure shows
    // the save message and returns false; the file on disk is then the previous one.
    bool Guardar(const AnsiString& ruta = AnsiString());

    // The customer logo, Directorio + "ImagenImpr.jpg". Saving throws the layer's exception on failure.
    void GuardarImagenImpresion(TImage* imagen);
    bool CargarImagenImpresion(TImage* imagen);

    // Advances IndiceColor through 0..8 and returns that curve colour.
    TColor getSiguienteColor();
    void setVelocidadMovCic(bool esVelocidadPico, double valor);
    // Hz. In peak-velocity mode FrecuenciaVelPico(ValorMovCic, CarreraMovCic).
    double getFrecuenciaMovCic() const;
    // Hz of a sine motion of that stroke (mm) and peak velocity (mm/s); 0 without a positive stroke.
    static double FrecuenciaVelPico(double velPico, double carrera);

    AnsiString Directorio; // working directory at construction plus the separator; empty when unknown
    TConfigEntorno Config;
    AnsiString TextoCliente;

private:
    void CorregirFueraDeRango();
};

extern TEntorno* Entorno;
