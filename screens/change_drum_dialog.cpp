#include "screens/change_drum_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>

#include "program/program.h"
#include "ui/kit.h"

namespace tunemate {

namespace {

// The sounds in alphabetical order, after an empty first item.
constexpr const char* kDrumItems[] = {
    "",
    "Accoustic Bass Drum",
    "Acoustic Snare ",
    "Bell Tree ",
    "Cabasa ",
    "Castanets ",
    "Chinese Cymbal ",
    "Claves",
    "Closed High Hat ",
    "Cowbell ",
    "Crash Cymbal 1 ",
    "Crash Cymbal 2 ",
    "Electric Snare ",
    "Hand Clap ",
    "High Agogo ",
    "High Bongo ",
    "High Floor Tom ",
    "High Mid Tom ",
    "High Q",
    "High Timbale ",
    "High Tom ",
    "High Wood Block ",
    "Jingle Bell ",
    "Kick Drum 2",
    "Long Guiro",
    "Long Whistle ",
    "Low Agogo",
    "Low Bongo",
    "Low Conga",
    "Low Floor Tom",
    "Low Mid Tom",
    "Low Timbale",
    "Low Tom",
    "Low Wood Block",
    "Maracas",
    "Metronome Bell",
    "Metronome Click",
    "Mute Cuica",
    "Mute High Conga",
    "Mute Surdo",
    "Mute Triangle",
    "Open Cuica",
    "Open High Conga",
    "Open High Hat",
    "Open Surdo",
    "Open Triangle",
    "Pedal High Hat",
    "Ride Bell",
    "Ride Cymbal 1",
    "Ride Cymbal 2",
    "Shaker",
    "Short Guiro",
    "Short Whistle",
    "Side Stick",
    "Slap",
    "Soratoh 1",
    "Soratoh 2",
    "Splash Cymbal",
    "Square Click",
    "Sticks",
    "Tambourine",
    "Vibraslap",
};

}  // namespace

TChangeDrum::TChangeDrum(TuneMate& program, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), program_(program) {
    setObjectName(QStringLiteral("ChangeDrum"));
    setWindowTitle(QStringLiteral("DRUM LIST"));
    setFixedSize(177, 144);
    ui::FillBackground(this, ui::kDeepNavy);

    auto* list = new QComboBox(this);
    list->setObjectName(QStringLiteral("DrumChange"));
    list->setGeometry(6, 6, 165, 28);
    for (const char* item : kDrumItems) list->addItem(QString::fromLatin1(item));
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, ui::kNavy);
    palette.setColor(QPalette::Button, ui::kNavy);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    list->setPalette(palette);
    list->setFont(ui::ComicFont(12));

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
}

void TChangeDrum::DrumTabsClick() {
    program_.moves().MoveDrumListToDrumTabs();
}
void TChangeDrum::CHANGEClick() {
    program_.moves().MoveDrumListToDrumTabs();
}
void TChangeDrum::CANCELClick() {
    program_.moves().MoveDrumListCancel();
}

void TChangeDrum::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace tunemate
