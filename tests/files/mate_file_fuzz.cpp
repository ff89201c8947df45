// Fuzz target for the Mate file reader (clang's libFuzzer): every input is opened through the
// whole Open, as a file chosen in the dialog. Whatever the bytes, the program must not crash,
// must leave every value within the range of what uses it, must send beatlink only well-formed
// messages, and what it then saves must open and save again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/mate_invariants.h"
#include "support/mate_rig.h"

namespace {

using namespace tunemate;
namespace fs = std::filesystem;

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "mate file fuzz: %s\n", what.c_str());
    std::abort();
}

// Checks each call to beatlink as it is made.
class CheckingEngine final : public Engine {
  public:
    void MessagePost(void*) override {}
    void Params(const EngineParams& p) override {
        const int c = p.Command;
        if (c > 8 && c < kChannelPan) Fault("command " + std::to_string(c));
        if ((c == kChannelPan || c == kDrumPan) && (p.Setting < 0 || p.Setting > 127)) {
            Fault("pan " + std::to_string(p.Setting));
        }
        if (c == kChannelPan && (p.Channel < 0 || p.Channel > 15)) Fault("pan channel");
        if (c == kTimeSignature && p.Setting != 0 && p.Setting != 1) Fault("time signature");
        if (p.Tempo < 20 || p.Tempo > 250) Fault("tempo " + std::to_string(p.Tempo));
    }
    void ShortMidiMsg(int32_t kind, int32_t data1, int32_t data2) override {
        if (kind < 0 || kind > kPitchBendKind + 15) Fault("kind " + std::to_string(kind));
        if (data1 < 0 || data1 > 127 || data2 < 0 || data2 > 127) Fault("data byte");
    }
    void MidiPanic() override {}
    void MidiOutTest() override {}
};

fs::path Home() {
    static const fs::path home = [] {
        const fs::path path = fs::temp_directory_path() / "tunemate_mate_fuzz";
        fs::create_directories(path);
        return path;
    }();
    return home;
}

// Opens `bytes` and saves them again; the saved file's bytes.
std::vector<uint8_t> OpenAndSave(const std::vector<uint8_t>& bytes, bool checkState) {
    const std::string path = (Home() / "fuzz.TMT").string();
    testing::MemoryDisk disk;
    disk.files[path] = bytes;
    testing::MateRig<CheckingEngine> rig(&disk);
    rig.state.shell.HomeFolder = Home();
    rig.dialogs.openFile = path;
    rig.dialogs.saveFile = path;
    if (rig.files.Open() != OpenResult::kOpened) Fault("not opened");
    if (checkState) {
        const std::string fault = testing::MateStateFault(rig.state, true);
        if (!fault.empty()) Fault(fault);
    }
    if (rig.files.Save() != SaveResult::kSaved) Fault("not saved");
    return disk.files[path];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Open and Save move into the home folder; the fuzzer reads its corpus from where it was.
    static const fs::path started = fs::current_path();
    const std::vector<uint8_t> saved = OpenAndSave(std::vector<uint8_t>(data, data + size), true);
    if (OpenAndSave(saved, false) != saved) Fault("a saved file opens to something else");
    fs::current_path(started);
    return 0;
}
