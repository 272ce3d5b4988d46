#pragma once

// A small writer of Standard MIDI Files (format 1): each track collects timed
// events, and the file is encoded with all tracks sharing one tick division.

#include <cstdint>
#include <string_view>
#include <vector>

namespace hexmonger::music {

/** One track of a MIDI file; ticks are absolute, counted from the start of the piece. */
class MidiTrack {
public:
    /** A track whose first event is its name (a sequence/track name meta event). */
    explicit MidiTrack(std::string_view name);

    /** Sets the tempo, in beats (quarter notes) per minute, from `tick` on. */
    void Tempo(std::uint32_t tick, double beatsPerMinute);
    /** Sets the time signature numerator/denominator (the denominator a power of two). */
    void TimeSignature(std::uint32_t tick, int numerator, int denominator);
    /** Chooses the General MIDI program (0..127) of a channel (0..15). */
    void Program(std::uint32_t tick, int channel, int program);
    /** Sends a control change (controller and value 0..127). */
    void Control(std::uint32_t tick, int channel, int controller, int value);
    /** A note from `tick` for `length` ticks; key and velocity 0..127. */
    void Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);
    /** Places the end of the track; it never ends before its last event. */
    void EndAt(std::uint32_t tick);

    /** The track's "MTrk" chunk, its events in time order. */
    std::vector<std::uint8_t> Encode() const;

private:
    // At one tick, settings come before note-offs, note-offs before note-ons,
    // so that a re-struck key is not cut by the end of the note before it.
    enum class Order : int { kSetting = 0, kNoteOff = 1, kNoteOn = 2 };
    struct Event {
        std::uint32_t tick;
        Order order;
        std::vector<std::uint8_t> bytes;
    };

    void Add(std::uint32_t tick, Order order, std::vector<std::uint8_t> bytes);

    std::vector<Event> m_events;
    std::uint32_t m_end = 0;
};

/** A whole format-1 file: header chunk with `ticksPerBeat`, then every track's chunk. */
std::vector<std::uint8_t> EncodeMidiFile(const std::vector<MidiTrack>& tracks,
                                         std::uint16_t ticksPerBeat);

}  // namespace hexmonger::music
