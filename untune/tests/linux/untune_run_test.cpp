// The real untune over a scratch root holding an installed layout, answered from the command
// line or from standard input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string kPrefix = "/usr/local";

class UntuneRun : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() /
                  ("untune_run_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(scratch);
        installed.clear();
        root = scratch / "root";
        home = scratch / "home" / "player";
        // Folders the system had before TuneMate came, with files of others in them.
        for (const char* d : {"bin", "lib", "share/applications", "share/icons/hicolor/48x48/apps",
                              "share/mime/packages"}) {
            fs::create_directories(root / "usr/local" / d);
        }
        touch(root / "usr/local/bin/other");
        touch(root / "usr/local/share/applications/other.desktop");
        touch(root / "usr/local/share/icons/hicolor/48x48/apps/other.png");
        // The installed layout, and its record.
        std::ostringstream record;
        for (const char* f :
             {"bin/tunemate", "bin/untune", "lib/libbeatlink.so.1.0.0",
              "share/applications/tunemate.desktop",
              "share/icons/hicolor/scalable/apps/tunemate.svg",
              "share/icons/hicolor/48x48/apps/tunemate.png",
              "share/icons/hicolor/128x128/apps/tunemate.png",
              "share/icons/hicolor/256x256/apps/tunemate.png", "share/mime/packages/tunemate.xml",
              "share/tunemate/MateFile/DEMO1.TMT", "share/tunemate/MateFile/DEMO2.TMT",
              "share/tunemate/MidiFile1.MID", "share/tunemate/Glisup.mid",
              "share/tunemate/Glisdn.mid"}) {
            installed.insert(kPrefix + "/" + f);
            touch(root / "usr/local" / f);
            record << kPrefix << "/" << f << "\n";
        }
        fs::create_symlink("libbeatlink.so.1.0.0", root / "usr/local/lib/libbeatlink.so.1");
        installed.insert(kPrefix + "/lib/libbeatlink.so.1");
        record << kPrefix << "/lib/libbeatlink.so.1\n";
        // Lines that are not files of the install, and one outside the prefix.
        record << "\nrelative/path\n/etc/passwd-not-ours\n"
               << kPrefix << "/share/../../../etc/escape\n";
        touch(root / "etc/passwd-not-ours");
        touch(root / "etc/escape");
        std::ofstream(root / "usr/local/share/tunemate/install-record.txt") << record.str();
        installed.insert(kPrefix + "/share/tunemate/install-record.txt");
        // The user's own: the TuneMate folder, a desktop shortcut, per-user file types.
        for (const char* f : {"TuneMate/TuneMate.cfg", "TuneMate/MateFile/Mine.TMT",
                              "TuneMate/MidiFile/Mine.MID", "Desktop/TuneMate.desktop",
                              "Desktop/Other.desktop", ".local/share/mime/packages/tunemate.xml",
                              ".local/share/mime/packages/tunemate-tmt.xml"}) {
            touch(home / f);
        }
    }
    void TearDown() override { fs::remove_all(scratch); }

    static void touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }

    // Runs untune with args (and input on standard input); returns its exit code.
    int run(const std::string& args, const std::string& input = "") {
        const fs::path in = scratch / "input.txt";
        std::ofstream(in) << input;
        const std::string cmd = "HOME='" + home.string() + "' '" UNTUNE_BINARY "' --root '" +
                                root.string() + "' --prefix " + kPrefix + " " + args + " <'" +
                                in.string() + "' 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        output.clear();
        std::array<char, 512> buf;
        while (p && std::fgets(buf.data(), buf.size(), p)) output += buf.data();
        const int status = p ? pclose(p) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> leftOver() {
        std::vector<std::string> left;
        for (const auto& f : installed) {
            if (fs::exists(fs::symlink_status(root.string() + f))) left.push_back(f);
        }
        return left;
    }

    fs::path scratch, root, home;
    std::set<std::string> installed;
    std::string output;
};

