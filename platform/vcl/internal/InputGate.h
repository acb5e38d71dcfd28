#pragma once
// Inside the layer only: blocks input without greying. A disabled container drops the mouse and keys of
// everything inside it; a window blocked by a modal form drops all its input, shortcuts included, and keeps
// its look and its focus widget. Key strokes that pass are offered to the forms' key handling first.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QKeyEvent;
class QWidget;

namespace vcl::detail {

class InputGate : public QObject {
public:
    static InputGate& Instance();

    void SetBlocked(QWidget* container, bool blocked);
    // Counted: nested modal forms block the same window more than once.
    void BlockWindow(QWidget* window);
    void UnblockWindow(QWidget* window);
    bool IsBlocked(const QWidget* widget) const;
    // A modal window about to show blocks every window shown now; the list undoes it.
    std::vector<QPointer<QWidget>> BlockShownWindows();
    void UnblockWindows(const std::vector<QPointer<QWidget>>& windows);

    // A key sent by hand has finished its way; the next one at the same address is new.
    void ForgetKey() { lastKey_ = nullptr; }
    // Returns true when it consumed the key.
    std::function<bool(QWidget* receiver, QKeyEvent* event)> keyRouter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputGate();
    void Forget(QObject* widget);

    // A key the focus widget ignored climbs its parents as the same event: it is routed once.
    const QEvent* lastKey_ = nullptr;
    QPointer<QWidget> lastReceiver_;
    std::set<const QWidget*> containers_;
    std::map<const QWidget*, int> windows_;
};

} // namespace vcl::detail
