// Object "DrumTab": the drum tabs screen. Its window is where the drum steps arrive: beatlink's
// clock thread posts a StepTickEvent here for every step, and the screen hands the step to
// the step handler on the GUI thread.
#pragma once

#include <QEvent>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>

class QCloseEvent;

namespace tunemate {

class Shell;

// One step of the sequence, as beatlink's StepTick (message 1025) carries it.
class StepTickEvent final : public QEvent {
  public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1025);
    explicit StepTickEvent(uint8_t step) : QEvent(kType), step_(step) {}
    uint8_t step() const { return step_; }

  private:
    uint8_t step_;
};

class TDrumTab final : public QWidget {
    Q_OBJECT
  public:
    explicit TDrumTab(Shell& shell, QWidget* parent = nullptr);

    // What a step does (the drum step, then the combo step). Empty: steps are dropped.
    void setStepHandler(std::function<void(int32_t step)> handler) {
        stepHandler_ = std::move(handler);
    }

    // beatlink's poster: queues StepTick for the window given to MessagePost, which must be
    // a TDrumTab (as a QObject). Runs on beatlink's clock thread; only posts.
    static void PostStepTick(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

    // Where the cell of bar 1..8, position 1..32 lies, and the two bar lights of a row.
    static QRect CellPlace(int bar, int position);
    static QRect LeftBarLightPlace(int bar);
    static QRect RightBarLightPlace(int bar);

    // Handlers.
    void MainScreenBtnClick();
    void ComboButtonClick();
    void DRUMGRID1Click();
    void ChngDrmClick();

  protected:
    // Only the program shows and hides this window; the window system cannot close it.
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;

  private:
    Shell& shell_;
    std::function<void(int32_t)> stepHandler_;
};

}  // namespace tunemate
