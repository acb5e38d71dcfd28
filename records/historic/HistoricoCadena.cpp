/*
 * Reads a block in the layout of the file's own version and lifts it step by step to the records
 * handed back. For the file and test levels a chain object keeps the outcome: stages older than
 * the file do nothing, one stage reads, and later stages find their record filled by the
 * conversion before them. The stages must therefore stand in rising order, each followed by its
 * own conversion. Cycle information needs at most one conversion and does without the chain.
 */
#include "records/historic/HistoricoCadena.h"

#include "records/historic/DefEnsayo_V11.h"

#include <utility>

namespace {

// The counts are looked at only after a full read, since a short one may leave them half filled.
// Short and damaged stay separate outcomes.
template <typename R> TLectura LeerRegistro(std::FILE* f, R& r) {
    if (!r.Leer(f)) return TLectura::Corta;
    return r.ConteosValidos() ? TLectura::Completa : TLectura::Danada;
}

// The tables come after the blocks, and their counts are checked before anything is allocated for them.
template <typename C> TLectura LeerConfig(std::FILE* f, C& c) {
    if (!c.LeerBloques(f)) return TLectura::Corta;
    if (!c.ConteosValidos()) return TLectura::Danada;
    return c.LeerTablas(f) ? TLectura::Completa : TLectura::Corta;
}

// The information lies behind the configuration and its tables, so the stream is in the right
// place for it only once those were read completely.
template <typename C, typename I> TLectura LeerConfigEInfo(std::FILE* f, C& c, I& i) {
    const TLectura r = LeerConfig(f, c);
    return r == TLectura::Completa ? LeerRegistro(f, i) : r;
}

// Each stage reads the block when the file has its version, then carries it one version up; a failed read
// stops the chain.
class TCadena {
public:
    TCadena(std::FILE* f, int version) : f_(f), version_(version) {}

    // A true return tells the caller that r is filled, by reading or by the previous conversion,
    // and may be carried up.
    template <typename R> bool Etapa(int v, R& r) {
        if (version_ == v) resultado_ = LeerRegistro(f_, r);
        return Sigue(v);
    }
    template <typename C, typename I> bool EtapaConfig(int v, C& c, I& i) {
        if (version_ == v) resultado_ = LeerConfigEInfo(f_, c, i);
        return Sigue(v);
    }
    TLectura Resultado() const { return resultado_; }

private:
    // For a version 7 file, stages 4 to 6 return false without reading, stage 7 reads, and stages
    // 8 onward return true for the record just converted.
    bool Sigue(int v) const { return resultado_ == TLectura::Completa && version_ <= v; }

    std::FILE* f_;
    int version_;
    // Starts as complete so that a stage which reads nothing does not look like a failure; only
    // the stage matching the version overwrites it.
    TLectura resultado_ = TLectura::Completa;
};

} // namespace

TLectura LeerBloqueArchivoHistorico(std::FILE* f, int version, TConfigEns_V14& config, TInfoArch_V14& info) {
    // The chain relies on this range. Version 3 would match no stage, yet every stage would pass
    // and records converted from defaults would come back as a success.
    if (version < 4 || version > 14) return TLectura::Danada;
    TCadena cadena(f, version);
    TDefEnsayoArch_V4 a4;
    TDefEnsayoArch_V5 a5;
    TDefEnsayoArch_V6 a6;
    TDefEnsayoArch_V7 a7;
    TDefEnsayoArch_V8 a8;
    TDefEnsayoArch_V9 a9;
    TDefEnsayoArch_V10 a10;
    TDefEnsayoArch_V11 a11;
    TConfigEns_V12 c12;
    TInfoArch_V12 i12;
    TConfigEns_V13 c13;
    TInfoArch_V13 i13;
    TConfigEns_V14 c14;
    TInfoArch_V14 i14;
    if (cadena.Etapa(4, a4)) ConvertirArchivoV4aV5(a4, a5);
    if (cadena.Etapa(5, a5)) ConvertirArchivoV5aV6(a5, a6);
    if (cadena.Etapa(6, a6)) ConvertirArchivoV6aV7(a6, a7);
    if (cadena.Etapa(7, a7)) ConvertirArchivoV7aV8(a7, a8);
    if (cadena.Etapa(8, a8)) ConvertirArchivoV8aV9(a8, a9);
    if (cadena.Etapa(9, a9)) ConvertirArchivoV9aV10(a9, a10);
    if (cadena.Etapa(10, a10)) ConvertirArchivoV10aV11(a10, a11);
    // Here the single definition record splits in two: its configuration part feeds c12 and its
    // head feeds i12. From version 12 on the file stores them separately.
    if (cadena.Etapa(11, a11)) {
        c12.ConvertirDeV11(a11.Conf);
        i12.ConvertirDeV11(a11);
    }
    if (cadena.EtapaConfig(12, c12, i12)) {
        c13.ConvertirDeV12(c12);
        i13.ConvertirDeV12(i12);
    }
    if (cadena.EtapaConfig(13, c13, i13)) {
        c14.ConvertirDeV13(c13);
        i14.ConvertirDeV13(i13);
    }
    // The return value is not needed because no conversion follows; for files older than 14 this
    // call reads nothing.
    cadena.EtapaConfig(14, c14, i14);
    if (cadena.Resultado() == TLectura::Completa) {
        // c14 is a local that is not used again, so its contents can be moved out instead of
        // copied.
        config = std::move(c14);
        info = i14;
    }
    return cadena.Resultado();
}

