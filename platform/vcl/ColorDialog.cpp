/*
 * Lets the user choose a colour modally and stores it in color_ only when the choice is accepted.
 * A responder turn, when active, answers in place of the Qt dialog. On both routes the ModalScope
 * ends before color_ is written.
 */
#include "platform/vcl/ColorDialog.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/Gui.h"
#include "platform/vcl/internal/Painting.h"
#include "platform/vcl/internal/Responder.h"

#include <QColorDialog>

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner) {}

bool TColorDialog::Execute() {
    vcl::detail::EnsureApplication();
    vcl::testing::Shown shown;
    shown.kind = vcl::testing::WindowKind::ColorDialog;
    shown.color = color_;
    const vcl::detail::ResponderTurn turn = vcl::detail::ResponderOnShow(shown);
    if (turn.active) {
        bool chosen = false;
        {
            vcl::detail::ModalScope modal;
            if (turn.reply.act) vcl::Dispatch(turn.reply.act);
            // A reply that closes the window counts as a cancel even when its result is IDOK, so
            // color_ stays untouched.
            chosen = !turn.reply.closeWindow && turn.reply.result == IDOK;
        }
        if (chosen) color_ = static_cast<TColor>(turn.reply.color);
        vcl::detail::ResponderResult(turn.index, chosen ? IDOK : IDCANCEL);
        return chosen;
    }

    QColorDialog dialog(vcl::detail::QColorOf(color_));
    int result = 0;
    {
        vcl::detail::ModalScope modal;
        result = dialog.exec();
    }
    if (result != QDialog::Accepted) return false;
    color_ = vcl::detail::TColorOf(dialog.selectedColor().rgb());
    return true;
}
