/*
 * Keeps a list of sheets and a QTabWidget in step, so that an index means the same page in pages_
 * and in the tab bar. The sheet drives joining and leaving: setPageControl leaves the old control,
 * takes the new parent and calls Insert, while its destructor calls Remove. The current tab is
 * held by Qt alone, and a change of it reaches Mark, which updates the sheets' visible flags.
 */
#include "platform/vcl/PageControl.h"

#include "platform/vcl/internal/ControlAccess.h"

#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace {

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

QTabWidget* Tabs(QWidget* w) {
    return static_cast<QTabWidget*>(w);
}

} // namespace

// ---- TPageControl ----

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, new QTabWidget()) {
    SetBounds(0, 0, 289, 193);
    QObject::connect(Tabs(widget()), &QTabWidget::currentChanged, widget(), [this] { Mark(); });
}

// The sheets outlive it until their owner deletes them; the base takes their widgets out.
TPageControl::~TPageControl() {
    // The base destructor takes the sheets' widgets out, which can change the current tab; the
    // signal would then run Mark on a half-destroyed object.
    QObject::disconnect(Tabs(widget()), &QTabWidget::currentChanged, widget(), nullptr);
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
    pages_.clear();
}

TTabSheet* TPageControl::getPage(int index) const {
    return index >= 0 && index < getPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

TTabSheet* TPageControl::getActivePage() const {
    return getPage(getActivePageIndex());
}

// A sheet from elsewhere, or nullptr, becomes -1, which the range check in setActivePageIndex
// drops.
void TPageControl::setActivePage(TTabSheet* page) {
    setActivePageIndex(IndexOf(page));
}

int TPageControl::getActivePageIndex() const {
    return Tabs(widget())->currentIndex();
}

void TPageControl::setActivePageIndex(int index) {
    if (index >= 0 && index < getPageCount()) Tabs(widget())->setCurrentIndex(index);
}

void TPageControl::Insert(TTabSheet* page) {
    // The list grows first because addTab on an empty control emits currentChanged, and the Mark
    // it runs must already find the page.
    pages_.push_back(page);
    Tabs(widget())->addTab(vcl::detail::ControlAccess::Widget(page), QStr(page->getCaption()));
    Mark();
}

void TPageControl::Remove(TTabSheet* page) {
    const int index = IndexOf(page);
    if (index < 0) return;
    // Erased before the tab goes, so a Mark run from inside removeTab finds indices that match the
    // remaining tabs.
    pages_.erase(pages_.begin() + index);
    Tabs(widget())->removeTab(index);
    Mark();
}

void TPageControl::Retitle(TTabSheet* page) {
    const int index = IndexOf(page);
    if (index >= 0) Tabs(widget())->setTabText(index, QStr(page->getCaption()));
}

// As in the original library, only the active page counts as visible.
void TPageControl::Mark() {
    const int active = getActivePageIndex();
    for (int i = 0; i < getPageCount(); ++i)
        pages_[static_cast<std::size_t>(i)]->setVisibleFlag(i == active);
}

int TPageControl::IndexOf(const TTabSheet* page) const {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

// ---- TTabSheet ----

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, new QWidget()) {}

TTabSheet::~TTabSheet() {
    if (pageControl_) pageControl_->Remove(this);
}

void TTabSheet::setCaption(const AnsiString& caption) {
    caption_ = caption;
    if (pageControl_) pageControl_->Retitle(this);
}

void TTabSheet::setPageControl(TPageControl* pageControl) {
    if (pageControl == pageControl_) return;
    if (pageControl_) pageControl_->Remove(this);
    pageControl_ = pageControl;
    TControl::setParent(pageControl);
    // Insert comes last: addTab gives the sheet's widget its final Qt parent inside the tab
    // widget.
    if (pageControl) pageControl->Insert(this);
}

int TTabSheet::getPageIndex() const {
    return pageControl_ ? pageControl_->IndexOf(this) : -1;
}

void TTabSheet::setVisible(bool) {}
