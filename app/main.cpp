// TuneMate: builds the program over the link to beatlink, the windows and the shell, runs the
// start-up and then the event loop until Exit.
#include <QApplication>
#include <QStyleFactory>

#include "screens/message_box_dialog.h"
#include "app/screen_set_window.h"
#include "app/shell.h"
#include "core/tick_clock.h"
#include "beatlink/beatlink.h"
#include "screens/drum_tab_screen.h"
#include "engine/engine.h"
#include "program/program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Windows are hidden and shown all the time; only Exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // The steps come back from beatlink's clock thread as events for the drum tabs window.
    BeatlinkSetPoster(&tunemate::TDrumTab::PostStepTick);
    // The band's notes of a step are worked out just before it and leave with its drums.
    BeatlinkPrepareSteps(1);

    // The program outlives its windows: they are built after it and go before it.
    struct Application {
        tunemate::BeatlinkEngine engine;
        tunemate::MessageBoxDialogs dialogs;
        tunemate::SystemTickClock clock;
        tunemate::TuneMate program{engine, dialogs, windows};
        tunemate::ScreenSet windows;
        tunemate::Shell shell{program, windows, clock};
    } tunemateApp;
    tunemateApp.windows.attach(tunemateApp.program);

    tunemateApp.shell.StartUp();
    const int result = QApplication::exec();
    BeatlinkSetPoster(nullptr);
    return result;
}
