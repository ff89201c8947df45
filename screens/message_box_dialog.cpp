#include "screens/message_box_dialog.h"

#include <QApplication>
#include <QMessageBox>

namespace tunemate {

namespace {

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

}  // namespace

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
