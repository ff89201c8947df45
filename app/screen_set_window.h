// The program's Qt windows: builds each on request, shows, hides and releases them for the
// shell, and gives the step player its lights.
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "app/screen_lights_screen.h"
#include "core/window_set.h"
#include "program/program.h"
#include "screens/help_window.h"

namespace tunemate {

class ScreenSet final : public WindowSet {
  public:
    ScreenSet() : lights_([this](WindowId id) { return window(id); }) {}
    // Frees what is left, then what was released.
    ~ScreenSet() override;
    ScreenSet(const ScreenSet&) = delete;
    ScreenSet& operator=(const ScreenSet&) = delete;

    // The program the screens show; given before any window is created, and it must outlive
    // the windows. The lights of the screens follow its sequence from then on.
    void attach(TuneMate& program);
    // What ends the program; the default ends the application's event loop.
    void setQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }

    // The window, or null before it is created and after it is released.
    QWidget* window(WindowId id) const { return windows_[Index(id)].get(); }

    void create(WindowId id) override;
    void release(WindowId id) override;
    void show(WindowId id) override;
    void showCentred(WindowId id) override;
    void hide(WindowId id) override;
    bool isVisible(WindowId id) const override;
    void* stepWindow() override;
    DeviceSetupView* deviceSetupView() override;
    HelpViewer* helpViewer() override;
    ScreenSize screenSize() const override;
    void setApplicationTitle(std::string_view title) override;
    void processEvents() override;
    void quit() override;

  private:
    static size_t Index(WindowId id) { return static_cast<size_t>(id); }
    std::unique_ptr<QWidget> build(WindowId id);
    void showAbout();
    // Brings the keyboard display up along the bottom of the screen, without taking the focus.
    void showKeyboard(QWidget* keyboard);

    TuneMate* program_ = nullptr;
    QTimer* outputWatch_ = nullptr;
    std::array<std::unique_ptr<QWidget>, kWindowCount> windows_;
    std::unique_ptr<THelpWindow> help_;  // built at the first request for help
    ScreenLights lights_;
    std::function<void()> quit_;
};

}  // namespace tunemate
