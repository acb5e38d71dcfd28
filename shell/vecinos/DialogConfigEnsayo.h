#pragma once
// Stand-in for the modeless test configuration window, which the main window deletes when it closes.
// Replaced by the window itself when the test configuration dialogs join; until then it is never opened.

class TDialogConfigEnsayo {
public:
    virtual ~TDialogConfigEnsayo() = default;
};

extern TDialogConfigEnsayo* DialogConfigEnsayo;
