/*
 * Builds Standard MIDI File bytes. Each MidiTrack call checks its ranges and appends raw event
 * bytes at an absolute tick, while m_end tracks the latest tick. Encode sorts the events by tick
 * and kind, turns the ticks into delta times and wraps them in an MTrk chunk. EncodeMidiFile puts
 * a format-1 header before the chunks of all the tracks.
 */
#include "tools/compose_music/MidiFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hexmonger::music {

namespace {

// Keeps only the low eight bits, so callers check ranges first.
std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

void CheckRange(int value, int max, const char* what) {
    if (value < 0 || value > max) {
        throw std::invalid_argument(what);
    }
}

// For example, 200 gives the groups 0x48 and 0x01, written as 0x81 0x48. Zero gives the single
// byte 0x00. Five groups hold any 32-bit value.
void AppendVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Seven bits per byte, most significant group first, every byte but the last flagged.
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) {
        out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    }
    out.push_back(groups[0]);
}

// For three bytes the shifts are 16, 8 and 0, so the highest byte comes first.
void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

}  // namespace

MidiTrack::MidiTrack(std::string_view name) {
    std::vector<std::uint8_t> meta{0xFF, 0x03};
    // The name's length comes before its bytes, as a variable-length number.
    AppendVariableLength(meta, static_cast<std::uint32_t>(name.size()));
    meta.insert(meta.end(), name.begin(), name.end());
    Add(0, Order::kSetting, std::move(meta));
}

void MidiTrack::Tempo(std::uint32_t tick, double beatsPerMinute) {
    // For example, 80 beats per minute gives 750000 microseconds per beat, and 128 gives 468750.
    // Both fit the three bytes written below.
    const auto microsPerBeat =
        static_cast<std::uint32_t>(std::lround(60'000'000.0 / beatsPerMinute));
    std::vector<std::uint8_t> meta{0xFF, 0x51, 0x03};
    AppendBigEndian(meta, microsPerBeat, 3);
    Add(tick, Order::kSetting, std::move(meta));
}

void MidiTrack::TimeSignature(std::uint32_t tick, int numerator, int denominator) {
    int power = 0;
    // The file stores the denominator as a power of two: 4 gives 2. A denominator that is not a
    // power is rounded up, so 6 gives 3.
    while ((1 << power) < denominator) {
        ++power;
    }
    // 24 MIDI clocks per metronome click, eight 32nd notes per quarter note.
    Add(tick, Order::kSetting, {0xFF, 0x58, 0x04, Byte(numerator), Byte(power), 24, 8});
}

void MidiTrack::Program(std::uint32_t tick, int channel, int program) {
    CheckRange(channel, 15, "channel");
    CheckRange(program, 127, "program");
    Add(tick, Order::kSetting, {Byte(0xC0 | channel), Byte(program)});
}

void MidiTrack::Control(std::uint32_t tick, int channel, int controller, int value) {
    CheckRange(channel, 15, "channel");
    CheckRange(controller, 127, "controller");
    CheckRange(value, 127, "controller value");
    Add(tick, Order::kSetting, {Byte(0xB0 | channel), Byte(controller), Byte(value)});
}

void MidiTrack::Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity) {
    CheckRange(channel, 15, "channel");
    CheckRange(key, 127, "key");
    CheckRange(velocity, 127, "velocity");
    // A note-on with velocity zero would act as a note-off, and a zero length would end the note
    // at the tick it starts.
    if (length == 0 || velocity == 0) {
        throw std::invalid_argument("empty note");
    }
    Add(tick, Order::kNoteOn, {Byte(0x90 | channel), Byte(key), Byte(velocity)});
    // The note-off is sent with a release velocity of 64.
    Add(tick + length, Order::kNoteOff, {Byte(0x80 | channel), Byte(key), 64});
}

void MidiTrack::EndAt(std::uint32_t tick) {
    // Never moves the end earlier than an event or an earlier EndAt.
    m_end = std::max(m_end, tick);
}

void MidiTrack::Add(std::uint32_t tick, Order order, std::vector<std::uint8_t> bytes) {
    m_events.push_back(Event{tick, order, std::move(bytes)});
    m_end = std::max(m_end, tick);
}

std::vector<std::uint8_t> MidiTrack::Encode() const {
    // Sorts pointers, so the const track keeps its events in the order they were added.
    std::vector<const Event*> sorted;
    sorted.reserve(m_events.size());
    for (const Event& event : m_events) {
        sorted.push_back(&event);
    }
    // Stable, so that events of one kind at one tick keep the order they were added in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event* a, const Event* b) {
        return a->tick != b->tick ? a->tick < b->tick : a->order < b->order;
    });

    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    for (const Event* event : sorted) {
        // The deltas are never negative, because the events are in tick order.
        AppendVariableLength(body, event->tick - now);
        body.insert(body.end(), event->bytes.begin(), event->bytes.end());
        now = event->tick;
    }
    // m_end is at least every event's tick, so the end-of-track meta event comes last.
    AppendVariableLength(body, m_end - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
    AppendBigEndian(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::vector<std::uint8_t> EncodeMidiFile(const std::vector<MidiTrack>& tracks,
                                         std::uint16_t ticksPerBeat) {
    // The header holds a data length of 6 and format 1, followed by the track count and the ticks
    // per beat as 16-bit fields.
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    AppendBigEndian(file, static_cast<std::uint32_t>(tracks.size()), 2);
    AppendBigEndian(file, ticksPerBeat, 2);
    for (const MidiTrack& track : tracks) {
        const std::vector<std::uint8_t> chunk = track.Encode();
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

}  // namespace hexmonger::music
