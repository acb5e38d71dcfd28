/*
 * Backs each control with a Qt widget that its constructor creates and hands to the base class.
 * Values set in code are pushed into that widget, with text crossing as UTF-8, and Qt signals come
 * back through lambdas that raise the control's own events. Some state lives in the control
 * (captions, the radio button's checked flag, the combo box's items) and the widget is made to
 * follow it; the rest, such as edit text or the selected index, is read straight from the widget.
 * Several setters have to tell user input from changes in code, so they block signals or call
 * Click() themselves.
 */
#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/FormWidget.h"
#include "platform/vcl/internal/Painting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

AnsiString AStr(const QString& s) {
    return AnsiString::FromUtf8(s.toUtf8().toStdString());
}

// The cast is unchecked: W must be the widget class the control's constructor created, or a base
// of it.
template <class W> W* As(QWidget* w) {
    return static_cast<W*>(w);
}

// Lets the box run OnDropDown before its list opens, whichever way it was asked to open.
class ComboWidget : public QComboBox {
public:
    std::function<void()> beforePopup;
    void showPopup() override {
        // Runs first so that entries the handler adds or removes are in place when Qt lays out the
        // list.
        if (beforePopup) beforePopup();
        QComboBox::showPopup();
    }
};

Qt::Alignment Across(TAlignment alignment) {
    return alignment == taCenter         ? Qt::AlignHCenter
           : alignment == taRightJustify ? Qt::AlignRight
                                         : Qt::AlignLeft;
}

TForm* ParentForm(TControl* control) {
    // The search starts with the control itself and ends in nullptr when no form is among its
    // parents.
    for (TControl* c = control; c; c = c->getParent())
        if (auto* f = dynamic_cast<TForm*>(c)) return f;
    return nullptr;
}

} // namespace

// ---- TLabel ----

TLabel::TLabel(TComponent* owner) : TControl(owner, new QLabel()) {
    SetBounds(0, 0, 30, 13);
}

void TLabel::setCaption(const AnsiString& caption) {
    caption_ = caption;
    As<QLabel>(widget())->setText(QStr(caption));
    Fit();
}

void TLabel::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    // Switching AutoSize off leaves the last fitted size in place, because Fit() then returns at
    // once.
    Fit();
}

void TLabel::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    // QLabel takes both directions in one value, so AlignTop is passed again with every change.
    As<QLabel>(widget())->setAlignment(Across(alignment) | Qt::AlignTop);
}

void TLabel::Fit() {
    if (!autoSize_) return;
    const QSize size = widget()->sizeHint();
    // Left and Top stay fixed, so the label grows to the right and downwards whatever its
    // alignment.
    SetBounds(getLeft(), getTop(), size.width(), size.height());
}

// ---- TStaticText ----

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner, new QLabel()) {
    As<QLabel>(widget())->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetBounds(0, 0, 30, 17);
}

void TStaticText::setCaption(const AnsiString& caption) {
    caption_ = caption;
    As<QLabel>(widget())->setText(QStr(caption));
    Fit();
}

void TStaticText::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    As<QLabel>(widget())->setAlignment(Across(alignment) | Qt::AlignTop);
}

void TStaticText::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Fit();
}

void TStaticText::Fit() {
    if (!autoSize_) return;
    const QSize size = widget()->sizeHint();
    SetBounds(getLeft(), getTop(), size.width(), size.height());
}

// ---- TEdit ----

TEdit::TEdit(TComponent* owner) : TWinControl(owner, new QLineEdit()) {
    SetBounds(0, 0, 121, 21);
    setColorFlag(clWindow);
    // Also fires for text set in code, as the original library does.
    QObject::connect(As<QLineEdit>(widget()), &QLineEdit::textChanged, widget(), [this] {
        if (OnChange) vcl::Dispatch([&] { OnChange(this); });
    });
}

// The text area is the toolkit's base colour; the frame around it stays.
void TEdit::ApplyColor() {
    // Starts from the widget's current palette so that only the Base role changes.
    QPalette p = widget()->palette();
    p.setColor(QPalette::Base, vcl::detail::QColorOf(getColor()));
    widget()->setPalette(p);
}

AnsiString TEdit::getText() const {
    return AStr(As<QLineEdit>(widget())->text());
}

void TEdit::setText(const AnsiString& text) {
    As<QLineEdit>(widget())->setText(QStr(text));
}

