/*
 * Builds the combo screen, a fixed 804×585 window. It holds a grid of cell buttons, one for each
 * bar and position, the four part columns (channel, instrument, octave, pan), the live controls,
 * the tool buttons and the file and move buttons. Each handler forwards its change to the
 * program's combo composer, editor, file or move operations and changes nothing on the screen
 * itself. What those operations decide comes back through the ComboView calls at the end. The
 * constructor registers this window as a combo view and as an instrument view of the input
 * handler, and the destructor removes it from both. The view calls set boxes and sliders with
 * signals blocked, so showing a value never comes back as a new change.
 */
#include "screens/orchestra_form.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "core/combo_names.h"
#include "core/step_numbering.h"
#include "program/program.h"
#include "ui/kit.h"

namespace tunemate {

namespace {

using ui::Text;

// The grid: eight rows of four groups of eight buttons, the gaps between the groups holding
// the row's bar number.
constexpr int kGridLeft = 216;
// The y of bar 1's row; each later bar sits kRowPitch lower.
constexpr int kGridTop = 120;
constexpr int kRowPitch = 32;
// A cell is 15 wide on a pitch of 16, which leaves a one-pixel gap between neighbours.
constexpr int kCellWidth = 15;
constexpr int kCellHeight = 24;
constexpr int kCellPitch = 16;

// The parts' boxes on the left, part 1..4 (entry 0 unused).
constexpr std::array<int, 5> kPartTop{0, 112, 180, 252, 320};
constexpr std::array<const char*, 5> kPartLabel{"", "PIANO PART ", "STRINGS PART ", "BRASS PART ",
                                                "BASS PART "};
constexpr std::array<const char*, 5> kInstHint{"", "Select Main Instrument",
                                               "Select Second Instrument",
                                               "Select Third Instrument", "Select Base Instrument"};
constexpr std::array<const char*, 5> kOctaveBoxName{"", "PianoOctaveBox", "StringsOctaveBox",
                                                    "BrassOctaveBox", "BassOctaveBox"};

// The eleven tool buttons by cell value: name, normal caption, test caption, hint, place.
struct Tool {
    const char* name;
    const char* caption;
    const char* testCaption;
    const char* hint;
    QRect place;
};
// Each tool's index is the cell value passed to ToolClick. buildTools reads entries
// 0..kCellValues-1, so kCellValues must not exceed this table's eleven entries.
const std::array<Tool, 11> kTools{{
    {"Znote", "BLANK ", "BLANK ", "Blank Out Buttons", QRect(132, 476, 100, 30)},
    {"Note1Chord", "1st ", "A ", "First Note of Left Clef", QRect(244, 440, 90, 30)},
    {"Note2Chord", "2nd ", "B ", "Second Note of Left Clef", QRect(346, 440, 90, 30)},
    {"Note3Chord", "3rd ", "C ", "Third Note of Left Clef", QRect(456, 440, 90, 30)},
    {"Note4Chord", "4th ", "D ", "Fourth or Seventh Note of Left Clef", QRect(558, 440, 90, 30)},
    {"ChordNote2", "Chord ", "7th ", "Full Four Note Chord", QRect(660, 440, 90, 30)},
    {"Octave1st", ":1st ", "E ", "First Octave Note of Left Clef", QRect(244, 476, 90, 30)},
    {"Octave2nd", ":2nd ", "F ", "Second Octave Note of Left Clef", QRect(346, 476, 90, 30)},
    {"Octave3rd", ":3rd ", "G ", "Third Octave Note of Left Clef", QRect(456, 476, 90, 30)},
    {"Octave4th", ":4th ", "m ", "Fourth or Seventh Octave Note of Left Clef",
     QRect(558, 476, 90, 30)},
    {"OctaveChord", ":Chord ", "# ", "Full Four Octave Note Chord", QRect(660, 476, 90, 30)},
}};

// A deep navy panel in Comic type; a hint is added only when one is given.
QLabel* Panel(QWidget* parent, const char* name, const char* caption, const QRect& place,
              const char* hint = nullptr, const QColor& text = ui::kRed, int pixelSize = 14) {
    QLabel* panel = ui::MakePanel(parent, name, QString::fromLatin1(caption), place, ui::kDeepNavy,
                                  text, ui::ComicFont(pixelSize));
    if (hint) ui::SetHint(panel, QString::fromLatin1(hint));
    return panel;
}

QComboBox* Box(QWidget* parent, const QString& name, const QRect& place, const char* hint) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(ui::ComicFont(11, false));
    ui::SetHint(box, QString::fromLatin1(hint));
    return box;
}

// Sets only the caption's colour and leaves the face as it is.
void Colour(QPushButton* button, const QColor& colour) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
}

