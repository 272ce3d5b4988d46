// The FluidSynth player with the shipped pieces and sound font: the pieces
// sound, and sound the same from the instruments the player cuts out of the
// sound font as from the whole of it; the player plays, switches, stops and
// fails without a sound device, without a word on the console.

#include "music/FluidSynthPlayer.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "music/SoundFontSubset.h"
#include "music/SynthSettings.h"
#include "tests/support/TempFolder.h"

namespace hexmonger {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const fs::path kWorkdir = HEXMONGER_WORKDIR;
constexpr auto kSettleTime = 10s;  // loading the sound font on a busy machine

// A developer's desktop has a sound server; the tests play into the null sink all the same.
class WithoutSoundServer : public ::testing::Environment {
public:
    void SetUp() override {
        unsetenv("PULSE_SERVER");
        unsetenv("XDG_RUNTIME_DIR");
    }
};
const ::testing::Environment* const kWithoutSoundServer =
    ::testing::AddGlobalTestEnvironment(new WithoutSoundServer);

// The player's settings before it cut down what the synthesizer holds.
constexpr SynthSetting kFormerSettings[] = {
    {"synth.lock-memory", 0, true},
    {"synth.gain", 0.5, false},
    {"player.reset-synth", 0, true},
};

constexpr int kRate = 44100;

std::vector<char> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads the synth's instruments; false if that fails.
using LoadSounds = std::function<bool(fluid_synth_t*, fluid_settings_t*)>;

bool LoadWholeSoundFont(fluid_synth_t* synth, fluid_settings_t*) {
    return fluid_synth_sfload(synth, kDefaultSoundFont, 1) != FLUID_FAILED;
}

// As the player loads them: for each piece in the order played, the presets
// it can sound that are not loaded yet, cut out of the sound font.
LoadSounds LoadCutDown(std::vector<fs::path> piecesPlayed) {
    return [piecesPlayed](fluid_synth_t* synth, fluid_settings_t* settings) {
        fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
        fluid_sfloader_set_callbacks(loader, &SoundFontSubset::Open, &SoundFontSubset::ReadCallback,
                                     &SoundFontSubset::Seek, &SoundFontSubset::Tell,
                                     &SoundFontSubset::Close);
        fluid_synth_add_sfloader(synth, loader);
        PiecePresets loaded;
        for (const fs::path& piece : piecesPlayed) {
            const std::optional<PiecePresets> presets = PresetsOfPiece(ReadBytes(piece));
            if (!presets) {
                return false;
            }
            const PiecePresets missing = presets->Without(loaded);
            if (missing.None()) {
                continue;
            }
            const std::optional<SoundFontSubset> subset =
                SoundFontSubset::Cut(kDefaultSoundFont, missing);
            if (!subset || subset->Presets().empty()) {
                return false;
            }
            const SoundFontSubset::Loading loading(*subset);
            if (fluid_synth_sfload(synth, SoundFontSubset::kFileName, 1) == FLUID_FAILED) {
                return false;
            }
            loaded |= missing;
        }
        return true;
    };
}

// The piece's first `seconds`, left and right interleaved, rendered by
// FluidSynth straight into memory as a sound card would hear it (44.1 kHz,
// reverb and chorus), without any audio driver. Empty if the sounds did not load.
std::vector<float> Render(const fs::path& piece, int seconds,
                          std::span<const SynthSetting> synthSettings, const LoadSounds& load) {
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
        fluid_set_log_function(level, nullptr, nullptr);
    }
    constexpr int kBlock = 441;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    for (const SynthSetting& setting : synthSettings) {
        if (setting.integer) {
            fluid_settings_setint(settings, setting.name, static_cast<int>(setting.value));
        } else {
            fluid_settings_setnum(settings, setting.name, setting.value);
        }
    }
    fluid_synth_t* synth = new_fluid_synth(settings);
    std::vector<float> rendered;
    if (load(synth, settings)) {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, piece.c_str());
        fluid_player_play(player);
        std::vector<float> left(kBlock);
        std::vector<float> right(kBlock);
        for (int frame = 0; frame < seconds * kRate; frame += kBlock) {
            fluid_synth_write_float(synth, kBlock, left.data(), 0, 1, right.data(), 0, 1);
            for (int i = 0; i < kBlock; ++i) {
                rendered.push_back(left[i]);
                rendered.push_back(right[i]);
            }
        }
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return rendered;
}

