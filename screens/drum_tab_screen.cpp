/*
 * Builds the drum tabulation screen and ties its controls to the shared program state, the drum
 * editor, the bar tools, the sequence and the screen moves. The constructor registers the screen
 * as a view of the editor, which the destructor undoes, and builds five bands of controls. Most
 * handlers hand their work to those objects, and the editor reports back through the show and
 * paint methods. The grid shows one drum at a time: RepaintDrumTab repaints every cell from
 * DrumGrid for the selected tab, on a tab change, focus, show, hide and reactivation. Step ticks
 * from the beat link arrive as posted events and reach the program on the GUI thread.
 */
#include "screens/drum_tab_screen.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>

#include "program/program.h"
#include "ui/posted_message.h"
#include "ui/controls.h"
#include "ui/kit.h"
#include "beatlink/beatlink.h"
#include "screens/drum_cells_screen.h"
#include "core/drum_names.h"
#include "core/step_numbering.h"

namespace tunemate {

namespace {

using ui::Glyph;
using ui::MakeGlyphButton;
using ui::MakeSlider;
using ui::MoveQuietly;
using ui::Text;

// The tab set across the top, under the title.
constexpr int kTitleHeight = 38;
// The tab set spans from 42 to 160, leaving room for the grid frame, which starts at kGridTop − 26
// = 164.
constexpr int kTabsTop = 42;
constexpr int kTabsHeight = 118;

// The cell grid: eight rows of four groups of eight 17 x 17 cells, the left bar light
// between the first and second group, the right one between the third and fourth.
constexpr int kGridLeft = 92;
constexpr int kGridTop = 190;
constexpr int kCell = 17;
constexpr int kCellPitch = 18;
constexpr int kRowPitch = 21;
// 144 pixels: eight cells on an 18-pixel pitch, so each 17-pixel cell is followed by a 1-pixel
// gap.
constexpr int kGroupWidth = 8 * kCellPitch;
constexpr int kLightSlot = 24;  // a bar light and the space around it
constexpr int kBeatGap = 12;    // between the second and third group

// The controls under the grid, in four bands.
constexpr int kTimingTop = 374;
constexpr int kSoundTop = 420;
constexpr int kToolsTop = 464;
constexpr int kMovesTop = 550;

constexpr int kStartVelocity = 96;  // what RepaintDrumTab gives new hits
// A bar slider's position is a bar count times this value, so 3 bars is position 300.
constexpr int kBarSliderStep = 100;
constexpr int kFirstDrumTab = 9;  // "Accoustic Base Drum"

// Left edges of the four groups: 92, 92+144+24 = 260, 92+288+24+12 = 416 and 92+432+48+12 = 584.
// Any group past 2 gets the last one.
int GroupLeft(int group) {
    switch (group) {
        case 0:
            return kGridLeft;
        case 1:
            return kGridLeft + kGroupWidth + kLightSlot;
        case 2:
            return kGridLeft + 2 * kGroupWidth + kLightSlot + kBeatGap;
        default:
            return kGridLeft + 3 * kGroupWidth + 2 * kLightSlot + kBeatGap;
    }
}

int RowTop(int bar) {
    // Bars count from 1: row 1 is at 190 and row 8 at 190 + 7·21 = 337.
    return kGridTop + (bar - 1) * kRowPitch;
}

}  // namespace

QRect TDrumTab::CellPlace(int bar, int position) {
    // Positions count from 1. Example: position 9 is group 1, slot 0, at x 260. Position 32 is
    // group 3, slot 7, at 584 + 126 = 710.
    const int group = (position - 1) / 8;
    const int inGroup = (position - 1) % 8;
    return QRect(GroupLeft(group) + inGroup * kCellPitch, RowTop(bar), kCell, kCell);
}

QRect TDrumTab::LeftBarLightPlace(int bar) {
    // Centres the light in the 24-pixel slot after group 0: 92 + 144 + (24−17)/2 − 1 = 238.
    return QRect(GroupLeft(0) + kGroupWidth + (kLightSlot - kCell) / 2 - 1, RowTop(bar), kCell,
                 kCell);
}

QRect TDrumTab::RightBarLightPlace(int bar) {
    // The same centring after group 2: 416 + 144 + 2 = 562.
    return QRect(GroupLeft(2) + kGroupWidth + (kLightSlot - kCell) / 2 - 1, RowTop(bar), kCell,
                 kCell);
}

TDrumTab::TDrumTab(TuneMate& program, QWidget* parent)
    : ui::Screen(parent),
      program_(program),
      state_(program.state()),
      editor_(program.drumEditor()),
      barTools_(program.drumBarTools()) {
    // Paired with the removal in the destructor.
    editor_.views().add(this);
    setObjectName(QStringLiteral("DrumTab"));
    setWindowTitle(QStringLiteral("DRUM TABULATION"));
    resize(800, 600);
    ui::FillBackground(this, ui::kNavy);

    ui::MakePanel(this, "DrumTabPanel", QStringLiteral("DRUM TABULATION"),
                  QRect(0, 0, 800, kTitleHeight), ui::kDeepNavy, ui::kRed, ui::ComicFont(28));

    // The builders fill in the widget pointers that the handlers and view methods use later.
    buildTabsAndGrid();
    buildTimingControls();
    buildSoundControls();
    buildBarTools();
    buildFileAndMoveButtons();
}

void TDrumTab::buildTabsAndGrid() {
    QStringList captions;
    for (std::string_view caption : DrumTabCaptions) captions.append(Text(caption));
    tabs_ = new DrumTabSet(this, QStringLiteral("DrumTabs"), captions);
    tabs_->setGeometry(8, kTabsTop, 784, kTabsHeight);
    ui::FillBackground(tabs_, ui::kNavy);
    // Selected before currentChanged is connected, so no repaint runs while panBar_, volumeBar1_
    // and the cells do not exist yet.
    tabs_->setCurrentIndex(kFirstDrumTab);
    connect(tabs_, &DrumTabSet::currentChanged, this, [this] { RepaintDrumTab(); });
    // Taking the keyboard focus repaints the grid as well, even when the selection does not
    // change.
    connect(tabs_, &DrumTabSet::entered, this, [this] { RepaintDrumTab(); });

    // The frame of the cell grid: the beats named along its top, the bar numbers down its
    // left side, and each row's two bar lights.
    auto* frame = new QLabel(this);
    frame->setObjectName(QStringLiteral("GridFrame"));
    // The frame starts 26 pixels above the grid to hold the beat headings, and runs eight row
    // pitches plus 34 pixels down.
    frame->setGeometry(8, kGridTop - 26, 784, 8 * kRowPitch + 34);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    ui::FillBackground(frame, ui::kDeepNavy);
    for (int beat = 1; beat <= 4; ++beat) {
        // Each heading stands over the first cell of its group of eight, at positions 1, 9, 17 and
        // 25.
        const QRect first = CellPlace(1, (beat - 1) * 8 + 1);
        const QByteArray name = "BeatHeading" + QByteArray::number(beat);
        auto* heading = new QLabel(QStringLiteral("BEAT %1").arg(beat), this);
        heading->setObjectName(QString::fromLatin1(name));
        heading->setGeometry(first.left(), kGridTop - 22, kGroupWidth - 2, 18);
        heading->setAlignment(Qt::AlignCenter);
        heading->setFont(ui::ComicFont(12));
        QPalette palette = heading->palette();
        palette.setColor(QPalette::WindowText, ui::kYellow);
        heading->setPalette(palette);
    }
    for (int bar = 1; bar <= kBars; ++bar) {
        const QByteArray rowName = "BarRow" + QByteArray::number(bar);
        ui::MakePanel(this, rowName.constData(), QStringLiteral("BAR %1").arg(bar),
                      QRect(36, RowTop(bar) - 1, 50, kCell + 2), ui::kDeepNavy, ui::kYellow,
                      ui::ComicFont(12));
        const QByteArray left = "tempo" + QByteArray::number(bar);
        const QByteArray right = left + "a";
        // The lights are named tempoN and tempoNa, where N is the bar.
        new ui::LightPanel(this, left.constData(), LeftBarLightPlace(bar), ui::kGreen);
        new ui::LightPanel(this, right.constData(), RightBarLightPlace(bar), ui::kGreen);
    }

    // The cells: panel N is step N, and DrumPanel0 closes bar 8.
    for (int bar = 1; bar <= kBars; ++bar) {
        for (int position = 1; position <= kStepsPerBar; ++position) {
            const int32_t n = StepOf(bar, position);
            auto* cell = new DrumCell(this, QStringLiteral("DrumPanel%1").arg(n),
                                      CellPlace(bar, position), ui::kLime);
            // n is captured by value, so each cell toggles its own step. cells_ is indexed by step
            // number, not by row and position.
            connect(cell, &DrumCell::clicked, this, [this, n] { DrumPanelClick(n); });
            cells_[static_cast<size_t>(n)] = cell;
        }
    }

    // The bar sliders either side of the grid; the thumb stands on the row of its bar, the
    // row that the bar tools act on. They show the pattern's bar count from the start.
    const int length = style()->pixelMetric(QStyle::PM_SliderLength);
    const int bars = state_.drums.DrumBars * kBarSliderStep;
    const int sliderTop = RowTop(1) + kCell / 2 - length / 2;
    const int sliderHeight = (kBars - 1) * kRowPitch + length;
    numBars1_ =
        MakeSlider(this, "NumBars1", Qt::Vertical, kBarSliderStep, kBars * kBarSliderStep, bars,
                   QRect(12, sliderTop, 22, sliderHeight), QStringLiteral("Number of Bars"));
    numBars2_ =
        MakeSlider(this, "NumBars2", Qt::Vertical, kBarSliderStep, kBars * kBarSliderStep, bars,
                   QRect(752, sliderTop, 22, sliderHeight), QStringLiteral("Number of Bars"));
    for (QSlider* slider : {numBars1_, numBars2_}) {
        slider->setInvertedAppearance(true);  // bar 1 at the top, as the rows run
        slider->setInvertedControls(true);
        slider->setSingleStep(kBarSliderStep);
        // Arrow keys and page keys both move exactly one bar.
        slider->setPageStep(kBarSliderStep);
        connect(slider, &QSlider::valueChanged, this, &TDrumTab::NumBarsChange);
    }
}

void TDrumTab::buildTimingControls() {
    const QFont font = ui::ComicFont(16);
    QPushButton* start =
        MakeGlyphButton(this, "DrumStartButton", Glyph::kStart, QRect(8, kTimingTop, 48, 40),
                        QStringLiteral("Start Drum Sequence"));
    QPushButton* stop =
        MakeGlyphButton(this, "DrumStopButton", Glyph::kStop, QRect(60, kTimingTop, 48, 40),
                        QStringLiteral("Stop Drum Sequence"));
    connect(start, &QPushButton::clicked, this, &TDrumTab::DrumStartButtonClick);
    connect(stop, &QPushButton::clicked, this, &TDrumTab::DrumStopButtonClick);

    QLabel* volume = ui::MakePanel(this, "Volume", QStringLiteral("TEMPO "),
                                   QRect(116, kTimingTop, 84, 40), ui::kDeepNavy, ui::kRed, font);
    ui::SetHint(volume, QStringLiteral("Beat Time"));
    // The range is 20 to 250 and the start of 120 matches the panel's initial text.
    tempoBar_ = MakeSlider(this, "TempoBar", Qt::Horizontal, 20, 250, 120,
                           QRect(204, kTimingTop, 126, 40), QStringLiteral("Set Tempo"));
    tempoBar_->setPageStep(10);
    tempoPanel_ = ui::MakePanel(this, "TempoPanel", QStringLiteral("120"),
                                QRect(334, kTimingTop, 54, 40), ui::kDeepNavy, ui::kYellow, font);
    ui::SetHint(tempoPanel_, QStringLiteral("Tempo"));
    connect(tempoBar_, &QSlider::valueChanged, this, [this] { TempoChange(); });
    // A left click on these labels, and later on the beat lights and the bar panels, resends the
    // slider's tempo through eventFilter.
    clickForTempo(volume);
    clickForTempo(tempoPanel_);

    // One light a beat, in a row.
    const char* beats[] = {"BeatOne", "BeatTwo", "BeatThree", "BeatFour"};
    for (int i = 0; i < 4; ++i) {
        auto* light = new ui::LightPanel(this, beats[i],
                                         QRect(404 + i * 58, kTimingTop + 8, 52, 24), ui::kGreen);
        ui::SetHint(light, QStringLiteral("Tempo"));
        clickForTempo(light);
        // Only the fourth light is kept, because paintBeatFour is the one view method that colours
        // a beat light.
        if (i == 3) beatFour_ = light;
    }

    QLabel* barPanel = ui::MakePanel(this, "BarPanel", QStringLiteral("BARS"),
                                     QRect(644, kTimingTop, 84, 40), ui::kDeepNavy, ui::kRed, font);
    ui::SetHint(barPanel, QStringLiteral("Number of Bars used"));
    // The pattern's bar count, as the sliders show it.
    barNum_ = ui::MakePanel(this, "BarNum", QString::number(state_.drums.DrumBars),
                            QRect(732, kTimingTop, 60, 40), ui::kDeepNavy, ui::kYellow, font);
    ui::SetHint(barNum_, QStringLiteral("Total of Bars Used"));
    clickForTempo(barPanel);
    clickForTempo(barNum_);
}

void TDrumTab::buildSoundControls() {
    const QFont font = ui::ComicFont(15);
    timeSignature_ = ui::MakeButton(this, "TimeSignature", QStringLiteral("WALTZ "),
                                    QRect(8, kSoundTop, 100, 36), QStringLiteral("Time Signature"));
    // This button is created without a hint.
    quantise_ = ui::MakeButton(this, "Quantise", QStringLiteral("QUANTISE ON  "),
                               QRect(112, kSoundTop, 170, 36), QString());
    QLabel* channel =
        ui::MakePanel(this, "DrumChanLabel", QStringLiteral("CHANNEL"),
                      QRect(286, kSoundTop, 56, 36), ui::kDeepNavy, ui::kYellow, ui::ComicFont(11));
    ui::SetHint(channel, QStringLiteral("Select Drum Channel"));
    drumChan_ =
        ui::MakeButton(this, "DrumChan", QStringLiteral("10"), QRect(344, kSoundTop, 44, 36),
                       QStringLiteral("Select Drum Channel"));
    connect(timeSignature_, &QPushButton::clicked, this, &TDrumTab::TimeSignatureClick);
    connect(quantise_, &QPushButton::clicked, this, &TDrumTab::QuantiseClick);
    connect(drumChan_, &QPushButton::clicked, this, &TDrumTab::DrumChanClick);

    QLabel* pan = ui::MakePanel(this, "Pan", QStringLiteral("Pan"), QRect(400, kSoundTop, 48, 36),
                                ui::kDeepNavy, ui::kRed, font);
    ui::SetHint(pan, QStringLiteral("Position"));
    // Ranges from 0 to 127 and starts at kCentrePan. RepaintDrumTab then moves it to the selected
    // drum's stored pan.
    panBar_ = MakeSlider(this, "PanBar", Qt::Horizontal, 0, 127, kCentrePan,
                         QRect(450, kSoundTop, 100, 36), QStringLiteral("Instrument position"));
    panBar_->setPageStep(16);
    connect(panBar_, &QSlider::valueChanged, this, &TDrumTab::PanBarChange);

    QLabel* loudness = ui::MakePanel(this, "Panel33", QStringLiteral("VOLUME "),
                                     QRect(558, kSoundTop, 80, 36), ui::kDeepNavy, ui::kRed, font);
    ui::SetHint(loudness, QStringLiteral("Loudness"));
    // The velocity given to new hits when a cell is toggled. VolumeBar1Change shows it as a
    // percentage in volumePanel_.
    volumeBar1_ =
        MakeSlider(this, "VolumeBar1", Qt::Horizontal, 0, 127, 95, QRect(640, kSoundTop, 100, 36),
                   QStringLiteral("Volume Control per Beat"));
    volumeBar1_->setPageStep(16);
    volumePanel_ = ui::MakePanel(this, "VolumePanel", QStringLiteral("75 "),
                                 QRect(742, kSoundTop, 50, 36), ui::kDeepNavy, ui::kYellow, font);
    ui::SetHint(volumePanel_, QStringLiteral("Volume %"));
    connect(volumeBar1_, &QSlider::valueChanged, this, &TDrumTab::VolumeBar1Change);
}

void TDrumTab::buildBarTools() {
    // The four tools under one heading, each named under its picture.
    auto* box = new QLabel(this);
    box->setObjectName(QStringLiteral("BarToolsFrame"));
    box->setGeometry(8, kToolsTop, 380, 76);
    box->setFrameStyle(QFrame::Panel | QFrame::Raised);
    box->setLineWidth(2);
    ui::FillBackground(box, ui::kDeepNavy);
    auto* heading = new QLabel(QStringLiteral("BAR\nTOOLS"), this);
    heading->setObjectName(QStringLiteral("BarToolsHeading"));
    heading->setGeometry(12, kToolsTop + 4, 64, 68);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(ui::ComicFont(15));
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, ui::kYellow);
    heading->setPalette(palette);

