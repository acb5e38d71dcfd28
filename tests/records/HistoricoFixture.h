#pragma once
// Blocks of old test files (versions 4 to 14) written field by field at the offsets the file format gives,
// from plain values and offset tables of their own: nothing here goes through the records under test.

#include "tests/records/RecordBytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace historico {

// Values of a configuration, whatever the version; each builder writes the fields its version has.
struct Frecuencia {
    std::uint32_t flags = 0;
    std::int32_t ciclosProm = 3;
    std::int32_t cantBarridos = 1;
    double pasos[10]{};
    double valores[10]{};
    double carrera = 0;
    double desvCarrera = 0;
    std::int32_t finPre = 0;
    double valorPre = 0, ciclosPre = 0, tiempoPre = 0, tempPre = 0;
    double frecCerado = 0;
    double carreraChequeo = 0;
};

struct Estatica {
    std::int32_t modoInicio = 0; // versions 4 to 7
    std::int32_t sentido = 0;    // versions 4 to 6
    std::uint32_t flags = 0;     // versions 7 on
    std::int32_t tipo = 0;
    double fuerzaIni = 0, posIni = 0, velPos = 0;
    double precarga = 0; // the start value of versions 4 to 7
    double rango = 0, deltaRotura = 0, velMedicion = 0, tasaFuerza = 0;
    std::int32_t cantPtos = 0;
    double ptos[6]{};
    double distRegreso = 0, velRegreso = 0;
    double insercion = 0, remocion = 0; // versions 13 and 14
    std::int32_t sensor = 0;
    std::string nombreSensor;
    std::int32_t heredado = 0;
};

struct TablaSin {
    std::int32_t filas = 0;
    std::int32_t reps[10]{};
    double frec[10]{};
    double carrera[10]{};
};

// Versions 12 and 13 hold curve 0 only.
struct Curvas {
    std::uint32_t flags = 0;
    std::int32_t columnas = 0;
    TablaSin sin[4];
    double tiempo[4]{}, offset[4]{}, factor[4]{};
    double velPos = 0, posFinal = 0, frecPre = 0, carreraPre = 0, tiempoPre = 0;
    std::int32_t muestrasPre = 0;
    std::vector<float> tabla[4];
    // Count written for table i; the table's length unless a test damages it.
    std::int32_t muestras[4]{};
    bool muestrasDadas = false;
    std::int32_t cantMuestras(int i) const {
        return muestrasDadas ? muestras[i] : static_cast<std::int32_t>(tabla[i].size());
    }
};

struct Config {
    std::uint32_t flags = 0; // bit 0 master curve; versions 4 to 11 hold it as a byte
    double umbralPos = 0;    // the single threshold of versions 4 to 10
    double umbralNeg = 0;
    std::int32_t intervalo = 0;
    std::int32_t tipo = 0;
    Frecuencia a;
    Estatica b;
    Curvas c;
};

struct CabArchivo {
    double fecha = 0;
    std::int32_t contador = 0, color = 0, ensayos = 0, rechazados = 0;
    std::uint8_t valida = 0;
};

struct CabEnsayo {
    std::uint32_t flags = 0;
    std::int32_t numero = 0, color = 0;
    double fecha = 0, duracion = 0;
};

struct Resultados {
    std::int32_t ciclos = 0;
    double desvPos = 0;
    std::int32_t cicloPos = 0;
    double desvNeg = 0;
    std::int32_t cicloNeg = 0;
    double posIni = 0, fueIni = 0; // versions 12 on
    double distPre = 0, fuePre = 0, offPos = 0, offFue = 0;
    double offTiempo = 0, offSensor = 0; // versions 13 on
    std::uint32_t flagsDin = 0;
    double carrera = 0, precarga = 0, tempIni = 0, tempFin = 0;
    double posResultado = 0; // versions 4 to 7
    std::int32_t heredado = 0;
    std::int32_t cantPtos = 0;
    double pos[6]{}, fue[6]{};
};