bool TEdit::getReadOnly() const {
    return As<QLineEdit>(widget())->isReadOnly();
}

void TEdit::setReadOnly(bool readOnly) {
    As<QLineEdit>(widget())->setReadOnly(readOnly);
}

int TEdit::getMaxLength() const {
    const int n = As<QLineEdit>(widget())->maxLength();
    // 32767 is QLineEdit's own default limit and stands for "no limit" here: setMaxLength(0)
    // stores 32767 and this returns 0. An explicit 32767 therefore also reads back as 0.
    return n == 32767 ? 0 : n;
}

void TEdit::setMaxLength(int length) {
    As<QLineEdit>(widget())->setMaxLength(length > 0 ? length : 32767);
}

void TEdit::SelectAll() {
    As<QLineEdit>(widget())->selectAll();
}

// ---- TButton ----

TButton::TButton(TComponent* owner) : TWinControl(owner, new QPushButton()) {
    SetBounds(0, 0, 75, 25);
    // Qt makes push buttons in a dialog auto-default, so Enter could press one that setDefault()
    // never marked.
    As<QPushButton>(widget())->setAutoDefault(false);
    QObject::connect(As<QPushButton>(widget()), &QPushButton::clicked, widget(), [this] { Click(); });
}

void TButton::setCaption(const AnsiString& caption) {
    caption_ = caption;
    As<QPushButton>(widget())->setText(QStr(caption));
}

void TButton::setDefault(bool isDefault) {
    default_ = isDefault;
    As<QPushButton>(widget())->setDefault(isDefault);
}

void TButton::Click() {
    // The form gets its result before the base class runs the click, so an OnClick handler can
    // still replace it. With mrNone the form's result is left alone.
    if (modalResult_ != mrNone)
        if (TForm* form = ParentForm(this)) form->setModalResult(modalResult_);
    TWinControl::Click();
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner, new QCheckBox()) {
    SetBounds(0, 0, 97, 17);
    // The toolkit has already toggled the box when it reports the user's click.
    QObject::connect(As<QCheckBox>(widget()), &QCheckBox::clicked, widget(), [this] { Click(); });
}

void TCheckBox::setCaption(const AnsiString& caption) {
    caption_ = caption;
    As<QCheckBox>(widget())->setText(QStr(caption));
}

bool TCheckBox::getChecked() const {
    return As<QCheckBox>(widget())->isChecked();
}

void TCheckBox::setChecked(bool checked) {
    // Assigning the present state raises no click, so a handler that writes the same value back
    // does not recurse.
    if (checked == getChecked()) return;
    As<QCheckBox>(widget())->setChecked(checked);
    Click(); // the toolkit reports no click for a change in code
}

// ---- TRadioButton ----

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner, new QRadioButton()) {
    SetBounds(0, 0, 113, 17);
    auto* radio = As<QRadioButton>(widget());
    // Exclusion among the buttons of one parent is kept here: the toolkit ignores unchecking a checked one.
    radio->setAutoExclusive(false);
    // With Qt's exclusion off, a click on a checked button unchecks the widget; SetState(true,
    // ...) restores it from checked_.
    QObject::connect(radio, &QRadioButton::clicked, widget(), [this] { SetState(true, true); });
}

void TRadioButton::setCaption(const AnsiString& caption) {
    caption_ = caption;
    As<QRadioButton>(widget())->setText(QStr(caption));
}

void TRadioButton::setChecked(bool checked) {
    SetState(checked, false);
}

void TRadioButton::SetState(bool checked, bool byUser) {
    auto* radio = As<QRadioButton>(widget());
    if (checked == checked_) {
        radio->setChecked(checked_); // a click on the checked one leaves it checked
        return;
    }
    (void)byUser;
    // Recorded before the siblings and Click() run, so a nested call with the same state takes the
    // early return above. If A is checked and the user clicks B, B is recorded first, A is
    // unchecked through its own SetState, and only then does B's Click() run, so its handler sees
    // just B checked.
    checked_ = checked;
    radio->setChecked(checked);
    // Unchecking ends here: it touches no sibling and raises no click.
    if (!checked) return;
    if (TWinControl* parent = getParent())
        for (int i = 0; i < parent->getControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(parent->getControl(i)); other && other != this)
                other->SetState(false, false);
    Click();
}