// The loudest sample of each `window` seconds of a render.
std::vector<float> WindowPeaks(const std::vector<float>& rendered, int window) {
    std::vector<float> peaks;
    const std::size_t windowSamples = 2 * static_cast<std::size_t>(window) * kRate;
    for (std::size_t start = 0; start + windowSamples <= rendered.size(); start += windowSamples) {
        float peak = 0;
        for (std::size_t i = start; i < start + windowSamples; ++i) {
            peak = std::max(peak, std::fabs(rendered[i]));
        }
        peaks.push_back(peak);
    }
    return peaks;
}

class ShippedPieceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedPieceTest, SoundsThroughoutItsFirstHalfMinute) {
    const std::vector<float> peaks = WindowPeaks(
        Render(kWorkdir / GetParam(), 30, kSynthSettings, LoadCutDown({kWorkdir / GetParam()})), 2);
    ASSERT_EQ(peaks.size(), 15u) << "the sound font did not load";
    for (std::size_t w = 0; w < peaks.size(); ++w) {
        // Far above rounding noise, far below the loudness of any instrument.
        EXPECT_GT(peaks[w], 0.01f) << GetParam() << " is silent from " << 2 * w << " s";
        EXPECT_LT(peaks[w], 1.0f) << GetParam() << " clips from " << 2 * w << " s";
    }
}

TEST_P(ShippedPieceTest, SoundsAsWithTheWholeSoundFontAndTheFormerSettings) {
    // The Hacker Music comes after the normal music, whose instruments are
    // loaded by then: its own are cut out and laid on top.
    std::vector<fs::path> played{kWorkdir / "Choices.zub"};
    if (played.front() != kWorkdir / GetParam()) {
        played.push_back(kWorkdir / GetParam());
    }
    const std::vector<float> former =
        Render(kWorkdir / GetParam(), 30, kFormerSettings, &LoadWholeSoundFont);
    const std::vector<float> now =
        Render(kWorkdir / GetParam(), 30, kSynthSettings, LoadCutDown(played));
    ASSERT_EQ(former.size(), 2u * 30 * kRate) << "the whole sound font did not load";
    ASSERT_EQ(now.size(), former.size()) << "the cut-down sound font did not load";
    const auto [first, unused] = std::mismatch(former.begin(), former.end(), now.begin());
    EXPECT_TRUE(first == former.end())
        << GetParam() << " sounds different from "
        << static_cast<double>(first - former.begin()) / (2 * kRate) << " s on";
}

INSTANTIATE_TEST_SUITE_P(Pieces, ShippedPieceTest, ::testing::Values("Choices.zub", "Tklog.zub"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Each test checks at its end that nothing reached the console.
class FluidSynthPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
    }

    void TearDown() override {
        const std::string printed =
            ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "");
    }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }

    testkit::TempFolder m_temp{"player"};
    fs::path m_folder = m_temp.Path();
};

TEST_F(FluidSynthPlayerTest, PlaysInTimeIntoTheNullSinkAndStopsAtOnce) {
    // The player opens a bare name in the working directory, as the program does.
    fs::copy_file(kWorkdir / "Choices.zub", m_folder / "Choices.mid");
    const fs::path before = fs::current_path();
    fs::current_path(m_folder);
    {
        FluidSynthPlayer player;
        player.SetFileName("Choices.mid");
        player.Play();
        ASSERT_TRUE(player.Settle(kSettleTime));
        EXPECT_TRUE(player.IsPlaying());

        // 80 beats a minute at 480 ticks a beat: 640 ticks a second, paced by
        // the null sink as a sound card would pace it.
        const int firstPosition = player.Position();
        const auto firstTime = Clock::now();
        std::this_thread::sleep_for(1500ms);
        const double seconds = std::chrono::duration<double>(Clock::now() - firstTime).count();
        const double ticksPerSecond = (player.Position() - firstPosition) / seconds;
        EXPECT_GT(ticksPerSecond, 640 / 2);
        EXPECT_LT(ticksPerSecond, 640 * 2);

        const auto stopTime = Clock::now();
        player.Stop();
        ASSERT_TRUE(player.Settle(kSettleTime));
        EXPECT_LT(Clock::now() - stopTime, 500ms);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.Position(), 0);
    }
    fs::current_path(before);
}

