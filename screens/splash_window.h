// The windows that open and close a run: the splash while the screens are built and the
// closing screen while the program ends.
#pragma once

#include <QWidget>

namespace tunemate {

// Object "MidiSplash": borderless and disabled, 684 x 181, the picture with "TUNEMATE" over it.
class TMidiSplash final : public QWidget {
    Q_OBJECT
  public:
    explicit TMidiSplash(QWidget* parent = nullptr);
};

// Object "EndSplash": a dialog-bordered window, 685 x 176, the picture with the thanks over it.
class TEndSplash final : public QWidget {
    Q_OBJECT
  public:
    explicit TEndSplash(QWidget* parent = nullptr);
};

}  // namespace tunemate
