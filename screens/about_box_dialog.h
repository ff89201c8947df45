// Object "AboutBox": the product's name, version and makers over the keyboard picture.
#pragma once

#include <QDialog>
#include <functional>

namespace tunemate {

class TAboutBox final : public QDialog {
    Q_OBJECT
  public:
    // `showPlayer` brings the MIDI file player window back when the box closes.
    explicit TAboutBox(std::function<void()> showPlayer, QWidget* parent = nullptr);

    // OK: closes the box and shows the player window again.
    void BitBtn1Click();

  private:
    std::function<void()> showPlayer_;
};

}  // namespace tunemate
