#pragma once
// The fixed pauses of the device protocols (100 ms after an open, 400 ms after a request, 4,000 ms after a
// store). They go through one replaceable function so that tests step their clock instead of sleeping.

using TPausador = void (*)(unsigned ms);

void Pausar(unsigned ms);
// Returns the previous one; null restores the real sleep.
TPausador setPausador(TPausador p);
