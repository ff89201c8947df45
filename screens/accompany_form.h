// Object "AccompanyForm": the keyboard display, a strip along the bottom of the screen that
// shows the keys being played.
#pragma once

#include <QWidget>

namespace tunemate {

class TAccompanyForm final : public QWidget {
    Q_OBJECT
  public:
    explicit TAccompanyForm(QWidget* parent = nullptr);
};

}  // namespace tunemate
