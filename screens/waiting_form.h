// Object "WaitingForm": "WAITING!" in big red letters, shown while the program waits for the
// player's first chord.
#pragma once

#include <QWidget>

namespace tunemate {

class TWaitingForm final : public QWidget {
    Q_OBJECT
  public:
    explicit TWaitingForm(QWidget* parent = nullptr);
};

}  // namespace tunemate
