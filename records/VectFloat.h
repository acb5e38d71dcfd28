#pragma once
// Growable array of 32-bit floats for samples collected one at a time.

#include "records/VectCrecible.h"

using TVectFloat = TVectCrecible<float>;
