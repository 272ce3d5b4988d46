#pragma once

// The events of a Standard MIDI File, read strictly: what the music player
// needs to know of a piece before the synthesizer plays it.

#include <cstdint>
#include <functional>
#include <span>

namespace hexmonger {

struct MidiEvent {
    int track = 0;
    std::uint32_t tick = 0;  // from the start of its track
    // 0x80 to 0xEF a channel message, 0xFF a meta event, 0xF0 or 0xF7 system exclusive.
    std::uint8_t status = 0;
    std::uint8_t metaType = 0;  // a meta event's type
    // A channel message's data bytes, or a meta or system exclusive event's contents.
    std::span<const char> data;

    bool IsChannelMessage() const { return status >= 0x80 && status < 0xF0; }
    int Kind() const { return status >> 4; }  // 0x9 note on, 0xC program change, ...
    int Channel() const { return status & 0x0F; }
    std::uint8_t Data(std::size_t i) const { return static_cast<std::uint8_t>(data[i]); }
};

struct MidiFileHeader {
    int format = 0;
    int trackCount = 0;
    int division = 0;  // ticks a beat (or a time code, with the top bit set)
};

/**
 * Reads a Standard MIDI File, giving `header` its header and calling `onEvent`
 * for every event, the end-of-track meta events included, track by track in
 * file order. Running status carries over channel messages only. False, at
 * the first fault, for a file that is not well formed: no MIDI header, cut
 * off, a data byte without a status or above 127, a status a file may not
 * hold, a track whose last event is not its end, or bytes after the last track.
 */
bool ReadMidiFile(std::span<const char> bytes, MidiFileHeader& header,
                  const std::function<void(const MidiEvent&)>& onEvent);

}  // namespace hexmonger
