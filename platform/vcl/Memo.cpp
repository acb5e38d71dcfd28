/*
 * Keeps a QPlainTextEdit and a TStrings holding the same text, each updating the other. A change
 * to lines_ runs LinesChanged, which fills the editor; a change in the editor runs UserEdited,
 * which refills lines_. syncing_ is set while either side is written, so that the echo is ignored.
 */
#include "platform/vcl/Memo.h"

#include "platform/vcl/internal/Painting.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace {

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

AnsiString AStr(const QString& s) {
    return AnsiString::FromUtf8(s.toUtf8().toStdString());
}

} // namespace

TMemo::TMemo(TComponent* owner)
    : TWinControl(owner, new QPlainTextEdit()), edit_(static_cast<QPlainTextEdit*>(widget())),
      lines_(new TStrings()) {
    SetBounds(0, 0, 185, 89);
    setColorFlag(clWindow);
    lines_->OnChange = [this] { LinesChanged(); };
    QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] { UserEdited(); });
}

TMemo::~TMemo() {
    lines_->OnChange = nullptr;
}

AnsiString TMemo::getText() const {
    AnsiString text;
    // The break goes before every line but the first: "a" and "b" give "a\r\nb", with none at the
    // end.
    for (int i = 0; i < lines_->getCount(); ++i)
        text += (i ? "\r\n" : "") + lines_->getString(i);
    return text;
}

void TMemo::setText(const AnsiString& text) {
    QString s = QStr(text);
    // CR LF must go first; replacing single CRs before it would turn one break into two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    edit_->setPlainText(s); // the lines follow through UserEdited
}

void TMemo::ApplyColor() {
    QPalette p = edit_->palette();
    // Base is the background a text editor paints behind its text.
    p.setColor(QPalette::Base, vcl::detail::QColorOf(getColor()));
    edit_->setPalette(p);
}

void TMemo::LinesChanged() {
    if (syncing_) return;
    QStringList all;
    for (int i = 0; i < lines_->getCount(); ++i)
        all << QStr(lines_->getString(i));
    // setPlainText reports a text change at once; unguarded, UserEdited would clear lines_ while
    // its own change is still being handled.
    syncing_ = true;
    edit_->setPlainText(all.join(QLatin1Char('\n')));
    syncing_ = false;
}

// An empty text has no line; otherwise every line break starts one, also a last empty one.
void TMemo::UserEdited() {
    if (syncing_) return;
    const QString text = edit_->toPlainText();
    syncing_ = true;
    lines_->Clear();
    // Splitting an empty text would give one empty piece, hence the test. "a\n" gives "a" and an
    // empty line.
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines_->Add(AStr(line));
    syncing_ = false;
}
