#pragma once
// Growable array of 64-bit floats for samples collected one at a time.

#include "records/VectCrecible.h"

using TVectDouble = TVectCrecible<double>;
