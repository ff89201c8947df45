// The files a fresh home folder needs: the glissandi played when the program starts and ends,
// a few MIDI files for the player, and the two folders the program works in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tunemate {

inline constexpr const char* kGlissandoUpFile = "Glisup.mid";
inline constexpr const char* kGlissandoDownFile = "Glisdn.mid";

struct DemoFilesResult {
    bool ok = true;
    std::string error;                           // what failed, when !ok
    std::vector<std::filesystem::path> written;  // the files made
};

// Makes `home`, its "MidiFile" and "MateFile" folders, the glissando files in `home`, the
// demo songs in "MidiFile" and the demo accompaniments in "MateFile". A file that is already there is left as it is.
DemoFilesResult MakeDemoFiles(const std::filesystem::path& home);

// The contents, for the files above and for tests.
std::vector<uint8_t> GlissandoUpFile();
std::vector<uint8_t> GlissandoDownFile();
struct DemoSong {
    const char* fileName;
    std::vector<uint8_t> bytes;
};
std::vector<DemoSong> DemoSongs();
// The demo accompaniments, as Mate files.
std::vector<DemoSong> DemoMateFiles();

}  // namespace tunemate
