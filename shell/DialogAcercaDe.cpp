/*
 * Builds the whole about box in its constructor, with fixed size and positions, and opens the web
 * page when its address is clicked. The captions join rows in the current language with the
 * program's own title and version. Closing needs no handler, since the button carries a modal
 * result.
 */
#include "shell/DialogAcercaDe.h"

#include "platform/desktop/Desktop.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/SysUtils.h"
#include "shell/Comun.h"
#include "shell/Logo.h"
#include "shell/TextosPrograma.h"

// The constructor does not set this pointer; whoever creates the dialog assigns it and clears it
// after deleting.
TDialogAcercaDe* DialogAcercaDe = nullptr;

namespace {

// Textos rows.
constexpr int kTxtAcercaDe = 94; // "About"
constexpr int kTxtModelo = 95;   // the machine model line
constexpr int kTxtVersion = 96;  // "Automation software Version"
constexpr int kLitCerrar = 189;  // "Close"

const char* const kCorreo = "info@example.com";
const char* const kSitioWeb = "www.example.com";

// The group box leaves 8 on either side: 8 + 337 + 8 = 353. Changing one width means changing the
// other.
constexpr int kAnchoCliente = 353;
constexpr int kAltoCliente = 293;
constexpr int kAnchoGrupo = 337;

} // namespace

TDialogAcercaDe::TDialogAcercaDe(TComponent* owner) : TForm(owner) {
    setBorderStyle(bsDialog);
    setPosition(poScreenCenter);
    setClientWidth(kAnchoCliente);
    setClientHeight(kAltoCliente);
    setCaption(Format("%s %s", shell::Texto(kTxtAcercaDe), TextosPrograma[kTituloPrograma]));

    GroupBox1 = new TGroupBox(this);
    GroupBox1->setParent(this);
    GroupBox1->SetBounds(8, 4, kAnchoGrupo, 244);

    // Centred across the group box.
    auto texto = [this](int top, const AnsiString& caption, TFontStyles estilo) {
        auto* t = new TStaticText(this);
        t->setParent(GroupBox1);
        t->getFont()->setStyle(estilo);
        t->setAlignment(taCenter);
        // With automatic size the label would shrink to its caption, and taCenter would have no
        // spare width to centre it in. Fixed, it spans 337 - 16 = 321.
        t->setAutoSize(false);
        t->SetBounds(8, top, kAnchoGrupo - 16, 17);
        t->setCaption(caption);
        return t;
    };
    const TFontStyles negrita = TFontStyles() << fsBold;
    StaticTextSoftwareTitle = texto(20, TextosPrograma[kTituloPrograma], negrita);
    StaticTextModelo = texto(42, shell::Texto(kTxtModelo), negrita);
    StaticTextVersionSoft =
        texto(64, Format("%s %s", shell::Texto(kTxtVersion), TextosPrograma[kVersionPrograma]), negrita);

    ImageLogo = new TImage(this);
    ImageLogo->setParent(GroupBox1);
    ImageLogo->SetBounds((kAnchoGrupo - kAnchoLogo) / 2, 94, kAnchoLogo, kAltoLogo);
    // The drawing is scaled to the image's bounds, whatever size DibujarLogo gives the bitmap.
    ImageLogo->setStretch(true);
    TBitmap logo;
    DibujarLogo(logo);
    ImageLogo->getPicture()->setGraphic(&logo);

    StaticTextMail = texto(182, kCorreo, TFontStyles());

    // Only the address itself opens the page: the label is as wide as its text, centred by hand. Its font
    // comes before its text, so that its size fits the underlined text.
    StaticTextSitioWeb = new TStaticText(this);
    StaticTextSitioWeb->setParent(GroupBox1);
    StaticTextSitioWeb->getFont()->setColor(clBlue);
    StaticTextSitioWeb->getFont()->setStyle(TFontStyles() << fsUnderline);
    StaticTextSitioWeb->setCursor(crHandPoint);
    StaticTextSitioWeb->setCaption(kSitioWeb);
    // The width is read only now, after font and caption have settled it: a text 97 wide starts at
    // (337 - 97) / 2 = 120.
    StaticTextSitioWeb->SetBounds((kAnchoGrupo - StaticTextSitioWeb->getWidth()) / 2, 208,
                                  StaticTextSitioWeb->getWidth(), StaticTextSitioWeb->getHeight());
    StaticTextSitioWeb->OnClick = [this](TObject* s) { StaticTextSitioWebClick(s); };

    ButtonClose = new TButton(this);
    ButtonClose->setParent(this);
    ButtonClose->SetBounds((kAnchoCliente - 75) / 2, 258, 75, 25);
    ButtonClose->setCaption(shell::Literal(kLitCerrar));
    // The modal result ends ShowModal on a click, and setCancel makes Esc do the same.
    ButtonClose->setModalResult(mrOk);
    ButtonClose->setCancel(true);
}

// The desktop's answer is not waited for.
void TDialogAcercaDe::StaticTextSitioWebClick(TObject*) {
    // The address opened is the one displayed; the caption carries no scheme, so it is added here.
    desktop::OpenWebAddress("http://" + StaticTextSitioWeb->getCaption());
}
