/*
 * Shows modal message boxes and turns the way they end into a Windows-style button id. Both public
 * functions lead to ShowBox, which moves to the GUI thread if needed, reduces the flags to known
 * buttons and an icon, and reports the box to the test responder before running it. A scripted
 * reply is played by a timer inside the box's own event loop, or worked out without any window
 * when boxes are switched off. Unless a button was really clicked, the result stays IDCANCEL.
 */
#include "platform/vcl/Dialogs.h"

#include "platform/vcl/Classes.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/Gui.h"
#include "platform/vcl/internal/InputGate.h"
#include "platform/vcl/internal/Responder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

QString ToQt(const AnsiString& s) {
    return QString::fromStdString(s.ToUtf8());
}
AnsiString FromQt(const QString& s) {
    return AnsiString::FromUtf8(s.toStdString());
}

// A box that tells a close by its window button from a pressed button: the program sees IDCANCEL for it,
// whatever buttons the box has.
class Box : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closedByWindow = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        // The flag outranks clickedButton() when ShowBox reads the result. Calling QDialog
        // directly skips QMessageBox's own handler, which would count its escape button as
        // clicked, for instance No in a Yes/No box.
        closedByWindow = true;
        QDialog::closeEvent(e);
    }
    // Escape cancels where there is a Cancel button and confirms a lone OK; a Yes/No question needs an
    // answer.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            if (QAbstractButton* b = button(QMessageBox::Cancel))
                b->click();
            else if (QAbstractButton* ok = button(QMessageBox::Ok); ok && buttons().size() == 1)
                ok->click();
            // Accepted even when nothing was clicked, so the base class never sees Escape and a
            // Yes/No box stays open.
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
};

// Values outside the four known sets fall back to a lone OK: 0x24 gives MB_YESNO, while 0x02 gives
// MB_OK.
int ButtonsOf(int flags) {
    const int b = flags & 0x0F;
    return b == MB_OKCANCEL || b == MB_YESNOCANCEL || b == MB_YESNO ? b : MB_OK;
}

// The icon sits in the next four bits, so 0x24 gives MB_ICONQUESTION; an unknown value gives 0,
// which QtIcon shows as no icon.
int IconOf(int flags) {
    const int i = flags & 0xF0;
    return i == MB_ICONERROR || i == MB_ICONQUESTION || i == MB_ICONWARNING || i == MB_ICONINFORMATION ? i
                                                                                                       : 0;
}

