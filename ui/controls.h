// Controls the screens share: sliders, the buttons with drawn pictures, and the base of every
// full screen and floating form.
#pragma once

#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

class QCloseEvent;

namespace tunemate::ui {

// Text of the program's own strings.
QString Text(std::string_view s);

// Moves a slider from the program: its change handler does not run.
void MoveQuietly(QSlider* slider, int position);

// A track bar in the screens' colours.
QSlider* MakeSlider(QWidget* parent, const char* name, Qt::Orientation orientation, int minimum,
                    int maximum, int position, const QRect& place, const QString& hint);

enum class Glyph { kStart, kStop, kCopy, kPaste, kClear, kUndo, kOpen };

// A grey button with a drawn picture and no caption.
QPushButton* MakeGlyphButton(QWidget* parent, const char* name, Glyph glyph, const QRect& place,
                             const QString& hint);

// An up/down button pair, stacked, named "<name>Up" and "<name>Down" inside a frame named
// `name`; a click runs `step` with +1 or -1.
QWidget* MakeSpinButton(QWidget* parent, const char* name, const QRect& place, const QString& hint,
                        std::function<void(int direction)> step);

// A window of the program: borderless unless told otherwise, shown and hidden only by the
// program. The window system's close is ignored; Exit is the only way out.
class Screen : public QWidget {
  public:
    explicit Screen(QWidget* parent = nullptr,
                    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint)
        : QWidget(parent, flags) {}

  protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace tunemate::ui
