// The Hacker Music: A minor, 128 beats per minute, 24 bars over the chords
// Am F C G. Drums alone, then the rolling bass, then the hook with a pad, a
// breakdown without the kick, and a last round with the hook doubled an octave up.

#include <array>
#include <string_view>

#include "tools/compose_music/MidiFile.h"
#include "tools/compose_music/Phrase.h"
#include "tools/compose_music/Pieces.h"

namespace hexmonger::music {

namespace {

constexpr std::uint16_t kTicksPerBeat = 480;
constexpr std::uint32_t kStep = kTicksPerBeat / 4;  // a sixteenth note
constexpr std::uint32_t kBar = 16 * kStep;
constexpr double kTempo = 128.0;

constexpr int kBassChannel = 0;
constexpr int kLead = 1;
constexpr int kPad = 2;
constexpr int kLeadHigh = 3;
constexpr int kDrums = 9;  // General MIDI percussion

// General MIDI percussion keys.
constexpr int kKick = 36;
constexpr int kSnare = 38;
constexpr int kClap = 39;
constexpr int kClosedHat = 42;
constexpr int kOpenHat = 46;
constexpr int kCrash = 49;

struct Chord {
    std::string_view root;                // the bass's root
    std::array<std::string_view, 3> pad;  // the pad's voicing
    std::string_view hook;                // the lead's hook, in sixteenths
    std::string_view longTune;            // the lead in the breakdown, in sixteenths
};

constexpr std::array<Chord, 4> kChords{{
    {"A1", {"A3", "C4", "E4"}, "A4:2 C5:2 E5:2 A4:2 G5:3 E5:3 D5:2", "E5:12 D5:4"},
    {"F1", {"A3", "C4", "F4"}, "F4:2 A4:2 C5:2 F4:2 E5:3 C5:3 A4:2", "C5:12 A4:4"},
    {"C2", {"G3", "C4", "E4"}, "G4:2 C5:2 E5:2 G4:2 G5:3 E5:3 C5:2", "E5:8 G5:8"},
    {"G1", {"G3", "B3", "D4"}, "G4:2 B4:2 D5:2 G4:2 D5:3 B4:3 A4:2", "D5:12 B4:4"},
}};

// Step patterns, sixteen steps to the bar: 'X' loud, 'x' medium, 'o' soft, '-' silent.
struct Pattern {
    int key;
    std::string_view steps;
};
constexpr Pattern kKickLine{kKick, "X---X---X---X---"};
constexpr Pattern kClapLine{kClap, "----X-------X---"};
constexpr Pattern kOffbeatHats{kClosedHat, "--x---x---x---x-"};
constexpr Pattern kRunningHats{kClosedHat, "o-xoo-xoo-xoo-xo"};
constexpr Pattern kOpenHats{kOpenHat, "--o---o---o---x-"};
// The bass rolls between the kicks: 'x' the root, 'X' an octave above.
constexpr std::string_view kBassSteps = "-xXx-xXx-xXx-xXx";

enum class Lead { kNone, kHook, kLong };

struct Section {
    int bars;
    bool kick;
    bool clap;
    const Pattern* hats;
    bool openHats;
    bool bass;
    Lead lead;
    bool leadHigh;
    bool pad;
    int rollSteps;  // sixteenths of snare roll that end the section
};

constexpr std::array<Section, 5> kSections{{
    {4, true, false, &kOffbeatHats, false, false, Lead::kNone, false, false, 8},  // intro
    {4, true, true, &kRunningHats, false, true, Lead::kNone, false, false, 0},    // bass in
    {8, true, true, &kRunningHats, false, true, Lead::kHook, false, true, 4},     // hook
    {4, false, false, &kOffbeatHats, true, false, Lead::kLong, false, true, 16},  // breakdown
    {4, true, true, &kRunningHats, true, true, Lead::kHook, true, true, 0},       // last round
}};

int StepVelocity(char mark) {
    switch (mark) {
        case 'X':
            return 118;
        case 'x':
            return 92;
        case 'o':
            return 60;
        default:
            return 0;
    }
}

void PlayPattern(MidiTrack& drums, std::uint32_t barStart, const Pattern& pattern) {
    for (std::size_t step = 0; step < pattern.steps.size(); ++step) {
        if (const int velocity = StepVelocity(pattern.steps[step]); velocity > 0) {
            drums.Note(barStart + kStep * static_cast<std::uint32_t>(step), kStep, kDrums,
                       pattern.key, velocity);
        }
    }
}

struct Voice {
    int channel;
    int program;
    int volume;
    int pan;
    int reverb;
};

constexpr std::array<Voice, 5> kVoices{{
    {kDrums, 0, 110, 64, 20},         // Standard Kit
    {kBassChannel, 38, 104, 64, 10},  // Synth Bass 1
    {kLead, 81, 84, 56, 50},          // Lead 2 (sawtooth)
    {kPad, 89, 76, 76, 90},           // Pad 2 (warm)
    {kLeadHigh, 80, 62, 84, 60},      // Lead 1 (square)
}};

void SetUp(MidiTrack& track, const Voice& voice) {
    track.Program(0, voice.channel, voice.program);
    track.Control(0, voice.channel, 7, voice.volume);
    track.Control(0, voice.channel, 10, voice.pan);
    track.Control(0, voice.channel, 91, voice.reverb);
}

}  // namespace

std::vector<std::uint8_t> ComposeTklog() {
    MidiTrack conductor("Tklog");
    conductor.Tempo(0, kTempo);
    conductor.TimeSignature(0, 4, 4);

    MidiTrack drums("Drums");
    MidiTrack bass("Bass");
    MidiTrack lead("Lead");
    MidiTrack pad("Pad");
    MidiTrack leadHigh("High Lead");
    SetUp(drums, kVoices[0]);
    SetUp(bass, kVoices[1]);
    SetUp(lead, kVoices[2]);
    SetUp(pad, kVoices[3]);
    SetUp(leadHigh, kVoices[4]);

    std::uint32_t barIndex = 0;
    for (const Section& section : kSections) {
        const std::uint32_t sectionStart = kBar * barIndex;
        if (barIndex > 0 && section.kick) {
            drums.Note(sectionStart, kBar / 2, kDrums, kCrash, 100);
        }
        for (int i = 0; i < section.bars; ++i, ++barIndex) {
            const std::uint32_t start = kBar * barIndex;
            const Chord& chord = kChords[barIndex % kChords.size()];
            const bool lastBar = i == section.bars - 1;

            if (section.kick) {
                PlayPattern(drums, start, kKickLine);
            }
            if (section.clap) {
                PlayPattern(drums, start, kClapLine);
            }
            PlayPattern(drums, start, *section.hats);
            if (section.openHats) {
                PlayPattern(drums, start, kOpenHats);
            }
            if (lastBar && section.rollSteps > 0) {
                // The roll swells towards the next section.
                const int first = 16 - section.rollSteps;
                for (int step = first; step < 16; ++step) {
                    const int velocity = 50 + (step - first) * 70 / section.rollSteps;
                    drums.Note(start + kStep * static_cast<std::uint32_t>(step), kStep, kDrums,
                               kSnare, velocity);
                }
            }

            if (section.bass) {
                const int root = Key(chord.root);
                for (std::size_t step = 0; step < kBassSteps.size(); ++step) {
                    const char mark = kBassSteps[step];
                    if (mark != '-') {
                        bass.Note(start + kStep * static_cast<std::uint32_t>(step), kStep - 20,
                                  kBassChannel, mark == 'X' ? root + 12 : root,
                                  mark == 'X' ? 100 : 88);
                    }
                }
            }

            if (section.pad) {
                for (std::string_view tone : chord.pad) {
                    pad.Note(start, kBar, kPad, Key(tone), section.lead == Lead::kLong ? 74 : 56);
                }
            }

            if (section.lead != Lead::kNone) {
                const bool hook = section.lead == Lead::kHook;
                for (const PhraseNote& note :
                     ParsePhrase(hook ? chord.hook : chord.longTune, kStep)) {
                    // The hook is played short and punchy; the breakdown's tune is held.
                    const std::uint32_t length = hook ? note.length - kStep / 2 : note.length;
                    const int velocity = note.offset % (4 * kStep) == 0 ? 100 : 86;
                    lead.Note(start + note.offset, length, kLead, note.key, velocity);
                    if (section.leadHigh) {
                        leadHigh.Note(start + note.offset, length, kLeadHigh, note.key + 12,
                                      velocity - 20);
                    }
                }
            }
        }
    }

    const std::uint32_t end = kBar * barIndex;
    std::vector<MidiTrack> tracks{conductor, drums, bass, lead, pad, leadHigh};
    for (MidiTrack& track : tracks) {
        track.EndAt(end);
    }
    return EncodeMidiFile(tracks, kTicksPerBeat);
}

}  // namespace hexmonger::music
