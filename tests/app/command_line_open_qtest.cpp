// A Mate file named when the program starts opens, once the start-up is over, through the same
// Open as the File menu's, with the file in place of the dialog's answer: the accompaniment is
// loaded and its name shown, and a file that cannot be read gets the usual warning.
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "app/home_folder.h"
#include "support/screen_program.h"

using namespace tunemate;

namespace {

QString Lines(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) text += QString::fromStdString(line) + '\n';
    return text;
}

}  // namespace

class CommandLineOpen : public QObject {
    Q_OBJECT

  private slots:
    void aNamedFileOpensAsFromTheFileMenu() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        ProgramState& s = p.state;
        const std::filesystem::path rock = p.home / "MateFile" / "Rock.TMT";
        // Named from the folder the program was started in, not the one it works in.
        const CommandLineFile given = MateFileArgument({"MateFile/Rock.TMT"}, p.home);
        s.shell.Modified = true;
        p.dialogs.answer = Answer::kNo;
        p.dialogs.clear();

        QCOMPARE(p.shell.OpenCommandLineFile(given), OpenResult::kOpened);

        // The question about the changes, and no file dialog; the play/test question follows
        // the file, as after the dialog.
        const std::vector<std::string> expected{"ask [Save Changes?] [Confimation]"};
        QCOMPARE(Lines(p.dialogs.log), Lines(expected));
        QVERIFY(p.visible(WindowId::kMidCheckForm));
        QCOMPARE(s.drums.DrumBars, int8_t{2});
        QCOMPARE(s.link.params().Tempo, 112u);
        QCOMPARE(s.combo.ComboCells[1], 5);
        QVERIFY(!s.shell.Modified);
        auto* name = p.control<QLabel>(WindowId::kOrchestraForm, "FileNamePanel");
        QVERIFY(name);
        QCOMPARE(name->text(), QString::fromStdString(rock.string()));
    }

    void moreNamesAreToldAndTheFirstOpens() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        const CommandLineFile given =
            MateFileArgument({"Waltz.TMT", "Rock.TMT", "Ballad.TMT"}, p.home / "MateFile");
        p.dialogs.clear();

        QCOMPARE(p.shell.OpenCommandLineFile(given), OpenResult::kOpened);

        QCOMPARE(Lines(p.dialogs.log), Lines({"box [" + given.leftOut + "] [WARNING] !"}));
        QVERIFY(given.leftOut.find("Rock.TMT\nBallad.TMT") != std::string::npos);
        QCOMPARE(p.state.drums.TimeSig, int8_t{1});
        QCOMPARE(p.state.link.params().Tempo, 132u);
        auto* name = p.control<QLabel>(WindowId::kOrchestraForm, "FileNamePanel");
        QCOMPARE(name->text(),
                 QString::fromStdString((p.home / "MateFile" / "Waltz.TMT").string()));
    }

    void noNameOpensNothing() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        const auto grid = p.state.drums.DrumGrid;
        p.dialogs.clear();
        QCOMPARE(p.shell.OpenCommandLineFile(MateFileArgument({}, p.home)), OpenResult::kCancelled);
        QVERIFY(p.dialogs.log.empty());
        QVERIFY(p.state.drums.DrumGrid == grid);
        QVERIFY(!p.visible(WindowId::kMidCheckForm));
    }

    // A name that is not there, and a folder: nothing readable.
    void aFileThatCannotBeReadGetsTheUsualWarning_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "MateFile/Gone.TMT";
        QTest::newRow("a folder") << "MateFile";
    }
    void aFileThatCannotBeReadGetsTheUsualWarning() {
        QFETCH(QString, name);
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        ProgramState& s = p.state;
        const auto grid = s.drums.DrumGrid;
        const int tempo = static_cast<int>(s.link.params().Tempo);
        const std::string path = (p.home / name.toStdString()).string();
        p.dialogs.clear();

        QCOMPARE(p.shell.OpenCommandLineFile(MateFileArgument({path}, "/")), OpenResult::kMissing);

        // No file dialog: the three beeps and the warning, and the play/test question gone.
        const std::vector<std::string> expected{"beep default", "beep default", "beep default",
                                                "box [" + path + " does not exist!] [WARNING] !"};
        QCOMPARE(Lines(p.dialogs.log), Lines(expected));
        QVERIFY(s.drums.DrumGrid == grid);
        QCOMPARE(static_cast<int>(s.link.params().Tempo), tempo);
        QVERIFY(!p.visible(WindowId::kMidCheckForm));
    }
};

QTEST_MAIN(CommandLineOpen)
#include "command_line_open_qtest.moc"
