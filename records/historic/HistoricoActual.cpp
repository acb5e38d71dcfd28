#include "records/historic/HistoricoActual.h"

namespace {

// The steps write only the fields they name, so each lands in a newly built record, which replaces the
// caller's only when the whole block was read and its tables copied.
template <typename Info14, typename Info>
TLectura Actualizar(TLectura r, const TConfigEns_V14& c14, const Info14& i14, TConfigEns& config,
                    Info& info) {
    if (r != TLectura::Completa) return r;
    TConfigEns nueva;
    nueva.ConvertirDeV14(c14);
    Info nuevaInfo;
    nuevaInfo.ConvertirDeV14(i14);
    if (!config.Copiar(nueva)) return TLectura::Corta;
    info = nuevaInfo;
    return TLectura::Completa;
}

} // namespace

TLectura LeerBloqueArchivoAntiguo(std::FILE* f, int version, TConfigEns& config, TInfoArch& info) {
    TConfigEns_V14 c14;
    TInfoArch_V14 i14;
    return Actualizar(LeerBloqueArchivoHistorico(f, version, c14, i14), c14, i14, config, info);
}

TLectura LeerBloqueEnsayoAntiguo(std::FILE* f, int version, TConfigEns& config, TInfoEns& info) {
    TConfigEns_V14 c14;
    TInfoEns_V14 i14;
    return Actualizar(LeerBloqueEnsayoHistorico(f, version, c14, i14), c14, i14, config, info);
}

TLectura LeerInfoCicloAntiguo(std::FILE* f, int version, TInfoCic& info) {
    TInfoCic_V13 i13;
    const TLectura r = LeerInfoCicloHistorico(f, version, i13);
    if (r != TLectura::Completa) return r;
    TInfoCic nueva;
    nueva.ConvertirDeV13(i13);
    info = nueva;
    return TLectura::Completa;
}
