/*
 * Defines the window pointer, null until other code sets it.
 */
#include "shell/vecinos/DialogConfigEnsayo.h"

TDialogConfigEnsayo* DialogConfigEnsayo = nullptr;