// ---- TComboBox ----

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner, new ComboWidget()), items_(new TStrings()) {
    SetBounds(0, 0, 145, 21);
    As<ComboWidget>(widget())->beforePopup = [this] {
        if (OnDropDown) vcl::Dispatch([&] { OnDropDown(this); });
    };
    auto* combo = As<QComboBox>(widget());
    combo->setEditable(true);
    // Otherwise Enter would add the typed text to the widget's list, which would then differ from
    // items_.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(8);
    items_->OnChange = [this] { Reload(); };
    // Qt emits activated only for a choice by the user, so an index set in code does not arrive
    // here.
    QObject::connect(combo, &QComboBox::activated, widget(), [this](int index) { UserChose(index); });
    // Typing raises OnChange too; textEdited, unlike textChanged, stays silent for text set in
    // code.
    if (QLineEdit* edit = combo->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, widget(), [this] {
            if (OnChange) vcl::Dispatch([&] { OnChange(this); });
        });
}

TComboBox::~TComboBox() {
    // The hook captures this, so it is removed before the members are torn down.
    items_->OnChange = nullptr;
}

// Enter in an editable box reports the same choice twice within one key stroke: it counts once.
void TComboBox::UserChose(int) {
    if (choosing_) return;
    choosing_ = true;
    // A zero timer clears the flag on the next pass of the event loop. It is started before the
    // handler runs, so a handler with an event loop of its own, such as a modal dialog, does not
    // keep later choices blocked.
    QTimer::singleShot(0, widget(), [this] { choosing_ = false; });
    if (OnChange) vcl::Dispatch([&] { OnChange(this); });
}

// Rebuilds the widget's list from items_ after a change, with signals blocked so that the refill
// is not reported as a choice.
void TComboBox::Reload() {
    auto* combo = As<QComboBox>(widget());
    const QSignalBlocker quiet(combo);
    const int index = combo->currentIndex();
    const QString text = combo->currentText();
    combo->clear();
    for (int i = 0; i < items_->getCount(); ++i)
        combo->addItem(QStr(items_->getString(i)));
    // The selection is kept by position, not by text: with index 2 and only two entries left, it
    // becomes -1. It must be set even to -1, because Qt selects the first entry when an empty box
    // is filled.
    combo->setCurrentIndex(index < combo->count() ? index : -1);
    // Without a selected entry, the text the user had typed is put back; otherwise the edit shows
    // the entry now at the old position.
    if (style_ != csDropDownList && combo->lineEdit())
        combo->lineEdit()->setText(index >= 0 ? combo->currentText() : text);
}

int TComboBox::getItemIndex() const {
    return As<QComboBox>(widget())->currentIndex();
}

void TComboBox::setItemIndex(int index) {
    auto* combo = As<QComboBox>(widget());
    const QSignalBlocker quiet(combo);
    // An index out of range clears the selection instead of failing.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void TComboBox::setStyle(TComboBoxStyle style) {
    style_ = style;
    auto* combo = As<QComboBox>(widget());
    const QSignalBlocker quiet(combo);
    // csSimple is handled like csDropDown: both give an editable box with a list that drops down.
    combo->setEditable(style != csDropDownList);
    if (QLineEdit* edit = combo->lineEdit()) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(
            edit, &QLineEdit::textEdited, widget(),
            [this] {
                if (OnChange) vcl::Dispatch([&] { OnChange(this); });
            },
            Qt::UniqueConnection);
    }
}

AnsiString TComboBox::getText() const {
    return AStr(As<QComboBox>(widget())->currentText());
}

void TComboBox::setText(const AnsiString& text) {
    auto* combo = As<QComboBox>(widget());
    const QSignalBlocker quiet(combo);
    // A list-only box can show nothing but its entries, so the text selects a matching one, case
    // included, and clears the selection when there is none.
    if (combo->isEditable())
        combo->setEditText(QStr(text));
    else
        combo->setCurrentIndex(combo->findText(QStr(text)));
}

int TComboBox::getDropDownCount() const {
    return As<QComboBox>(widget())->maxVisibleItems();
}

void TComboBox::setDropDownCount(int count) {
    As<QComboBox>(widget())->setMaxVisibleItems(count < 1 ? 1 : count);
}

// ---- TGroupBox ----

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, new QGroupBox()) {
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::setCaption(const AnsiString& caption) {
    caption_ = caption;
    As<QGroupBox>(widget())->setTitle(QStr(caption));
}