struct Ciclo {
    std::int32_t muestras = 0;
    std::uint32_t mascara = 0;
    double periodo = 0;
    std::int32_t idxMax = 0, idxMin = 0;
    double inicio = 0, frecuencia = 0;
    std::string nombre;
    double carrera = 0;
    std::int32_t paso = 0, fila = 0, cicloFila = 0, ciclosFila = 0;
    // Samples of position, velocity, force, external sensor and time; those of the mask follow the record
    // when the count is not 0.
    std::vector<float> canales[5];
};

// n samples on every channel, each channel its own ramp from seed, so a channel read in the wrong place
// shows.
inline Ciclo CicloLleno(int n, float seed) {
    Ciclo c;
    c.muestras = n;
    c.mascara = 0x1F;
    c.periodo = 0.001;
    c.frecuencia = 2.5;
    for (int ch = 0; ch < 5; ++ch)
        for (int i = 0; i < n; ++i)
            c.canales[ch].push_back(seed + 1000.0f * ch + 0.5f * i);
    c.idxMax = n - 1; // the velocity ramp rises
    return c;
}

// Offsets of the definition records of versions 4 to 11; -1: the field does not exist in that version.
struct OffsetsDef {
    int version, finArchivo, finEnsayo;
    int tipo, flagsFrec, ciclosProm, cantBarridos, filas, carrera, desvCarrera, finPre, valorPre, ciclosPre,
        frecCerado, carreraChequeo;
    int modoInicio, sentido, flagsEst, tipoEst, fuerzaIni, posIni, velPos, valorInicio, rango, deltaRotura,
        velMedicion, tasaFuerza, cantPtos, ptos, distRegreso, velRegreso;
    int curvaMaestra, umbral, umbralNeg, intervalo;
    int rCiclos, rDesv1, rCiclo1, rDesv2, rCiclo2, rFlagsDin, rCarrera, rTemps, rPosResultado, rHeredado,
        rCantPtos, rPosPtos, rFuePtos, rInicioMedicion, rOffsets;
};

inline const OffsetsDef& Offsets(int version) {
    // clang-format off
    static const OffsetsDef tabla[] = {
        // v  arch ens  tipo flF cPr cBa fil car dCa fPr vPr cPr frC chq
        {4, 312, 464,  32,  -1, 40, 44, 48,  -1,  -1,  -1,  -1,  -1,  -1,  -1,
         // mod sen flE tiE fuI poI veP vIn ran dRo veM taF cPt pts dRe veR
         208, 212, -1, -1, -1, -1, -1, 216, 224, -1, -1, -1, 232, 240, -1, -1,
         // cMa umb uNe int
         288, 296, -1, 304,
         // cic dv1 cc1 dv2 cc2 fDi car tmp pRe her cPt pos fue iMe off
         312, 320, 328, -1, -1, -1, 336, -1, 352, -1, 360, 368, 416, -1, -1},
        {5, 336, 488,  32,  40, 44, 48, 56, 216, 224,  -1,  -1,  -1,  -1,  -1,
         232, 236, -1, -1, -1, -1, -1, 240, 248, -1, -1, -1, 256, 264, -1, -1,
         312, 320, -1, 328,
         336, 344, 352, -1, -1, -1, 360, -1, 376, -1, 384, 392, 440, -1, -1},
        {6, 384, 560,  32,  40, 44, 48, 56, 216, 224, 232, 240, 248, 272,  -1,
         280, 284, -1, -1, -1, -1, -1, 288, 296, -1, -1, -1, 304, 312, -1, -1,
         360, 368, -1, 376,
         384, 392, 400, -1, -1, 408, 416, 432, 448, -1, 456, 464, 512, -1, -1},
        {7, 384, 560,  32,  40, 44, 48, 56, 216, 224, 232, 240, 248, 272,  -1,
         284, -1, 280, -1, -1, -1, -1, 288, 296, -1, -1, -1, 304, 312, -1, -1,
         360, 368, -1, 376,
         384, 392, 400, -1, -1, 408, 416, 432, 448, -1, 456, 464, 512, -1, -1},
        {8, 424, 592,  32, 200, 204, 208, 40, 216, 224, 232, 240, 248, 272,  -1,
         -1, -1, 280, 284, 288, 296, 304, 312, 320, -1, 328, -1, 336, 344, 392, -1,
         400, 408, -1, 416,
         424, 432, 440, -1, -1, 448, 456, 472, -1, -1, 488, 496, 544, -1, -1},
        {9, 424, 608,  32, 200, 204, 208, 40, 216, 224, 232, 240, 248, 272,  -1,
         -1, -1, 280, 284, 288, 296, 304, 312, 320, -1, 328, -1, 336, 344, 392, -1,
         400, 408, -1, 416,
         424, 432, 440, -1, -1, 448, 456, 472, -1, -1, 488, 496, 544, 592, -1},
        {10, 440, 640, 32, 208, 240, 244, 40, 248, 272, 212, 200, 216, 256, 264,
         -1, -1, 280, 284, 288, 296, 304, 312, 320, 328, 336, 344, 352, 360, 408, -1,
         416, 424, -1, 432,
         440, 448, 456, -1, -1, 464, 472, 488, -1, -1, 504, 512, 560, 608, 624},
        {11, 456, 672, 32, 208, 240, 244, 40, 248, 272, 212, 200, 216, 256, 264,
         -1, -1, 280, 284, 288, 296, 304, 312, 320, 328, 336, 344, 352, 360, 408, 416,
         424, 432, 440, 448,
         456, 464, 472, 480, 488, 496, 504, 520, -1, 536, 540, 544, 592, 640, 656},
    };
    // clang-format on
    return tabla[version - 4];
}

