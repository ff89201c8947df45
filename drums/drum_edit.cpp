#include "drums/drum_edit.h"

#include <algorithm>

#include "core/step_numbering.h"

namespace tunemate {

namespace {

constexpr int kMaxPan = 127;
constexpr int kBarSliderStep = 100;  // the bar sliders move in hundreds: 100..800
constexpr int kMaxBars = 8;
constexpr int8_t kDrumChannel10 = 9;
constexpr int8_t kDrumChannel16 = 15;

}  // namespace

bool DrumEditor::inGrid(int32_t step, int32_t drum) {
    // beatlink is told steps and drums as one byte each: a cell beyond 255 could not be
    // written to its copy without landing on another cell.
    return step >= 0 && step < kPatternSteps && drum >= 0 && drum < kAddressableDrums;
}

void DrumEditor::ToggleDrumCell(int32_t step, int32_t drum, int32_t velocity) {
    if (!inGrid(step, drum)) return;
    DrumPattern& drums = state_.drums;
    drums.EditStep = step;
    drums.EditDrum = drum;
    int32_t& cell = drums.DrumGrid[step][drum];
    cell = cell != 0 ? 0 : std::clamp(velocity, 0, 127);
    state_.link.writeCell(step, drum, cell);
}

void DrumEditor::SetDrumCell(int32_t step, int32_t drum, int32_t value) {
    if (!inGrid(step, drum)) return;
    state_.drums.DrumGrid[step][drum] = value;
    state_.link.writeCell(step, drum, value);
}

void DrumEditor::ClearDrums() {
    DrumPattern& drums = state_.drums;
    // beatlink's clear empties its whole copy, so the whole grid goes here too: a hit left
    // beyond drum 69 (only a foreign Mate file can put one there) would no longer sound.
    for (auto& row : drums.DrumGrid) row.fill(0);
    std::fill_n(drums.DrumPan.begin(), kClearedDrums, kCentrePan);
    drums.DrumBars = 1;
    ApplyBars();
    state_.link.sendCommand(kClearPattern);
    view_.repaintDrumTabs();
    state_.shell.Modified = false;
}

void DrumEditor::ApplyBars() {
    const int position = state_.drums.DrumBars * kBarSliderStep;
    BarSlidersMoved(position);
}

void DrumEditor::BarSlidersMoved(int position) {
    // The sliders run 100..800; a bar count read from a file outside 1..8 lands on an end.
    // Sending it unclamped would turn it into another command (252 clears the pattern).
    position = std::clamp(position, kBarSliderStep, kMaxBars * kBarSliderStep);
    DrumPattern& drums = state_.drums;
    drums.DrumBars = static_cast<int8_t>(position / kBarSliderStep);
    view_.showBarSliders(position);
    view_.showBarCount(drums.DrumBars);
    state_.link.sendCommand(static_cast<uint8_t>(drums.DrumBars));
}

void DrumEditor::ApplyTimeSignature() {
    DrumPattern& drums = state_.drums;
    EngineParams& params = state_.link.params();
    const bool waltz = drums.TimeSig >= 0;
    // A file may hold any byte here; keep the switch at +1 or -1 so that the lights, the
    // bar end and beatlink all agree on what 0 means.
    drums.TimeSig = static_cast<int8_t>(waltz ? 1 : -1);
    drums.WaltzFlag = waltz ? 1 : 0;
    params.Setting = waltz ? 0 : 1;
    view_.showTimeSignatureCaption(waltz ? "4 TIME" : "WALTZ");
    state_.link.sendCommand(kTimeSignature);
    view_.paintBeatFour(waltz ? LightColour::kBlue : LightColour::kGreen);
    view_.repaintDrumTabs();
    view_.refreshCombo();
}

void DrumEditor::ToggleTimeSignature() {
    DrumPattern& drums = state_.drums;
    drums.TimeSig = static_cast<int8_t>(drums.TimeSig < 0 ? 1 : -1);
    ApplyTimeSignature();
}

void DrumEditor::SetTempo(int32_t bpm) {
    // The tempo slider's range; a tempo of 0 would stop the clock for good.
    bpm = std::clamp(bpm, kMinTempo, kMaxTempo);
    state_.drums.DrumTempo = bpm;
    state_.link.params().Tempo = static_cast<uint32_t>(bpm);
    view_.showTempo(bpm);
    state_.link.send();
}

void DrumEditor::SetDrumPan(int32_t drum, int32_t pan) {
    DrumPattern& drums = state_.drums;
    if (drum < 0 || drum >= static_cast<int32_t>(drums.DrumPan.size())) return;
    pan = std::clamp(pan, 0, kMaxPan);
    drums.DrumPan[drum] = pan;
    EngineParams& params = state_.link.params();
    params.Setting = static_cast<int8_t>(pan);
    params.Column = static_cast<int8_t>(drum);
    state_.link.sendCommand(kDrumPan);
}

void DrumEditor::ToggleQuantise() {
    DrumPattern& drums = state_.drums;
    drums.QuantiseState = static_cast<int8_t>(drums.QuantiseState > 0 ? -1 : 1);
    const bool on = drums.QuantiseState > 0;
    view_.showQuantiseCaption(on ? "QUANTISE ON " : "QUANTISE OFF ");
    state_.link.sendCommand(on ? kQuantiseOn : kQuantiseOff);
}

void DrumEditor::ToggleDrumChannel() {
    DrumPattern& drums = state_.drums;
    drums.DrumChannelToggle = static_cast<int8_t>(drums.DrumChannelToggle > 0 ? -1 : 1);
    const bool ten = drums.DrumChannelToggle > 0;
    view_.showDrumChannelCaption(ten ? "10" : "16");
    state_.link.params().DrumChannel = ten ? kDrumChannel10 : kDrumChannel16;
    state_.link.send();
}

}  // namespace tunemate