// A tool, test or damp button's caption: red, or yellow when chosen or on. Yellow stands on
// a dark face, where it can be read.
void Light(QPushButton* button, bool on) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, on ? ui::kYellow : ui::kRed);
    palette.setColor(QPalette::Button, on ? ui::kDeepNavy : ui::kSilver);
    button->setPalette(palette);
}

// Signals are blocked, so a view update does not fire currentIndexChanged back into the composer.
// An item outside the box, such as 20 in a 16-item box, clears the selection (-1).
void SelectQuietly(QComboBox* box, int item) {
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(item >= 0 && item < box->count() ? item : -1);
}

}  // namespace

// Each group of eight adds one extra pitch for its bar-number gap. Position 9 (k=8) lands at
// 216+128+16=360, while position 8 ends at x 342, leaving 343..358 for the gap. Bar 3 lands at y
// 120+64=184.
QRect TOrchestraForm::CellPlace(int bar, int position) {
    const int k = position - 1;
    return QRect(kGridLeft + kCellPitch * k + kCellPitch * (k / 8),
                 kGridTop + kRowPitch * (bar - 1), kCellWidth, kCellHeight);
}

TOrchestraForm::TOrchestraForm(TuneMate& program, QWidget* parent)
    : ui::Screen(parent), program_(program) {
    setObjectName(QStringLiteral("OrchestraForm"));
    setWindowTitle(QStringLiteral("COMBO "));
    setFixedSize(804, 585);
    ui::FillBackground(this, ui::kNavy);

    buildGrid();
    buildParts();
    buildLiveControls();
    buildTools();
    buildButtons();

    // This registration is undone in the destructor, so the editor and input handler never call a
    // destroyed window.
    program_.comboEditor().views().add(this);
    program_.inputHandler().addInstrumentView(this);
}

TOrchestraForm::~TOrchestraForm() {
    program_.comboEditor().views().remove(this);
    program_.inputHandler().removeInstrumentView(this);
}

void TOrchestraForm::buildGrid() {
    QFont font = ui::ComicFont(10);
    for (int bar = 1; bar <= kBars; ++bar) {
        for (int position = 1; position <= kStepsPerBar; ++position) {
            auto* cell = new QPushButton(QStringLiteral(" "), this);
            // Cells are named by bar and position, for example "Inst2Button5".
            cell->setObjectName(QStringLiteral("Inst%1Button%2").arg(bar).arg(position));
            cell->setGeometry(CellPlace(bar, position));
            cell->setFont(font);
            cell->setFocusPolicy(Qt::NoFocus);
            Colour(cell, ui::kNavy);
            connect(cell, &QPushButton::clicked, this,
                    [this, bar, position] { InstButtonClick(bar, position); });
            // Cells are stored row-major: bar 1 takes slots 0..kStepsPerBar-1, and bar 2 starts at
            // kStepsPerBar.
            cells_[static_cast<size_t>((bar - 1) * kStepsPerBar + position - 1)] = cell;
        }
        // Gap g sits just right of position g*8 and shows the bar number. Gaps are numbered on
        // through the rows, so bar 2's first gap is "Gap4".
        for (int gap = 1; gap <= 3; ++gap) {
            const QRect left = CellPlace(bar, gap * 8);
            const std::string name = "Gap" + std::to_string((bar - 1) * 3 + gap);
            Panel(this, name.c_str(), std::to_string(bar).c_str(),
                  QRect(left.right() + 1, left.top(), kCellPitch, kCellHeight), nullptr,
                  ui::kSilver, 10);
        }
    }
    // The panel spans positions 25..32 of every bar, the last group of eight, from bar 1 down to
    // the last bar.
    const QRect first = CellPlace(1, 25);
    const QRect last = CellPlace(kBars, 32);
    auto* waltz = new QPushButton(QStringLiteral("WALTZ "), this);
    waltz->setObjectName(QStringLiteral("WaltzPanel"));
    waltz->setGeometry(first.united(last));
    waltz->setFont(ui::ComicFont(18));
    waltz->setEnabled(false);
    ui::SetHint(waltz, QStringLiteral("3 / 4 Timing only"));
    QPalette palette = waltz->palette();
    palette.setColor(QPalette::Button, ui::kBlue);
    // The disabled colours are set explicitly so that, though disabled, the panel still shows
    // silver text on blue.
    palette.setColor(QPalette::Disabled, QPalette::Button, ui::kBlue);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, ui::kSilver);
    waltz->setPalette(palette);
    waltz->setAutoFillBackground(true);
    // It stays hidden until showWaltzPanel(true).
    waltz->hide();
    waltzPanel_ = waltz;
}