// The same ladder as at file level, but with test-level records, whose results travel along. A
// change to the order of stages or to the accepted versions belongs in both functions.
TLectura LeerBloqueEnsayoHistorico(std::FILE* f, int version, TConfigEns_V14& config, TInfoEns_V14& info) {
    if (version < 4 || version > 14) return TLectura::Danada;
    TCadena cadena(f, version);
    TDefEnsayoEns_V4 e4;
    TDefEnsayoEns_V5 e5;
    TDefEnsayoEns_V6 e6;
    TDefEnsayoEns_V7 e7;
    TDefEnsayoEns_V8 e8;
    TDefEnsayoEns_V9 e9;
    TDefEnsayoEns_V10 e10;
    TDefEnsayoEns_V11 e11;
    TConfigEns_V12 c12;
    TInfoEns_V12 i12;
    TConfigEns_V13 c13;
    TInfoEns_V13 i13;
    TConfigEns_V14 c14;
    TInfoEns_V14 i14;
    if (cadena.Etapa(4, e4)) ConvertirEnsayoV4aV5(e4, e5);
    if (cadena.Etapa(5, e5)) ConvertirEnsayoV5aV6(e5, e6);
    if (cadena.Etapa(6, e6)) ConvertirEnsayoV6aV7(e6, e7);
    if (cadena.Etapa(7, e7)) ConvertirEnsayoV7aV8(e7, e8);
    if (cadena.Etapa(8, e8)) ConvertirEnsayoV8aV9(e8, e9);
    if (cadena.Etapa(9, e9)) ConvertirEnsayoV9aV10(e9, e10);
    if (cadena.Etapa(10, e10)) ConvertirEnsayoV10aV11(e10, e11);
    if (cadena.Etapa(11, e11)) {
        c12.ConvertirDeV11(e11.Conf);
        i12.ConvertirDeV11(e11, e11.Conf.TipoEnsayo);
    }
    if (cadena.EtapaConfig(12, c12, i12)) {
        c13.ConvertirDeV12(c12);
        i13.ConvertirDeV12(i12);
    }
    if (cadena.EtapaConfig(13, c13, i13)) {
        c14.ConvertirDeV13(c13);
        i14.ConvertirDeV13(i13);
    }
    cadena.EtapaConfig(14, c14, i14);
    if (cadena.Resultado() == TLectura::Completa) {
        config = std::move(c14);
        info = i14;
    }
    return cadena.Resultado();
}

TLectura LeerInfoCicloHistorico(std::FILE* f, int version, TInfoCic_V13& info) {
    if (version < 4 || version > 14) return TLectura::Danada;
    TInfoCic_V13 i13;
    // Versions 4 to 12 share one 40-byte layout and take a single step. Versions 13 and 14 both
    // store the 120-byte layout, which is read directly.
    if (version <= 12) {
        TInfoCic_V4a12 i4;
        const TLectura r = LeerRegistro(f, i4);
        if (r != TLectura::Completa) return r;
        i13.ConvertirDeV4a12(i4);
    } else {
        const TLectura r = LeerRegistro(f, i13);
        if (r != TLectura::Completa) return r;
    }
    info = i13;
    return TLectura::Completa;
}
