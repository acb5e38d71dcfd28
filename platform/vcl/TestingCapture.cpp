/*
 * Renders the control's widget through QWidget::grab, which needs no visible window, and returns
 * whether Qt wrote the PNG.
 */
#include "platform/vcl/TestingCapture.h"

#include "platform/vcl/internal/ControlAccess.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace vcl::testing {

bool SaveCapturePng(TControl* control, const AnsiString& fileName) {
    QWidget* w = vcl::detail::ControlAccess::Widget(control);
    return w->grab().save(QString::fromUtf8(fileName.ToUtf8()), "PNG");
}

} // namespace vcl::testing