// Writes v at offset o when the field exists.
template <class T> void Poner(RecordBytes& r, int o, T v) {
    if (o >= 0) r.put<T>(static_cast<std::size_t>(o), v);
}

inline void PonerConfigDef(RecordBytes& r, const OffsetsDef& o, const Config& c) {
    Poner(r, o.tipo, c.tipo);
    Poner(r, o.flagsFrec, c.a.flags);
    Poner(r, o.ciclosProm, c.a.ciclosProm);
    Poner(r, o.cantBarridos, c.a.cantBarridos);
    for (int i = 0; i < 10; ++i) {
        Poner(r, o.filas + 16 * i, c.a.pasos[i]);
        Poner(r, o.filas + 16 * i + 8, c.a.valores[i]);
    }
    Poner(r, o.carrera, c.a.carrera);
    Poner(r, o.desvCarrera, c.a.desvCarrera);
    Poner(r, o.finPre, c.a.finPre);
    Poner(r, o.valorPre, c.a.valorPre);
    if (o.ciclosPre >= 0) {
        Poner(r, o.ciclosPre, c.a.ciclosPre);
        Poner(r, o.ciclosPre + 8, c.a.tiempoPre);
        Poner(r, o.ciclosPre + 16, c.a.tempPre);
    }
    Poner(r, o.frecCerado, c.a.frecCerado);
    Poner(r, o.carreraChequeo, c.a.carreraChequeo);
    Poner(r, o.modoInicio, c.b.modoInicio);
    Poner(r, o.sentido, c.b.sentido);
    Poner(r, o.flagsEst, c.b.flags);
    Poner(r, o.tipoEst, c.b.tipo);
    Poner(r, o.fuerzaIni, c.b.fuerzaIni);
    Poner(r, o.posIni, c.b.posIni);
    Poner(r, o.velPos, c.b.velPos);
    Poner(r, o.valorInicio, c.b.precarga);
    Poner(r, o.rango, c.b.rango);
    Poner(r, o.deltaRotura, c.b.deltaRotura);
    Poner(r, o.velMedicion, c.b.velMedicion);
    Poner(r, o.tasaFuerza, c.b.tasaFuerza);
    Poner(r, o.cantPtos, c.b.cantPtos);
    for (int i = 0; i < 6; ++i)
        Poner(r, o.ptos + 8 * i, c.b.ptos[i]);
    Poner(r, o.distRegreso, c.b.distRegreso);
    Poner(r, o.velRegreso, c.b.velRegreso);
    Poner(r, o.curvaMaestra, static_cast<std::uint8_t>(c.flags & 1));
    Poner(r, o.umbral, c.umbralPos);
    Poner(r, o.umbralNeg, c.umbralNeg);
    Poner(r, o.intervalo, c.intervalo);
}

