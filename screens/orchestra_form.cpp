#include "screens/orchestra_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "program/program.h"
#include "ui/kit.h"

namespace tunemate {

TOrchestraForm::TOrchestraForm(TuneMate& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), program_(program) {
    setObjectName(QStringLiteral("OrchestraForm"));
    setWindowTitle(QStringLiteral("COMBO "));
    setFixedSize(804, 585);
    ui::FillBackground(this, ui::kNavy);

    ui::MakePanel(this, "COMBO", QStringLiteral("COMBO "), QRect(0, 0, 804, 44), ui::kDeepNavy,
                  ui::kRed, ui::ComicFont(30));

    const QFont small = ui::ComicFont(16);
    QLabel* barPanel = ui::MakePanel(this, "BarPanel", QStringLiteral("BAR "),
                                     QRect(216, 60, 70, 34), ui::kDeepNavy, ui::kRed, small);
    QLabel* whichBar = ui::MakePanel(this, "WhichBar", QStringLiteral("0"), QRect(290, 60, 50, 34),
                                     ui::kDeepNavy, ui::kYellow, small);
    ui::SetHint(barPanel, QStringLiteral("Current BAR"));
    ui::SetHint(whichBar, QStringLiteral("Current BAR"));

    QPushButton* main =
        ui::MakeButton(this, "MainButton", QStringLiteral("MAIN "), QRect(8, 530, 150, 44),
                       QStringLiteral("Return to Main Screen"), 20);
    QPushButton* drums =
        ui::MakeButton(this, "DRUMTAB", QStringLiteral("DRUM TABS "), QRect(166, 530, 160, 44),
                       QStringLiteral("Goto Drum Page"), 20);
    connect(main, &QPushButton::clicked, this, &TOrchestraForm::MainButtonClick);
    connect(drums, &QPushButton::clicked, this, &TOrchestraForm::DRUMTABClick);
}

void TOrchestraForm::MainButtonClick() {
    program_.moves().MoveComboToMain();
}
void TOrchestraForm::DRUMTABClick() {
    program_.moves().MoveComboToDrumTabs();
}

void TOrchestraForm::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace tunemate
