/*
 * Turns mouse drags on a thin bar into size changes of the neighbouring control. The widget
 * reports each movement to DragBy as a delta along one axis; DragBy asks Target which control
 * touches the bar, resizes it and then raises OnMoved. The neighbour is found afresh by its
 * position at each step, so no pointer to it is kept.
 */
#include "platform/vcl/Splitter.h"

#include "platform/vcl/Forms.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace {

class SplitterWidget : public QWidget {
public:
    TSplitter* owner = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override { start_ = e->globalPosition().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        // Global coordinates, because the bar itself may move during the drag and local ones would
        // shift with it.
        const QPoint now = e->globalPosition().toPoint();
        const bool vertical = owner->getAlign() == alTop || owner->getAlign() == alBottom;
        owner->DragBy(vertical ? now.y() - start_.y() : now.x() - start_.x());
        start_ = now;
    }

private:
    QPoint start_;
};

} // namespace

TSplitter::TSplitter(TComponent* owner) : TControl(owner, new SplitterWidget()) {
    static_cast<SplitterWidget*>(widget())->owner = this;
    setAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    widget()->setCursor(Qt::SplitHCursor);
}

// The control of the same alignment that ends where the splitter starts.
TControl* TSplitter::Target() const {
    TWinControl* parent = getParent();
    if (parent == nullptr) return nullptr;
    for (int i = 0; i < parent->getControlCount(); ++i) {
        TControl* c = parent->getControl(i);
        if (c == this || c->getAlign() != getAlign() || !c->getVisible()) continue;
        switch (getAlign()) {
        case alLeft:
            // Edges must meet exactly: a control at 0 with width 150 matches a splitter at 150,
            // but not one at 151.
            if (c->getLeft() + c->getWidth() == getLeft()) return c;
            break;
        case alRight:
            if (c->getLeft() == getLeft() + getWidth()) return c;
            break;
        case alTop:
            if (c->getTop() + c->getHeight() == getTop()) return c;
            break;
        case alBottom:
            if (c->getTop() == getTop() + getHeight()) return c;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

void TSplitter::DragBy(int delta) {
    TControl* target = Target();
    if (target == nullptr || delta == 0) return;
    switch (getAlign()) {
    case alLeft:
        target->setWidth(std::max(minSize_, target->getWidth() + delta));
        break;
    case alRight:
        // The control lies beyond the bar, so a positive delta shrinks it: width 100 and delta 80
        // give 20, which a minSize_ of 30 raises to 30.
        target->setWidth(std::max(minSize_, target->getWidth() - delta));
        break;
    case alTop:
        target->setHeight(std::max(minSize_, target->getHeight() + delta));
        break;
    case alBottom:
        target->setHeight(std::max(minSize_, target->getHeight() - delta));
        break;
    default:
        return;
    }
    // Raised for a non-zero delta with a target, even when minSize_ kept the size as it was.
    if (OnMoved) vcl::Dispatch([&] { OnMoved(this); });
}
