// The calm piece: F major, 80 beats per minute, sixteen bars that lead back
// into their beginning, so that the loop never seems to end. Piano plays a
// rolling accompaniment and the tune; strings hold the chords; an acoustic bass
// holds the roots; a flute joins the tune in the second half.

#include <array>
#include <string_view>

#include "tools/compose_music/MidiFile.h"
#include "tools/compose_music/Phrase.h"
#include "tools/compose_music/Pieces.h"

namespace hexmonger::music {

namespace {

constexpr std::uint16_t kTicksPerBeat = 480;
constexpr std::uint32_t kEighth = kTicksPerBeat / 2;
constexpr std::uint32_t kBar = 4 * kTicksPerBeat;
constexpr double kTempo = 80.0;

constexpr int kPiano = 0;  // channel of the piano, both hands
constexpr int kStrings = 1;
constexpr int kBass = 2;
constexpr int kFlute = 3;

struct Bar {
    std::string_view bass;                  // the lowest note, held by bass and left hand
    std::array<std::string_view, 3> chord;  // the left hand's chord tones, around middle C
    std::string_view tune;                  // eighth notes, eight to the bar
};

// F  C/E  Dm  Bb  F/A  Bb  Gm7  C | Dm  Bb  F  C  Dm  Bb  Gm7  C7
constexpr std::array<Bar, 16> kBars{{
    {"F2", {"C3", "F3", "A3"}, "A4:3 G4:1 F4:2 C5:2"},
    {"E2", {"C3", "G3", "C4"}, "E5:3 D5:1 C5:4"},
    {"D2", {"D3", "F3", "A3"}, "D5:2 F5:2 E5:2 D5:2"},
    {"Bb1", {"D3", "F3", "Bb3"}, "D5:3 C5:1 Bb4:4"},
    {"A1", {"C3", "F3", "A3"}, "A4:2 C5:2 F5:3 E5:1"},
    {"Bb1", {"D3", "F3", "Bb3"}, "D5:4 F5:2 D5:2"},
    {"G1", {"D3", "F3", "Bb3"}, "Bb4:3 A4:1 G4:2 Bb4:2"},
    {"C2", {"E3", "G3", "C4"}, "C5:5 R:1 A4:1 C5:1"},
    {"D2", {"D3", "F3", "A3"}, "D5:3 E5:1 F5:2 A5:2"},
    {"Bb1", {"D3", "F3", "Bb3"}, "G5:3 F5:1 D5:4"},
    {"F2", {"C3", "F3", "A3"}, "C5:2 F5:2 A5:3 G5:1"},
    {"C2", {"E3", "G3", "C4"}, "G5:4 E5:2 C5:2"},
    {"D2", {"D3", "F3", "A3"}, "F5:3 E5:1 D5:2 A4:2"},
    {"Bb1", {"D3", "F3", "Bb3"}, "Bb4:2 D5:2 F5:2 D5:2"},
    {"G1", {"D3", "F3", "Bb3"}, "D5:3 C5:1 Bb4:2 G4:2"},
    {"C2", {"E3", "G3", "Bb3"}, "C5:4 Bb4:2 G4:2"},
}};

// The left hand rolls through bass (0) and chord tones (1..3), one per eighth.
constexpr std::array<int, 8> kRoll{0, 1, 2, 3, 2, 1, 2, 3};

// The flute doubles the tune from this bar on.
constexpr std::size_t kFluteFrom = 8;

struct Voice {
    int channel;
    int program;
    int volume;
    int pan;
    int reverb;
};

constexpr std::array<Voice, 4> kVoices{{
    {kPiano, 0, 110, 64, 56},    // Acoustic Grand Piano
    {kStrings, 48, 80, 40, 80},  // String Ensemble 1
    {kBass, 32, 96, 64, 30},     // Acoustic Bass
    {kFlute, 73, 78, 88, 70},    // Flute
}};

void SetUp(MidiTrack& track, const Voice& voice) {
    track.Program(0, voice.channel, voice.program);
    track.Control(0, voice.channel, 7, voice.volume);
    track.Control(0, voice.channel, 10, voice.pan);
    track.Control(0, voice.channel, 91, voice.reverb);
}

}  // namespace

std::vector<std::uint8_t> ComposeChoices() {
    const std::uint32_t end = kBar * static_cast<std::uint32_t>(kBars.size());

    MidiTrack conductor("Choices");
    conductor.Tempo(0, kTempo);
    conductor.TimeSignature(0, 4, 4);

    MidiTrack piano("Piano");
    MidiTrack strings("Strings");
    MidiTrack bass("Bass");
    MidiTrack flute("Flute");
    SetUp(piano, kVoices[0]);
    SetUp(strings, kVoices[1]);
    SetUp(bass, kVoices[2]);
    SetUp(flute, kVoices[3]);

    for (std::size_t i = 0; i < kBars.size(); ++i) {
        const Bar& bar = kBars[i];
        const std::uint32_t start = kBar * static_cast<std::uint32_t>(i);
        const bool secondHalf = i >= kFluteFrom;

        // The pedal is lifted just before each bar and pressed again just after
        // it begins, so each chord rings on its own.
        piano.Control(start + 20, kPiano, 64, 127);
        piano.Control(start + kBar - 10, kPiano, 64, 0);

        const std::array<int, 4> tones{Key(bar.bass), Key(bar.chord[0]), Key(bar.chord[1]),
                                       Key(bar.chord[2])};
        for (std::size_t step = 0; step < kRoll.size(); ++step) {
            const int velocity = step == 0 ? 62 : (step % 2 == 0 ? 52 : 46);
            piano.Note(start + kEighth * static_cast<std::uint32_t>(step), kEighth, kPiano,
                       tones[kRoll[step]], velocity);
        }

        for (const PhraseNote& note : ParsePhrase(bar.tune, kEighth)) {
            const bool onBeat = note.offset % kTicksPerBeat == 0;
            piano.Note(start + note.offset, note.length, kPiano, note.key, onBeat ? 86 : 76);
            if (secondHalf) {
                flute.Note(start + note.offset, note.length, kFlute, note.key, onBeat ? 72 : 64);
            }
        }

        for (std::string_view tone : bar.chord) {
            strings.Note(start, kBar, kStrings, Key(tone) + 12, secondHalf ? 56 : 44);
        }

        bass.Note(start, kBar * 3 / 4, kBass, Key(bar.bass), 70);
        bass.Note(start + kBar * 3 / 4, kBar / 4, kBass, Key(bar.bass), 58);
    }

    std::vector<MidiTrack> tracks{conductor, piano, strings, bass, flute};
    for (MidiTrack& track : tracks) {
        track.EndAt(end);
    }
    return EncodeMidiFile(tracks, kTicksPerBeat);
}

}  // namespace hexmonger::music