// File-level definition record of versions 4 to 11.
inline RecordBytes DefArchivo(int version, const CabArchivo& h, const Config& c) {
    const OffsetsDef& o = Offsets(version);
    RecordBytes r(static_cast<std::size_t>(o.finArchivo));
    r.put<double>(0, h.fecha).put<std::int32_t>(8, h.contador).put<std::int32_t>(12, h.color);
    r.put<std::int32_t>(16, h.ensayos).put<std::int32_t>(20, h.rechazados).put<std::uint8_t>(24, h.valida);
    PonerConfigDef(r, o, c);
    return r;
}

// Test-level definition record of versions 4 to 11.
inline RecordBytes DefEnsayo(int version, const CabEnsayo& h, const Config& c, const Resultados& s) {
    const OffsetsDef& o = Offsets(version);
    RecordBytes r(static_cast<std::size_t>(o.finEnsayo));
    r.put<std::uint32_t>(0, h.flags).put<std::int32_t>(4, h.numero).put<std::int32_t>(8, h.color);
    r.put<double>(16, h.fecha).put<double>(24, h.duracion);
    PonerConfigDef(r, o, c);
    Poner(r, o.rCiclos, s.ciclos);
    Poner(r, o.rDesv1, s.desvPos);
    Poner(r, o.rCiclo1, s.cicloPos);
    Poner(r, o.rDesv2, s.desvNeg);
    Poner(r, o.rCiclo2, s.cicloNeg);
    Poner(r, o.rFlagsDin, s.flagsDin);
    Poner(r, o.rCarrera, s.carrera);
    if (o.rCarrera >= 0) Poner(r, o.rCarrera + 8, s.precarga);
    Poner(r, o.rTemps, s.tempIni);
    if (o.rTemps >= 0) Poner(r, o.rTemps + 8, s.tempFin);
    Poner(r, o.rPosResultado, s.posResultado);
    Poner(r, o.rHeredado, s.heredado);
    Poner(r, o.rCantPtos, s.cantPtos);
    for (int i = 0; i < 6; ++i) {
        Poner(r, o.rPosPtos + 8 * i, s.pos[i]);
        Poner(r, o.rFuePtos + 8 * i, s.fue[i]);
    }
    if (o.rInicioMedicion >= 0) {
        Poner(r, o.rInicioMedicion, s.distPre);
        Poner(r, o.rInicioMedicion + 8, s.fuePre);
    }
    if (o.rOffsets >= 0) {
        Poner(r, o.rOffsets, s.offPos);
        Poner(r, o.rOffsets + 8, s.offFue);
    }
    return r;
}

// Where block C begins in the configuration image of versions 12 to 14, and where the tables begin.
inline int InicioBloqueC(int version) {
    return version == 12 ? 420 : 500;
}
inline int InicioTablas(int version) {
    return version == 12 ? 668 : version == 13 ? 748 : 1500;
}