void TOrchestraForm::buildParts() {
    Panel(this, "Panel4", "CH", QRect(24, 88, 40, 22), "Channel per Instrument");
    Panel(this, "Panel7", "INSTRUMENT ", QRect(64, 88, 145, 22), "Accompaniment Instrument");
    for (int part = 1; part <= kComboParts; ++part) {
        const int top = kPartTop[static_cast<size_t>(part)];
        QComboBox* chan = Box(this, QStringLiteral("InstChan%1").arg(part), QRect(24, top, 40, 24),
                              "Out Channel");
        for (int channel = 1; channel <= 16; ++channel) {
            // Channels 1..9 get a leading space so they line up with 10..16; item n is channel
            // n+1.
            chan->addItem(channel < 10 ? QStringLiteral(" %1").arg(channel)
                                       : QString::number(channel));
        }
        QComboBox* inst = Box(this, QStringLiteral("InstBox%1").arg(part), QRect(64, top, 145, 24),
                              kInstHint[static_cast<size_t>(part)]);
        // Item 0 is blank, so item k≥1 is InstrumentNames[k-1].
        inst->addItem(QString());
        for (std::string_view name : InstrumentNames) inst->addItem(Text(name));
        QComboBox* octave =
            Box(this, QString::fromLatin1(kOctaveBoxName[static_cast<size_t>(part)]),
                QRect(168, top + 28, 40, 24), "Instrument Octave");
        for (std::string_view item : OctaveItems) octave->addItem(Text(item));

        auto* label = new QLabel(QString::fromLatin1(kPartLabel[static_cast<size_t>(part)]), this);
        label->setObjectName(QStringLiteral("PartLabel%1").arg(part));
        label->setGeometry(4, top + 26, 160, 16);
        label->setFont(ui::ComicFont(11));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ui::kYellow);
        label->setPalette(palette);
        // Pan runs from 0 to 127 and starts at kCentrePan.
        QSlider* pan = ui::MakeSlider(
            this, QStringLiteral("PanBar%1").arg(part).toLatin1().constData(), Qt::Horizontal, 0,
            127, kCentrePan, QRect(4, top + 42, 160, 18), QStringLiteral("Instrument Position"));

        // Each part's lambdas capture its number, so one handler serves all four parts.
        connect(chan, &QComboBox::currentIndexChanged, this,
                [this, part](int item) { InstChanChange(part, item); });
        connect(inst, &QComboBox::currentIndexChanged, this,
                [this, part](int item) { InstBoxChange(part, item); });
        connect(octave, &QComboBox::currentIndexChanged, this,
                [this, part](int item) { OctaveBoxChange(part, item); });
        connect(pan, &QSlider::valueChanged, this,
                [this, part](int position) { PanBarChange(part, position); });
        chanBoxes_[static_cast<size_t>(part)] = chan;
        instBoxes_[static_cast<size_t>(part)] = inst;
        octaveBoxes_[static_cast<size_t>(part)] = octave;
        panBars_[static_cast<size_t>(part)] = pan;
    }

    Panel(this, "Panel33", "VOLUME ", QRect(4, 392, 80, 24), "Loudness");
    volumePanel_ =
        Panel(this, "VolumePanel", "75 ", QRect(88, 392, 44, 24), "Volume %", ui::kYellow);
    // The volume slider runs from 0 to 127 and starts at 50.
    volumeBar_ = ui::MakeSlider(this, "VolumeBar1", Qt::Horizontal, 0, 127, 50,
                                QRect(4, 420, 204, 18), QStringLiteral("Volume Control per Beat"));
    connect(volumeBar_, &QSlider::valueChanged, this, &TOrchestraForm::VolumeBar1Change);
}

