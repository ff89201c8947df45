// The lights of the running sequence as the tests see them: every paint and bar number,
// in order, and the colour each light was last painted.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "drums/sequence_control.h"

namespace tunemate::testing {

inline const char* ColourName(LightColour c) {
    switch (c) {
        case LightColour::kGreen:
            return "green";
        case LightColour::kYellow:
            return "yellow";
        case LightColour::kBlue:
            return "blue";
    }
    return "?";
}

class RecordingLights final : public SequenceView {
  public:
    RecordingLights() = default;
    // Each paint ("light BeatOne green") and bar number ("bar 2") also goes to `sink`.
    explicit RecordingLights(std::function<void(std::string)> sink) : sink_(std::move(sink)) {}

    void paintLight(std::string_view name, LightColour colour) override {
        if (!record) return;
        paints.push_back(std::string(name) + " " + ColourName(colour));
        lights[std::string(name)] = colour;
        if (sink_) sink_("light " + paints.back());
    }
    void showBarNumber(int bar) override {
        if (!record) return;
        bars.push_back(bar);
        if (sink_) sink_("bar " + std::to_string(bar));
    }
    void clear() {
        paints.clear();
        bars.clear();
    }
    bool painted(const std::string& name) const {
        for (const auto& p : paints) {
            if (p.rfind(name + " ", 0) == 0) return true;
        }
        return false;
    }
    // The colours one light was painted, in order.
    std::vector<LightColour> coloursOf(std::string_view name) const {
        std::vector<LightColour> out;
        for (const auto& p : paints) {
            if (p.size() > name.size() && p.compare(0, name.size(), name) == 0 &&
                p[name.size()] == ' ') {
                const std::string colour = p.substr(name.size() + 1);
                out.push_back(colour == "green"    ? LightColour::kGreen
                              : colour == "yellow" ? LightColour::kYellow
                                                   : LightColour::kBlue);
            }
        }
        return out;
    }

    bool record = true;
    std::vector<std::string> paints;  // "BeatOne green"
    std::vector<int> bars;
    std::map<std::string, LightColour> lights;

  private:
    std::function<void(std::string)> sink_;
};

}  // namespace tunemate::testing
