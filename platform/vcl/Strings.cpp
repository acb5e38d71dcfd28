/*
 * Keeps the texts and their object pointers together in one vector and tells the showing control
 * about changes through OnChange. Mutators check the index first, then edit the vector, then
 * notify, so the hook sees the finished list and a bad index changes nothing. The object pointers
 * are only stored; the list never deletes them.
 */
#include "platform/vcl/Strings.h"

#include "platform/vcl/SysUtils.h"

void TStrings::Check(int index) const {
    if (index < 0 || index >= getCount())
        throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
}

void TStrings::Changed() {
    if (OnChange) OnChange();
}

AnsiString TStrings::getString(int index) const {
    Check(index);
    return items_[static_cast<std::size_t>(index)].text;
}

void TStrings::setString(int index, const AnsiString& text) {
    Check(index);
    items_[static_cast<std::size_t>(index)].text = text;
    Changed();
}

void* TStrings::getObject(int index) const {
    Check(index);
    return items_[static_cast<std::size_t>(index)].object;
}

void TStrings::setObject(int index, void* object) {
    Check(index);
    // Stored without calling OnChange, so a control showing the list does not reload.
    items_[static_cast<std::size_t>(index)].object = object;
}

int TStrings::Add(const AnsiString& text) {
    return AddObject(text, nullptr);
}

int TStrings::AddObject(const AnsiString& text, void* object) {
    items_.push_back({text, object});
    Changed();
    return getCount() - 1;
}

void TStrings::Insert(int index, const AnsiString& text) {
    // An index equal to the count is allowed here, unlike in Check(), and appends.
    if (index < 0 || index > getCount())
        throw EStringListError("List index out of bounds (" + IntToStr(index) + ")");
    items_.insert(items_.begin() + index, Item{text, nullptr});
    Changed();
}

void TStrings::Delete(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
    Changed();
}

void TStrings::Clear() {
    // Clearing an empty list does not notify.
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

int TStrings::IndexOf(const AnsiString& text) const {
    const AnsiString wanted = text.UpperCase();
    // The first match wins when texts repeat.
    for (int i = 0; i < getCount(); ++i)
        if (items_[static_cast<std::size_t>(i)].text.UpperCase() == wanted) return i;
    return -1;
}

void TStrings::Assign(const TStrings& other) {
    if (&other == this) return;
    // Object pointers are copied as they are, so both lists then refer to the same objects; this
    // list keeps its own OnChange.
    items_ = other.items_;
    Changed();
}

AnsiString TStrings::getText() const {
    AnsiString all;
    for (const Item& item : items_)
        all += item.text + "\r\n";
    return all;
}
