/*
 * Shows a framed container whose caption is painted by a QFrame subclass, since QFrame itself has
 * no text. The setters keep the caption and bevel here and pass them on to that widget.
 */
#include "platform/vcl/Panel.h"

#include <QFrame>
#include <QPainter>

namespace {

class PanelWidget : public QFrame {
public:
    QString caption;

protected:
    void paintEvent(QPaintEvent* event) override {
        // The frame goes first; the caption is then centred in contentsRect, the area inside the
        // frame.
        QFrame::paintEvent(event);
        if (caption.isEmpty()) return;
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignCenter, caption);
    }
};

} // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new PanelWidget()) {
    setBevelOuter(bvRaised);
    SetBounds(0, 0, 185, 41);
}

void TPanel::setCaption(const AnsiString& caption) {
    caption_ = caption;
    static_cast<PanelWidget*>(widget())->caption = QString::fromUtf8(caption.ToUtf8());
    // The widget's caption is a plain field, so changing it repaints nothing by itself.
    widget()->update();
}

void TPanel::setBevelOuter(TPanelBevel bevel) {
    bevelOuter_ = bevel;
    auto* frame = static_cast<QFrame*>(widget());
    frame->setFrameShape(bevel == bvNone ? QFrame::NoFrame : QFrame::Panel);
    frame->setFrameShadow(bevel == bvLowered ? QFrame::Sunken : QFrame::Raised);
}
