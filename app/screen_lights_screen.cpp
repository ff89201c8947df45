/*
 * ScreenLights finds named light panels and the "WhichBar" labels inside three windows and colours
 * or labels them. Each lookup, found or not, is cached until forget clears the cache whenever the
 * windows change. QPointer entries become null when their widget is destroyed, so stale panels are
 * skipped.
 */
#include "app/screen_lights_screen.h"

namespace tunemate {

namespace {

// kGreen, and any value not listed, fall through to green.
const QColor& Colour(LightColour colour) {
    switch (colour) {
        case LightColour::kYellow:
            return ui::kYellow;
        case LightColour::kBlue:
            return ui::kBlue;
        case LightColour::kGreen:
            break;
    }
    return ui::kGreen;
}

}  // namespace

ScreenLights::ScreenLights(std::function<QWidget*(WindowId)> window) : window_(std::move(window)) {}

void ScreenLights::forget() {
    panels_.clear();
    gridBar_.clear();
    comboBar_.clear();
    barsLooked_ = false;
}

ui::LightPanel* ScreenLights::find(std::string_view name) {
    // A cached null is returned as well, so a missing name is not searched for again until forget.
    if (auto it = panels_.find(name); it != panels_.end()) return it->second.data();
    const QString objectName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    ui::LightPanel* found = nullptr;
    // The windows are searched in this order, and the first that has a matching child wins.
    for (WindowId id : {WindowId::kDrumTab, WindowId::kDrumsGrid, WindowId::kOrchestraForm}) {
        if (QWidget* w = window_(id)) {
            found = w->findChild<ui::LightPanel*>(objectName);
            if (found) break;
        }
    }
    panels_.emplace(std::string(name), found);
    return found;
}

void ScreenLights::paintLight(std::string_view name, LightColour colour) {
    if (ui::LightPanel* panel = find(name)) panel->setColour(Colour(colour));
}

void ScreenLights::showBarNumber(int bar) {
    // Both labels are looked up once per forget, even when neither exists.
    if (!barsLooked_) {
        barsLooked_ = true;
        if (QWidget* grid = window_(WindowId::kDrumsGrid)) {
            gridBar_ = grid->findChild<QLabel*>(QStringLiteral("WhichBar"));
        }
        if (QWidget* combo = window_(WindowId::kOrchestraForm)) {
            comboBar_ = combo->findChild<QLabel*>(QStringLiteral("WhichBar"));
        }
    }
    const QString text = QString::number(bar);
    if (gridBar_) gridBar_->setText(text);
    if (comboBar_) comboBar_->setText(text);
}

}  // namespace tunemate
