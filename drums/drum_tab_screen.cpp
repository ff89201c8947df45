/*
 * Builds the drum tabs screen: a frameless 800 x 600 navy window with a title panel, a framed grid
 * of eight bar rows, each with a label and two bar lights, four beat lights, and four buttons that
 * hand screen moves to Shell. CellPlace and the two light functions compute every cell and light
 * rectangle from the layout constants, so all placements share one geometry. Beatlink's step ticks
 * come in through PostStepTick, which turns them into posted events. stepHandler_ therefore runs
 * in customEvent on the widget's own thread. Close requests are refused.
 */
#include "drums/drum_tab_screen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "app/shell.h"
#include "app/ui_kit_screen.h"
#include "beatlink/beatlink.h"

namespace tunemate {

namespace {

// The cell grid: eight rows of four groups of eight 17 x 17 cells, the left bar light
// between the first and second group, the right one between the third and fourth.
constexpr int kGridLeft = 92;
constexpr int kGridTop = 212;
constexpr int kCell = 17;
constexpr int kCellPitch = 18;
constexpr int kRowPitch = 22;
// Eight cells 18 px apart: 144 px, leaving a 1 px gap after each 17 px cell.
constexpr int kGroupWidth = 8 * kCellPitch;
constexpr int kLightSlot = 24;  // a bar light and the space around it
constexpr int kBeatGap = 12;    // between the second and third group

// Group 0 starts at 92, group 1 at 92+144+24=260, group 2 at 92+288+24+12=416 and group 3 at
// 92+432+48+12=584. Any other group falls to the last case.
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

// Bar 1 is at y 212 and bar 8 at 212+7*22=366.
int RowTop(int bar) {
    return kGridTop + (bar - 1) * kRowPitch;
}

}  // namespace

// Position 9 gives group 1, cell 0, so x is 260. Position 32 gives group 3, cell 7, so x is
// 584+126=710.
QRect TDrumTab::CellPlace(int bar, int position) {
    const int group = (position - 1) / 8;
    const int inGroup = (position - 1) % 8;
    return QRect(GroupLeft(group) + inGroup * kCellPitch, RowTop(bar), kCell, kCell);
}

// x is 92+144+3-1=238, about centred in the 24 px slot from 236 to 260 between groups 0 and 1.
QRect TDrumTab::LeftBarLightPlace(int bar) {
    return QRect(GroupLeft(0) + kGroupWidth + (kLightSlot - kCell) / 2 - 1, RowTop(bar), kCell,
                 kCell);
}

// x is 416+144+3-1=562, inside the slot from 560 to 584 between groups 2 and 3.
QRect TDrumTab::RightBarLightPlace(int bar) {
    return QRect(GroupLeft(2) + kGroupWidth + (kLightSlot - kCell) / 2 - 1, RowTop(bar), kCell,
                 kCell);
}

TDrumTab::TDrumTab(Shell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), shell_(shell) {
    setObjectName(QStringLiteral("DrumTab"));
    setWindowTitle(QStringLiteral("DRUM TABULATION"));
    resize(800, 600);
    ui::FillBackground(this, ui::kNavy);

    ui::MakePanel(this, "DrumTabPanel", QStringLiteral("DRUM TABULATION"), QRect(0, 0, 800, 44),
                  ui::kDeepNavy, ui::kRed, ui::ComicFont(30));

    // The frame of the cell grid, with the bar numbers down its left side and each row's
    // two bar lights.
    auto* frame = new QLabel(this);
    frame->setObjectName(QStringLiteral("GridFrame"));
    // Spans y 202..394, enclosing every row from 212 down to the last cell's bottom at 383.
    frame->setGeometry(8, kGridTop - 10, 784, 8 * kRowPitch + 16);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    ui::FillBackground(frame, ui::kDeepNavy);
    for (int bar = 1; bar <= 8; ++bar) {
        const QByteArray rowName = "BarRow" + QByteArray::number(bar);
        // Each label sits one pixel above its row and is two pixels taller than a cell, so it
        // lines up with the row's cells.
        ui::MakePanel(this, rowName.constData(), QStringLiteral("BAR %1").arg(bar),
                      QRect(18, RowTop(bar) - 1, 64, kCell + 2), ui::kDeepNavy, ui::kYellow,
                      ui::ComicFont(12));
        const QByteArray left = "tempo" + QByteArray::number(bar);
        const QByteArray right = left + "a";
        new ui::LightPanel(this, left.constData(), LeftBarLightPlace(bar), ui::kGreen);
        new ui::LightPanel(this, right.constData(), RightBarLightPlace(bar), ui::kGreen);
    }

    // The beat lights, one per beat of the bar.
    const char* beats[] = {"BeatOne", "BeatTwo", "BeatThree", "BeatFour"};
    for (int i = 0; i < 4; ++i) {
        auto* light =
            new ui::LightPanel(this, beats[i], QRect(92 + i * 52, 412, 46, 26), ui::kGreen);
        ui::SetHint(light, QStringLiteral("Tempo"));
    }

    // The four buttons share the bottom row at y 548, 150 px wide and 158 px apart.
    QPushButton* main =
        ui::MakeButton(this, "MainScreenBtn", QStringLiteral("MAIN "), QRect(8, 548, 150, 44),
                       QStringLiteral("Return to Main Screen"), 20);
    QPushButton* grid = ui::MakeButton(this, "DRUMGRID1", QStringLiteral("DRUMGRID "),
                                       QRect(166, 548, 150, 44), QStringLiteral("Drum Matrix"), 20);
    QPushButton* combo = ui::MakeButton(this, "ComboButton", QStringLiteral("COMBO "),
                                        QRect(324, 548, 150, 44), QString(), 20);
    QPushButton* list = ui::MakeButton(this, "ChngDrm", QStringLiteral("DRUM LIST"),
                                       QRect(482, 548, 150, 44), QString(), 20);
    connect(main, &QPushButton::clicked, this, &TDrumTab::MainScreenBtnClick);
    connect(grid, &QPushButton::clicked, this, &TDrumTab::DRUMGRID1Click);
    connect(combo, &QPushButton::clicked, this, &TDrumTab::ComboButtonClick);
    connect(list, &QPushButton::clicked, this, &TDrumTab::ChngDrmClick);
}

void TDrumTab::PostStepTick(void* window, uint32_t message, uintptr_t wparam, intptr_t) {
    // Only a step tick addressed to a window is passed on. The step is the low byte of wparam, and
    // Qt's queue takes ownership of the posted event.
    if (window == nullptr || message != BEATLINK_STEP_TICK) return;
    QCoreApplication::postEvent(static_cast<QObject*>(window),
                                new StepTickEvent(static_cast<uint8_t>(wparam)));
}

void TDrumTab::customEvent(QEvent* event) {
    if (event->type() == StepTickEvent::kType) {
        // With no step handler set, ticks are dropped.
        if (stepHandler_) stepHandler_(static_cast<StepTickEvent*>(event)->step());
        return;
    }
    // Other custom events go to QWidget unchanged.
    QWidget::customEvent(event);
}

// Each button only forwards to Shell, which decides which screens are shown.
void TDrumTab::MainScreenBtnClick() {
    shell_.MoveDrumTabsToMain();
}
void TDrumTab::ComboButtonClick() {
    shell_.MoveDrumTabsToCombo();
}
void TDrumTab::DRUMGRID1Click() {
    shell_.MoveDrumTabsToGrid();
}
void TDrumTab::ChngDrmClick() {
    shell_.MoveDrumTabsToDrumList();
}

void TDrumTab::closeEvent(QCloseEvent* event) {
    // The window stays open; the screen is left through the buttons' Shell moves instead.
    event->ignore();
}

}  // namespace tunemate
