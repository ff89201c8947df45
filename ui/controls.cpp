/*
 * Builds the controls the screens share: sliders coloured from the kit, buttons carrying pictures
 * painted at run time, stacked up/down arrow pairs, and the window base that refuses the window
 * system's close. Each maker creates its widget as a child of the given parent, names it so
 * screens and tests can find it with findChild, places it at a fixed rectangle and passes the hint
 * to SetHint for tooltip and status text. Glyph buttons reuse MakeButton with an empty caption and
 * add an icon painted into a small pixmap. MoveQuietly lets the program set a slider without
 * running the slider's own change handlers.
 */
#include "ui/controls.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

#include "ui/kit.h"

namespace tunemate::ui {

// The blocker holds the slider's signals only for this scope, so setValue emits no valueChanged;
// after the return, user moves emit again.
void MoveQuietly(QSlider* slider, int position) {
    const QSignalBlocker quiet(slider);
    slider->setValue(position);
}

// Built from pointer and length, so a view that has no closing zero is still read by its exact
// size as UTF-8.
QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QSlider* MakeSlider(QWidget* parent, const char* name, Qt::Orientation orientation, int minimum,
                    int maximum, int position, const QRect& place, const QString& hint) {
    auto* slider = new QSlider(orientation, parent);
    slider->setObjectName(QString::fromLatin1(name));
    // The range is set before the value so the position is clamped against the new range: with
    // range 40..240 and position 120, setting the value first would clamp it to 99 under QSlider's
    // default 0..99.
    slider->setRange(minimum, maximum);
    slider->setValue(position);
    slider->setGeometry(place);
    SetHint(slider, hint);
    QPalette palette = slider->palette();
    palette.setColor(QPalette::Window, kDeepNavy);
    palette.setColor(QPalette::Button, kSilver);
    palette.setColor(QPalette::Highlight, kYellow);
    slider->setPalette(palette);
    return slider;
}

namespace {

// The pictures on the glyph buttons, drawn rather than loaded.
QIcon GlyphIcon(Glyph glyph) {
    // The pixmap is filled transparent first, so only the drawn shape shows on the button;
    // MakeGlyphButton shows it at 28 by 28.
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = kDeepNavy;
    // Draws a white sheet with a navy border and faint rules every 4 pixels, from 5 below the top
    // while above 3 short of the bottom: the page at top 3 and height 20 gets rules at 8, 12 and
    // 16.
    const auto page = [&p, &ink](const QRectF& r) {
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setPen(QPen(QColor(120, 120, 170), 1));
        for (qreal y = r.top() + 5; y < r.bottom() - 3; y += 4) {
            p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
        }
    };
    // Every Glyph value has a case here; any other value leaves the icon fully transparent.
    switch (glyph) {
        case Glyph::kStart: {
            QPainterPath triangle;
            triangle.moveTo(8, 4);
            triangle.lineTo(28, 16);
            triangle.lineTo(8, 28);
            triangle.closeSubpath();
            p.setPen(QPen(QColor(0, 80, 0), 2));
            p.setBrush(kLime);
            p.drawPath(triangle);
            break;
        }
        case Glyph::kStop:
            p.setPen(QPen(QColor(100, 0, 0), 2));
            p.setBrush(kRed);
            p.drawRect(QRectF(6, 6, 20, 20));
            break;
        case Glyph::kCopy:
            page(QRectF(4, 3, 16, 20));
            // The second sheet, 8 right and 6 down, is drawn last so it lies over the first.
            page(QRectF(12, 9, 16, 20));
            break;
        case Glyph::kPaste:
            p.setPen(QPen(QColor(90, 50, 10), 1.5));
            p.setBrush(QColor(190, 130, 60));
            p.drawRoundedRect(QRectF(4, 4, 22, 26), 2, 2);
            // Board, then sheet, then clip: the order puts the clip over the sheet's top edge.
            page(QRectF(9, 10, 18, 19));
            p.setPen(QPen(ink, 1.5));
            p.setBrush(kSilver);
            p.drawRoundedRect(QRectF(10, 2, 10, 6), 2, 2);
            break;
        case Glyph::kClear:
            page(QRectF(6, 3, 20, 26));
            p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9, 9), QPointF(23, 24));
            p.drawLine(QPointF(23, 9), QPointF(9, 24));
            break;
        case Glyph::kOpen: {
            p.setPen(QPen(QColor(120, 90, 0), 1.5));
            p.setBrush(QColor(240, 200, 80));
            p.drawRect(QRectF(3, 9, 26, 18));
            QPainterPath flap;
            flap.moveTo(3, 9);
            flap.lineTo(3, 6);
            flap.lineTo(12, 6);
            flap.lineTo(14, 9);
            flap.closeSubpath();
            p.drawPath(flap);
            break;
        }
        case Glyph::kUndo: {
            p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree: the arc starts at twelve o'clock (90) and
            // sweeps 250 degrees clockwise, leaving the upper left open where the left-pointing
            // head sits.
            p.drawArc(QRectF(7, 8, 20, 18), 90 * 16, -250 * 16);
            QPainterPath head;
            head.moveTo(3, 10);
            head.lineTo(13, 3);
            head.lineTo(13, 17);
            head.closeSubpath();
            // No pen, so the head is a plain filled triangle without a rounded outline.
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(head);
            break;
        }
    }
    return QIcon(pixmap);
}

}  // namespace

QPushButton* MakeGlyphButton(QWidget* parent, const char* name, Glyph glyph, const QRect& place,
                             const QString& hint) {
    // The empty caption leaves only the icon; MakeButton already sets name, place, font, silver
    // palette and hint.
    QPushButton* button = MakeButton(parent, name, QString(), place, hint);
    button->setIcon(GlyphIcon(glyph));
    button->setIconSize(QSize(28, 28));
    return button;
}

QWidget* MakeSpinButton(QWidget* parent, const char* name, const QRect& place, const QString& hint,
                        std::function<void(int direction)> step) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(place);
    SetHint(frame, hint);
    // The upper arrow gets half the height rounded down and the lower one the rest: a 25-pixel
    // frame gives 12 and 13, so the pair fills the frame.
    const int half = place.height() / 2;
    // The lambda is called only while this function runs; the click handler copies `step` and
    // `direction`, so each button keeps its own direction after the return.
    const auto arrow = [&](const char* suffix, Qt::ArrowType type, int top, int direction) {
        auto* button = new QToolButton(frame);
        button->setObjectName(QString::fromLatin1(name) + QString::fromLatin1(suffix));
        button->setArrowType(type);
        button->setGeometry(0, top, place.width(), top == 0 ? half : place.height() - half);
        SetHint(button, hint);
        QObject::connect(button, &QToolButton::clicked, frame,
                         [step, direction] { step(direction); });
    };
    arrow("Up", Qt::UpArrow, 0, +1);
    arrow("Down", Qt::DownArrow, half, -1);
    return frame;
}

// Ignoring the event keeps the window open when the window system asks to close it; showing and
// hiding stay with the program.
void Screen::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace tunemate::ui
