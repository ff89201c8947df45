/*
 * Builds a fixed-size modal About dialog of coloured labels on a raised blue panel with a keyboard
 * picture behind them. OK closes the dialog and then runs the showPlayer callback it was given.
 */
#include "screens/about_box_dialog.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "ui/kit.h"

namespace tunemate {

namespace {

// The label is a child of parent, which owns and deletes it. Its translucent background lets the
// panel and picture show through, and the text colour is set through the palette's WindowText
// role.
QLabel* MakeText(QWidget* parent, const char* name, const QString& text, const QRect& place,
                 const QFont& font, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

// CustomizeWindowHint turns off the default title-bar buttons, leaving only the title and the
// close button.
TAboutBox::TAboutBox(std::function<void()> showPlayer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      showPlayer_(std::move(showPlayer)) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About  Tune Mate"));
    setFixedSize(420, 300);
    setModal(true);

    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 8, 404, 240);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
    ui::FillBackground(panel, ui::kBlue);

    auto* icon = new ui::KeyboardPicture(panel, "ProgramIcon", 0.68);
    icon->setGeometry(3, 3, 398, 234);
    // lower() puts the picture at the bottom of the panel's children, so the labels made after it
    // draw on top.
    icon->lower();

    MakeText(panel, "ProductName", QStringLiteral("Tune Mate Sequencer"), QRect(16, 10, 380, 40),
             ui::ComicFont(30), ui::kRed);
    MakeText(panel, "Version", QStringLiteral("1.0"), QRect(16, 52, 120, 24), ui::ComicFont(18),
             ui::kYellow);
    MakeText(panel, "Copyright", QStringLiteral("Written by the TuneMate makers"),
             QRect(16, 78, 380, 22), ui::ComicFont(15), Qt::white);
    MakeText(panel, "Year", QStringLiteral("2026"), QRect(320, 52, 70, 24), ui::ComicFont(16),
             ui::kYellow);
    QLabel* comments =
        MakeText(panel, "Comments", QStringLiteral("    Auto Mate Generator for Midi Rurivedos"),
                 QRect(16, 100, 380, 24), ui::ComicFont(14), Qt::white);
    // Word wrap lets a longer text break inside the label's 380-pixel width.
    comments->setWordWrap(true);
    MakeText(panel, "Thanks", QStringLiteral("With thanks to every player who tried it"),
             QRect(16, 124, 380, 20), ui::ComicFont(12, false, true), Qt::white);

    QPushButton* ok = ui::MakeButton(this, "BitBtn1", QStringLiteral("OK "),
                                     QRect(160, 256, 100, 34), QString(), 16, ui::kNavy);
    // OK's click goes to BitBtn1Click, not straight to accept, so that the player callback also
    // runs.
    connect(ok, &QPushButton::clicked, this, &TAboutBox::BitBtn1Click);
}

void TAboutBox::BitBtn1Click() {
    // The dialog is closed as accepted first; an empty callback is skipped.
    accept();
    if (showPlayer_) showPlayer_();
}

}  // namespace tunemate