// Configuration image of versions 12 to 14: header packed field by field, blocks A, B and C, tables.
inline RecordBytes ConfigImagen(int version, const Config& c) {
    RecordBytes r(static_cast<std::size_t>(InicioTablas(version)));
    r.put<std::uint32_t>(0, c.flags).put<double>(4, c.umbralPos).put<double>(12, c.umbralNeg);
    r.put<std::int32_t>(20, c.intervalo).put<std::int32_t>(24, c.tipo);
    const int a = 28;
    r.put<double>(a, c.a.valorPre);
    for (int i = 0; i < 10; ++i)
        r.put<double>(a + 8 + 8 * i, c.a.pasos[i]).put<double>(a + 88 + 8 * i, c.a.valores[i]);
    r.put<std::uint32_t>(a + 168, c.a.flags).put<double>(a + 176, c.a.frecCerado);
    r.put<std::int32_t>(a + 184, c.a.finPre).put<double>(a + 192, c.a.ciclosPre);
    r.put<double>(a + 200, c.a.tiempoPre).put<double>(a + 208, c.a.tempPre);
    r.put<std::int32_t>(a + 216, c.a.ciclosProm).put<std::int32_t>(a + 220, c.a.cantBarridos);
    r.put<double>(a + 224, c.a.carrera).put<double>(a + 232, c.a.carreraChequeo);
    r.put<double>(a + 240, c.a.desvCarrera);
    const int b = 276;
    r.put<std::uint32_t>(b, c.b.flags).put<std::int32_t>(b + 4, c.b.tipo).put<double>(b + 8, c.b.fuerzaIni);
    r.put<double>(b + 16, c.b.posIni).put<double>(b + 24, c.b.velPos).put<double>(b + 32, c.b.precarga);
    r.put<double>(b + 40, c.b.rango)
        .put<double>(b + 48, c.b.deltaRotura)
        .put<double>(b + 56, c.b.velMedicion);
    r.put<double>(b + 64, c.b.tasaFuerza).put<std::int32_t>(b + 72, c.b.cantPtos);
    for (int i = 0; i < 6; ++i)
        r.put<double>(b + 80 + 8 * i, c.b.ptos[i]);
    r.put<double>(b + 128, c.b.distRegreso).put<double>(b + 136, c.b.velRegreso);
    if (version >= 13) {
        r.put<double>(b + 144, c.b.insercion).put<double>(b + 152, c.b.remocion);
        r.put<std::int32_t>(b + 160, c.b.sensor).putText(b + 164, c.b.nombreSensor);
        r.put<std::int32_t>(b + 216, c.b.heredado);
    }
    const int k = InicioBloqueC(version);
    if (version <= 13) {
        const TablaSin& s = c.c.sin[0];
        r.put<std::uint32_t>(k, c.c.flags).put<std::int32_t>(k + 8, s.filas);
        for (int i = 0; i < 10; ++i)
            r.put<double>(k + 16 + 8 * i, s.frec[i]).put<double>(k + 96 + 8 * i, s.carrera[i]);
        r.put<double>(k + 176, c.c.tiempo[0]).put<std::int32_t>(k + 184, c.c.cantMuestras(0));
        r.put<double>(k + 192, c.c.offset[0]).put<double>(k + 200, c.c.factor[0]);
        r.put<double>(k + 208, c.c.velPos).put<double>(k + 216, c.c.frecPre);
        r.put<double>(k + 224, c.c.carreraPre).put<double>(k + 232, c.c.tiempoPre);
        r.put<std::int32_t>(k + 240, c.c.muestrasPre);
    } else {
        r.put<std::uint32_t>(k, c.c.flags).put<std::int32_t>(k + 4, c.c.columnas);
        for (int t = 0; t < 4; ++t) {
            const int s = k + 8 + 208 * t;
            r.put<std::int32_t>(s, c.c.sin[t].filas);
            for (int i = 0; i < 10; ++i) {
                r.put<std::int32_t>(s + 4 + 4 * i, c.c.sin[t].reps[i]);
                r.put<double>(s + 48 + 8 * i, c.c.sin[t].frec[i])
                    .put<double>(s + 128 + 8 * i, c.c.sin[t].carrera[i]);
            }
            r.put<std::int32_t>(k + 840 + 4 * t, c.c.cantMuestras(t))
                .put<double>(k + 856 + 8 * t, c.c.tiempo[t]);
            r.put<double>(k + 888 + 8 * t, c.c.offset[t]).put<double>(k + 920 + 8 * t, c.c.factor[t]);
        }
        r.put<double>(k + 952, c.c.velPos)
            .put<double>(k + 960, c.c.posFinal)
            .put<double>(k + 968, c.c.frecPre);
        r.put<double>(k + 976, c.c.carreraPre).put<double>(k + 984, c.c.tiempoPre);
        r.put<std::int32_t>(k + 992, c.c.muestrasPre);
    }
    for (int t = 0; t < (version <= 13 ? 1 : 4); ++t)
        for (float v : c.c.tabla[t])
            r.put<float>(r.size(), v);
    return r;
}

inline RecordBytes InfoArchivo(const CabArchivo& h) {
    RecordBytes r(32);
    r.put<std::uint32_t>(0, h.valida).put<double>(8, h.fecha).put<std::int32_t>(16, h.contador);
    r.put<std::int32_t>(20, h.color).put<std::int32_t>(24, h.ensayos).put<std::int32_t>(28, h.rechazados);
    return r;
}

