#pragma once
// What the machine and module files share: a raw record read whole or not at all. A file at least as long as
// the record loads, and saving writes back exactly its first bytes; a shorter one leaves the defaults. The
// connection record's texts are used within their fields.

#include "machine/ModuloExterno.h"
#include "machine/ParamConexion.h"
#include "tests/fuzz/FuzzComun.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Cargar and Guardar are the device's file operations; tamano is its record.
template <class Dispositivo>
void ProbarCfg(Dispositivo& d, const std::string& archivo, std::size_t tamano, const std::uint8_t* datos,
               std::size_t n) {
    NuevaEntrada();
    const std::string ruta = EscribirArchivo(archivo, datos, n);
    const bool cargado = d.CargarCfg();
    FUZZ_COMPROBAR(cargado == (n >= tamano));

    const TParamConexion p = d.getParamConexion();
    FUZZ_COMPROBAR(p.getPuerto().Length() <= static_cast<int>(sizeof p.Puerto));
    FUZZ_COMPROBAR(p.getNumSerie().Length() <= static_cast<int>(sizeof p.NumSerie));
    FUZZ_COMPROBAR(p.getDescripcion().Length() <= static_cast<int>(sizeof p.Descripcion));
    d.BuscarModelo();
    // A serial port would be opened by the name the file gives; the simulated FTDI listing is harmless.
    if (p.Modo != TParamConexion::ModoSerie) {
        d.Conectar();
        d.Desconectar();
    }

    FUZZ_COMPROBAR(d.GuardarCfg());
    const std::string guardado = LeerArchivo(ruta);
    FUZZ_COMPROBAR(guardado.size() == tamano);
    if (cargado) FUZZ_COMPROBAR(guardado == std::string(reinterpret_cast<const char*>(datos), tamano));
}

} // namespace fuzz