TEST_F(FluidSynthPlayerTest, AnotherFileStartsFromItsBeginning) {
    FluidSynthPlayer player;
    player.SetFileName((kWorkdir / "Choices.zub").string());
    player.Play();
    ASSERT_TRUE(player.Settle(kSettleTime));
    std::this_thread::sleep_for(1s);
    ASSERT_GT(player.Position(), 0);

    player.SetFileName((kWorkdir / "Tklog.zub").string());
    EXPECT_TRUE(player.Settle(kSettleTime));
    EXPECT_FALSE(player.IsPlaying()) << "taking another file stops the one before";

    player.Play();
    ASSERT_TRUE(player.Settle(kSettleTime));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_LT(player.Position(), 512);  // half a second at 128 beats a minute
}

TEST_F(FluidSynthPlayerTest, FileNameReadsBackExactlyAsSet) {
    FluidSynthPlayer player;
    EXPECT_EQ(player.FileName(), "");
    for (const std::string name :
         {"Choices.mid", "./Choices.mid", "Tklog.mid ", "a/../Tklog.mid", "choices.MID", ""}) {
        player.SetFileName(name);
        EXPECT_EQ(player.FileName(), name);
    }
}

TEST_F(FluidSynthPlayerTest, UnplayableFilesPlayNothingAndLeaveThePlayerWorking) {
    std::ifstream choices(kWorkdir / "Choices.zub", std::ios::binary);
    std::string truncated(40, '\0');
    choices.read(truncated.data(), 40);
    Write("empty.mid", "");
    Write("text.mid", "not music at all\n");
    Write("truncated.mid", truncated);
    // Well formed but without any length: looping it would never get anywhere.
    Write("instant.mid", std::string("MThd\0\0\0\6\0\1\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26));
    fs::create_directory(m_folder / "folder.mid");

    FluidSynthPlayer player;
    for (const char* name :
         {"missing.mid", "empty.mid", "text.mid", "truncated.mid", "instant.mid", "folder.mid"}) {
        player.SetFileName((m_folder / name).string());
        player.Play();
        ASSERT_TRUE(player.Settle(kSettleTime)) << name;
        EXPECT_FALSE(player.IsPlaying()) << name;
    }

    player.SetFileName((kWorkdir / "Tklog.zub").string());
    player.Play();
    ASSERT_TRUE(player.Settle(kSettleTime));
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(FluidSynthPlayerTest, WithoutAUsableSoundFontNothingPlays) {
    Write("broken.sf2", "RIFF but no sound font");
    std::ifstream real(kDefaultSoundFont, std::ios::binary);
    std::string start(200'000, '\0');
    real.read(start.data(), static_cast<std::streamsize>(start.size()));
    Write("truncated.sf2", start);
    for (const fs::path& soundFont :
         {m_folder / "missing.sf2", m_folder / "broken.sf2", m_folder / "truncated.sf2"}) {
        FluidSynthPlayer player(soundFont.string());
        player.SetFileName((kWorkdir / "Choices.zub").string());
        player.Play();
        ASSERT_TRUE(player.Settle(kSettleTime)) << soundFont;
        EXPECT_FALSE(player.IsPlaying()) << soundFont;
        player.Stop();
        player.Play();
        ASSERT_TRUE(player.Settle(kSettleTime)) << soundFont;
        EXPECT_FALSE(player.IsPlaying()) << soundFont;
    }
}

TEST_F(FluidSynthPlayerTest, StopWhileTheSoundFontLoadsWins) {
    FluidSynthPlayer player;
    player.SetFileName((kWorkdir / "Choices.zub").string());
    player.Play();
    player.Stop();
    ASSERT_TRUE(player.Settle(kSettleTime));
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FluidSynthPlayerTest, GoesAwayPromptlyWhateverItIsDoing) {
    const auto start = Clock::now();
    {
        FluidSynthPlayer loading;  // destroyed while its sound font loads
        loading.SetFileName((kWorkdir / "Choices.zub").string());
        loading.Play();
    }
    {
        FluidSynthPlayer playing;
        playing.SetFileName((kWorkdir / "Tklog.zub").string());
        playing.Play();
        ASSERT_TRUE(playing.Settle(kSettleTime));
        EXPECT_TRUE(playing.IsPlaying());
    }
    {
        FluidSynthPlayer idle;  // never asked to play
    }
    EXPECT_LT(Clock::now() - start, 5s);
}

}  // namespace
}  // namespace hexmonger
