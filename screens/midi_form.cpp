/*
 * Builds the MIDI player window and wires it to the program's MidiPlayer. The four buttons and the
 * two timers each call a player method. The window in turn serves as the player's view (caption,
 * progress bar, file list) and as its timer switch. The constructor registers the window with the
 * player before reading the file list and starting both timers; the destructor unregisters it.
 */
#include "screens/midi_form.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <limits>
#include <utility>

#include "program/program.h"
#include "ui/kit.h"

namespace tunemate {

namespace {

// Fits a 64-bit value into int: negatives become 0 and anything above INT_MAX is capped, so
// 5,000,000,000 gives 2,147,483,647.
int ProgressValue(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TMidiForm::TMidiForm(TuneMate& program, QWidget* parent)
    : ui::Screen(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      player_(program.player()) {
    setObjectName(QStringLiteral("MidiForm"));
    setWindowTitle(QString::fromLatin1(kPlayerCaption.data(), kPlayerCaption.size()));
    setFixedSize(320, 312);
    ui::FillBackground(this, ui::kNavy);

    ui::MakePanel(this, "Panel1", QStringLiteral("Single Play                   "),
                  QRect(0, 0, 320, 30), ui::kDeepNavy, ui::kRed, ui::ComicFont(16));

    ui::MakeGlyphButton(this, "MediaPlayer1", ui::Glyph::kStart, QRect(8, 38, 36, 28),
                        QStringLiteral("Start Selected Midi File"));
    ui::MakeGlyphButton(this, "BitBtn3", ui::Glyph::kOpen, QRect(48, 38, 36, 28),
                        QStringLiteral("Choose MIDI File"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setGeometry(92, 42, 220, 20);
    // A placeholder range until the player calls setProgressRange.
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    progress_->setTextVisible(false);

    ui::MakeButton(this, "BitBtn1", QStringLiteral("Auto Midi Play "), QRect(8, 72, 148, 30),
                   QStringLiteral("Start Auto Play"), 14);
    ui::MakeButton(this, "BitBtn2", QStringLiteral("STOP Midi Play "), QRect(164, 72, 148, 30),
                   QStringLiteral("Stop All Midi Play"), 14);

    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("MidiFileListBox"));
    files_->setGeometry(8, 110, 304, 194);
    // The list is only a display; it is disabled so it takes no clicks.
    files_->setEnabled(false);
    files_->setFont(ui::ComicFont(14, false));
    ui::SetHint(files_, QStringLiteral("Midi Files"));
    QPalette palette = files_->palette();
    // The same colours are set in every colour group, so the list stays yellow on deep navy while
    // it is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, ui::kDeepNavy);
        palette.setColor(group, QPalette::Text, ui::kYellow);
    }
    files_->setPalette(palette);

    timer1_.setObjectName(QStringLiteral("Timer1"));
    // Timer1 drives the player's progress updates and Timer2 its advance to the next file, as
    // enableTimer's mapping shows.
    timer1_.setInterval(kProgressIntervalMs);
    timer2_.setObjectName(QStringLiteral("Timer2"));
    timer2_.setInterval(kAdvanceIntervalMs);
    connect(&timer1_, &QTimer::timeout, this, [this] { player_.Timer1Timer(); });
    connect(&timer2_, &QTimer::timeout, this, [this] { player_.Timer2Timer(); });

    // The names must match the object names given to the buttons above, because each button is
    // found by name.
    const std::pair<const char*, void (MidiPlayer::*)()> buttons[] = {
        {"MediaPlayer1", &MidiPlayer::MediaPlayer1Click},
        {"BitBtn3", &MidiPlayer::BitBtn3Click},
        {"BitBtn1", &MidiPlayer::BitBtn1Click},
        {"BitBtn2", &MidiPlayer::BitBtn2Click}};
    for (const auto& [name, handler] : buttons) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this,
                [player = &player_, click = handler] { (player->*click)(); });
    }

    // The window is registered as view and timers before fillFileList, so the player has both when
    // it reads the list.
    player_.setView(this);
    player_.setTimers(this);
    fillFileList();
    // Both timers run from the start; with no auto play the first advance ends at once.
    timer1_.start();
    timer2_.start();
}

TMidiForm::~TMidiForm() {
    // Unregistering leaves the player with no pointer to a window that is being destroyed.
    player_.setView(nullptr);
    player_.setTimers(nullptr);
}

void TMidiForm::fillFileList() {
    player_.ReadFileList();
}

void TMidiForm::showCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void TMidiForm::setProgressRange(int64_t maximum) {
    // The maximum is at least 1, so a length of 0 gives the range 0..1 rather than an empty 0..0.
    progress_->setRange(0, std::max(1, ProgressValue(maximum)));
}

void TMidiForm::setProgress(int64_t position) {
    // The value is capped at the current maximum, so a position past the end shows a full bar.
    progress_->setValue(std::min(ProgressValue(position), progress_->maximum()));
}

void TMidiForm::showFileList(const std::vector<std::string>& names) {
    files_->clear();
    for (const std::string& name : names) files_->addItem(QString::fromStdString(name));
}

// kProgress maps to Timer1 and any other timer to Timer2, the same mapping timerEnabled uses.
void TMidiForm::enableTimer(PlayerTimer which, bool on) {
    if (on) {
        timer(which).start();
    } else {
        timer(which).stop();
    }
}

bool TMidiForm::timerEnabled(PlayerTimer which) const {
    return (which == PlayerTimer::kProgress ? timer1_ : timer2_).isActive();
}

}  // namespace tunemate