    struct Tool {
        const char* name;
        const char* label;
        Glyph glyph;
        const char* hint;
        // A pointer to a member handler, so one loop can connect all four buttons.
        void (TDrumTab::*click)();
    };
    const Tool tools[] = {
        {"COPY", "COPY", Glyph::kCopy, "PLACE 'BARS' SLIDER ON ROW TO COPY", &TDrumTab::COPYClick},
        {"PASTE", "PASTE", Glyph::kPaste, "PLACE 'BARS SLIDER ON ROW TO PASTE",
         &TDrumTab::PASTEClick},
        {"CLEAR", "CLEAR", Glyph::kClear, "PLACE 'BARS SLIDER ON ROW TO CLEAR",
         &TDrumTab::CLEARClick},
        {"UNDO", "UNDO", Glyph::kUndo, "PLACE 'BARS SLIDER ON ROW TO RESTORE FROM CLEAR",
         &TDrumTab::UNDOClick},
    };
    // The tools sit at x 82, 156, 230 and 304; the last one ends at 374, inside the 8–388 box.
    int x = 82;
    for (const Tool& tool : tools) {
        QPushButton* button =
            MakeGlyphButton(this, tool.name, tool.glyph, QRect(x, kToolsTop + 6, 70, 44),
                            QString::fromLatin1(tool.hint));
        connect(button, &QPushButton::clicked, this, tool.click);
        auto* label = new QLabel(QString::fromLatin1(tool.label), this);
        label->setObjectName(QString::fromLatin1(tool.name) + QStringLiteral("Label"));
        label->setGeometry(x, kToolsTop + 52, 70, 18);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(ui::ComicFont(12));
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, ui::kSilver);
        label->setPalette(labelPalette);
        x += 74;
    }
}