QMessageBox::StandardButtons QtButtons(int buttons) {
    switch (buttons) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon QtIcon(int icon) {
    switch (icon) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// NoButton marks an id that has no counterpart here; AnswerWithoutWindow tests for it.
QMessageBox::StandardButton QtButtonFor(int id) {
    switch (id) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

int IdOf(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

// Gives the scripted answer from inside the box's own loop, as a user would: first the reply's action, then,
// once its condition holds, a click on the real button or a close by the window button.
void Respond(Box& box, QTimer& timer, const vcl::testing::Reply& reply) {
    // These live on the heap because the handler runs after this function has returned. By
    // contrast box, timer and reply are held by reference, so the caller must keep them alive
    // until the box's loop ends.
    auto acted = std::make_shared<bool>(false);
    auto busy = std::make_shared<bool>(false);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(&timer, &QTimer::timeout, &box, [&box, &timer, &reply, acted, busy, clock] {
        // An action that opens a window runs a nested event loop, in which this repeating timer
        // goes on firing. Without the flag the condition could be tested, and the box answered,
        // before the action had finished.
        if (*busy) return; // the action itself opened a window
        *busy = true;
        if (!*acted) {
            *acted = true;
            if (reply.act) vcl::Dispatch(reply.act);
        }
        bool ready = true;
        if (reply.until) {
            vcl::Dispatch([&] { ready = reply.until(); });
            // The time runs from the call of Respond and so includes the action itself. Once past
            // the limit the failure is reported and the box closed, so exec() returns instead of
            // waiting for good.
            if (!ready && clock->elapsed() > reply.untilLimitMs) {
                vcl::detail::ResponderFail("the condition of a scripted answer never held");
                timer.stop();
                box.close();
                *busy = false;
                return;
            }
        }
        *busy = false;
        if (!ready) return;
        timer.stop();
        // The timer is already stopped, so the answer is given once. A reply such as IDYES to a
        // box with just OK finds no button, is reported as a failure and closes the box, which
        // yields IDCANCEL.
        if (reply.closeWindow) {
            box.close();
        } else if (QAbstractButton* b = box.button(QtButtonFor(reply.result))) {
            b->click();
        } else {
            vcl::detail::ResponderFail("the scripted answer " + std::to_string(reply.result) +
                                       " is not a button of the box \"" + box.text().toStdString() + "\"");
            box.close();
        }
    });
    // The timer repeats so that a condition can be polled about every millisecond; without one,
    // interval 0 fires as soon as the loop runs.
    timer.start(reply.until ? 1 : 0);
}

int AnswerWithoutWindow(const AnsiString& text, const AnsiString& caption, int buttons, int icon) {
    vcl::testing::Shown shown;
    shown.text = text;
    shown.caption = caption;
    shown.buttons = buttons;
    shown.icon = icon;
    const vcl::detail::ResponderTurn turn = vcl::detail::ResponderOnShow(shown);
    // The reply counts only if its button belongs to this box: IDYES for an MB_OK box becomes
    // IDCANCEL, as does a close by the window button.
    const bool pressed = !turn.reply.closeWindow && QtButtonFor(turn.reply.result) != QMessageBox::NoButton &&
                         (QtButtons(buttons) & QtButtonFor(turn.reply.result));
    const int result = pressed ? turn.reply.result : IDCANCEL;
    vcl::detail::ResponderResult(turn.index, result);
    return result;
}

int ShowBox(const AnsiString& text, const AnsiString& caption, int flags) {
    vcl::detail::EnsureApplication();
    if (!vcl::detail::IsGuiThread()) {
        int result = IDCANCEL;
        // The lambda writes to a local of this thread, so the code relies on Synchronize returning
        // only after the box has been answered.
        TThread::Synchronize([&] { result = ShowBox(text, caption, flags); });
        return result;
    }
    const int buttons = ButtonsOf(flags);
    const int icon = IconOf(flags);
    if (vcl::detail::BoxesWithoutWindow()) return AnswerWithoutWindow(text, caption, buttons, icon);
    Box box(QtIcon(icon), ToQt(caption), ToQt(text), QtButtons(buttons));
    // Plain text keeps Qt from guessing at rich text, so a message containing tags appears as
    // written.
    box.setTextFormat(Qt::PlainText);
    // The first button is the default, as on the original platform.
    box.setDefaultButton(buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? QMessageBox::Yes
                                                                          : QMessageBox::Ok);

    vcl::testing::Shown shown;
    shown.kind = vcl::testing::WindowKind::MessageBox;
    shown.text = FromQt(box.text());
    shown.caption = FromQt(box.windowTitle());
    shown.buttons = buttons;
    shown.icon = icon;
    const vcl::detail::ResponderTurn turn = vcl::detail::ResponderOnShow(shown);

    // Declared after box and turn, the timer is destroyed before them, and its handler cannot
    // outlive what it refers to.
    QTimer timer;
    timer.setSingleShot(false);
    if (turn.active) Respond(box, timer, turn.reply);

    int result = IDCANCEL;
    {
        vcl::detail::ModalScope modal;
        // As a modal form does: the windows shown before it take no input and cannot take the focus, and
        // the one that was active gets the activation and its focus back when the box is gone.
        QPointer<QWidget> focus = QApplication::focusWidget();
        QPointer<QWidget> active = QApplication::activeWindow();
        const auto blocked = vcl::detail::InputGate::Instance().BlockShownWindows();
        box.exec();
        // Unblocking comes before the activation and focus are given back, since a blocked window
        // cannot take the focus. Passing the saved value releases just the windows this box had
        // blocked.
        vcl::detail::InputGate::Instance().UnblockWindows(blocked);
        if (active && active->isVisible()) QApplication::setActiveWindow(active);
        if (focus) focus->setFocus(Qt::OtherFocusReason);
    }
    // Both a window close and an end without a clicked button keep the IDCANCEL set above.
    if (!box.closedByWindow && box.clickedButton() != nullptr)
        result = IdOf(box.standardButton(box.clickedButton()));
    if (turn.active) vcl::detail::ResponderResult(turn.index, result);
    return result;
}

} // namespace

void ShowMessage(const AnsiString& text) {
    ShowBox(text, Application->getTitle(), MB_OK);
}

int MessageBox(const AnsiString& text, const AnsiString& caption, int flags) {
    return ShowBox(text, caption, flags);
}
