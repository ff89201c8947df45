// The lights of the running sequence on the screens: the drum tabs screen's beat and bar
// lights, the drum grid's playhead row and both "WhichBar" captions (drum grid and combo).
#pragma once

#include <QLabel>
#include <QPointer>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/kit.h"
#include "core/window_set.h"
#include "drums/sequence_control.h"

namespace tunemate {

class ScreenLights final : public SequenceView {
  public:
    // `window` gives a window by its id, or null while it does not exist.
    explicit ScreenLights(std::function<QWidget*(WindowId)> window);

    void paintLight(std::string_view name, LightColour colour) override;
    void showBarNumber(int bar) override;

    // Forgets every panel found: run whenever a window is created or released.
    void forget();

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    ui::LightPanel* find(std::string_view name);

    std::function<QWidget*(WindowId)> window_;
    // Each name once looked up, found or not, until the windows change.
    std::unordered_map<std::string, QPointer<ui::LightPanel>, NameHash, std::equal_to<>> panels_;
    QPointer<QLabel> gridBar_;
    QPointer<QLabel> comboBar_;
    bool barsLooked_ = false;
};

}  // namespace tunemate