void TDrumTab::buildFileAndMoveButtons() {
    QPushButton* newDrums =
        ui::MakeButton(this, "NewDrums", QStringLiteral("NEW "),
                       QRect(400, kToolsTop + 16, 110, 44), QStringLiteral("Clear Drums"), 18);
    openBtn_ = ui::MakeButton(this, "OpenBtn", QStringLiteral("OPEN FILE "),
                              QRect(516, kToolsTop + 16, 136, 44), QStringLiteral("Open|"), 18);
    saveBtn_ = ui::MakeButton(this, "SaveBtn", QStringLiteral("SAVE FILE "),
                              QRect(656, kToolsTop + 16, 136, 44), QStringLiteral("Save|"), 18);
    // Until the main screen's actions are given, there is nothing to open or save with; a
    // button that cannot be used looks it.
    for (QPushButton* button : {openBtn_, saveBtn_}) {
        button->setEnabled(false);
        QPalette palette = button->palette();
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 140));
        button->setPalette(palette);
    }
    connect(newDrums, &QPushButton::clicked, this, &TDrumTab::NewDrumsClick);

    QPushButton* main =
        ui::MakeButton(this, "MainScreenBtn", QStringLiteral("MAIN "), QRect(8, kMovesTop, 150, 44),
                       QStringLiteral("Return to Main Screen"), 20);
    QPushButton* grid =
        ui::MakeButton(this, "DRUMGRID1", QStringLiteral("DRUMGRID "),
                       QRect(166, kMovesTop, 150, 44), QStringLiteral("Drum Matrix"), 20);
    QPushButton* combo = ui::MakeButton(this, "ComboButton", QStringLiteral("COMBO "),
                                        QRect(324, kMovesTop, 150, 44), QString(), 20);
    QPushButton* list = ui::MakeButton(this, "ChngDrm", QStringLiteral("DRUM LIST"),
                                       QRect(482, kMovesTop, 150, 44), QString(), 20);
    // A second NEW button, wired to the same handler as NewDrums.
    QPushButton* bitBtn1 =
        ui::MakeButton(this, "BitBtn1", QStringLiteral("NEW "), QRect(642, kMovesTop, 150, 44),
                       QStringLiteral("Clear Drums"), 20);
    connect(main, &QPushButton::clicked, this, &TDrumTab::MainScreenBtnClick);
    connect(grid, &QPushButton::clicked, this, &TDrumTab::DRUMGRID1Click);
    connect(combo, &QPushButton::clicked, this, &TDrumTab::ComboButtonClick);
    connect(list, &QPushButton::clicked, this, &TDrumTab::ChngDrmClick);
    connect(bitBtn1, &QPushButton::clicked, this, &TDrumTab::NewDrumsClick);
}

