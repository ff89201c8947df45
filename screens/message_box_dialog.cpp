/*
 * Implements the program's user dialogs with Qt's modal boxes. Plain messages and Yes/No/Cancel
 * questions use a QMessageBox; opening and saving share one QFileDialog set-up, which differs only
 * in its accept mode. Each call blocks in exec until the user closes the box and then turns the
 * answer into the program's own type.
 */
#include "screens/message_box_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace tunemate {

namespace {

// kNone, and any value not listed, shows no icon.
QMessageBox::Icon ToIcon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::kExclamation:
            return QMessageBox::Warning;
        case BoxIcon::kQuestion:
            return QMessageBox::Question;
        case BoxIcon::kInformation:
            return QMessageBox::Information;
        case BoxIcon::kNone:
            break;
    }
    return QMessageBox::NoIcon;
}

// "description|pattern" as the file dialogs write it: "description (pattern)".
QString NameFilter(const std::string& filter) {
    const QString text = QString::fromStdString(filter);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0) return text;
    return text.left(bar).trimmed() + QStringLiteral(" (") + text.mid(bar + 1) + QLatin1Char(')');
}

std::optional<std::string> AskFile(QFileDialog::AcceptMode mode, const std::string& filter,
                                   const std::string& extension) {
    // The dialog is parented to the active window so it sits over it, and it starts in the
    // process's current directory.
    QFileDialog dialog(QApplication::activeWindow(), QString(), QDir::currentPath(),
                       NameFilter(filter));
    dialog.setAcceptMode(mode);
    // A typed name is taken whether the file is there or not; the open reports a missing one.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The extension is added when the typed name has none.
    dialog.setDefaultSuffix(QString::fromStdString(extension));
    // The save dialog asks before a file is overwritten (Qt's default).
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::optional<std::string> MessageBoxDialogs::askOpenFile(const std::string& filter,
                                                          const std::string& extension) {
    return AskFile(QFileDialog::AcceptOpen, filter, extension);
}

std::optional<std::string> MessageBoxDialogs::askSaveFile(const std::string& filter,
                                                          const std::string& extension) {
    return AskFile(QFileDialog::AcceptSave, filter, extension);
}

// Every kind of beep sounds the same single system beep.
void MessageBoxDialogs::beep(BeepKind) {
    QApplication::beep();
}

void MessageBoxDialogs::message(const std::string& text, const std::string& caption, BoxIcon icon) {
    QMessageBox box(ToIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
}

Answer MessageBoxDialogs::askYesNoCancel(const std::string& text, const std::string& caption,
                                         BoxIcon icon) {
    QMessageBox box(ToIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Cancel, Escape, or closing the box all fall to the default branch and give kCancel.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::kYes;
        case QMessageBox::No:
            return Answer::kNo;
        default:
            return Answer::kCancel;
    }
}

}  // namespace tunemate
