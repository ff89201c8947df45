/*
 * Supplies the shared look: a hand font chosen once from what the machine has installed, hint
 * splitting, filled backgrounds, bevelled caption panels, silver buttons, one-colour lights and a
 * painted keyboard picture. ComicFont asks HandFamily for the family, so every caption made here
 * uses the same choice, looked up at first use and kept for the rest of the run. The makers create
 * children of the given parent, name them for findChild, place them at fixed rectangles and colour
 * them through their palettes. LightPanel and KeyboardPicture fill their whole area themselves,
 * which is why they mark their painting opaque.
 */
#include "ui/kit.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

namespace tunemate::ui {

namespace {

// The first of the hands the machine really has: the font system would otherwise quietly
// put its default sans in place of a missing Comic Sans MS.
QString HandFamily() {
    // A function-local static: the font database is searched on the first call only, and later
    // calls return the stored name.
    static const QString family = [] {
        // Families may carry their foundry: "URW Gothic [urw]".
        QStringList installed;
        for (const QString& family : QFontDatabase::families()) {
            // Keeps the text before the first " [", so "URW Gothic [urw]" becomes "URW Gothic" and
            // can match a candidate; a name without a foundry stays whole.
            installed.append(family.section(QStringLiteral(" ["), 0, 0));
        }
        // Candidates are tried in this order and matched case-insensitively, so the first
        // installed one wins; with none installed, DejaVu Sans is used.
        for (const char* name : {"Comic Sans MS", "Comic Neue", "Comic Relief", "URW Gothic"}) {
            const QString candidate = QString::fromLatin1(name);
            if (installed.contains(candidate, Qt::CaseInsensitive)) return candidate;
        }
        return QStringLiteral("DejaVu Sans");
    }();
    return family;
}

}  // namespace

QFont ComicFont(int pixelSize, bool bold, bool italic) {
    QFont font;
    // DejaVu Sans second in the list gives the font system another family to fall back on.
    font.setFamilies({HandFamily(), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void SetHint(QWidget* widget, const QString& hint) {
    // Splits at the first bar only: "Start|Starts playing" gives tooltip "Start" and status
    // "Starts playing", "a|b|c" gives "a" and "b|c", and a hint without a bar goes whole to both.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    const QString shortHint = bar < 0 ? hint : hint.left(bar);
    const QString longHint = bar < 0 ? hint : hint.mid(bar + 1);
    widget->setToolTip(shortHint);
    widget->setStatusTip(longHint);
}

void FillBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without automatic filling the Window colour set above would not be painted behind the
    // widget.
    widget->setAutoFillBackground(true);
}

QLabel* MakePanel(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                  const QColor& background, const QColor& text, const QFont& font) {
    auto* panel = new QLabel(caption, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(place);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setFont(font);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place, const QString& hint, int pixelSize,
                        const QColor& text) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setFont(ComicFont(pixelSize));
    // No focus policy, so a click leaves keyboard focus where it was and no focus frame is drawn
    // on the button.
    button->setFocusPolicy(Qt::NoFocus);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, kSilver);
    palette.setColor(QPalette::ButtonText, text);
    button->setPalette(palette);
    // An empty hint leaves tooltip and status tip untouched.
    if (!hint.isEmpty()) SetHint(button, hint);
    return button;
}

LightPanel::LightPanel(QWidget* parent, const char* name, const QRect& place, const QColor& colour)
    : QWidget(parent), colour_(colour) {
    setObjectName(QString::fromLatin1(name));
    setGeometry(place);
    // paintEvent covers every pixel, so Qt need not clear the background before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LightPanel::setColour(const QColor& colour) {
    // The same colour again returns early and schedules no repaint.
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void LightPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, colour_);
    // A raised bevel: light top and left edges, dark bottom and right.
    painter.setPen(colour_.lighter(170));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(colour_.darker(250));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

KeyboardPicture::KeyboardPicture(QWidget* parent, const char* name, double keysTop)
    : QWidget(parent), keysTop_(keysTop) {
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(0, 0, 40));
    sky.setColorAt(0.6, QColor(0, 0, 128));
    sky.setColorAt(1.0, QColor(40, 60, 170));
    painter.fillRect(area, sky);

    // Five staff lines across the sky.
    painter.setPen(QPen(QColor(120, 140, 255, 90), 1.5));
    // Staff lines start at 12% of the height and are 6% apart: on a 200-pixel picture they lie at
    // 24, 36, 48, 60 and 72.
    const qreal staffTop = area.height() * 0.12;
    const qreal staffGap = area.height() * 0.06;
    for (int i = 0; i < 5; ++i) {
        const qreal y = staffTop + i * staffGap;
        painter.drawLine(QPointF(0, y), QPointF(area.width(), y));
    }

    // Two octaves and a bit of keys along the bottom.
    const qreal keysTop = area.height() * keysTop_;
    const int whiteKeys = 22;
    // The white keys share the width equally: a 440-pixel picture gives keys 20 wide.
    const qreal keyWidth = area.width() / whiteKeys;
    painter.setPen(QPen(QColor(20, 20, 60), 1));
    for (int i = 0; i < whiteKeys; ++i) {
        QRectF key(i * keyWidth, keysTop, keyWidth, area.height() - keysTop);
        QLinearGradient ivory(key.topLeft(), key.bottomLeft());
        ivory.setColorAt(0.0, QColor(255, 255, 245));
        ivory.setColorAt(1.0, QColor(200, 200, 210));
        painter.setBrush(ivory);
        painter.drawRect(key);
    }
    // Black keys after C, D, F, G and A of every octave (white key positions 0, 1, 3, 4, 5).
    painter.setBrush(QColor(15, 15, 25));
    // The loop stops one key short so no black key follows the last white key; positions 2 and 6
    // of each seven have no black key after them.
    for (int i = 0; i < whiteKeys - 1; ++i) {
        const int inOctave = i % 7;
        if (inOctave == 2 || inOctave == 6) continue;
        // Each black key starts 0.65 of a key into white key i and is 0.7 wide, straddling the
        // border with key i+1; the last one, for key 20, ends at 21.35 keys, within the 22. It is
        // 60% as tall as the white keys.
        QRectF key((i + 0.65) * keyWidth, keysTop, keyWidth * 0.7, (area.height() - keysTop) * 0.6);
        painter.drawRect(key);
    }
}

}  // namespace tunemate::ui
