/*
 * Builds the two fixed-size picture windows shown at the start and end of a run. Each lays a
 * keyboard picture over its whole area and puts a centred red title label on top, made by the one
 * shared helper. The start window is frameless and disabled, so it takes no mouse or keyboard
 * input. The end window keeps a dialog title bar and wraps its longer text. Both show the same
 * window title.
 */
#include "screens/splash_window.h"

#include <QLabel>
#include <QPalette>

#include "ui/kit.h"

namespace tunemate {

namespace {

constexpr const char* kMakerName = "TuneMate";

// The big red words over the picture, on a transparent label.
QLabel* MakeTitle(QWidget* parent, const QString& text, QFont font, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(font);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    // The label is transparent, so the picture behind it shows through everywhere except the
    // letters.
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ui::kRed);
    label->setPalette(palette);
    return label;
}

}  // namespace

TMidiSplash::TMidiSplash(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("MidiSplash"));
    setWindowTitle(QString::fromLatin1(kMakerName));
    setFixedSize(684, 181);
    setEnabled(false);
    auto* picture = new ui::KeyboardPicture(this, "Image1");
    // This runs after setFixedSize, so rect() already covers the whole window and the picture
    // fills it.
    picture->setGeometry(rect());
    QFont font = ui::ComicFont(96, true, true);
    font.setUnderline(true);
    // The title is created after the picture, so as the later sibling it is drawn above it.
    MakeTitle(this, QStringLiteral("TUNEMATE"), font, QRect(0, 0, 684, 120));
}

TEndSplash::TEndSplash(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("EndSplash"));
    setWindowTitle(QString::fromLatin1(kMakerName));
    setFixedSize(685, 176);
    auto* picture = new ui::KeyboardPicture(this, "Image1");
    picture->setGeometry(rect());
    QLabel* label = MakeTitle(this, QStringLiteral("Thank you for using TUNEMATE"),
                              ui::ComicFont(44, true, true), QRect(10, 0, 665, 110));
    // The thanks text is too long for one line at this size, so wrapping lets it break within the
    // 665-pixel width.
    label->setWordWrap(true);
}

}  // namespace tunemate
