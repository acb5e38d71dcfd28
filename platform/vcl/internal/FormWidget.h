#pragma once
// Inside the layer only: the toolkit window behind TForm.

#include "platform/vcl/Form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace vcl::detail {

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form);

    QWidget* client() const { return client_; }
    QMdiArea* mdi() const { return mdi_; }
    QMdiArea* CreateMdi();
    QMdiSubWindow* sub() const { return sub_; }
    void setSub(QMdiSubWindow* sub) { sub_ = sub; }
    void SetBar(QMenuBar* bar);
    QMenuBar* bar() const { return bar_; }
    int BarHeight() const;
    void LayOut();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TForm* form_;
    QWidget* client_;
    QMdiArea* mdi_ = nullptr;
    QPointer<QMdiSubWindow> sub_;
    QPointer<QMenuBar> bar_;
};

// The form of a widget, through the controls it lies in; nullptr outside forms.
TForm* FormOf(const QWidget* widget);

struct FormAccess {
    static FormWidget* Widget(const TForm* form) { return form->form_; }
    static void SubChanged(TForm* form, const QRect& r) {
        form->SubChanged(r.x(), r.y(), r.width(), r.height());
    }
};

// Shows the main form as Application->Run starts.
void ShowMainForm(TForm* form);

} // namespace vcl::detail