void TOrchestraForm::buildLiveControls() {
    Panel(this, "COMBO", "COMBO ", QRect(4, 4, 204, 40), nullptr, ui::kRed, 28);
    Panel(this, "BarPanel", "BAR ", QRect(216, 10, 56, 30), "Current BAR");
    whichBar_ = Panel(this, "WhichBar", "0", QRect(276, 10, 40, 30), "Current BAR", ui::kYellow);
    auto* beat = new ui::LightPanel(this, "BeatIndicator", QRect(324, 14, 22, 22), ui::kGreen);
    ui::SetHint(beat, QStringLiteral("Beat Indicator"));
    fileName_ = Panel(this, "FileNamePanel", "", QRect(354, 10, 300, 30), "Active File Name",
                      ui::kYellow, 12);
    currentInstrument_ = Panel(this, "CurrentInstrument", "GrandPno", QRect(662, 10, 136, 30),
                               "Current Instrument", ui::kYellow);

    Panel(this, "Panel1", "THROUGH ", QRect(216, 52, 90, 28), "Through Channel");
    thruBox_ =
        Box(this, QStringLiteral("ThruBox"), QRect(310, 52, 56, 28), "Select Through Channel");
    // Unlike the part channel boxes, every item here has a leading space, including " 10".."16";
    // item n is still channel n+1.
    for (int channel = 1; channel <= 16; ++channel)
        thruBox_->addItem(QStringLiteral(" %1").arg(channel));
    connect(thruBox_, &QComboBox::currentIndexChanged, this, &TOrchestraForm::ThruBoxChange);

    Panel(this, "SplitPanel", "SPLIT", QRect(376, 52, 60, 28), "Rurivedo Split Point");
    splitPanel_ =
        Panel(this, "Panel6", "54", QRect(440, 52, 40, 28), "Rurivedo Split Point", ui::kYellow);
    // The spin button passes its direction to the handler, which steps the split point in the
    // composer.
    ui::MakeSpinButton(this, "SplitSpinButton", QRect(482, 52, 20, 28),
                       QStringLiteral("Rurivedo Split Point"),
                       [this](int direction) { SplitSpinButtonClick(direction); });

    Panel(this, "PanelOctave", "OCTAVE ", QRect(512, 52, 84, 28), "Current Octave");
    octavePanel_ =
        Panel(this, "OctavePanel", "0", QRect(600, 52, 34, 28), "Current Octave", ui::kYellow);
    ui::MakeSpinButton(this, "SpinButton1", QRect(636, 52, 20, 28),
                       QStringLiteral("Current Octave"),
                       [this](int direction) { SpinButton1Click(direction); });

    damp_ = ui::MakeButton(this, "DampButton", QStringLiteral("DAMP "), QRect(668, 52, 130, 28),
                           QString(), 14);
    connect(damp_, &QPushButton::clicked, this, &TOrchestraForm::DampButtonClick);

    ui::MakeButton(this, "BitBtn2", QStringLiteral("AUTO  NOTES"), QRect(596, 380, 120, 30),
                   QString(), 13, ui::kSilver);
    autoNotes_ = Panel(this, "AutoNotes", "1", QRect(720, 380, 30, 30), nullptr, ui::kYellow);
    ui::MakeSpinButton(this, "AutoChordButton", QRect(752, 380, 20, 30), QString(),
                       [this](int direction) { AutoChordButtonClick(direction); });
}

