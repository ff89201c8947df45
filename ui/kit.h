// The look shared by the program's screens: colours, the Comic Sans hand, bevelled panels,
// buttons with coloured captions, the lights the step player paints, and the keyboard
// picture of the splash windows and the about box.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace tunemate::ui {

inline const QColor kNavy{0, 0, 128};
inline const QColor kDeepNavy{0, 0, 64};
inline const QColor kRed{255, 0, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kGreen{0, 128, 0};
inline const QColor kLime{0, 255, 0};
inline const QColor kBlue{0, 0, 255};
inline const QColor kSilver{192, 192, 192};

// Comic Sans MS where the machine has it, else the nearest hand it has.
QFont ComicFont(int pixelSize, bool bold = true, bool italic = false);

// A hint "short|long": the tooltip shows the short part, the status bar the long one; a hint
// without "|" is both.
void SetHint(QWidget* widget, const QString& hint);

// A filled window or area of one colour.
void FillBackground(QWidget* widget, const QColor& colour);

// A bevelled panel with a centred caption.
QLabel* MakePanel(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                  const QColor& background, const QColor& text, const QFont& font);

// A grey button with a bold coloured caption.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place, const QString& hint, int pixelSize = 16,
                        const QColor& text = kRed);

// A light: a small bevelled panel painted one colour. Repaints only when its colour changes.
class LightPanel final : public QWidget {
  public:
    LightPanel(QWidget* parent, const char* name, const QRect& place, const QColor& colour);
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
};

// A keyboard under a night-blue sky: the picture of the splash windows and the about box,
// stretched over whatever it is given.
class KeyboardPicture final : public QWidget {
  public:
    // `keysTop`: where the keys begin, as a part of the height.
    KeyboardPicture(QWidget* parent, const char* name, double keysTop = 0.55);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double keysTop_;
};

}  // namespace tunemate::ui
