/*
 * Paints and drives the drum tabs screen's two custom widgets. A DrumCell fills itself with one
 * colour and a raised bevel, and turns a left press followed by a release inside it into clicked.
 * A DrumTabSet measures its captions and packs them greedily into lines with layOut. On each
 * resize it picks the largest font, from 12 down to 8, at which those lines fit its height, and
 * keeps the tab rectangles in places_ for painting and hit tests. Every change of selection, from
 * the mouse or a key, goes through setCurrentIndex, which repaints only the old and the new tab.
 */
#include "screens/drum_cells_screen.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/kit.h"

namespace tunemate {

namespace {

constexpr int kTabPadding = 5;  // either side of a tab's caption
constexpr int kTabLineGap = 2;  // between two lines of tabs
constexpr int kLargestTabFont = 12;
constexpr int kSmallestTabFont = 8;
const QColor kTabFace{200, 200, 208};
const QColor kTabEdge{60, 60, 90};
const QColor kSelectedFace{255, 255, 160};

// A raised bevel around `r`: light top and left edges, dark bottom and right.
void DrawBevel(QPainter& painter, const QRect& r, const QColor& colour) {
    // lighter(170) makes the colour 70% brighter and darker(250) divides its value by 2.5. The
    // bevel therefore follows whatever colour the cell has.
    painter.setPen(colour.lighter(170));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(colour.darker(250));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

DrumCell::DrumCell(QWidget* parent, const QString& name, const QRect& place, const QColor& colour)
    : QWidget(parent), colour_(colour) {
    setObjectName(name);
    setGeometry(place);
    // Tells Qt that paintEvent covers every pixel, which it does by filling the whole rect, so Qt
    // skips clearing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void DrumCell::setColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void DrumCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, colour_);
    DrawBevel(painter, r, colour_);
}

void DrumCell::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms a click. A press of any other button disarms it.
    pressed_ = event->button() == Qt::LeftButton;
}

void DrumCell::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release on the same cell, as on a button.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

DrumTabSet::DrumTabSet(QWidget* parent, const QString& name, const QStringList& captions)
    : QWidget(parent), captions_(captions) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    tabFont_ = ui::ComicFont(kLargestTabFont, false);
}

int DrumTabSet::lineHeight() const {
    // Four pixels of room besides the font's own height on each line of tabs.
    return QFontMetrics(tabFont_).height() + 4;
}

int DrumTabSet::layOut(int width, QVector<QRect>* places) const {
    if (places) places->clear();
    // With no captions or no width there are zero lines, and places has already been cleared.
    if (captions_.isEmpty() || width <= 0) return 0;
    const QFontMetrics metrics(tabFont_);
    const int line = lineHeight();
    QVector<int> widths;
    for (const QString& caption : captions_) {
        widths.append(metrics.horizontalAdvance(caption) + 2 * kTabPadding);
    }
    // Greedy lines; every line but the last is then stretched to the full width, the extra
    // shared out evenly among its tabs.
    int lines = 0;
    int first = 0;
    while (first < widths.size()) {
        int last = first;
        int used = widths[first];
        // The line's first tab always goes on it, even when wider than width. Later tabs join only
        // while the running total stays within width.
        while (last + 1 < widths.size() && used + widths[last + 1] <= width) {
            used += widths[++last];
        }
        const bool lastLine = last + 1 == widths.size();
        const int extra = lastLine ? 0 : width - used;
        const int tabs = last - first + 1;
        int x = 0;
        for (int i = 0; i < tabs; ++i) {
            // Gives each tab an integer share of the extra space, and the shares add up to exactly
            // extra, so the line ends flush with width. Example: extra 10 over 3 tabs gives 3, 6−3
            // = 3 and 10−6 = 4.
            const int w = widths[first + i] + extra * (i + 1) / tabs - extra * i / tabs;
            if (places) {
                places->append(QRect(x, lines * (line + kTabLineGap), w, line));
            }
            x += w;
        }
        ++lines;
        first = last + 1;
    }
    return lines;
}

int DrumTabSet::heightForWidth(int width) const {
    const int lines = layOut(width, nullptr);
    // Example: 3 lines with a line height of 20 need 3·20 + 2·2 = 64 pixels.
    return lines * lineHeight() + (lines > 0 ? (lines - 1) * kTabLineGap : 0);
}

void DrumTabSet::resizeEvent(QResizeEvent*) {
    // The largest hand in which every tab fits the set, as the machine's fonts measure.
    for (int size = kLargestTabFont; size >= kSmallestTabFont; --size) {
        tabFont_ = ui::ComicFont(size, false);
        if (heightForWidth(width()) <= height()) break;
    }
    // The final layout at the chosen font, with its rectangles stored for paintEvent, tabAt and
    // tabRect.
    rows_ = layOut(width(), &places_);
    update();
}

QRect DrumTabSet::tabRect(int index) const {
    return index >= 0 && index < places_.size() ? places_[index] : QRect();
}

int DrumTabSet::tabAt(const QPoint& point) const {
    for (int i = 0; i < places_.size(); ++i) {
        if (places_[i].contains(point)) return i;
    }
    return -1;
}

void DrumTabSet::setCurrentIndex(int index) {
    // Rejects −1 from a click between tabs, key steps past either end, and reselecting the current
    // tab. As a result, currentChanged fires only on a real change.
    if (index < 0 || index >= count() || index == current_) return;
    const int previous = current_;
    current_ = index;
    // At the start current_ is −1, and tabRect gives an empty rect for it, so this repaints
    // nothing.
    update(tabRect(previous));
    update(tabRect(current_));
    emit currentChanged(current_);
}

void DrumTabSet::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setCurrentIndex(tabAt(event->position().toPoint()));
}

