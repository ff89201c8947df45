/*
 * Shows the drum grid: a frameless 800 by 600 window with a playhead row of 32 lights above twelve
 * rows of 32 clickable cells, each row with a clickable name panel, and under them a velocity
 * slider, a bar count with spin arrows and buttons to move to other screens. Cell clicks, name
 * clicks and spin clicks are handed to grid_, the object taken from program.drumGrid(), and this
 * screen registers itself with it as a view so that its DrumGridView methods (showRow, paintCell,
 * paintPlayhead and the rest) repaint the widgets. Rows 2..12 sit in holder widgets that start
 * hidden and are shown one by one through showRow, and fitBreaks stretches the blue beat lines
 * down to the last shown row. Showing, hiding or activating the window asks the grid to repaint,
 * and closing the window is refused.
 */
#include "screens/drums_grid_screen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include "core/drum_names.h"
#include "engine/engine_params.h"
#include "program/program.h"
#include "screens/drum_cells_screen.h"
#include "ui/kit.h"

namespace tunemate {

namespace {

// The grid: the playhead row, then twelve rows of 32 cells in four beats of eight.
constexpr int kCellsLeft = 166;
// Top of row 0, the playhead row; every other row's top comes from RowTop.
constexpr int kPlayheadTop = 58;
constexpr int kCell = 18;
// One pixel wider than a cell, so neighbouring cells stand one pixel apart.
constexpr int kCellPitch = 19;
// Extra space added after every eighth cell, splitting the 32 positions into four beats.
constexpr int kBeatGap = 8;
constexpr int kRowPitch = 24;
constexpr int kRowsGap = 6;  // between the playhead row and row 1
constexpr int kNameLeft = 8;
constexpr int kNameWidth = 150;

// The controls under the grid.
constexpr int kControlsTop = 404;
// Top of the row of move buttons at the foot of the window.
constexpr int kMovesTop = 548;

// The velocity slider starts here; the "75" in the volume panel is fixed text until the slider
// first moves.
constexpr int kVelocityStart = 95;

// Row letters of the cells' names: row 2 is A, ..., row 12 is K.
constexpr char kRowLetter[kGridRows + 1] = {0,   0,   'A', 'B', 'C', 'D', 'E',
                                            'F', 'G', 'H', 'I', 'J', 'K'};

// A big centred label in dark purple, used for the two words drawn behind the grid.
QLabel* MakeWords(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ui::ComicFont(150));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(60, 0, 90));
    label->setPalette(palette);
    return label;
}

// A horizontal slider over 0..127, the range of the velocities it feeds to the grid; a click in
// its track moves it 16 steps.
QSlider* MakeSlider(QWidget* parent, const char* name, int position, const QRect& place,
                    const QString& hint) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(0, 127);
    slider->setValue(position);
    slider->setPageStep(16);
    slider->setGeometry(place);
    ui::SetHint(slider, hint);
    QPalette palette = slider->palette();
    palette.setColor(QPalette::Window, ui::kDeepNavy);
    palette.setColor(QPalette::Button, ui::kSilver);
    palette.setColor(QPalette::Highlight, ui::kYellow);
    slider->setPalette(palette);
    return slider;
}

// Auto-repeat makes a held arrow keep emitting clicked, so the bar count can be run up or down;
// NoFocus keeps focus where it was.
QToolButton* MakeArrow(QWidget* parent, const char* name, Qt::ArrowType arrow, const QRect& place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setGeometry(place);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    return button;
}

// kEmpty leaves the switch, as would any value not listed, and falls to lime.
const QColor& CellColour(GridCellColour colour) {
    switch (colour) {
        case GridCellColour::kHit:
            return ui::kRed;
        case GridCellColour::kWaltzRest:
            return ui::kBlue;
        case GridCellColour::kEmpty:
            break;
    }
    return ui::kLime;
}

// kGreen, and any value not listed, comes out green.
const QColor& Light(LightColour colour) {
    switch (colour) {
        case LightColour::kYellow:
            return ui::kYellow;
        case LightColour::kBlue:
            return ui::kBlue;
        case LightColour::kGreen:
            break;
    }
    return ui::kGreen;
}

// Rows after the playhead row get an extra kRowsGap: row 0 gives 58, row 1 gives 58 + 24 + 6 = 88,
// row 2 gives 118.
int RowTop(int row) {
    return kPlayheadTop + row * kRowPitch + (row > 0 ? kRowsGap : 0);
}

}  // namespace

