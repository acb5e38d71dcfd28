#pragma once
// The forms of the application and the one the user works in.

#include "platform/vcl/Classes.h"

class TForm;

class TScreen : public TObject {
public:
    // The form that has the focus: the active window, or the MDI child that holds the focus inside it.
    TForm* getActiveForm() const;
    int getFormCount() const;
    // In order of creation.
    TForm* getForms(int index) const;
    int getWidth() const;
    int getHeight() const;
};

extern TScreen* Screen;
