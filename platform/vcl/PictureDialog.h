#pragma once
// The open dialog for pictures: an open dialog of its own kind for the test responder, which answers it with
// ChooseFile(WindowKind::PictureDialog, name).

#include "platform/vcl/FileDialog.h"

class TOpenPictureDialog : public TOpenDialog {
public:
    explicit TOpenPictureDialog(TComponent* owner);
    bool Execute() override;
};
