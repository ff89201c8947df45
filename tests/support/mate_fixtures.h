// Mate files as bytes, for the tests and as the fuzzer's first corpus.
#pragma once

#include <cstdint>
#include <vector>

namespace tunemate::testing {

// What a fresh program saves: no hit, every pan centred, four-four, one bar, 120 beats a
// minute, the piano part alone, damp off. 32 bytes.
// clang-format off
inline std::vector<uint8_t> EmptyMateFile() {
    return {
        0,   255,                  // no hits
        254,                       // no pans
        255, 1,   120,             // four-four, one bar, tempo
        0,   60,  60,  60,  60,    // through octave, octave bases
        0,   54,  0,               // working base, split point, through program
        253,                       // no combo cells
        0,   0,   64,              // through part: program, channel, pan
        1,   0,   64,              // piano
        0,   2,   64,              // strings
        0,   1,   64,              // brass
        0,   4,   64,              // bass
        1,                         // auto notes
        1,                         // damp off, negated
    };
}
// clang-format on

// Every section filled with values a save writes back unchanged: hits in bar 1, 2, 7 and 8
// (one at step 0, the last position of bar 8), pans away from the centre, waltz, the fastest
// tempo, every setting away from its start, combo cells at both ends of the steps, four
// sounding parts, two auto notes and damp on.
// clang-format off
inline std::vector<uint8_t> RichMateFile() {
    return {
        0,   36,  100,             // step 0: bar 8, position 32
        1,   9,   127,             // step 1: two hits in one row, columns ascending
        1,   11,  90,
        33,  60,  64,              // the last drum with a tab
        200, 69,  1,               // the last drum saved
        255, 42,  200,             // a velocity beyond 127, as only a file holds
        0,   255,                  // end of hits
        0,   0,   9,   127, 42, 20, 69, 100,  // pans
        254,                       // end of pans
        1,   8,   250,             // waltz, eight bars, tempo
        254, 36,  48,  72,  84,    // through octave -2, octave bases
        72,  84,  127,             // working base, split point, through program
        0,   10,  127,             // combo cells: step 0 is bar 8, position 32
        1,   1,   0,               // volume 0
        100, 5,   64,
        252, 11,  33,              // a value with no caption
        254, 4,   99,
        255, 255, 1,
        253,                       // end of combo cells
        0,   15,  10,              // through part on channel 16
        1,   0,   0,               // piano
        49,  2,   127,             // strings
        57,  1,   30,              // brass
        128, 4,   100,             // bass: the last instrument, GunShot
        2,                         // auto notes
        255,                       // damp on, negated
    };
}
// clang-format on

}  // namespace tunemate::testing
