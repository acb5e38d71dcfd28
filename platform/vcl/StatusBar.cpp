/*
 * Paints a bar that shows either one simple text or a row of sunken panels. The panels belong to
 * TStatusPanels, and each holds a pointer back to the bar, so that a change to its text or width
 * asks for a repaint. StatusWidget keeps no copy of this state but reads it from the bar whenever
 * it paints.
 */
#include "platform/vcl/StatusBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

namespace {

class StatusWidget : public QWidget {
public:
    TStatusBar* bar = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        auto text = [](const AnsiString& s) { return QString::fromUtf8(s.ToUtf8()); };
        if (bar->getSimplePanel()) {
            painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             text(bar->getSimpleText()));
            return;
        }
        // Cells sit side by side, each two pixels narrower than its panel: widths 50 and 80 give
        // cells at 0 and 50 that are 48 and 78 pixels wide.
        int x = 0;
        for (int i = 0; i < bar->getPanels()->getCount(); ++i) {
            const TStatusPanel* panel = bar->getPanels()->getItem(i);
            const QRect cell(x, 1, panel->getWidth() - 2, height() - 2);
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = cell;
            frame.state |= QStyle::State_Sunken;
            frame.lineWidth = 1;
            style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
            painter.drawText(cell.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             text(panel->getText()));
            x += panel->getWidth();
        }
    }
};

} // namespace

void TStatusPanel::setText(const AnsiString& text) {
    if (text == text_) return;
    text_ = text;
    bar_->Invalidate();
}

void TStatusPanel::setWidth(int width) {
    width_ = width < 0 ? 0 : width;
    bar_->Invalidate();
}

TStatusPanel* TStatusPanels::getItem(int index) const {
    return index >= 0 && index < getCount() ? panels_[static_cast<std::size_t>(index)].get() : nullptr;
}

TStatusPanel* TStatusPanels::Add() {
    // The count is read before the panel joins, so it equals the new panel's index.
    panels_.emplace_back(new TStatusPanel(bar_, getCount()));
    bar_->Invalidate();
    return panels_.back().get();
}

void TStatusPanels::Clear() {
    // The panels are destroyed here, so pointers obtained from Add or getItem are no longer valid.
    panels_.clear();
    bar_->Invalidate();
}

TStatusBar::TStatusBar(TComponent* owner)
    : TWinControl(owner, new StatusWidget()), panels_(new TStatusPanels(this)) {
    // paintEvent reads everything through bar, so it is set before the widget can be shown.
    static_cast<StatusWidget*>(widget())->bar = this;
    SetBounds(0, 0, 200, 19);
    setAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::setSimplePanel(bool simple) {
    simplePanel_ = simple;
    Invalidate();
}

void TStatusBar::setSimpleText(const AnsiString& text) {
    simpleText_ = text;
    Invalidate();
}
