// make_demo_files <home folder>: prepares a home folder for TuneMate - its "MidiFile" and
// "MateFile" folders, the glissandi "Glisup.mid" and "Glisdn.mid", and a few demo songs for
// the MIDI file player. Files already there are left alone.
#include <cstdio>

#include "app/demo_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <home folder>\n", argv[0]);
        return 2;
    }
    const tunemate::DemoFilesResult result = tunemate::MakeDemoFiles(argv[1]);
    for (const auto& path : result.written) std::printf("wrote %s\n", path.string().c_str());
    if (!result.ok) {
        std::fprintf(stderr, "make_demo_files: %s\n", result.error.c_str());
        return 1;
    }
    return 0;
}
