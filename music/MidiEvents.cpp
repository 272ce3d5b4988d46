/*
 * Parses a Standard MIDI File held in memory and passes each event to a callback as soon as it is
 * read, without copying the file: event data are spans into the given bytes. A header chunk must
 * come first, followed by exactly the number of track chunks it names. Each track must end in an
 * end-of-track meta event at its last byte, and nothing may follow the last track. A short read
 * sets a failure flag that later reads keep, so the parse returns false. Events already passed to
 * the callback before a failure stay delivered.
 */
#include "music/MidiEvents.h"

#include <string_view>

namespace hexmonger {

namespace {

constexpr std::uint8_t kMeta = 0xFF;
constexpr std::uint8_t kEndOfTrack = 0x2F;

class MidiReader {
public:
    explicit MidiReader(std::span<const char> bytes) : m_bytes(bytes) {}

    bool Read(MidiFileHeader& header, const std::function<void(const MidiEvent&)>& onEvent) {
        // The header length must be exactly 6.
        if (!Tag("MThd") || Number(4) != 6) {
            return false;
        }
        header.format = static_cast<int>(Number(2));
        header.trackCount = static_cast<int>(Number(2));
        header.division = static_cast<int>(Number(2));
        for (int track = 0; track < header.trackCount && m_ok; ++track) {
            if (!Tag("MTrk")) {
                return false;
            }
            const std::uint32_t length = Number(4);
            // Comparing the length with the bytes left stops a track from claiming bytes past the
            // file's end.
            if (!m_ok || length > m_bytes.size() - m_pos ||
                !Track(track, m_pos + length, onEvent)) {
                return false;
            }
        }
        return m_ok && m_pos == m_bytes.size();
    }

private:
    bool Track(int track, std::size_t end, const std::function<void(const MidiEvent&)>& onEvent) {
        // The event is reused across the loop so its tick accumulates the delta times; deltas 96,
        // 0, 48 give ticks 96, 96, 144.
        MidiEvent event;
        event.track = track;
        std::uint8_t runningStatus = 0;
        while (m_ok && m_pos < end) {
            event.tick += VariableLength();
            std::uint8_t byte = Byte();
            if (byte < 0x80) {
                if (runningStatus == 0) {
                    return false;  // data without a status
                }
                // Stepping back lets Take read this byte again as the first data byte.
                --m_pos;  // running status: the byte is data
                byte = runningStatus;
            }
            event.status = byte;
            event.metaType = 0;
            if (byte == kMeta) {
                event.metaType = Byte();
                event.data = Take(VariableLength());
                runningStatus = 0;
            } else if (byte == 0xF0 || byte == 0xF7) {
                event.data = Take(VariableLength());
                runningStatus = 0;
            } else if (byte >= 0xF0) {
                return false;  // real-time and common messages have no place in a file
            } else {
                const int kind = byte >> 4;
                // Program change (0xC) and channel pressure (0xD) carry one data byte; the other
                // channel messages carry two.
                event.data = Take(kind == 0xC || kind == 0xD ? 1 : 2);
                for (const char data : event.data) {
                    if (static_cast<std::uint8_t>(data) >= 0x80) {
                        return false;
                    }
                }
                runningStatus = byte;
            }
            // An event that runs past its track's stated length would otherwise reach into the
            // next chunk.
            if (!m_ok || m_pos > end) {
                return false;
            }
            onEvent(event);
            if (byte == kMeta && event.metaType == kEndOfTrack) {
                return m_pos == end;  // the end comes last
            }
        }
        return false;  // a track without its end
    }

    bool Tag(std::string_view tag) {
        for (const char c : tag) {
            if (Byte() != static_cast<std::uint8_t>(c)) {
                return false;
            }
        }
        return m_ok;
    }
    std::uint8_t Byte() {
        if (m_pos >= m_bytes.size()) {
            m_ok = false;
            return 0;
        }
        return static_cast<std::uint8_t>(m_bytes[m_pos++]);
    }
    std::span<const char> Take(std::uint32_t count) {
        // On overrun the position jumps to the end, so loops bounded by m_pos stop at once.
        if (count > m_bytes.size() - m_pos) {
            m_ok = false;
            m_pos = m_bytes.size();
            return {};
        }
        const std::span<const char> taken = m_bytes.subspan(m_pos, count);
        m_pos += count;
        return taken;
    }
    std::uint32_t Number(int byteCount) {
        // Big-endian: bytes 0x00 0x60 give 96.
        std::uint32_t value = 0;
        for (int i = 0; i < byteCount; ++i) {
            value = (value << 8) | Byte();
        }
        return value;
    }
    // Seven bits per byte, high bit meaning more follows: 0x81 0x00 gives (1 << 7) | 0 = 128, and
    // 0x7F alone gives 127.
    std::uint32_t VariableLength() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t byte = Byte();
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        m_ok = false;  // longer than four bytes
        return 0;
    }

    std::span<const char> m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

}  // namespace

bool ReadMidiFile(std::span<const char> bytes, MidiFileHeader& header,
                  const std::function<void(const MidiEvent&)>& onEvent) {
    return MidiReader(bytes).Read(header, onEvent);
}

}  // namespace hexmonger
