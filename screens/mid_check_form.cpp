/*
 * Builds the small frameless navy PLAY/TEST window and makes it the target of MIDI input. The
 * constructor hands the device a poster that queues each packed message as an event on this
 * window; customEvent later passes each one to the program on the GUI thread, in the same queue as
 * clicks. PLAY and TEST set the sequence's play mode and hide the window, and PLAY may also show
 * the waiting window.
 */
#include "screens/mid_check_form.h"

#include <QCoreApplication>
#include <QFont>
#include <QPalette>
#include <QPushButton>

#include "ui/posted_message.h"

namespace tunemate {

namespace {

const QColor kNavy(0, 0, 128);

// Comic Sans MS bold where the machine has it; a similar hand, or the plain sans, elsewhere.
QFont buttonFont(int pixelSize) {
    QFont font;
    // The families are tried in this order, so the first one installed is used.
    font.setFamilies({"Comic Sans MS", "Comic Neue", "Comic Relief", "DejaVu Sans", "Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int pixelSize,
                        QRect place) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(buttonFont(pixelSize));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::red);
    button->setPalette(palette);
    button->setGeometry(place);
    return button;
}

}  // namespace

TMidCheckForm::TMidCheckForm(TuneMate& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      program_(program),
      state_(program.state()),
      input_(program.midiInput()) {
    // The poster is handed over before anything else, so messages reach this window for its whole
    // life; the destructor's disconnectWindow ends that.
    input_.setDeliver(deliverer());
    setObjectName(QStringLiteral("MidCheckForm"));
    setFixedSize(280, 146);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kNavy);
    setPalette(palette);
    setAutoFillBackground(true);

    // The PLAY button fills the top of the 280×146 window in large type, and TEST sits smaller
    // beneath it.
    playButton_ = makeButton(this, "PLAYBTN", "PLAY", 52, QRect(12, 8, 256, 84));
    testButton_ = makeButton(this, "TESTBTN", "TEST", 24, QRect(80, 100, 120, 38));
    connect(playButton_, &QPushButton::clicked, this, &TMidCheckForm::PLAYBTNClick);
    connect(testButton_, &QPushButton::clicked, this, &TMidCheckForm::TESTBTNClick);
}

TMidCheckForm::~TMidCheckForm() {
    input_.disconnectWindow();
}

MidiDeliver TMidCheckForm::deliverer() {
    return
        [this](uint32_t packed) {
            QCoreApplication::postEvent(
                this, new ui::PostedMessage(ui::PostedMessage::kMidiInput, packed));
        };
}

void TMidCheckForm::PLAYBTNClick() {
    // Play mode 1 means real play; TESTBTNClick sets 0.
    state_.sequence.PlayMode = 1;
    // The song waits for the player's first chord: the keyboard, silent since the file's
    // opening stopped the drums, is heard again, so that the chord starts the song.
    if (!state_.sequence.SequenceRunning) state_.sequence.SequenceStopped = false;
    hide();
    // The waiting window is shown only when a callback was set and the sequence is not already
    // running.
    if (!state_.sequence.SequenceRunning && showWaiting_) showWaiting_();
}

void TMidCheckForm::TESTBTNClick() {
    state_.sequence.PlayMode = 0;
    hide();
}

void TMidCheckForm::customEvent(QEvent* event) {
    // Only kMidiInput messages are taken here; every other custom event goes to QWidget.
    if (const auto* message = ui::PostedMessage::As(event, ui::PostedMessage::kMidiInput)) {
        program_.OnMidiInput(message->value());
        return;
    }
    QWidget::customEvent(event);
}

}  // namespace tunemate
