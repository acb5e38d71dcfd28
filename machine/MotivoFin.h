#pragma once
// Why a machine action ended, and the message the operator sees for it. Codes are stored and compared as
// 32-bit numbers; 40 has no name and, like 1, 2, 3 and every code above 41, no message.

#include "platform/vcl/AnsiString.h"

#include <cstdint>

enum TMotivoFin : std::int32_t {
    mfDesconocido = 0,
    mfFinNormal = 1,
    mfDetenidoUsuario = 2,
    mfDetenidoCiclando = 3,
    mfPuertoCom = 4,
    mfConexionMaquina = 5,
    mfSinAcuseComando = 6,
    mfBufferEntradaDesbordado = 7,
    mfBufferMedicionDesbordado = 8,
    mfBufferProcesoDesbordado = 9,
    mfFrecMaxVariador = 10,
    mfOverflowTiempo = 11,
    mfDescargarCelda = 12,
    mfFuerzaMaxima = 13,
    mfCurvaPosicion = 14,
    mfOverflowPosicion = 15,
    mfFrecMedidaMaxima = 16,
    mfCarreraFueraRango = 17,
    mfCarreraInestable = 18,
    mfOrdenFrecSaturada = 19,
    mfFrecInestable = 20,
    mfEnsayoFueraRango = 21,
    mfTempNoDisponible = 22,
    mfTempRequerida = 23,
    mfPrecargaNoMedida = 24,
    mfSinArchivo = 25,
    mfCeroTravDesconocido = 26,
    mfCeroTravLocalizado = 27,
    mfLimitePosTrav = 28,
    mfPosAbsDeshabilitado = 29,
    mfPosInicialEnRecorrido = 30,
    mfDireccionTrav = 31,
    mfEstadoDesconocido = 32,
    mfAdqNoCompatible = 33,
    mfEnsayoDeshabilitado = 34,
    mfSeguimientoInterrumpido = 35,
    mfVelocidadMinima = 36,
    mfOrdenVelMaxima = 37,
    mfOrdenVelMinima = 38,
    mfConfigMaqInvalida = 39,
    mfFaltanMaquinas = 41,
};

constexpr std::int32_t kCantMotivosFin = 42;

// The end message of a reason in language idioma (0 English, otherwise Spanish), framed by ten blanks on
// each side; empty for the silent reasons.
AnsiString MensajeMotivoFin(std::int32_t motivo, int idioma);
