/*
 * Builds the program object: members are made in declaration order, and each seam that is given
 * replaces the machine's own device. The constructor body then connects views and actions. The
 * lambdas handed to early members call later ones, such as comboComposer_, so none of them may run
 * inside the constructor. The rest covers panic, setting up the combo screen and watching for a
 * lost output.
 */
#include "program/program.h"

#include "core/combo_names.h"
#include "core/device_config.h"
#include "player/fluid_sequencer.h"

namespace tunemate {

TuneMate::TuneMate(Engine& engine, UserDialogs& dialogs, WindowSet& windows, ProgramSeams seams)
    : state_(engine),
      dialogs_(dialogs),
      windows_(windows),
      midiInput_(state_, dialogs, std::move(seams.inputDevice)),
      inputControl_(seams.inputControl ? *seams.inputControl : midiInput_),
      deviceSetup_(state_, windows, inputControl_, dialogs, std::move(seams.deviceLists)),
      sequence_(
          state_, [this] { PanicBtnClick(); }, nullptr),
      accompaniment_(
          state_, sequence_, dialogs, sequence_.views(), [this] { PanicBtnClick(); },
          [this] { windows_.hide(WindowId::kWaitingForm); }, std::move(seams.seconds),
          [this] { comboComposer_.StopTest(); }),
      inputHandler_(state_),
      drumEditor_(state_),
      drumBarTools_(state_, drumEditor_, drumEditor_.views(), dialogs),
      drumGrid_(state_, drumEditor_),
      drumList_(state_, drumEditor_),
      comboEditor_(state_),
      comboComposer_(state_, comboEditor_, sequence_, dialogs, [this] { PanicBtnClick(); }),
      comboFollowsDrums_(comboEditor_),
      filesOnScreens_(drumEditor_, comboEditor_),
      filesDialogs_(dialogs, windows),
      mateFiles_(state_, drumEditor_, comboEditor_, sequence_, filesDialogs_, filesOnScreens_,
                 [this] { PanicBtnClick(); }),
      help_(state_.shell, [this, viewer = seams.help] {
          // The viewer is chosen at each call, so the windows, built after this object, are asked
          // only when the seams gave none.
          return viewer ? viewer : windows_.helpViewer();
      }),
      ownSequencer_(seams.sequencer ? nullptr : std::make_unique<FluidSequencer>()),
      player_(state_, dialogs, seams.sequencer ? *seams.sequencer : *ownSequencer_) {
    accompaniment_.plugInto(inputHandler_);
    drumEditor_.views().add(&comboFollowsDrums_);
    sequence_.setComboStopAction([this] { comboComposer_.DrumStop(); });
    // However the song starts (a chord, a start button, the combo screen's test), there is
    // nothing left to wait for.
    sequence_.setStartAction([this] { windows_.hide(WindowId::kWaitingForm); });
}

TuneMate::~TuneMate() {
    // This clears the handler's pointers into the accompaniment's chord recognition before the
    // members are destroyed.
    Accompaniment::unplugFrom(inputHandler_);
}

void TuneMate::PanicBtnClick() {
    // Any open input and output set-up is closed before all notes are turned off.
    deviceSetup_.OKInBtnClick();
    deviceSetup_.OKOutBtnClick();
    state_.link.engine().MidiPanic();
    deviceSetup_.ShowPlayerOverMain();
}

void TuneMate::ComboScreenCreated() {
    state_.combo.ComboChannels[0] = 1;
    inputControl_.OpenInput();
    inputControl_.StartInput();
    inputControl_.ResetInput();
    // The output is taken after the input reset, with the device settings read again first.
    TakeOutput();
    // The reset leaves the device stopped; start it again so that the keyboard is heard on
    // the main screen too, not only after a move to the drums or the combo.
    inputControl_.StartInput();
    comboEditor_.Reset();
    comboEditor_.views().showThroughChannel(state_.input.ThroughChannel);
    state_.live.ThroughTranspose = 0;
    comboComposer_.SetComposeBar(state_.comboScreen.ComposeBar);
    state_.combo.OctaveBase.fill(kMiddleC);
}

void TuneMate::CheckOutput() {
    const bool lost = state_.link.engine().OutputLost();
    // outputLostShown_ makes the message appear once for each loss; it is cleared when the output
    // is back, so a later loss is reported again.
    if (lost && !outputLostShown_) {
        outputLostShown_ = true;
        dialogs_.beep(BeepKind::kError);
        dialogs_.message(std::string(kOutputLostText), std::string(kOutputLostCaption),
                         BoxIcon::kExclamation);
    }
    if (!lost) outputLostShown_ = false;
}

void TuneMate::TakeOutput() {
    // The configuration is read first, so takeOutput uses the current device settings.
    ReadConfiguration(state_);
    state_.link.takeOutput();
}

}  // namespace tunemate
