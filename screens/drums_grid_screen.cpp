#include "screens/drums_grid_screen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "program/program.h"
#include "ui/kit.h"

namespace tunemate {

namespace {

constexpr int kCellsLeft = 166;
constexpr int kPlayheadTop = 58;
constexpr int kCell = 18;
constexpr int kCellPitch = 19;
constexpr int kBeatGap = 8;
constexpr int kRowPitch = 24;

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

}  // namespace

QRect TDrumsGrid::CellPlace(int row, int position) {
    const int x = kCellsLeft + (position - 1) * kCellPitch + ((position - 1) / 8) * kBeatGap;
    return QRect(x, kPlayheadTop + row * kRowPitch + (row > 0 ? 6 : 0), kCell, kCell);
}

TDrumsGrid::TDrumsGrid(TuneMate& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), program_(program) {
    setObjectName(QStringLiteral("DrumsGrid"));
    setWindowTitle(QStringLiteral("DRUM GRID "));
    resize(800, 600);
    ui::FillBackground(this, ui::kNavy);

    // The product's name in two big words behind the grid.
    MakeWords(this, "MidiLabel1", QStringLiteral(" MIDI "), QRect(0, 90, 800, 200));
    MakeWords(this, "MidiLabel2", QStringLiteral(" MATE "), QRect(0, 280, 800, 200));

    ui::MakePanel(this, "DrumGridPanel", QStringLiteral("DRUM GRID "), QRect(0, 0, 800, 44),
                  ui::kDeepNavy, ui::kRed, ui::ComicFont(30));
    ui::MakePanel(this, "Panel67", QStringLiteral("Rythm Generator"),
                  QRect(8, kPlayheadTop - 2, 150, 22), ui::kDeepNavy, ui::kYellow,
                  ui::ComicFont(14));
    for (int k = 1; k <= 32; ++k) {
        const QByteArray name = "DrumBeat" + QByteArray::number(k);
        new ui::LightPanel(this, name.constData(), CellPlace(0, k), ui::kGreen);
    }

    const QFont small = ui::ComicFont(16);
    QLabel* barPanel = ui::MakePanel(this, "BarPanel", QStringLiteral("BAR"), QRect(8, 490, 70, 34),
                                     ui::kDeepNavy, ui::kRed, small);
    QLabel* barNum = ui::MakePanel(this, "BarNum", QStringLiteral("1"), QRect(82, 490, 50, 34),
                                   ui::kDeepNavy, ui::kYellow, small);
    ui::SetHint(barPanel, QStringLiteral("Number of Bars used"));
    ui::SetHint(barNum, QStringLiteral("Total of Bars Used"));
    ui::MakePanel(this, "WhichBar", QString(), QRect(140, 490, 50, 34), ui::kDeepNavy, ui::kYellow,
                  small);

    QPushButton* tabs = ui::MakeButton(this, "TabDrumBack", QStringLiteral("DRUM TABS "),
                                       QRect(8, 548, 160, 44), QStringLiteral("Drum Page"), 20);
    QPushButton* main =
        ui::MakeButton(this, "MainScreenBtn", QStringLiteral("MAIN "), QRect(176, 548, 150, 44),
                       QStringLiteral("Return to Main Screen"), 20);
    QPushButton* combo = ui::MakeButton(this, "ComboButton6", QStringLiteral(" COMBO "),
                                        QRect(334, 548, 150, 44), QString(), 20);
    connect(tabs, &QPushButton::clicked, this, &TDrumsGrid::TabDrumBackClick);
    connect(main, &QPushButton::clicked, this, &TDrumsGrid::MainScreenBtnClick);
    connect(combo, &QPushButton::clicked, this, &TDrumsGrid::ComboButton6Click);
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

void TDrumsGrid::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace tunemate