// Test information of versions 12 (264 bytes) to 14 (280 bytes).
inline RecordBytes InfoEnsayo(int version, std::int32_t tipo, const CabEnsayo& h, const Resultados& s) {
    RecordBytes r(version == 12 ? 264 : 280);
    r.put<std::uint32_t>(0, h.flags).put<std::int32_t>(4, tipo).put<std::int32_t>(8, h.numero);
    r.put<std::int32_t>(12, h.color).put<double>(16, h.fecha).put<double>(24, h.duracion);
    r.put<std::int32_t>(32, s.ciclos).put<double>(40, s.desvPos).put<std::int32_t>(48, s.cicloPos);
    r.put<double>(56, s.desvNeg).put<std::int32_t>(64, s.cicloNeg);
    r.put<double>(72, s.posIni)
        .put<double>(80, s.fueIni)
        .put<double>(88, s.distPre)
        .put<double>(96, s.fuePre);
    r.put<double>(104, s.offPos).put<double>(112, s.offFue);
    const int d = version == 12 ? 120 : 136;
    if (version >= 13) r.put<double>(120, s.offTiempo).put<double>(128, s.offSensor);
    r.put<std::uint32_t>(d, s.flagsDin).put<double>(d + 8, s.carrera).put<double>(d + 16, s.precarga);
    r.put<double>(d + 24, s.tempIni).put<double>(d + 32, s.tempFin);
    r.put<std::int32_t>(d + 40, s.heredado).put<std::int32_t>(d + 44, s.cantPtos);
    for (int i = 0; i < 6; ++i)
        r.put<double>(d + 48 + 8 * i, s.pos[i]).put<double>(d + 96 + 8 * i, s.fue[i]);
    return r;
}

// Cycle information of versions 4 to 12 (40 bytes) and 13 to 14 (120 bytes).
inline RecordBytes InfoCiclo(int version, const Ciclo& c) {
    RecordBytes r(version <= 12 ? 40 : 120);
    r.put<std::int32_t>(0, c.muestras).put<std::uint32_t>(4, c.mascara).put<double>(8, c.periodo);
    r.put<std::int32_t>(16, c.idxMax).put<std::int32_t>(20, c.idxMin).put<double>(24, c.inicio);
    r.put<double>(32, c.frecuencia);
    if (version >= 13) {
        r.putText(40, c.nombre).put<double>(96, c.carrera).put<std::int32_t>(104, c.paso);
        r.put<std::int32_t>(108, c.fila)
            .put<std::int32_t>(112, c.cicloFila)
            .put<std::int32_t>(116, c.ciclosFila);
    }
    return r;
}

// The file-level block of any version 4 to 14.
inline RecordBytes BloqueArchivo(int version, const CabArchivo& h, const Config& c) {
    if (version <= 11) return DefArchivo(version, h, c);
    return ConfigImagen(version, c).append(InfoArchivo(h));
}

// The block at the start of a test record of any version 4 to 14.
inline RecordBytes BloqueEnsayo(int version, const CabEnsayo& h, const Config& c, const Resultados& s) {
    if (version <= 11) return DefEnsayo(version, h, c, s);
    return ConfigImagen(version, c).append(InfoEnsayo(version, c.tipo, h, s));
}

// A whole old file. The counts of tests and cycles are written as the lists hold them; damage goes on the
// built image, at the offsets it gives.
struct EnsayoAntiguo {
    CabEnsayo cab;
    Config config;
    Resultados res;
    std::string nombre, obs;
    std::vector<Ciclo> ciclos;
};

struct ArchivoAntiguo {
    int version = 4;
    CabArchivo cab;
    Config config;
    std::string lote, cliente, obs;
    std::optional<EnsayoAntiguo> maestra; // written when set, whatever the records announce
    std::vector<EnsayoAntiguo> ensayos;
};

// Where the parts of a test record landed: its block, the count of its cycles, its name, each cycle.
struct PosEnsayo {
    std::size_t bloque = 0, cantCiclos = 0, cantPtosReg = 0, nombre = 0;
    std::vector<std::size_t> ciclos;
};