void DrumTabSet::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            // At tab 0 this asks for −1, which setCurrentIndex ignores; Right at the last tab is
            // ignored the same way.
            setCurrentIndex(current_ - 1);
            break;
        case Qt::Key_Right:
            setCurrentIndex(current_ + 1);
            break;
        case Qt::Key_Home:
            setCurrentIndex(0);
            break;
        case Qt::Key_End:
            setCurrentIndex(count() - 1);
            break;
        default:
            // Other keys go to QWidget's handling and are not accepted here.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void DrumTabSet::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints the selected tab so that its dotted focus frame appears, then announces entered.
    update(tabRect(current_));
    emit entered();
}

void DrumTabSet::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Only the dirty region is cleared, because the widget is marked opaque and Qt does not clear
    // it.
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont plain = tabFont_;
    QFont bold = plain;
    bold.setBold(true);
    for (int i = 0; i < places_.size(); ++i) {
        const QRect place = places_[i];
        if (!event->rect().intersects(place)) continue;
        const bool selected = i == current_;
        // A tab: rounded at the top, square at the bottom.
        const QRectF r = QRectF(place).adjusted(1, selected ? 0.5 : 2.5, -1, 0);
        QPainterPath shape;
        const qreal radius = 4;
        shape.moveTo(r.bottomLeft());
        shape.lineTo(r.left(), r.top() + radius);
        shape.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
        shape.lineTo(r.right() - radius, r.top());
        shape.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
        shape.lineTo(r.bottomRight());
        shape.closeSubpath();
        painter.setPen(QPen(selected ? ui::kRed : kTabEdge, selected ? 1.5 : 1));
        painter.setBrush(selected ? kSelectedFace : kTabFace);
        painter.drawPath(shape);
        painter.setFont(selected ? bold : plain);
        painter.setPen(selected ? ui::kRed : ui::kDeepNavy);
        painter.drawText(place.adjusted(0, 1, 0, 0), Qt::AlignCenter, captions_[i]);
        // The dotted frame inside the selected tab appears only while the set has the keyboard
        // focus.
        if (selected && hasFocus()) {
            painter.setPen(QPen(ui::kDeepNavy, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r.adjusted(3, 3, -3, -2));
        }
    }
}

}  // namespace tunemate