void TDrumTab::clickForTempo(QWidget* control) {
    // Installs the screen as an event filter, so it sees the control's events before the control
    // does.
    control->installEventFilter(this);
}

void TDrumTab::setFileActions(QAction* open, QAction* save) {
    const auto follow = [this](QPushButton* button, QAction* action) {
        // A null action leaves its button disabled for good.
        if (action == nullptr) return;
        button->setEnabled(action->isEnabled());
        // The button is the connection's context, so the connection ends when the button is
        // destroyed.
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        // Clicking the button triggers the action. The click does nothing while the button follows
        // a disabled action.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    };
    follow(openBtn_, open);
    follow(saveBtn_, save);
}

int TDrumTab::selectedDrum() const {
    return tabs_->currentIndex();
}

void TDrumTab::selectDrum(int drum) {
    tabs_->setCurrentIndex(drum);
}

TDrumTab::~TDrumTab() {
    editor_.views().remove(this);
}

// A static callback for the beat link. window must be the QObject that receives the event, and
// only step tick and step prepare messages pass. wparam is cut to its low eight bits and lparam is
// converted to 64 bits.
void TDrumTab::PostStepTick(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (window == nullptr) return;
    if (message != BEATLINK_STEP_TICK && message != BEATLINK_STEP_PREPARE) return;
    // Qt takes ownership of the posted event and delivers it later on the receiver's thread, so
    // the program's handlers run on the GUI thread.
    QCoreApplication::postEvent(static_cast<QObject*>(window),
                                new ui::PostedMessage(message, static_cast<uint8_t>(wparam),
                                                      static_cast<uint64_t>(lparam)));
}

void TDrumTab::customEvent(QEvent* event) {
    // A step event is consumed even when takesSteps_ is off. It is just dropped then, not passed
    // to the base class.
    if (const auto* step = ui::PostedMessage::As(event, ui::PostedMessage::kStepTick)) {
        if (takesSteps_) program_.OnStepTick(static_cast<int32_t>(step->value()), step->tag());
        return;
    }
    if (const auto* step = ui::PostedMessage::As(event, ui::PostedMessage::kStepPrepare)) {
        if (takesSteps_) program_.OnStepPrepare(static_cast<int32_t>(step->value()), step->tag());
        return;
    }
    // Any other custom event goes to QWidget.
    QWidget::customEvent(event);
}

void TDrumTab::RepaintDrumTab() {
    DrumPattern& drums = state_.drums;
    const int32_t editStep = drums.EditStep;
    const int drum = selectedDrum();
    // Turns editing off so that each DrumPanelClick below only paints. The volume slider returns
    // to kStartVelocity and the pan slider shows this drum's pan.
    drums.EditEnabled = false;
    MoveQuietly(panBar_, drums.DrumPan[static_cast<size_t>(drum)]);
    MoveQuietly(volumeBar1_, kStartVelocity);
    // EditDrum is left on the selected drum, while EditStep is restored at the end.
    drums.EditDrum = drum;
    // Steps 1..255, then step 0 (the last cell of bar 8); each cell's click handler only
    // paints while editing is off.
    for (int32_t n = 1; n <= kPatternSteps; ++n) {
        // n % kPatternSteps turns the last pass into step 0, the cell that closes the last bar.
        const int32_t step = n % kPatternSteps;
        // paintCell reads EditStep, not its argument, for the grid lookup, so this must be set
        // before each call.
        drums.EditStep = step;
        DrumPanelClick(step);
    }
    drums.EditEnabled = true;
    drums.EditStep = editStep;
}

void TDrumTab::DrumPanelClick(int32_t n) {
    // Steps outside the pattern are ignored.
    if (n < 0 || n >= kPatternSteps) return;
    if (state_.drums.EditEnabled) {
        // A click during editing marks the file as changed, then toggles the hit with the volume
        // slider's value as its velocity.
        state_.shell.Modified = true;
        editor_.ToggleDrumCell(n, selectedDrum(), volumeBar1_->value());
    }
    // A cell is repainted after every click, whether or not editing is on.
    paintCell(n);
}

void TDrumTab::paintCell(int32_t n) {
    const DrumPattern& drums = state_.drums;
    DrumCell* cell = cells_[static_cast<size_t>(n)];
    // In waltz the last eight positions of every bar are not played: blue, whatever they
    // hold, and a click still changes what they hold.
    if (drums.waltz() && IsWaltzRest(n)) {
        cell->setColour(ui::kBlue);
        return;
    }
    const int32_t step = drums.EditStep;
    const int32_t drum = drums.EditDrum;
    // A step or drum outside DrumGrid counts as no hit and is painted lime.
    const bool hit = step >= 0 && step < kGridSteps && drum >= 0 && drum < kGridDrums &&
                     drums.DrumGrid[static_cast<size_t>(step)][static_cast<size_t>(drum)] != 0;
    cell->setColour(hit ? ui::kRed : ui::kLime);
}

void TDrumTab::TempoChange() {
    // The tempo always comes from the slider, including when a label is clicked.
    editor_.SetTempo(tempoBar_->value());
}

void TDrumTab::NumBarsChange(int position) {
    // The raw slider position is passed on, a bar count times 100.
    editor_.BarSlidersMoved(position);
}

void TDrumTab::TimeSignatureClick() {
    editor_.ToggleTimeSignature();
}

void TDrumTab::QuantiseClick() {
    editor_.ToggleQuantise();
}

void TDrumTab::DrumChanClick() {
    editor_.ToggleDrumChannel();
}

void TDrumTab::PanBarChange(int position) {
    // The pan is stored for the selected drum only.
    editor_.SetDrumPan(selectedDrum(), position);
}

void TDrumTab::VolumeBar1Change(int position) {
    // This only updates the display. The slider's value is read when a cell is toggled.
    volumePanel_->setText(QString::number(VolumePercent(position)));
}

void TDrumTab::COPYClick() {
    barTools_.Copy();
}
void TDrumTab::PASTEClick() {
    barTools_.Paste();
}
void TDrumTab::CLEARClick() {
    barTools_.Clear();
}
void TDrumTab::UNDOClick() {
    barTools_.Undo();
}

void TDrumTab::NewDrumsClick() {
    editor_.ClearDrums();
}

void TDrumTab::DrumStartButtonClick() {
    program_.sequence().StartSequence();
}
void TDrumTab::DrumStopButtonClick() {
    program_.sequence().StopSequence();
}

void TDrumTab::MainScreenBtnClick() {
    program_.moves().MoveDrumTabsToMain();
}
void TDrumTab::ComboButtonClick() {
    program_.moves().MoveDrumTabsToCombo();
}
void TDrumTab::DRUMGRID1Click() {
    program_.moves().MoveDrumTabsToGrid();
}
void TDrumTab::ChngDrmClick() {
    program_.moves().MoveDrumTabsToDrumList();
}

// DrumPatternView: what the pattern's operations show here. Sliders move quietly.
void TDrumTab::showBarSliders(int position) {
    MoveQuietly(numBars1_, position);
    MoveQuietly(numBars2_, position);
}

void TDrumTab::showBarCount(int bars) {
    barNum_->setText(QString::number(bars));
}

void TDrumTab::showTimeSignatureCaption(std::string_view caption) {
    timeSignature_->setText(Text(caption));
}

void TDrumTab::paintBeatFour(LightColour colour) {
    // Any colour other than blue or yellow is shown green.
    beatFour_->setColour(colour == LightColour::kBlue     ? ui::kBlue
                         : colour == LightColour::kYellow ? ui::kYellow
                                                          : ui::kGreen);
}

void TDrumTab::showQuantiseCaption(std::string_view caption) {
    quantise_->setText(Text(caption));
}

void TDrumTab::showDrumChannelCaption(std::string_view caption) {
    drumChan_->setText(Text(caption));
}

void TDrumTab::showTempo(int bpm) {
    tempoPanel_->setText(QString::number(bpm));
    // Sets the panel text and moves the slider quietly, so TempoChange is not called again.
    MoveQuietly(tempoBar_, bpm);
}

void TDrumTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the screen repaints the grid from the current pattern and selected tab.
    RepaintDrumTab();
}

void TDrumTab::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hiding the screen repaints as well, so the grid is already current when it next appears.
    RepaintDrumTab();
}

void TDrumTab::changeEvent(QEvent* event) {
    // Back in front (after the drum list, or another program): the pattern may have changed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) RepaintDrumTab();
    QWidget::changeEvent(event);
}

bool TDrumTab::eventFilter(QObject* watched, QEvent* event) {
    // The tempo's labels and the beat lights set the tempo again when clicked.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        TempoChange();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tunemate
