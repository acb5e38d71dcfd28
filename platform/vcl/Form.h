#pragma once
// Forms: top-level windows, the MDI frame and its children, and modal dialogs.
//
// A form starts hidden. Closing it runs OnCloseQuery and OnClose: a normal form is then hidden, an MDI
// child minimised, the main form ends the application; OnClose may choose another action. Deleting a form
// runs neither.
//
// ShowModal blocks the windows that are shown when it starts (their look and focus stay as they were) and
// runs a loop of its own until ModalResult is set; windows opened from the dialog stay usable and timers keep
// firing. A button's ModalResult is given to its form before the button's OnClick runs, so the handler may
// set it back to mrNone to keep the dialog open. Under test the responder answers every modal form.
//
// Keys: a key stroke goes first to the form's OnShortCut, then to its menu's shortcuts and those of the main
// form (unless a modal form blocks it), then, with KeyPreview, to the form's OnKeyDown, then to the focused
// control; Esc then presses the Cancel button and Enter the Default button (or the focused button). Keys of
// an open menu, or of the menu bar while the keyboard walks it, stay with the menu.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Keys.h"

#include <functional>
#include <memory>
#include <vector>

class TMainMenu;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

namespace vcl::detail {
class FormWidget;
struct FormAccess;
} // namespace vcl::detail

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);

    TFormStyle getFormStyle() const { return formStyle_; }
    // An MDI child goes into the frame (the main form, or else the newest MDI frame) and is shown at once.
    // Throws EInvalidOperation when there is no frame.
    void setFormStyle(TFormStyle style);
    TFormBorderStyle getBorderStyle() const { return borderStyle_; }
    void setBorderStyle(TFormBorderStyle style);
    TPosition getPosition() const { return position_; }
    void setPosition(TPosition position) { position_ = position; }

    TWindowState getWindowState() const;
    void setWindowState(TWindowState state);

    void setVisible(bool visible) override;
    // Brings the form to the front and activates it.
    void BringToFront();
    bool getActive() const;

    void Close();
    // OnCloseQuery; an MDI frame asks its children first.
    bool CloseQuery();
    // Deletes the form once the handler that called this has returned.
    void Release();

    // Throws EInvalidOperation for a form that is already shown.
    TModalResult ShowModal();
    TModalResult getModalResult() const { return modalResult_; }
    void setModalResult(TModalResult result);

    bool getKeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool preview) { keyPreview_ = preview; }
    TMainMenu* getMenu() const { return menu_; }
    void setMenu(TMainMenu* menu);
    TWinControl* getActiveControl() const;
    void setActiveControl(TWinControl* control);

    // OnShortCut, then the menu; true when the key was used.
    bool IsShortCut(TWMKey& key);

    int getClientWidth() const override;
    int getClientHeight() const override;
    void setClientWidth(int width);
    void setClientHeight(int height);

    // MDI frame only.
    void Cascade();
    // A frame not on screen yet has no area to share: it tiles when the event loop next turns, and once more
    // when the window manager has maximised it.
    void Tile();
    void ArrangeIcons();
    void Next();
    void Previous();
    // The active child, nullptr when none is shown.
    TForm* getActiveMDIChild() const;
    int getMDIChildCount() const { return static_cast<int>(children_.size()); }
    TForm* getMDIChildren(int index) const;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TShortCutEvent OnShortCut;

protected:
    QWidget* clientWidget() const override;
    void ApplyBounds() override;
    void WidgetResized(int width, int height) override;
    void WidgetMoved(int left, int top) override;
    bool isContainer() const override { return true; }
    void AlignedRest(const TRect& rest) override;

private:
    friend class vcl::detail::FormWidget;
    friend struct vcl::detail::FormAccess;
    void DoClose();
    bool CloseModal();
    void DetachFromFrame();
    void ApplyWindowFlags();
    void ShowWindow();
    void HideWindow();
    void SubChanged(int left, int top, int width, int height);
    void Activated(bool active);
    void TileNow();

    vcl::detail::FormWidget* form_;
    AnsiString caption_;
    TFormStyle formStyle_ = fsNormal;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool forceClose_ = false;
    bool keyPreview_ = false;
    bool releasing_ = false;
    bool tilePending_ = false;
    bool tileWhenMaximized_ = false;
    TMainMenu* menu_ = nullptr;
    TForm* frame_ = nullptr;       // of an MDI child
    std::vector<TForm*> children_; // of an MDI frame, in order of creation
};
