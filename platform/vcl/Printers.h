#pragma once
// The printer: one document at a time, from BeginDoc to EndDoc, on a system printer or into a PDF file.
// Pages are A4 portrait without margins whatever the print dialog chose, so every length drawn on them is a
// length on A4; page sizes are in the device's pixels. The print dialog picks the printer or the file.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <memory>
#include <vector>

class EPrinter : public Exception {
public:
    using Exception::Exception;
};

class TPrinter : public TObject {
public:
    TPrinter();
    ~TPrinter() override;
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Throws EPrinter when a document is already open or the printer or file cannot be opened.
    void BeginDoc();
    // Both do nothing while no document is open.
    void NewPage();
    // Throws EPrinter when the document could not be completed (a file that could not be written).
    void EndDoc();
    bool getPrinting() const;

    int getPageWidth() const;
    int getPageHeight() const;
    // Draws on the current page while a document is open; draws nothing otherwise.
    TCanvas* getCanvas();

    // The document's name in the printer queue.
    AnsiString getTitle() const;
    void setTitle(const AnsiString& title);

    // The system's printers by name; choosing one clears the file.
    std::vector<AnsiString> getPrinters() const;
    AnsiString getPrinterName() const;
    void setPrinterName(const AnsiString& name);
    // Non-empty: documents go into this PDF file instead of a printer.
    AnsiString getFileName() const;
    void setFileName(const AnsiString& fileName);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<TCanvas> canvas_;
};

// The program's printer, made at the first call.
TPrinter* Printer();

// Chooses the printer (or a PDF file) of Printer(). Execute is false when the user cancelled. The test
// responder answers it as WindowKind::PrintDialog with ChooseFile (the PDF file) or CancelFile.
class TPrintDialog : public TComponent {
public:
    explicit TPrintDialog(TComponent* owner) : TComponent(owner) {}
    bool Execute();
};
