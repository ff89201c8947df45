// The whole life of a Mate file through the real windows: opened from the File menu, played,
// a cell changed on the drum tabs screen, saved under a new name from the File menu, and
// opened again; what comes back is what was saved. The file dialogs answer with paths.
#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/mate_file.h"
#include "screens/tunemate_form.h"
#include "support/screen_program.h"
#include "ui/posted_message.h"

using namespace tunemate;

namespace {

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QAction* MenuItem(testing::Program& p, const char* name) {
    return p.window(WindowId::kTuneMateForm)->findChild<QAction*>(QString::fromLatin1(name));
}

void Key(testing::Program& p, int key, int velocity) {
    p.keyboard(0x90u | static_cast<uint32_t>(key) << 8 | static_cast<uint32_t>(velocity) << 16);
}

}  // namespace

class MateFileLoop : public QObject {
    Q_OBJECT

  private slots:
    void openPlayChangeSaveAndOpenAgain() {
        QTemporaryDir scratch;
        testing::Program p(scratch.path());
        const std::filesystem::path folder = p.home / "MateFile";
        ProgramState& s = p.state;

        // Open the rock demo from the File menu: the play/test window asks; PLAY.
        p.dialogs.openFile = (folder / "Rock.TMT").string();
        QAction* open = MenuItem(p, "OpenItem");
        QAction* save = MenuItem(p, "SaveItem");
        QVERIFY(open && open->isEnabled() && save && save->isEnabled());
        open->trigger();
        QVERIFY(p.visible(WindowId::kMidCheckForm));
        QCOMPARE(s.drums.DrumBars, int8_t{2});
        QCOMPARE(s.link.params().Tempo, 112u);
        QCOMPARE(s.combo.ComboCells[1], 5);
        QCOMPARE(s.input.ThroughChannel, 5);
        QVERIFY(!s.shell.Modified);
        QTest::mouseClick(p.control<QPushButton>(WindowId::kMidCheckForm, "PLAYBTN"),
                          Qt::LeftButton);
        QCOMPARE(s.sequence.PlayMode, 1);

        // Play it: after the open the keyboard waits for a start; the drum tabs screen's start,
        // a C chord, and the piano plays the pattern's chord on the first step.
        p.shell.MoveMainToDrumTabs();
        QCOMPARE(s.input.ThroughChannel, 5);  // the move read the configuration again
        QTest::mouseClick(p.control<QPushButton>(WindowId::kDrumTab, "DrumStartButton"),
                          Qt::LeftButton);
        Key(p, 48, 90);
        Key(p, 52, 90);
        Key(p, 43, 90);  // the G below: the split point is at 54
        QCoreApplication::processEvents();
        QVERIFY(s.sequence.SequenceRunning);
        p.engine.clear();
        for (uint32_t step : {1u, 2u}) {
            ui::PostedMessage tick(ui::PostedMessage::kStepTick, step);
            QCoreApplication::sendEvent(p.window(WindowId::kDrumTab), &tick);
        }
        const std::vector<std::string> sent = p.engine.summary();
        for (const char* note : {"Short 16 60 90", "Short 16 64 90", "Short 16 67 90"}) {
            QVERIFY2(std::find(sent.begin(), sent.end(), note) != sent.end(), note);
        }
        QTest::mouseClick(p.control<QPushButton>(WindowId::kDrumTab, "DrumStopButton"),
                          Qt::LeftButton);

        // A cell changed on the drum tabs screen: a hit on the tab shown, bar 2 position 11.
        const size_t drum = static_cast<size_t>(s.drums.EditDrum);
        QCOMPARE(s.drums.DrumGrid[43][drum], 0);
        QTest::mouseClick(p.control(WindowId::kDrumTab, "DrumPanel43"), Qt::LeftButton);
        QVERIFY(s.shell.Modified);
        QVERIFY(s.drums.DrumGrid[43][drum] > 0);

        // Save under a new name from the File menu; the old file is untouched.
        const std::vector<uint8_t> rock = FileBytes(folder / "Rock.TMT");
        p.dialogs.saveFile = (folder / "Mine.TMT").string();
        save->trigger();
        QVERIFY(!s.shell.Modified);
        const std::vector<uint8_t> mine = FileBytes(folder / "Mine.TMT");
        QCOMPARE(FileBytes(folder / "Rock.TMT"), rock);
        QVERIFY(mine != rock);
        QCOMPARE(mine, WriteMateFile(s).bytes);

        // Open it again: the change is there, and saving again gives the same bytes.
        const auto grid = s.drums.DrumGrid;
        p.dialogs.openFile = (folder / "Mine.TMT").string();
        p.dialogs.saveFile = (folder / "Again.TMT").string();
        open->trigger();
        QTest::mouseClick(p.control<QPushButton>(WindowId::kMidCheckForm, "TESTBTN"),
                          Qt::LeftButton);
        QVERIFY(s.drums.DrumGrid[43][drum] > 0);
        QVERIFY(s.drums.DrumGrid == grid);
        save->trigger();
        QCOMPARE(FileBytes(folder / "Again.TMT"), mine);
    }
};

QTEST_MAIN(MateFileLoop)
#include "mate_file_loop_qtest.moc"
