#pragma once
// Reading the versioned blocks of a test file of version 4 to 14 and carrying them, one version at a time, up
// to the records of version 14; the last step into the current records follows. The stream is left just after
// the block, where the texts, the test's name or the cycle's samples begin.

#include "records/historic/ConfigEns_V14.h"
#include "records/historic/InfoArch_V14.h"
#include "records/historic/InfoCic_V13.h"
#include "records/historic/InfoEns_V14.h"

// The file-level block: a definition record (versions 4 to 11), or configuration and file information. A
// version outside 4..14 counts as damaged. The records are replaced only on success.
TLectura LeerBloqueArchivoHistorico(std::FILE* f, int version, TConfigEns_V14& config, TInfoArch_V14& info);

// The block at the start of a test record (the master curve's too).
TLectura LeerBloqueEnsayoHistorico(std::FILE* f, int version, TConfigEns_V14& config, TInfoEns_V14& info);

// The information block at the start of a cycle record.
TLectura LeerInfoCicloHistorico(std::FILE* f, int version, TInfoCic_V13& info);
