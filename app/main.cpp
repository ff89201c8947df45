// TuneMate: builds the program over the link to beatlink, the windows and the shell, runs the
// start-up and then the event loop until Exit. The installed program works in the user's own
// TuneMate folder; a Mate file named on the command line opens once the program is up.
//   tunemate [file.TMT]
#include <QApplication>
#include <QFile>
#include <QStyleFactory>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "screens/message_box_dialog.h"
#include "app/home_folder.h"
#include "app/screen_set_window.h"
#include "app/shell.h"
#include "core/tick_clock.h"
#include "beatlink/beatlink.h"
#include "screens/drum_tab_screen.h"
#include "engine/engine.h"
#include "program/program.h"

namespace {

// The installed program works in the user's TuneMate folder, made on its first start; run
// from its build folder it works where it was started.
void EnterHomeFolder(tunemate::UserDialogs&& dialogs) {
    const std::optional<std::filesystem::path> data = tunemate::InstalledDataFolder(
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    if (!data) return;
    const char* userHome = std::getenv("HOME");
    const tunemate::HomeFolderResult home =
        tunemate::PrepareHomeFolder(userHome ? userHome : "", *data);
    std::error_code ec;
    if (!home.folder.empty()) std::filesystem::current_path(home.folder, ec);
    std::string error = home.error;
    if (ec && error.empty()) {
        error = "TuneMate cannot work in\n" + home.folder.string() + "\n(" + ec.message() + ").";
    }
    if (!error.empty()) {
        dialogs.message(error, std::string(tunemate::kHomeFolderCaption),
                        tunemate::BoxIcon::kExclamation);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Windows are hidden and shown all the time; only Exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // A file named relative to where the program was started, before it moves to its home.
    std::error_code ec;
    std::vector<std::string> arguments;
    const QStringList given = QCoreApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i) {
        arguments.push_back(QFile::encodeName(given[i]).toStdString());
    }
    const tunemate::CommandLineFile mateFile =
        tunemate::MateFileArgument(arguments, std::filesystem::current_path(ec));
    EnterHomeFolder(tunemate::MessageBoxDialogs());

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
    if (mateFile.path) {
        // Opened as File > Open opens the file its dialog gave, once the event loop runs.
        QTimer::singleShot(
            0, [&tunemateApp, mateFile] { tunemateApp.shell.OpenCommandLineFile(mateFile); });
    }
    const int result = QApplication::exec();
    BeatlinkSetPoster(nullptr);
    return result;
}
