#pragma once
// The about box: the program's title, the machine model and the version, the maker's logo, mail and web
// addresses. A click on the web address opens the maker's page in the browser. Captions follow the
// language of the settings when the box is created.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrls.h"

class TDialogAcercaDe : public TForm {
public:
    explicit TDialogAcercaDe(TComponent* owner);

    TGroupBox* GroupBox1;
    TStaticText* StaticTextSoftwareTitle;
    TStaticText* StaticTextModelo;
    TStaticText* StaticTextVersionSoft;
    TImage* ImageLogo;
    TStaticText* StaticTextMail;
    TStaticText* StaticTextSitioWeb; // without the scheme
    TButton* ButtonClose;            // also Esc

    void StaticTextSitioWebClick(TObject* Sender);
};

// Kept while it is shown.
extern TDialogAcercaDe* DialogAcercaDe;
