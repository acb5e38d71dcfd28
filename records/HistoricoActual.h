#pragma once
// The last upgrade step, from the records of versions 13 and 14 into the current ones, and the readers of an
// old file's blocks that end in the current records. The steps are meant as TConfigEns::ConvertirDeV14,
// TInfoArch::ConvertirDeV14, TInfoEns::ConvertirDeV14 and TInfoCic::ConvertirDeV13.

#include "records/ConfigEns.h"
#include "records/HistoricoCadena.h"
#include "records/InfoArch.h"
#include "records/InfoCic.h"
#include "records/InfoEns.h"

// Each writes only the fields the step names, so the destination must start as a newly built record. A curve
// table that cannot be allocated is left absent with a count of 0, so the record can still be written.
void ConvertirDeV14(TConfigEns& config, const TConfigEns_V14& v14);
void ConvertirDeV14(TInfoArch& info, const TInfoArch_V14& v14);
void ConvertirDeV14(TInfoEns& info, const TInfoEns_V14& v14);
void ConvertirDeV13(TInfoCic& info, const TInfoCic_V13& v13);

// The blocks of a file of version 4 to 14 read and carried up to the current records, which are replaced
// only on success. A curve table that cannot be copied into config counts as a short read.
TLectura LeerBloqueArchivoAntiguo(std::FILE* f, int version, TConfigEns& config, TInfoArch& info);
TLectura LeerBloqueEnsayoAntiguo(std::FILE* f, int version, TConfigEns& config, TInfoEns& info);
TLectura LeerInfoCicloAntiguo(std::FILE* f, int version, TInfoCic& info);
