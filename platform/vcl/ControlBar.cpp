/*
 * Builds the bar on a styled QFrame with a starting size.
 */
#include "platform/vcl/ControlBar.h"

#include <QFrame>

TControlBar::TControlBar(TComponent* owner) : TWinControl(owner, new QFrame()) {
    static_cast<QFrame*>(widget())->setFrameShape(QFrame::StyledPanel);
    SetBounds(0, 0, 100, 50);
}
