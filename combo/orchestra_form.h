// Object "OrchestraForm": the combo screen, where the accompaniment is composed. Borderless,
// 804 x 585, centred.
#pragma once

#include <QWidget>

namespace tunemate {

class Shell;

class TOrchestraForm final : public QWidget {
    Q_OBJECT
  public:
    explicit TOrchestraForm(Shell& shell, QWidget* parent = nullptr);

    // Handlers.
    void MainButtonClick();
    void DRUMTABClick();

  private:
    Shell& shell_;
};

}  // namespace tunemate
