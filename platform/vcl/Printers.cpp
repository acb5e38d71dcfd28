/*
 * Prints one document at a time through a single QPrinter and QPainter held in Impl. The painter's
 * active state is the only record of whether a document is open: BeginDoc starts it, EndDoc stops
 * it, and PageSurface lends it to the canvas in between. The title, printer name and file name
 * live in the QPrinter itself, which the print dialog edits too, so the getters read them from
 * there.
 */
#include "platform/vcl/Printers.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/CanvasSurface.h"
#include "platform/vcl/internal/Gui.h"
#include "platform/vcl/internal/Responder.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace {

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

AnsiString AStr(const QString& s) {
    return AnsiString::FromUtf8(s.toUtf8().toStdString());
}

} // namespace

struct TPrinter::Impl {
    std::optional<QPrinter> printer;
    QPainter painter;

    // The QPrinter needs the application object, so it is made at first use; even a getter such as
    // getTitle can be that use.
    QPrinter& Device() {
        if (!printer) {
            vcl::detail::EnsureApplication();
            printer.emplace(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::NativeFormat);
        }
        return *printer;
    }

    // Every length of a document is a length on A4 portrait.
    void A4() {
        QPrinter& p = Device();
        p.setFullPage(true);
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                    QPageLayout::Millimeter));
    }
};

namespace {

// The page of the open document; nothing to draw on between documents.
class PageSurface : public vcl::detail::CanvasSurface {
public:
    explicit PageSurface(TPrinter::Impl* printer) : printer_(printer) {}
    QImage* Image() override { return nullptr; }
    QPaintDevice* Device() override { return nullptr; }
    // The painter is looked up at each call, so one canvas serves document after document and gets
    // nullptr in between.
    QPainter* OpenPainter() override { return printer_->painter.isActive() ? &printer_->painter : nullptr; }

private:
    TPrinter::Impl* printer_;
};

} // namespace

TPrinter::TPrinter() : impl_(std::make_unique<Impl>()) {
    // The surface keeps a bare pointer into impl_; canvas_ is declared after impl_ and is
    // therefore destroyed first.
    canvas_ = std::make_unique<TCanvas>(std::make_unique<PageSurface>(impl_.get()));
}

TPrinter::~TPrinter() {
    if (impl_->painter.isActive()) impl_->painter.end();
}

void TPrinter::BeginDoc() {
    if (getPrinting()) throw EPrinter("Printing in progress");
    // Applied for each document, since the print dialog works on this same QPrinter and may have
    // changed its layout. It must precede begin, because the layout cannot change while printing.
    impl_->A4();
    QPrinter& p = impl_->Device();
    // A failed begin leaves the painter inactive, so getPrinting stays false and BeginDoc can be
    // called again.
    if (!impl_->painter.begin(&p)) {
        const QString where = p.outputFileName().isEmpty() ? p.printerName() : p.outputFileName();
        throw EPrinter("Cannot print to \"" + AStr(where) + "\"");
    }
    // A fresh canvas state for every document.
    *canvas_->getPen() = TPen();
    *canvas_->getBrush() = TBrush();
    TFont* font = canvas_->getFont();
    font->setName("");
    font->setHeight(0);
    font->setSize(8);
    font->setStyle(TFontStyles());
    font->setColor(clDefault);
}

void TPrinter::NewPage() {
    // An open document means BeginDoc has already made the printer, so Device() is not needed
    // here.
    if (getPrinting()) impl_->printer->newPage();
}

void TPrinter::EndDoc() {
    if (!getPrinting()) return;
    if (!impl_->painter.end()) throw EPrinter("The document could not be completed");
}

bool TPrinter::getPrinting() const {
    return impl_->painter.isActive();
}

// Sets A4 first when idle, so the answer matches what BeginDoc will use. The result follows the
// resolution: at 600 dots per inch, 210 mm is about 8.27 inches, or roughly 4960 pixels.
int TPrinter::getPageWidth() const {
    if (!getPrinting()) impl_->A4();
    QPrinter& p = impl_->Device();
    return p.pageLayout().fullRectPixels(p.resolution()).width();
}

int TPrinter::getPageHeight() const {
    if (!getPrinting()) impl_->A4();
    QPrinter& p = impl_->Device();
    return p.pageLayout().fullRectPixels(p.resolution()).height();
}

TCanvas* TPrinter::getCanvas() {
    return canvas_.get();
}

AnsiString TPrinter::getTitle() const {
    return AStr(impl_->Device().docName());
}

void TPrinter::setTitle(const AnsiString& title) {
    impl_->Device().setDocName(QStr(title));
}

std::vector<AnsiString> TPrinter::getPrinters() const {
    std::vector<AnsiString> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(AStr(name));
    return names;
}

AnsiString TPrinter::getPrinterName() const {
    return AStr(impl_->Device().printerName());
}

void TPrinter::setPrinterName(const AnsiString& name) {
    QPrinter& p = impl_->Device();
    p.setOutputFileName(QString());
    p.setOutputFormat(QPrinter::NativeFormat);
    p.setPrinterName(QStr(name));
}

AnsiString TPrinter::getFileName() const {
    return AStr(impl_->Device().outputFileName());
}

void TPrinter::setFileName(const AnsiString& fileName) {
    QPrinter& p = impl_->Device();
    if (fileName.IsEmpty()) {
        p.setOutputFileName(QString());
        p.setOutputFormat(QPrinter::NativeFormat);
        return;
    }
    // Set explicitly, so a name without a .pdf ending still produces a PDF.
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QStr(fileName));
}

TPrinter* Printer() {
    static TPrinter printer;
    return &printer;
}

bool TPrintDialog::Execute() {
    vcl::detail::EnsureApplication();
    TPrinter* printer = Printer();
    vcl::testing::Shown shown;
    shown.kind = vcl::testing::WindowKind::PrintDialog;
    shown.fileName = printer->getFileName();
    const vcl::detail::ResponderTurn turn = vcl::detail::ResponderOnShow(shown);
    // With a responder active no dialog opens: the reply's act runs inside the modal scope, and
    // closeWindow counts as cancel even when the result is IDOK.
    if (turn.active) {
        bool chosen = false;
        {
            vcl::detail::ModalScope modal;
            if (turn.reply.act) vcl::Dispatch(turn.reply.act);
            chosen = !turn.reply.closeWindow && turn.reply.result == IDOK;
        }
        // An empty name in the reply switches back to native printing.
        if (chosen) printer->setFileName(turn.reply.fileName);
        vcl::detail::ResponderResult(turn.index, chosen ? IDOK : IDCANCEL);
        return chosen;
    }
    QPrintDialog dialog(&printer->impl().Device());
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    int result = 0;
    {
        vcl::detail::ModalScope modal;
        result = dialog.exec();
    }
    // The dialog has worked on the shared QPrinter directly, so there is no choice to copy back.
    return result == QDialog::Accepted;
}
