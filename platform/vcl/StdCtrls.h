#pragma once
// Standard controls: label, static text, edit, button, check box, radio button, combo box and group box.
//
// Events follow the original library: an edit's OnChange fires whenever its text changes, also when set in
// code; a check box's OnClick fires when Checked changes, also in code; a combo box's OnChange fires only
// when the user picks an entry.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Strings.h"

#include <memory>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A text drawn in its parent, in its font's colour and style (getFont); without AutoSize it aligns the text
// within its width.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    // The size follows the text.
    bool getAutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    TAlignment getAlignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);

protected:
    bool clicksFromMouse() const override { return true; }

private:
    void Fit();
    AnsiString caption_;
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
};

// A text in a window of its own: it aligns its text within its width and runs OnClick when clicked. Its
// font (getFont) gives the style and the colour.
class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* owner);
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    TAlignment getAlignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);
    // The size follows the text.
    bool getAutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

protected:
    bool clicksFromMouse() const override { return true; }

private:
    void Fit();
    AnsiString caption_;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    AnsiString getText() const;
    void setText(const AnsiString& text);
    bool getReadOnly() const;
    void setReadOnly(bool readOnly);
    int getMaxLength() const;
    void setMaxLength(int length);
    void SelectAll();

    TNotifyEvent OnChange;

protected:
    void ApplyColor() override;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    // Given to the parent form when the button is clicked, before OnClick.
    TModalResult getModalResult() const { return modalResult_; }
    void setModalResult(TModalResult result) { modalResult_ = result; }
    // Enter in its form presses it (unless another button has the focus).
    bool getDefault() const { return default_; }
    void setDefault(bool isDefault);
    // Esc in its form presses it.
    bool getCancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }

    // As a press: gives the form its ModalResult, then runs OnClick.
    void Click() override;

private:
    AnsiString caption_;
    TModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    bool getChecked() const;
    // Fires OnClick when the state changes.
    void setChecked(bool checked);

private:
    AnsiString caption_;
};

// Radio buttons with the same parent are exclusive: checking one unchecks the others.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* owner);
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    bool getChecked() const { return checked_; }
    // Fires OnClick when it becomes checked.
    void setChecked(bool checked);

private:
    void SetState(bool checked, bool byUser);
    AnsiString caption_;
    bool checked_ = false;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TStrings* getItems() const { return items_.get(); }
    int getItemIndex() const;
    // Does not fire OnChange.
    void setItemIndex(int index);
    TComboBoxStyle getStyle() const { return style_; }
    void setStyle(TComboBoxStyle style);
    AnsiString getText() const;
    void setText(const AnsiString& text);
    // Entries the open list shows before it scrolls (8 unless set).
    int getDropDownCount() const;
    void setDropDownCount(int count);

    TNotifyEvent OnChange;
    // Before the list opens, by mouse or keyboard; the handler may refill the items it shows.
    TNotifyEvent OnDropDown;

private:
    void Reload();
    void UserChose(int index);
    std::unique_ptr<TStrings> items_;
    TComboBoxStyle style_ = csDropDown;
    bool choosing_ = false;
};

// A frame with a caption around other controls. Disabled, it blocks their input without greying them.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);

protected:
    bool isContainer() const override { return true; }

private:
    AnsiString caption_;
};
