#pragma once

// A General MIDI sound font cut down to the presets that a piece of music can
// have FluidSynth select. FluidSynth keeps the generators of every zone of
// every instrument of a sound font in memory, some 2 kB a zone: 5 MB for the
// 2,000 zones of Debian's TimGM6mb, of which a piece uses a dozen instruments.
// The player hands FluidSynth a sound font holding only the presets a piece
// needs, with their instruments and samples copied byte for byte, so that the
// piece sounds exactly as with the whole font. The cut-down font is never
// written anywhere: FluidSynth reads it through file callbacks, its sample
// data straight from the original file.

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hexmonger {

/**
 * Which presets a piece can select. A program change picks a drum kit (bank
 * 128) on channel 10 and a melodic preset of whatever bank elsewhere, falling
 * back to bank 0, then to program 0; each channel starts on program 0.
 */
struct PiecePresets {
    static constexpr int kDrumBank = 128;

    std::bitset<128> melodic;   // programs, in every bank but the drum bank
    std::bitset<128> drumKits;  // programs in the drum bank

    /** Whether the preset at `bank`:`program` of a sound font is among these. */
    bool Contains(int bank, int program) const;
    bool None() const { return melodic.none() && drumKits.none(); }
    /** These presets less `other`'s. */
    PiecePresets Without(const PiecePresets& other) const;
    PiecePresets& operator|=(const PiecePresets& other);
};

/**
 * The presets a Standard MIDI File can have FluidSynth sound: those of its
 * program changes, and a channel's starting preset where a note on it may
 * come before a program change. nullopt when the file is not well-formed
 * MIDI, or carries system exclusive messages (which can turn a channel into a
 * drum channel): such a piece gets the whole sound font.
 */
std::optional<PiecePresets> PresetsOfPiece(std::span<const char> midi);

/**
 * A sound font file cut down to some of its presets, readable as a file by
 * FluidSynth through the callbacks below while `Loading` is in scope.
 */
class SoundFontSubset {
public:
    /**
     * The presets of the SoundFont 2 file at `path` that `keep` contains,
     * with their instruments and samples. nullopt when the file cannot be
     * read or is of a kind this does not cut (compressed samples, 24-bit
     * samples, sample pointers outside the sample data): then the whole file
     * is to be loaded. The subset may hold no preset at all.
     */
    static std::optional<SoundFontSubset> Cut(const std::string& path, const PiecePresets& keep);

    SoundFontSubset(SoundFontSubset&&) noexcept;
    SoundFontSubset& operator=(SoundFontSubset&&) noexcept;
    ~SoundFontSubset();

    /** The presets it holds: bank and program of each, in the file's order. */
    std::vector<std::pair<int, int>> Presets() const { return m_presets; }
    /** Its size as a file, in bytes. */
    std::uint64_t Size() const;
    /** Copies `count` bytes from `offset` of the file into `to`; false past its end or on a read
     * error. */
    bool Read(std::uint64_t offset, char* to, std::uint64_t count) const;

    /** The name under which FluidSynth opens it, with a loader using the callbacks below. */
    static constexpr char kFileName[] = "hexmonger-sound-font-subset.sf2";

    /**
     * Makes `subset` the file that the callbacks open under kFileName on the
     * calling thread, for as long as this lives (a FluidSynth load runs on
     * the thread that called it).
     */
    class Loading {
    public:
        explicit Loading(const SoundFontSubset& subset);
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;
    };

    // FluidSynth's file callbacks (fluid_sfloader_set_callbacks). Any other
    // file name than kFileName fails to open, so the next loader takes it.
    static void* Open(const char* fileName);
    static int ReadCallback(void* buffer, long long count, void* handle);
    static int Seek(void* handle, long long offset, int origin);
    static long long Tell(void* handle);
    static int Close(void* handle);

private:
    // A piece of the file: bytes held here, or a stretch of the original file.
    struct Piece {
        std::uint64_t offset;  // where it starts in this file
        std::uint64_t size;
        std::uint64_t sourceOffset;  // in the original file; unused for held bytes
        std::size_t heldOffset;      // in m_held; unused for a stretch of the original
        bool held;
    };

    SoundFontSubset() = default;

    int m_source = -1;  // the original file, open for reading
    std::vector<char> m_held;
    std::vector<Piece> m_pieces;
    std::vector<std::pair<int, int>> m_presets;
};

}  // namespace hexmonger
