/*
 * An open dialog that adds ofFileMustExist to its options at construction.
 */
#include "platform/vcl/PictureDialog.h"

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner) {
    setOptions(getOptions() << ofFileMustExist);
}

bool TOpenPictureDialog::Execute() {
    return Run(false, true);
}