void TOrchestraForm::buildTools() {
    // The tools go into tools_ at their cell value, so tools_[v] is the button for value v.
    for (int value = 0; value < kCellValues; ++value) {
        const Tool& tool = kTools[static_cast<size_t>(value)];
        QPushButton* button = ui::MakeButton(this, tool.name, QString::fromLatin1(tool.caption),
                                             tool.place, QString::fromLatin1(tool.hint), 14);
        connect(button, &QPushButton::clicked, this, [this, value] { ToolClick(value); });
        tools_[static_cast<size_t>(value)] = button;
    }
    // Start Test and Stop Test share tools_ at their own indexes, so showToolColours lights or
    // darkens them together with the tools.
    tools_[kStartTestButton] =
        ui::MakeButton(this, "StartTest", QStringLiteral("Start Test "), QRect(8, 440, 110, 30),
                       QStringLiteral("Start Test from Computer"), 14);
    tools_[kStopTestButton] =
        ui::MakeButton(this, "StopTest", QStringLiteral("Stop Test "), QRect(122, 440, 110, 30),
                       QStringLiteral("Stop Test from Computer"), 14);
    connect(tools_[kStartTestButton], &QPushButton::clicked, this, &TOrchestraForm::StartTestClick);
    connect(tools_[kStopTestButton], &QPushButton::clicked, this, &TOrchestraForm::StopTestClick);

    ui::MakeButton(this, "BitBtn1", QStringLiteral("Compose Bar"), QRect(216, 380, 110, 30),
                   QString(), 13, ui::kSilver);
    composeBar_ = Panel(this, "Panel5", "1", QRect(330, 380, 30, 30),
                        "BAR NUMBER FOR COPY OF PASTE", ui::kYellow);
    ui::MakeSpinButton(this, "UpDown1", QRect(362, 380, 20, 30),
                       QStringLiteral("SET BAR NUMBER TO COPY OR PASTE"),
                       [this](int direction) { UpDown1Click(direction); });
    struct BarTool {
        const char* name;
        ui::Glyph glyph;
        const char* hint;
        void (TOrchestraForm::*click)();
    };
    // Each glyph button is tied to its member handler through this table, 50 pixels apart from x
    // 392.
    const BarTool barTools[] = {
        {"COPY", ui::Glyph::kCopy, "SET 'COMPOSE BAR' TO BAR NUMBER TO COPY",
         &TOrchestraForm::COPYClick},
        {"PASTE1", ui::Glyph::kPaste, "SET 'COMPOSE BAR' TO BAR NUMBER FOR PASTING",
         &TOrchestraForm::PASTE1Click},
        {"CLEAR", ui::Glyph::kClear, "SET 'COMPOSE BAR' TO BAR NUMBER TO CLEAR",
         &TOrchestraForm::CLEARClick},
        {"UNDO", ui::Glyph::kUndo, "SET 'COMPOSE BAR' TO BAR NUMBER TO UNDO CLEAR",
         &TOrchestraForm::UNDOClick},
    };
    int x = 392;
    for (const BarTool& tool : barTools) {
        QPushButton* button = ui::MakeGlyphButton(
            this, tool.name, tool.glyph, QRect(x, 376, 46, 38), QString::fromLatin1(tool.hint));
        connect(button, &QPushButton::clicked, this, tool.click);
        x += 50;
    }
}

void TOrchestraForm::buildButtons() {
    constexpr int kTop = 530;
    QPushButton* main =
        ui::MakeButton(this, "MainButton", QStringLiteral("MAIN "), QRect(4, kTop, 110, 44),
                       QStringLiteral("Return to Main Screen"), 18);
    QPushButton* drums =
        ui::MakeButton(this, "DRUMTAB", QStringLiteral("DRUM TABS "), QRect(118, kTop, 130, 44),
                       QStringLiteral("Goto Drum Page"), 18);
    QPushButton* start =
        ui::MakeGlyphButton(this, "DrumStartButton", ui::Glyph::kStart, QRect(254, kTop, 48, 44),
                            QStringLiteral("Start Playing"));
    QPushButton* stop =
        ui::MakeGlyphButton(this, "DrumStopButton", ui::Glyph::kStop, QRect(306, kTop, 48, 44),
                            QStringLiteral("Stop Drum Sequence"));
    QPushButton* newAll =
        ui::MakeButton(this, "NewAll", QStringLiteral("NEW "), QRect(360, kTop, 70, 44),
                       QStringLiteral("Start Again"), 16);
    QPushButton* merge =
        ui::MakeButton(this, "MergeDrumsButton", QStringLiteral("MERGE DRUMS "),
                       QRect(434, kTop, 140, 44), QStringLiteral("Get Drum File"), 15);
    openBtn_ = ui::MakeGlyphButton(this, "OpenBtn", ui::Glyph::kOpen, QRect(578, kTop, 44, 44),
                                   QStringLiteral("Open|"));
    speedOpen_ = ui::MakeButton(this, "SpeedButton2", QStringLiteral("OPEN FILE "),
                                QRect(626, kTop, 86, 44), QStringLiteral("Open a Mate File"), 12);
    saveBtn_ = ui::MakeButton(this, "SaveBtn", QStringLiteral("SAVE FILE "),
                              QRect(716, kTop, 84, 44), QStringLiteral("Save a Mate File"), 12);
    // Until the main screen's actions are given there is nothing to open or save with.
    for (QPushButton* button : {openBtn_, speedOpen_, saveBtn_, merge}) {
        button->setEnabled(false);
        QPalette palette = button->palette();
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 140));
        button->setPalette(palette);
    }
    connect(main, &QPushButton::clicked, this, &TOrchestraForm::MainButtonClick);
    connect(drums, &QPushButton::clicked, this, &TOrchestraForm::DRUMTABClick);
    connect(start, &QPushButton::clicked, this, &TOrchestraForm::DrumStartButtonClick);
    connect(stop, &QPushButton::clicked, this, &TOrchestraForm::DrumStopButtonClick);
    connect(newAll, &QPushButton::clicked, this, &TOrchestraForm::NewAllClick);
    connect(merge, &QPushButton::clicked, this, &TOrchestraForm::MergeDrumsButtonClick);
}

