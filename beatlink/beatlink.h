/* beatlink: the step clock and the MIDI output of TuneMate.
 *
 * The library owns the output device and a copy of the drum pattern. It plays that copy
 * on its own clock thread, 8 steps a beat, and posts StepTick (message 1025, wParam = step
 * as one byte) to the window last given to MessagePost.
 *
 * Threads: every call below is made by the program's GUI thread (or one test thread),
 * except where it says otherwise. The clock thread plays the drum copy and posts StepTick
 * through the poster; the library's output thread, the one that talks to the device, posts
 * the output's state through it. The poster therefore runs on those threads and must only
 * queue the message.
 *
 * No call waits on the device: messages go to the output thread through a queue, and when
 * the queue is full they are dropped and counted. Only taking and releasing the device
 * (248, 247) and the capture calls wait for the output thread, a few seconds at most.
 */
#ifndef BEATLINK_H
#define BEATLINK_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(BEATLINK_BUILDING)
#define BEATLINK_API __declspec(dllexport)
#else
#define BEATLINK_API __declspec(dllimport)
#endif
#else
#define BEATLINK_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The step message posted to the MessagePost window. */
#define BEATLINK_STEP_TICK 1025u

/* Posted to the MessagePost window when the output device is lost or back: wParam is
 * BEATLINK_OUTPUT_LOST or BEATLINK_OUTPUT_OK, lParam 0. A device is lost when its server
 * (JACK) goes away, its port vanishes or sends to it fail; meanwhile its messages are
 * dropped, and the library takes the device back by its name once it is there again. */
#define BEATLINK_OUTPUT_STATE 1026u
/* Posted shortly before a step's deadline while step preparation is on
 * (BeatlinkPrepareSteps): wParam is the step as StepTick will carry it, lParam the step's
 * tag. Messages the program sends between BeatlinkHoldForStep(tag) and BeatlinkEndHold()
 * go out on the clock thread right after that step's drum notes. StepTick carries the
 * step's tag in lParam as well. */
#define BEATLINK_STEP_PREPARE 1027u
#define BEATLINK_OUTPUT_OK 0
#define BEATLINK_OUTPUT_LOST 1

/* Commands carried by the last argument of Params. */
enum {
    BEATLINK_UPDATE = 0,          /* writes `value` into the drum cell at row, column */
    /* 1..8: number of bars in the loop */
    BEATLINK_CHANNEL_PAN = 245,   /* pan of `channel` to `setting` */
    BEATLINK_STOP = 246,
    BEATLINK_RELEASE_OUTPUT = 247,
    BEATLINK_TAKE_OUTPUT = 248,   /* open midiOutDevice again */
    BEATLINK_QUANTISE_ON = 249,
    BEATLINK_QUANTISE_OFF = 250,  /* the drums are humanised: small timing and velocity spread */
    BEATLINK_THROUGH_CONFLICT = 251,
    BEATLINK_CLEAR = 252,         /* clear the drum copy */
    BEATLINK_START = 253,         /* start from the first step */
    BEATLINK_DRUM_PAN = 254,      /* pan of drum `column` to `setting` */
    BEATLINK_TIME_SIGNATURE = 255 /* setting 1: four-four, 0: waltz */
};

/* Every Params call takes tempo, channels and device from its arguments. Under command 0 it
 * also writes `value` into the drum cell at `row` (step 0..255), `column` (drum index =
 * General MIDI key - 27); value 0 clears the cell, values above 127 play at 127. A caller
 * that only changes a setting sends the cell's current value, so that nothing changes in
 * the pattern. `reserved` is not read: callers leave it 0. */

/* Device number -1: the built-in General MIDI synthesiser; 0..n-1: the MIDI output ports. */
#define BEATLINK_BUILTIN_SYNTH (-1)

/* The five calls of the program. */
BEATLINK_API void MessagePost(void* window);
BEATLINK_API void Params(int8_t channel, int8_t drumChannel, int8_t value, int8_t midiInDevice,
                         int8_t midiOutDevice, int8_t setting, uint32_t tempo, int8_t reserved,
                         int8_t row, int8_t column, int8_t command);
/* kind = MIDI status - 0x80 (0x00+ch note off, 0x10+ch note on, 0x40+ch program change,
 * 0x50/0x60 channel pressure / pitch bend); kinds 0x79, 0xFF, 0x7F, 0x7D with data 0, 0 are
 * the reset sequence. */
BEATLINK_API void ShortMidiMsg(int32_t kind, int32_t data1, int32_t data2);
/* Silences everything: releases the drum notes, sends all-sound-off, all-notes-off and
 * sustain off on every channel, then a note-off for every note still sounding that went out
 * through the library, whatever its key. 246 and 251 release those notes as well. */
BEATLINK_API void MidiPanic(void);
BEATLINK_API void MidiOutTest(void);

/* Set-up for the program, tests and benchmarks. */
typedef void (*BeatlinkPoster)(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
BEATLINK_API void BeatlinkSetPoster(BeatlinkPoster poster); /* how MessagePost's window is reached */

typedef struct {
    uint64_t ns; /* CLOCK_MONOTONIC */
    uint8_t status, data1, data2;
} BeatlinkMessage;
BEATLINK_API void BeatlinkCapture(int on); /* 1: record every outgoing message instead of sounding it */
BEATLINK_API size_t BeatlinkTakeCaptured(BeatlinkMessage* out, size_t max); /* oldest first; removes what it returns */

/* 1: post BEATLINK_STEP_PREPARE before each step (from the second step of a run on), a
 * quarter of a step but at most 4 ms ahead of its deadline. 0 (the default): StepTick only. */
BEATLINK_API void BeatlinkPrepareSteps(int on);
/* Holds the channel messages of the following ShortMidiMsg calls for the step with `tag`;
 * BeatlinkEndHold hands them to the clock, which sends them in order right after that step's
 * drum notes, or at once when the step has already sounded or the drums stopped. Any other
 * call that sends something (a reset kind, a command, a panic, a test) first sends what is
 * held, so that the messages leave in the order they were made. */
BEATLINK_API void BeatlinkHoldForStep(uint64_t tag);
BEATLINK_API void BeatlinkEndHold(void);
/* Where the built-in synthesiser sounds: NULL (the default) for the system's audio output,
 * or a WAV file to render into. Takes effect when the device is next taken (248). */
BEATLINK_API void BeatlinkSetAudioFile(const char* wavPath);

/* The output's state now: BEATLINK_OUTPUT_OK, or BEATLINK_OUTPUT_LOST while the device is
 * gone or has not answered for a second. Any thread. */
BEATLINK_API int BeatlinkOutputState(void);
/* Messages dropped so far because the output could not keep up. Any thread. */
BEATLINK_API uint64_t BeatlinkDroppedMessages(void);
/* The audio driver the built-in synthesiser plays through ("pulseaudio", "jack", "alsa",
 * "file", ...; "" when it plays silently or is not the output in use), copied into `name`
 * (at most size - 1 characters and a terminating 0). Returns the name's full length. */
BEATLINK_API size_t BeatlinkAudioDriver(char* name, size_t size);

#ifdef __cplusplus
}
#endif

#endif
