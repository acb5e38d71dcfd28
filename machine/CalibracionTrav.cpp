/*
 * Holds the shared window pointer, null until a window installs itself.
 */
#include "machine/CalibracionTrav.h"

TCalibracionTrav* CalibracionTrav = nullptr;