// Each button copies its action's enabled state now and again on every change of the action. Merge
// follows the open action's state but keeps its own handler. A null action leaves its buttons
// disabled and unconnected.
void TOrchestraForm::setFileActions(QAction* open, QAction* save) {
    auto* merge = findChild<QPushButton*>(QStringLiteral("MergeDrumsButton"));
    const auto follow = [this](QPushButton* button, QAction* action) {
        if (action == nullptr || button == nullptr) return;
        button->setEnabled(action->isEnabled());
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
    };
    follow(openBtn_, open);
    follow(speedOpen_, open);
    follow(merge, open);
    follow(saveBtn_, save);
    if (open) {
        // Both open buttons trigger the same action, so they behave like the main screen's open.
        connect(openBtn_, &QPushButton::clicked, open, &QAction::trigger);
        connect(speedOpen_, &QPushButton::clicked, open, &QAction::trigger);
    }
    if (save) connect(saveBtn_, &QPushButton::clicked, save, &QAction::trigger);
}

// Handlers: each runs the program's combo operation; the views show what changed.
void TOrchestraForm::InstButtonClick(int bar, int position) {
    program_.comboComposer().GridClick(bar, position);
}
void TOrchestraForm::ToolClick(int value) {
    program_.comboComposer().ToolClick(value);
}
void TOrchestraForm::InstBoxChange(int part, int item) {
    program_.comboComposer().SetInstrument(part, item);
}
void TOrchestraForm::InstChanChange(int part, int item) {
    program_.comboComposer().SetChannel(part, item);
}
void TOrchestraForm::OctaveBoxChange(int part, int item) {
    program_.comboComposer().SetOctaveItem(part, item);
}
void TOrchestraForm::PanBarChange(int part, int position) {
    program_.comboComposer().SetPan(part, position);
}
void TOrchestraForm::VolumeBar1Change(int position) {
    program_.comboComposer().SetVolumeBar(position);
}
void TOrchestraForm::ThruBoxChange(int item) {
    program_.comboComposer().SetThroughChannel(item);
}
void TOrchestraForm::SplitSpinButtonClick(int direction) {
    program_.comboComposer().StepSplitPoint(direction);
}
void TOrchestraForm::SpinButton1Click(int direction) {
    program_.comboComposer().StepOctave(direction);
}
void TOrchestraForm::AutoChordButtonClick(int direction) {
    program_.comboComposer().StepAutoVoices(direction);
}
void TOrchestraForm::DampButtonClick() {
    program_.comboComposer().ToggleDamp();
}
void TOrchestraForm::UpDown1Click(int direction) {
    // The new bar is the current compose bar plus the spin direction; SetComposeBar decides what
    // range it keeps.
    program_.comboComposer().SetComposeBar(program_.state().comboScreen.ComposeBar + direction);
}
void TOrchestraForm::COPYClick() {
    program_.comboComposer().Copy();
}
void TOrchestraForm::PASTE1Click() {
    program_.comboComposer().Paste();
}
void TOrchestraForm::CLEARClick() {
    program_.comboComposer().Clear();
}
void TOrchestraForm::UNDOClick() {
    program_.comboComposer().Undo();
}
void TOrchestraForm::StartTestClick() {
    program_.comboComposer().StartTest();
}
void TOrchestraForm::StopTestClick() {
    program_.comboComposer().StopTest();
}
void TOrchestraForm::DrumStartButtonClick() {
    program_.comboComposer().DrumStart();
}
void TOrchestraForm::DrumStopButtonClick() {
    program_.comboComposer().DrumStop();
}
void TOrchestraForm::NewAllClick() {
    // New is given a way to save the current Mate file; when, and whether, it is used is up to
    // New.
    program_.comboEditor().New([this] { program_.mateFiles().Save(); });
}
void TOrchestraForm::MergeDrumsButtonClick() {
    program_.mateFiles().MergeDrums();
}
void TOrchestraForm::MainButtonClick() {
    program_.moves().MoveComboToMain();
}
void TOrchestraForm::DRUMTABClick() {
    program_.moves().MoveComboToDrumTabs();
}