TEST_F(UntuneRun, YesToEverythingLeavesNoInstalledFileAndKeepsOthersFiles) {
    ASSERT_EQ(run("--yes"), 0) << output;
    EXPECT_TRUE(leftOver().empty()) << ::testing::PrintToString(leftOver()) << output;
    EXPECT_FALSE(fs::exists(root / "usr/local/share/tunemate"));
    EXPECT_FALSE(fs::exists(home / "TuneMate"));
    EXPECT_FALSE(fs::exists(home / "Desktop/TuneMate.desktop"));
    EXPECT_FALSE(fs::exists(home / ".local/share/mime/packages/tunemate.xml"));
    EXPECT_FALSE(fs::exists(home / ".local/share/mime/packages/tunemate-tmt.xml"));
    // What is not TuneMate's stays, and so do the shared folders.
    for (const char* f : {"usr/local/bin/other", "usr/local/share/applications/other.desktop",
                          "usr/local/share/icons/hicolor/48x48/apps/other.png",
                          "etc/passwd-not-ours", "etc/escape"}) {
        EXPECT_TRUE(fs::exists(root / f)) << f;
    }
    EXPECT_TRUE(fs::exists(root / "usr/local/share/mime/packages"));
    EXPECT_TRUE(fs::exists(home / "Desktop/Other.desktop"));
    // The same steps and texts as on Windows.
    for (const char* text :
         {"TUNEMATE - Auto Accompaniment for MIDI Rurivedos",
          "Directory: ", "Processing Application Files", "Configuring The Task Bar",
          "Configuring System Registry", "Some System Files Will Be Removed - Prompt For Each One?",
          "Delete The Above Directory Structure? [y/n] y"}) {
        EXPECT_NE(output.find(text), std::string::npos) << text;
    }
    // The program file is gone at once: no restart is needed.
    EXPECT_EQ(output.find("Restart"), std::string::npos);
}

TEST_F(UntuneRun, NoToTheTreeKeepsTheUsersFolderButNothingInstalled) {
    ASSERT_EQ(run("--yes --no-tree"), 0) << output;
    EXPECT_TRUE(leftOver().empty()) << ::testing::PrintToString(leftOver());
    EXPECT_TRUE(fs::exists(home / "TuneMate/MateFile/Mine.TMT"));
    EXPECT_TRUE(fs::exists(home / "TuneMate/TuneMate.cfg"));
    EXPECT_NE(output.find("Delete The Above Directory Structure? [y/n] n"), std::string::npos);
}

TEST_F(UntuneRun, KeepingTheSharedLibraryKeepsItThroughTheRecordToo) {
    ASSERT_EQ(run("--yes --keep-system-files"), 0) << output;
    EXPECT_EQ(leftOver(), (std::vector<std::string>{kPrefix + "/lib/libbeatlink.so.1",
                                                    kPrefix + "/lib/libbeatlink.so.1.0.0"}));
}

TEST_F(UntuneRun, AnswersOnStandardInput) {
    struct Case {
        std::string input;
        bool removed;      // the installation went
        bool treeRemoved;  // the user's folder went
    };
    const Case cases[] = {
        {"", false, false},  // end of input: Cancel
        {"\n\ncancel\n", false, false},
        {"\n\nok\nn\nn\n", true, false},       // prompt-for-each No, tree No
        {"\n\nok\ny\ny\ny\ny\n", true, true},  // ask for each library file, all Yes, tree Yes
    };
    for (const auto& c : cases) {
        SetUp();
        ASSERT_EQ(run("", c.input), 0) << output;
        EXPECT_EQ(leftOver().empty(), c.removed) << c.input << output;
        EXPECT_EQ(!fs::exists(home / "TuneMate"), c.treeRemoved) << c.input << output;
    }
}

TEST_F(UntuneRun, RefusedTargetsAndBadArguments) {
    // A home folder or the root of all: a message, and nothing removed.
    for (const std::string& target :
         {home.string(), std::string("/"), std::string("~"), (home / "TuneMate/../..").string()}) {
        EXPECT_EQ(run("--yes --target '" + target + "'"), 1) << target << output;
        EXPECT_TRUE(fs::exists(home / "TuneMate/TuneMate.cfg"));
        EXPECT_TRUE(fs::exists(root / "usr/local/bin/tunemate"));
    }
    EXPECT_NE(output.find("Root Or Home Folder"), std::string::npos) << output;
    // A missing folder will do while the installation is there; without it, nothing is.
    fs::remove(root / "usr/local/bin/tunemate");
    fs::remove(root / "usr/local/share/tunemate/install-record.txt");
    EXPECT_EQ(run("--yes --target '" + (home / "Nowhere").string() + "'"), 1);
    EXPECT_NE(output.find("Application Not Installed At The Location Specified"),
              std::string::npos);
    for (const std::string args : {"--bogus", "--root", "--prefix relative", "--no-tree"}) {
        EXPECT_EQ(run(args), 2) << args;
        EXPECT_NE(output.find("untune: "), std::string::npos) << args;
    }
}

}  // namespace
