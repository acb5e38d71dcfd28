/*
 * Runs the open and save dialogs through one shared routine, Run. It first offers the dialog to
 * the test responder; an active turn supplies the answer and no Qt dialog is built. Otherwise the
 * stored properties are copied to a QFileDialog, which runs modally. The file name is written back
 * only when a file was chosen, so a cancelled dialog keeps the earlier one.
 */
#include "platform/vcl/FileDialog.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/Gui.h"
#include "platform/vcl/internal/Responder.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include <vector>

bool ForceCurrentDirectory = false;

namespace {

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

AnsiString AStr(const QString& s) {
    return AnsiString::FromUtf8(s.toUtf8().toStdString());
}

// "Text files|*.txt;*.log|All|*.*" to the toolkit's "Text files (*.txt *.log)" entries.
QStringList NameFilters(const AnsiString& filter) {
    const QStringList parts = QStr(filter).split(QLatin1Char('|'));
    QStringList list;
    // Takes the parts in pairs, so a description without a pattern is dropped; an empty filter
    // splits into one part and gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        list << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return list;
}

AnsiString WithDefaultExt(const AnsiString& name, const AnsiString& ext) {
    if (ext.IsEmpty() || name.IsEmpty()) return name;
    const QString file = QStr(name);
    // Only a dot after the last separator counts as an extension: "a.b/file" with "txt" becomes
    // "a.b/file.txt". Without a separator slash is -1 and the search starts at 0.
    const int slash = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    if (file.indexOf(QLatin1Char('.'), slash + 1) >= 0) return name;
    return name + "." + ext;
}

} // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
    return Run(false);
}

bool TSaveDialog::Execute() {
    return Run(true);
}

bool TOpenDialog::Run(bool save, bool picture) {
    vcl::detail::EnsureApplication();
    vcl::testing::Shown shown;
    shown.kind = picture ? vcl::testing::WindowKind::PictureDialog
                 : save  ? vcl::testing::WindowKind::SaveDialog
                         : vcl::testing::WindowKind::OpenDialog;
    shown.caption = title_;
    shown.fileName = fileName_;
    shown.filter = filter_;
    const vcl::detail::ResponderTurn turn = vcl::detail::ResponderOnShow(shown);
    if (turn.active) {
        bool chosen = false;
        {
            vcl::detail::ModalScope modal;
            if (turn.reply.act) vcl::Dispatch(turn.reply.act);
            chosen = !turn.reply.closeWindow && turn.reply.result == IDOK;
        }
        // The real dialog gets the extension through setDefaultSuffix; a scripted name has to have
        // it added here.
        if (chosen) fileName_ = WithDefaultExt(turn.reply.fileName, defaultExt_);
        vcl::detail::ResponderResult(turn.index, chosen ? IDOK : IDCANCEL);
        return chosen;
    }

    QFileDialog dialog(nullptr, QStr(title_));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Without ofFileMustExist an open dialog also accepts the name of a file that does not exist.
    dialog.setFileMode(save                                 ? QFileDialog::AnyFile
                       : options_.Contains(ofFileMustExist) ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the question is switched off when the option is
    // missing.
    if (save && !options_.Contains(ofOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = NameFilters(filter_);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // An index outside the list, such as 0, leaves the choice of filter to Qt.
        if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
            dialog.selectNameFilter(filters[filterIndex_ - 1]);
    }
    if (!defaultExt_.IsEmpty()) dialog.setDefaultSuffix(QStr(defaultExt_));
    QString dir = QStr(initialDir_);
    if (dir.isEmpty() && ForceCurrentDirectory) dir = QDir::currentPath();
    if (!dir.isEmpty()) dialog.setDirectory(dir);
    // Set after the directory, so that a full path in the file name decides where the dialog
    // opens.
    if (!fileName_.IsEmpty()) dialog.selectFile(QStr(fileName_));
    int result = 0;
    {
        vcl::detail::ModalScope modal;
        result = dialog.exec();
    }
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName_ = AStr(QDir::toNativeSeparators(dialog.selectedFiles().front()));
    // Back to counting from 1: the second filter has position 1 and gives 2. A filter not in the
    // list gives -1 + 1 = 0.
    filterIndex_ = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}