// ComboView: what the combo operations show here. Boxes and bars move quietly.
void TOrchestraForm::showCell(int bar, int position, std::string_view caption) {
    // A bar or position outside the grid is ignored.
    if (bar < 1 || bar > kBars || position < 1 || position > kStepsPerBar) return;
    cells_[static_cast<size_t>((bar - 1) * kStepsPerBar + position - 1)]->setText(Text(caption));
}
void TOrchestraForm::showInstrument(int part, int item) {
    // Part numbers outside 1..kComboParts are ignored here and in the other per-part views.
    if (part >= 1 && part <= kComboParts)
        SelectQuietly(instBoxes_[static_cast<size_t>(part)], item);
}
void TOrchestraForm::showChannel(int part, int item) {
    if (part >= 1 && part <= kComboParts)
        SelectQuietly(chanBoxes_[static_cast<size_t>(part)], item);
}
void TOrchestraForm::showVolumeBar(int position) {
    // The slider moves without emitting valueChanged, so the composer is not called back.
    ui::MoveQuietly(volumeBar_, position);
}
void TOrchestraForm::showVolumePercent(int percent) {
    volumePanel_->setText(QString::number(percent));
}
void TOrchestraForm::showWaltzPanel(bool visible) {
    waltzPanel_->setVisible(visible);
    // Raised so it covers the last group of cells in every row.
    if (visible) waltzPanel_->raise();
}
void TOrchestraForm::showOctave(int octave) {
    octavePanel_->setText(QString::number(octave));
}
void TOrchestraForm::showOctaveBox(int part, int item) {
    if (part >= 1 && part <= kComboParts)
        SelectQuietly(octaveBoxes_[static_cast<size_t>(part)], item);
}
void TOrchestraForm::showCurrentInstrument(std::string_view shortName) {
    currentInstrument_->setText(Text(shortName));
}
void TOrchestraForm::showSplitPoint(int splitPoint) {
    splitPanel_->setText(QString::number(splitPoint));
}
void TOrchestraForm::showPan(int part, int position) {
    if (part >= 1 && part <= kComboParts)
        ui::MoveQuietly(panBars_[static_cast<size_t>(part)], position);
}
void TOrchestraForm::showToolColours(int yellow) {
    // Only the button at index yellow is lit. A value that matches no index, such as -1, darkens
    // every tool and both test buttons.
    for (int i = 0; i < static_cast<int>(tools_.size()); ++i) {
        Light(tools_[static_cast<size_t>(i)], i == yellow);
    }
}
void TOrchestraForm::showTestMode(bool test) {
    // Starts at 1 because BLANK has the same caption in both modes and keeps its hint; the others
    // lose their hints in test mode.
    for (int value = 1; value < kCellValues; ++value) {
        const Tool& tool = kTools[static_cast<size_t>(value)];
        QPushButton* button = tools_[static_cast<size_t>(value)];
        button->setText(QString::fromLatin1(test ? tool.testCaption : tool.caption));
        ui::SetHint(button, test ? QString() : QString::fromLatin1(tool.hint));
    }
}
void TOrchestraForm::showComposeBar(int bar) {
    composeBar_->setText(QString::number(bar));
}
void TOrchestraForm::showAutoVoices(int voices) {
    autoNotes_->setText(QString::number(voices));
}
void TOrchestraForm::showDamp(bool on) {
    Light(damp_, on);
}
void TOrchestraForm::showWhichBar(int bar) {
    whichBar_->setText(QString::number(bar));
}
void TOrchestraForm::showFileName(std::string_view path) {
    fileName_->setText(Text(path));
}
void TOrchestraForm::showThroughChannel(int channel) {
    // The item is channel minus one; an out-of-range value clears the selection without a signal.
    SelectQuietly(thruBox_, channel);
}

}  // namespace tunemate
