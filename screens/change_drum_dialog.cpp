/*
 * Builds the drum list dialog and passes its controls on to the shared DrumList and to the
 * program's screen moves. The combo box is filled from DrumItems, and the window registers itself
 * as a view of the list. The list reports its choice back through showSelectedItem, which is
 * applied with the combo's signals blocked so that it does not return as a fresh choice. The view
 * is added as the last step of construction and removed in the destructor.
 */
#include "screens/change_drum_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "program/program.h"
#include "ui/kit.h"

namespace tunemate {

TChangeDrum::TChangeDrum(TuneMate& program, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      program_(program),
      list_(program.drumList()) {
    setObjectName(QStringLiteral("ChangeDrum"));
    setWindowTitle(QStringLiteral("DRUM LIST"));
    setFixedSize(177, 144);
    ui::FillBackground(this, ui::kDeepNavy);

    drumChange_ = new QComboBox(this);
    drumChange_->setObjectName(QStringLiteral("DrumChange"));
    drumChange_->setGeometry(6, 6, 165, 28);
    drumChange_->setMaxVisibleItems(16);
    for (std::string_view item : DrumItems) {
        drumChange_->addItem(QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())));
    }
    QPalette palette = drumChange_->palette();
    palette.setColor(QPalette::Base, ui::kNavy);
    palette.setColor(QPalette::Button, ui::kNavy);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    drumChange_->setPalette(palette);
    drumChange_->setFont(ui::ComicFont(12));
    // Nothing is chosen until the player chooses, or the DRUM LIST button chooses the first.
    drumChange_->setCurrentIndex(list_.selectedItem());
    connect(drumChange_, &QComboBox::currentIndexChanged, this, &TChangeDrum::DrumChangeChange);

    QPushButton* select =
        ui::MakeButton(this, "DrumTabs", QStringLiteral("SELECT DRUM"), QRect(6, 40, 165, 30),
                       QStringLiteral("Select New Drum"), 13);
    QPushButton* change =
        ui::MakeButton(this, "CHANGE", QStringLiteral("CHANGE DRUM"), QRect(6, 74, 165, 30),
                       QStringLiteral("Change the Drum thats playing"), 13);
    QPushButton* cancel = ui::MakeButton(this, "CANCEL", QStringLiteral("CANCEL"),
                                         QRect(6, 108, 165, 30), QStringLiteral("NO CHANGES"), 13);
    connect(select, &QPushButton::clicked, this, &TChangeDrum::DrumTabsClick);
    connect(change, &QPushButton::clicked, this, &TChangeDrum::CHANGEClick);
    connect(cancel, &QPushButton::clicked, this, &TChangeDrum::CANCELClick);

    list_.addView(this);
}

TChangeDrum::~TChangeDrum() {
    list_.removeView(this);
}

void TChangeDrum::DrumChangeChange(int item) {
    list_.ItemChosen(item);
}

// SELECT DRUM and CHANGE DRUM each act on the list first and then return to the drum tabs screen.
// CANCEL only makes the move.
void TChangeDrum::DrumTabsClick() {
    list_.SelectDrum();
    program_.moves().MoveDrumListToDrumTabs();
}

void TChangeDrum::CHANGEClick() {
    list_.ChangeDrum();
    program_.moves().MoveDrumListToDrumTabs();
}

void TChangeDrum::CANCELClick() {
    program_.moves().MoveDrumListCancel();
}

void TChangeDrum::showSelectedItem(int item) {
    // Blocks currentIndexChanged while the list's choice is shown. Without it, DrumChangeChange
    // would hand the same item straight back to ItemChosen.
    const QSignalBlocker quiet(drumChange_);
    drumChange_->setCurrentIndex(item);
}

void TChangeDrum::closeEvent(QCloseEvent* event) {
    // Ignoring the event leaves the window as it was when the title bar asks it to close.
    event->ignore();
}

}  // namespace tunemate
