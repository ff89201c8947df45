// The C calls of libbeatlink, each handed to the library's one object.
#include "beatlink/beatlink.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "beatlink/library.h"

using beatlink::Library;

extern "C" {

// Each C call goes straight to the single Library::instance() object and adds no state of its own.
void MessagePost(void* window) {
    Library::instance().messagePost(window);
}

void Params(int8_t channel, int8_t drumChannel, int8_t value, int8_t /*midiInDevice*/,
            int8_t midiOutDevice, int8_t setting, uint32_t tempo, int8_t /*reserved*/, int8_t row,
            int8_t column, int8_t command) {
    // midiInDevice and reserved are not passed on; the library gets every other argument, command
    // included.
    Library::instance().params(channel, drumChannel, value, midiOutDevice, setting, tempo, row,
                               column, command);
}

void ShortMidiMsg(int32_t kind, int32_t data1, int32_t data2) {
    Library::instance().shortMessage(kind, data1, data2);
}

void MidiPanic(void) {
    Library::instance().panic();
}

void MidiOutTest(void) {
    Library::instance().outputTest();
}

void BeatlinkSetPoster(BeatlinkPoster poster) {
    Library::instance().setPoster(poster);
}

void BeatlinkPrepareSteps(int on) {
    // Any nonzero int counts as on.
    Library::instance().prepareSteps(on != 0);
}

void BeatlinkHoldForStep(uint64_t tag) {
    // The tag is passed on unchanged. Messages sent until BeatlinkEndHold are held for that step.
    Library::instance().holdForStep(tag);
}

void BeatlinkEndHold(void) {
    Library::instance().endHold();
}

void BeatlinkCapture(int on) {
    // Any nonzero int turns capture on.
    Library::instance().setCapture(on != 0);
}

size_t BeatlinkTakeCaptured(BeatlinkMessage* out, size_t max) {
    return Library::instance().takeCaptured(out, max);
}

void BeatlinkSetAudioFile(const char* wavPath) {
    Library::instance().setAudioFile(wavPath);
}

int BeatlinkOutputState(void) {
    return Library::instance().outputState();
}

uint64_t BeatlinkDroppedMessages(void) {
    return Library::instance().droppedMessages();
}

size_t BeatlinkAudioDriver(char* name, size_t size) {
    const std::string driver = Library::instance().audioDriver();
    // With a null name or a size of 0, nothing is written and only the length comes back, so a
    // caller can ask for the size it needs first.
    if (name && size > 0) {
        // The copy is truncated to size - 1 bytes and then terminated. For example, "pulseaudio"
        // with a size of 8 gives "pulseau" and a return of 10.
        const size_t n = std::min(driver.size(), size - 1);
        std::memcpy(name, driver.data(), n);
        name[n] = '\0';
    }
    // The full length is returned, not the number of bytes copied, so a return of size or more
    // means the name was cut short.
    return driver.size();
}

}  // extern "C"