struct ImagenAntigua {
    RecordBytes bytes;
    std::size_t cantEnsayos = 0;  // the test count of the file information
    std::size_t cantBarridos = 0; // the sweep rows of the file's configuration
    std::size_t lote = 0;
    std::optional<PosEnsayo> maestra;
    std::vector<PosEnsayo> ensayos;
    // Every offset where one part ends and the next begins, in file order, the end of the file last.
    std::vector<std::size_t> limites;
};

inline std::size_t TamInfoEnsayo(int version) {
    return version == 12 ? 264 : 280;
}

// Offset of the sweep-row count inside the configuration of a block.
inline std::size_t OffsetCantBarridos(int version) {
    return version <= 11 ? static_cast<std::size_t>(Offsets(version).cantBarridos) : 28 + 220;
}

inline void PonerTexto(RecordBytes& r, std::vector<std::size_t>& limites, const std::string& s) {
    const std::size_t at = r.size();
    r.put<std::int32_t>(at, static_cast<std::int32_t>(s.size()));
    r.putText(at + 4, s);
    limites.push_back(r.size());
}

inline PosEnsayo PonerEnsayo(RecordBytes& r, std::vector<std::size_t>& limites, int version,
                             const EnsayoAntiguo& e) {
    PosEnsayo p;
    p.bloque = r.size();
    Resultados s = e.res;
    s.ciclos = static_cast<std::int32_t>(e.ciclos.size());
    const RecordBytes bloque = BloqueEnsayo(version, e.cab, e.config, s);
    const std::size_t info = p.bloque + bloque.size() - TamInfoEnsayo(version);
    if (version <= 11) {
        p.cantCiclos = p.bloque + static_cast<std::size_t>(Offsets(version).rCiclos);
        p.cantPtosReg = p.bloque + static_cast<std::size_t>(Offsets(version).rCantPtos);
    } else {
        p.cantCiclos = info + 32;
        p.cantPtosReg = info + (version == 12 ? 164 : 180);
    }
    r.append(bloque);
    limites.push_back(r.size());
    p.nombre = r.size();
    PonerTexto(r, limites, e.nombre);
    PonerTexto(r, limites, e.obs);
    for (const Ciclo& c : e.ciclos) {
        p.ciclos.push_back(r.size());
        r.append(InfoCiclo(version, c));
        limites.push_back(r.size());
        if (c.muestras == 0) continue;
        for (int ch = 0; ch < 5; ++ch) {
            if (!(c.mascara & (1u << ch))) continue;
            for (float v : c.canales[ch])
                r.put<float>(r.size(), v);
            limites.push_back(r.size());
        }
    }
    return p;
}

// The file as a program of its version wrote it: header, file block, texts, master curve, tests.
inline ImagenAntigua Construir(const ArchivoAntiguo& a) {
    ImagenAntigua img;
    RecordBytes& r = img.bytes;
    const unsigned char cabecera[8] = {0xFF, 0xFF, 0xFF, 0xFF, 'K', 'E', 'L', 0};
    for (std::size_t i = 0; i < 8; ++i)
        r.put<std::uint8_t>(i, cabecera[i]);
    r.put<std::int32_t>(8, a.version);
    img.limites.push_back(r.size());
    CabArchivo h = a.cab;
    h.ensayos = static_cast<std::int32_t>(a.ensayos.size());
    const RecordBytes bloque = BloqueArchivo(a.version, h, a.config);
    img.cantEnsayos = r.size() + (a.version <= 11 ? 16 : bloque.size() - 32 + 24);
    img.cantBarridos = r.size() + OffsetCantBarridos(a.version);
    r.append(bloque);
    img.limites.push_back(r.size());
    img.lote = r.size();
    PonerTexto(r, img.limites, a.lote);
    PonerTexto(r, img.limites, a.cliente);
    PonerTexto(r, img.limites, a.obs);
    if (a.maestra) img.maestra = PonerEnsayo(r, img.limites, a.version, *a.maestra);
    for (const EnsayoAntiguo& e : a.ensayos)
        img.ensayos.push_back(PonerEnsayo(r, img.limites, a.version, e));
    return img;
}

} // namespace historico
