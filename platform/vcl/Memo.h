#pragma once
// A text of several lines the user edits. Lines holds its lines and follows the user's typing; a change of
// Lines in code shows at once.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Strings.h"

#include <memory>

class QPlainTextEdit;

class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;

    TStrings* getLines() const { return lines_.get(); }
    // The lines with CR LF between them. Setting it takes CR LF, LF or CR as line breaks.
    AnsiString getText() const;
    void setText(const AnsiString& text);

protected:
    void ApplyColor() override;

private:
    void LinesChanged();
    void UserEdited();
    QPlainTextEdit* edit_;
    std::unique_ptr<TStrings> lines_;
    bool syncing_ = false;
};
