// Object "OrchestraForm": the combo screen, where the accompaniment is composed. Borderless,
// 804 x 585, centred.
#pragma once

#include <QWidget>

class QCloseEvent;

namespace tunemate {

class TuneMate;

class TOrchestraForm final : public QWidget {
    Q_OBJECT
  public:
    explicit TOrchestraForm(TuneMate& program, QWidget* parent = nullptr);

    // Handlers.
    void MainButtonClick();
    void DRUMTABClick();

  protected:
    // Only the program shows and hides this window; the window system cannot close it.
    void closeEvent(QCloseEvent* event) override;

  private:
    TuneMate& program_;
};

}  // namespace tunemate
