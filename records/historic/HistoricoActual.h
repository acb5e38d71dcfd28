#pragma once
// The readers of an old file's blocks (versions 4 to 14) that end in the current records: the historic
// chain up to version 14, then the last step of each current record (TConfigEns::ConvertirDeV14,
// TInfoArch::ConvertirDeV14, TInfoEns::ConvertirDeV14, TInfoCic::ConvertirDeV13).

#include "records/ConfigEns.h"
#include "records/InfoArch.h"
#include "records/InfoCic.h"
#include "records/InfoEns.h"
#include "records/historic/HistoricoCadena.h"

// The records are replaced only on success. A curve table that cannot be copied into config counts as a
// short read.
TLectura LeerBloqueArchivoAntiguo(std::FILE* f, int version, TConfigEns& config, TInfoArch& info);
TLectura LeerBloqueEnsayoAntiguo(std::FILE* f, int version, TConfigEns& config, TInfoEns& info);
TLectura LeerInfoCicloAntiguo(std::FILE* f, int version, TInfoCic& info);