// Position 9 of row 1: x = 166 + 8 * 19 + 1 * 8 = 326, y = 88, an 18 by 18 square.
QRect TDrumsGrid::CellPlace(int row, int position) {
    const int x = kCellsLeft + (position - 1) * kCellPitch + ((position - 1) / 8) * kBeatGap;
    return QRect(x, RowTop(row), kCell, kCell);
}

// The view is registered with the grid only after every widget is built, because the DrumGridView
// methods dereference the cells, lights and panels.
TDrumsGrid::TDrumsGrid(TuneMate& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      program_(program),
      grid_(program.drumGrid()) {
    setObjectName(QStringLiteral("DrumsGrid"));
    setWindowTitle(QStringLiteral("DRUM GRID "));
    resize(800, 600);
    ui::FillBackground(this, ui::kNavy);

    // The product's name in two big words behind the grid, above the controls.
    MakeWords(this, "MidiLabel1", QStringLiteral(" MIDI "), QRect(0, 76, 800, 170));
    MakeWords(this, "MidiLabel2", QStringLiteral(" MATE "), QRect(0, 226, 800, 170));

    gridPanel_ = ui::MakePanel(this, "DrumGridPanel", QStringLiteral("DRUM GRID "),
                               QRect(0, 0, 800, 44), ui::kDeepNavy, ui::kRed, ui::ComicFont(30));
    // A left click on the title bar panel repaints the grid, through eventFilter.
    gridPanel_->installEventFilter(this);

    buildRows();
    buildControls();

    grid_.addView(this);
    grid_.RepaintDrumGrid();
}

// Unregistering keeps the grid from calling into a screen that no longer exists.
TDrumsGrid::~TDrumsGrid() {
    grid_.removeView(this);
}

void TDrumsGrid::buildRows() {
    ui::MakePanel(this, "Panel67", QStringLiteral("Rythm Generator"),
                  QRect(kNameLeft, kPlayheadTop - 2, kNameWidth, 22), ui::kDeepNavy, ui::kYellow,
                  ui::ComicFont(14));
    // playhead_ is indexed by position, 1..32, as paintPlayhead expects.
    for (int k = 1; k <= 32; ++k) {
        const QByteArray name = "DrumBeat" + QByteArray::number(k);
        playhead_[k] = new ui::LightPanel(this, name.constData(), CellPlace(0, k), ui::kGreen);
    }

    const QFont nameFont = ui::ComicFont(13);
    for (int row = 1; row <= kGridRows; ++row) {
        // Row 1 stands on the screen itself; rows 2..12 in a panel each.
        QWidget* holder = this;
        QPoint origin(0, 0);
        if (row > 1) {
            holder = new QWidget(this);
            holder->setObjectName(QStringLiteral("TypePanel%1").arg(row));
            origin = QPoint(0, RowTop(row) - 3);
            holder->setGeometry(QRect(origin, QSize(800, kRowPitch)));
            // Rows 2..12 start hidden and only showRow brings them up; row 1 is always visible.
            holder->hide();
            typePanels_[row] = holder;
        }
        const QByteArray typeName = "DrumType" + QByteArray::number(row);
        QLabel* type =
            ui::MakePanel(holder, typeName.constData(), QString(),
                          QRect(kNameLeft, RowTop(row) - 2, kNameWidth, 22).translated(-origin),
                          ui::kDeepNavy, ui::kYellow, nameFont);
        type->setCursor(Qt::PointingHandCursor);
        type->installEventFilter(this);
        drumTypes_[row] = type;
        for (int position = 1; position <= 32; ++position) {
            // Row 1 cells are named like "DrumPanel5", later rows carry their letter, like
            // "DrumPanelB5" for row 3.
            const QString name = row == 1 ? QStringLiteral("DrumPanel%1").arg(position)
                                          : QStringLiteral("DrumPanel%1%2")
                                                .arg(QLatin1Char(kRowLetter[row]))
                                                .arg(position);
            auto* cell =
                new DrumCell(holder, name, CellPlace(row, position).translated(-origin), ui::kLime);
            // row and position are captured by value, so each cell reports its own place.
            connect(cell, &DrumCell::clicked, this,
                    [this, row, position] { DrumPanelClick(row, position); });
            cells_[row][position] = cell;
        }
    }
    // Row 1 starts with the no-drum name until showRowName replaces it.
    drumTypes_[1]->setText(
        QString::fromLatin1(kNoDrumName.data(), static_cast<qsizetype>(kNoDrumName.size())));

    // The beats marked off in blue, on the playhead row and down the rows in use.
    for (int beat = 1; beat <= 3; ++beat) {
        // Centres a 4 pixel line in the gap after the beat's last cell: after position 8, right()
        // is 316 and (8 + 19 - 18) / 2 - 1 = 3, so x = 319, midway to cell 9 at 326.
        const int x = CellPlace(0, beat * 8).right() + (kBeatGap + kCellPitch - kCell) / 2 - 1;
        const QByteArray top = "DrumBreak" + QByteArray::number(beat);
        const QByteArray down = "DrumBreak" + QByteArray::number(beat + 3);
        new ui::LightPanel(this, top.constData(), QRect(x, RowTop(0), 4, kCell), ui::kBlue);
        // Only the lines running down the rows are kept, as fitBreaks resizes them; the playhead
        // row's lines stay one cell high.
        breaks_[beat - 1] =
            new ui::LightPanel(this, down.constData(), QRect(x, RowTop(1), 4, kCell), ui::kBlue);
    }
}

// isHidden reads each holder's own hidden flag, so the result is right even while the whole screen
// is hidden, when isVisible would say false for every row.
void TDrumsGrid::fitBreaks() {
    // With only row 1 shown the lines are one cell high, 18 pixels; with rows up to 3 they are
    // RowTop(3) + 18 - RowTop(1) = 136 + 18 - 88 = 66.
    int last = 1;
    for (int row = 2; row <= kGridRows; ++row) {
        if (!typePanels_[row]->isHidden()) last = row;
    }
    for (ui::LightPanel* line : breaks_)
        line->resize(line->width(), RowTop(last) + kCell - RowTop(1));
}

void TDrumsGrid::buildControls() {
    const QFont font = ui::ComicFont(16);
    QLabel* loudness =
        ui::MakePanel(this, "Panel42", QStringLiteral("VOLUME"), QRect(8, kControlsTop, 100, 36),
                      ui::kDeepNavy, ui::kRed, font);
    ui::SetHint(loudness, QStringLiteral("Loudness"));
    volumeBar2_ = MakeSlider(this, "VolumeBar2", kVelocityStart, QRect(112, kControlsTop, 180, 36),
                             QStringLiteral("Volume Control per Beat"));
    connect(volumeBar2_, &QSlider::valueChanged, this, &TDrumsGrid::VolumeBar2Change);
    volumePanel_ =
        ui::MakePanel(this, "VolumePanel", QStringLiteral("75"), QRect(296, kControlsTop, 56, 36),
                      ui::kDeepNavy, ui::kYellow, font);
    ui::SetHint(volumePanel_, QStringLiteral("Volume %"));

    QLabel* barPanel =
        ui::MakePanel(this, "BarPanel", QStringLiteral("BAR"), QRect(390, kControlsTop, 70, 36),
                      ui::kDeepNavy, ui::kRed, font);
    ui::SetHint(barPanel, QStringLiteral("Number of Bars used"));
    barNum_ = ui::MakePanel(this, "BarNum", QStringLiteral("1"), QRect(464, kControlsTop, 50, 36),
                            ui::kDeepNavy, ui::kYellow, font);
    ui::SetHint(barNum_, QStringLiteral("Total of Bars Used"));
    auto* spin = new QWidget(this);
    spin->setObjectName(QStringLiteral("SpinButton1"));
    // Two pixels higher than the other controls so the two 20 pixel arrows span the 36 pixel row.
    spin->setGeometry(518, kControlsTop - 2, 26, 40);
    QToolButton* up = MakeArrow(spin, "UpButton", Qt::UpArrow, QRect(0, 0, 26, 20));
    QToolButton* down = MakeArrow(spin, "DownButton", Qt::DownArrow, QRect(0, 20, 26, 20));
    connect(up, &QToolButton::clicked, this, &TDrumsGrid::SpinButton1UpClick);
    connect(down, &QToolButton::clicked, this, &TDrumsGrid::SpinButton1DownClick);

    // Neither kept nor filled in here.
    ui::MakePanel(this, "WhichBar", QString(), QRect(734, 6, 58, 32), ui::kDeepNavy, ui::kYellow,
                  font);

    QPushButton* tabs =
        ui::MakeButton(this, "TabDrumBack", QStringLiteral("DRUM TABS "),
                       QRect(8, kMovesTop, 160, 44), QStringLiteral("Drum Page"), 20);
    QPushButton* main =
        ui::MakeButton(this, "MainScreenBtn", QStringLiteral("MAIN "),
                       QRect(176, kMovesTop, 150, 44), QStringLiteral("Return to Main Screen"), 20);
    QPushButton* combo = ui::MakeButton(this, "ComboButton6", QStringLiteral(" COMBO "),
                                        QRect(334, kMovesTop, 150, 44), QString(), 20);
    connect(tabs, &QPushButton::clicked, this, &TDrumsGrid::TabDrumBackClick);
    connect(main, &QPushButton::clicked, this, &TDrumsGrid::MainScreenBtnClick);
    connect(combo, &QPushButton::clicked, this, &TDrumsGrid::ComboButton6Click);
}

void TDrumsGrid::DrumPanelClick(int row, int position) {
    // The slider's current value, 0..127, is the velocity given to a new hit.
    grid_.CellClick(row, position, volumeBar2_->value());
}

// The row's drum is selected before moving, so the drum tabs screen opens on that sound.
void TDrumsGrid::DrumTypeClick(int row) {
    grid_.SelectRowDrum(row);
    TabDrumBackClick();
}

void TDrumsGrid::DrumGridPanelClick() {
    grid_.RepaintDrumGrid();
}

void TDrumsGrid::SpinButton1UpClick() {
    grid_.SpinUp();
}

void TDrumsGrid::SpinButton1DownClick() {
    grid_.SpinDown();
}

// moveVelocity blocks the slider's signals, so the percent label follows only the user's own
// moves.
void TDrumsGrid::VolumeBar2Change(int position) {
    volumePanel_->setText(QString::number(VolumePercent(position)));
}

void TDrumsGrid::TabDrumBackClick() {
    program_.moves().MoveGridToDrumTabs();
}
void TDrumsGrid::MainScreenBtnClick() {
    program_.moves().MoveGridToMain();
}
void TDrumsGrid::ComboButton6Click() {
    program_.moves().MoveGridToCombo();
}

// DrumGridView: what the grid's operations show here. The slider moves quietly.
void TDrumsGrid::showRow(int row, bool shown) {
    // Row 1 can never be hidden; rows outside 2..12 are ignored.
    if (row < 2 || row > kGridRows) return;
    typePanels_[row]->setVisible(shown);
    // The beat lines are refitted after every show or hide of a row.
    fitBreaks();
}

void TDrumsGrid::showRowName(int row, std::string_view name) {
    if (row >= 1 && row <= kGridRows) {
        drumTypes_[row]->setText(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
}

void TDrumsGrid::showBarShown(int bar) {
    barNum_->setText(QString::number(bar));
}

void TDrumsGrid::moveVelocity(int velocity) {
    // The blocker restores the signals when it goes out of scope, after the slider has moved
    // without calling VolumeBar2Change.
    const QSignalBlocker quiet(volumeBar2_);
    volumeBar2_->setValue(velocity);
}

void TDrumsGrid::paintCell(int row, int position, GridCellColour colour) {
    // Places outside the grid are dropped rather than indexing past cells_.
    if (row < 1 || row > kGridRows || position < 1 || position > 32) return;
    cells_[row][position]->setColour(CellColour(colour));
}

void TDrumsGrid::paintPlayhead(int position, LightColour colour) {
    if (position >= 1 && position <= 32) playhead_[position]->setColour(Light(colour));
}

void TDrumsGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    grid_.RepaintDrumGrid();
}

void TDrumsGrid::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    grid_.RepaintDrumGrid();
}

void TDrumsGrid::changeEvent(QEvent* event) {
    // Repaints only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) grid_.RepaintDrumGrid();
    QWidget::changeEvent(event);
}

// Only a left button release counts as a click; a handled click returns true so the panel sees no
// more of it, and other events pass to the base class.
bool TDrumsGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == gridPanel_) {
            DrumGridPanelClick();
            return true;
        }
        for (int row = 1; row <= kGridRows; ++row) {
            if (watched == drumTypes_[row]) {
                DrumTypeClick(row);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDrumsGrid::closeEvent(QCloseEvent* event) {
    // The window cannot be closed from outside; leaving is only through the move buttons.
    event->ignore();
}

}  // namespace tunemate
