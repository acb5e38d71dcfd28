/*
 * Shows a list of texts in a QListWidget whose rows are copies of items_, the list the program
 * edits. Changes flow one way: items_ fires OnChange, and Reload throws the rows away and builds
 * them again. Highlight and focus live only in the widget, so Reload must read them before
 * clearing and put them back by comparing text and integer. The integer travels in the object
 * pointer of the TStrings entry.
 */
#include "platform/vcl/ListBox.h"

#include <QListWidget>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

// The integer is widened to pointer size and stored as the pointer's value; nothing is ever
// pointed to. getItemData narrows it again, so -1 comes back as -1.
void* AsObject(int data) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(data));
}

} // namespace

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner, new QListWidget()), list_(static_cast<QListWidget*>(widget())),
      items_(new TStrings()) {
    SetBounds(0, 0, 121, 97);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    items_->OnChange = [this] { Reload(); };
}

TListBox::~TListBox() {
    // The handler captures this, so it goes before the members do.
    items_->OnChange = nullptr;
}

QWidget* TListBox::mouseWidget() const {
    return list_->viewport();
}

int TListBox::AddItem(const AnsiString& text, int data) {
    return items_->AddObject(text, AsObject(data));
}

int TListBox::getItemData(int index) const {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(items_->getObject(index)));
}

void TListBox::setMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    list_->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
}

bool TListBox::getSelected(int index) const {
    const QListWidgetItem* item = list_->item(index);
    return item && item->isSelected();
}

void TListBox::setSelected(int index, bool selected) {
    QListWidgetItem* item = list_->item(index);
    if (!item) return;
    // Selecting from code goes to the row directly, so the previous highlight is dropped by hand
    // to keep a single one.
    if (!multiSelect_ && selected) list_->clearSelection();
    item->setSelected(selected);
}

int TListBox::getSelCount() const {
    return static_cast<int>(list_->selectedItems().size());
}

int TListBox::getItemIndex() const {
    return list_->currentRow();
}

void TListBox::setItemIndex(int index) {
    // An index out of range, such as -1, takes away both focus and highlight, with MultiSelect
    // too.
    if (index < 0 || index >= list_->count()) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
        return;
    }
    // With several highlights allowed only the focus moves; otherwise the focused row becomes the
    // highlighted one.
    list_->setCurrentRow(index,
                         multiSelect_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
}

TRect TListBox::ItemRect(int index) const {
    const QListWidgetItem* item = list_->item(index);
    if (!item) return TRect();
    const QRect r = list_->visualItemRect(item);
    // QRect's right and bottom are the last pixels inside: a row from 0 that is 100 wide has
    // right() 99 and gives 100 here.
    return TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

// The toolkit's rows are rebuilt from the items; a row whose text and integer were highlighted before stays
// highlighted, as does the focused one.
void TListBox::Reload() {
    struct Row {
        QString text;
        QVariant data;
    };
    std::vector<Row> highlighted;
    Row current{};
    bool hasCurrent = false;
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        const Row row{item->text(), item->data(Qt::UserRole)};
        if (item->isSelected()) highlighted.push_back(row);
        if (i == list_->currentRow()) current = row, hasCurrent = true;
    }
    // Clearing and refilling would otherwise send selection signals for states that last only
    // until the rebuild ends.
    const QSignalBlocker quiet(list_);
    list_->clear();
    int newCurrent = -1;
    for (int i = 0; i < items_->getCount(); ++i) {
        auto* item = new QListWidgetItem(QStr(items_->getString(i)), list_);
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(items_->getObject(i))));
        const auto same = [item](const Row& r) {
            return r.text == item->text() && r.data == item->data(Qt::UserRole);
        };
        if (hasCurrent && newCurrent < 0 && same(current)) newCurrent = i;
        // Each remembered row is used up by its first match, so of two equal rows with one
        // highlighted, one is highlighted afterwards. The erase invalidates the iterator, hence
        // the break.
        for (auto h = highlighted.begin(); h != highlighted.end(); ++h)
            if (same(*h)) {
                highlighted.erase(h);
                item->setSelected(true);
                break;
            }
    }
    if (newCurrent >= 0) list_->setCurrentRow(newCurrent, QItemSelectionModel::NoUpdate);
}
