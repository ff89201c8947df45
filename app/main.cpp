// TuneMate: builds the program's state, the link to beatlink, the MIDI input and the windows,
// runs the start-up and then the event loop until Exit.
#include <QApplication>
#include <QStyleFactory>

#include "app/message_box_dialog.h"
#include "core/program_state.h"
#include "app/screen_set_window.h"
#include "app/shell.h"
#include "core/tick_clock.h"
#include "beatlink/beatlink.h"
#include "screens/drum_tab_screen.h"
#include "engine/engine.h"
#include "live/midi_input.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Windows are hidden and shown all the time; only Exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // The steps come back from beatlink's clock thread as events for the drum tabs window.
    BeatlinkSetPoster(&tunemate::TDrumTab::PostStepTick);

    tunemate::BeatlinkEngine engine;
    tunemate::ProgramState state(engine);
    tunemate::MessageBoxDialogs dialogs;
    tunemate::SystemTickClock clock;
    tunemate::MidiInput input(state, dialogs);
    tunemate::ScreenSet windows(state, input);
    tunemate::Shell shell(state, windows, windows.lights(), input, dialogs, clock);
    windows.attach(shell);

    shell.StartUp();
    const int result = QApplication::exec();
    BeatlinkSetPoster(nullptr);
    return result;
}
