#pragma once
// The open and save file dialogs. Execute shows the dialog modally and returns true with FileName set when
// the user chose a file. The filter is "description|pattern|description|pattern...", FilterIndex counts from
// 1. The process's current directory is never changed by a dialog.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Classes.h"

enum TOpenOption {
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofPathMustExist,
    ofFileMustExist,
    ofEnableSizing
};

class TOpenOptions {
public:
    constexpr TOpenOptions() = default;
    constexpr TOpenOptions& operator<<(TOpenOption o) {
        bits_ |= 1u << o;
        return *this;
    }
    constexpr TOpenOptions& operator>>(TOpenOption o) {
        bits_ &= ~(1u << o);
        return *this;
    }
    constexpr bool Contains(TOpenOption o) const { return (bits_ >> o) & 1u; }

private:
    unsigned bits_ = 0;
};

// While true, a dialog without InitialDir starts in the current directory.
extern bool ForceCurrentDirectory;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);

    AnsiString getFileName() const { return fileName_; }
    void setFileName(const AnsiString& name) { fileName_ = name; }
    AnsiString getFilter() const { return filter_; }
    void setFilter(const AnsiString& filter) { filter_ = filter; }
    int getFilterIndex() const { return filterIndex_; }
    void setFilterIndex(int index) { filterIndex_ = index; }
    // Added to a chosen name that has no extension (without the dot).
    AnsiString getDefaultExt() const { return defaultExt_; }
    void setDefaultExt(const AnsiString& ext) { defaultExt_ = ext; }
    AnsiString getInitialDir() const { return initialDir_; }
    void setInitialDir(const AnsiString& dir) { initialDir_ = dir; }
    AnsiString getTitle() const { return title_; }
    void setTitle(const AnsiString& title) { title_ = title; }
    TOpenOptions getOptions() const { return options_; }
    void setOptions(TOpenOptions options) { options_ = options; }

    virtual bool Execute();

protected:
    // The responder answers a picture dialog as one of its own kind.
    bool Run(bool save, bool picture = false);

private:
    AnsiString fileName_, filter_, defaultExt_, initialDir_, title_;
    int filterIndex_ = 1;
    TOpenOptions options_ = TOpenOptions() << ofHideReadOnly << ofEnableSizing;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}
    bool Execute() override;
};
