#include "music/FluidSynthPlayer.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "music/SoundFontSubset.h"
#include "music/SynthSettings.h"

namespace hexmonger {

namespace {

namespace fs = std::filesystem;

using Piece = std::shared_ptr<const std::vector<char>>;


// The null sink is paced by a timer of period-size / sample rate milliseconds,
// rounded; a tenth of the sample rate makes exactly 100 ms, so the music keeps
// time. Nobody hears the null sink's latency, and long periods wake it seldom.
constexpr int kNullSinkPeriodsPerSecond = 10;

// Where the null sink is the only output, nobody hears the synthesizer: it
// only keeps the piece's time. It then renders at FluidSynth's lowest sample
// rate without reverb and chorus, which costs a fraction of full quality.
constexpr double kUnheardSampleRate = 8000;

// How much of a piece is rendered by hand to check that FluidSynth can read it.
constexpr int kProbeFrames = 64;

// The main window starts the music while it loads, just before it is first
// drawn. Loading FluidSynth then would compete with that drawing for the
// processor and the dynamic linker (some 10 ms under X on two cores), so the
// first load waits this long; the music starts that much later.
constexpr auto kFirstLoadDelay = std::chrono::milliseconds(300);

// FluidSynth and the forty-odd libraries it brings along (sound servers,
// codecs, SDL) are loaded by the player's thread when the first piece is to
// play, not by the program's start, and are kept out of the program's own
// symbol lookup. Only FluidSynth's header is used when building.
constexpr std::array<const char*, 2> kFluidSynthLibraries{
    "libfluidsynth.so.3",  // FluidSynth 2
    "libfluidsynth.so",    // whatever version the development files name
};

// `name` in `library` or in a library it brought in; nullptr when missing.
template <typename Function>
Function LoadedFunction(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    Function function = nullptr;
    static_assert(sizeof function == sizeof symbol);
    std::memcpy(&function, &symbol, sizeof function);
    return function;
}

// The part of FluidSynth's interface the player uses.
struct FluidSynth {
    void* library = nullptr;
    decltype(&::fluid_set_log_function) set_log_function = nullptr;
    decltype(&::new_fluid_settings) new_settings = nullptr;
    decltype(&::delete_fluid_settings) delete_settings = nullptr;
    decltype(&::fluid_settings_setint) settings_setint = nullptr;
    decltype(&::fluid_settings_setnum) settings_setnum = nullptr;
    decltype(&::fluid_settings_setstr) settings_setstr = nullptr;
    decltype(&::fluid_settings_getint_default) settings_getint_default = nullptr;
    decltype(&::fluid_settings_getnum) settings_getnum = nullptr;
    decltype(&::new_fluid_synth) new_synth = nullptr;
    decltype(&::delete_fluid_synth) delete_synth = nullptr;
    decltype(&::fluid_synth_sfload) synth_sfload = nullptr;
    decltype(&::new_fluid_defsfloader) new_defsfloader = nullptr;
    decltype(&::delete_fluid_sfloader) delete_sfloader = nullptr;
    decltype(&::fluid_sfloader_set_callbacks) sfloader_set_callbacks = nullptr;
    decltype(&::fluid_synth_add_sfloader) synth_add_sfloader = nullptr;
    decltype(&::fluid_synth_write_float) synth_write_float = nullptr;
    decltype(&::fluid_synth_all_sounds_off) synth_all_sounds_off = nullptr;
    decltype(&::fluid_synth_system_reset) synth_system_reset = nullptr;
    decltype(&::new_fluid_player) new_player = nullptr;
    decltype(&::delete_fluid_player) delete_player = nullptr;
    decltype(&::fluid_player_add_mem) player_add_mem = nullptr;
    decltype(&::fluid_player_play) player_play = nullptr;
    decltype(&::fluid_player_stop) player_stop = nullptr;
    decltype(&::fluid_player_set_loop) player_set_loop = nullptr;
    decltype(&::fluid_player_get_status) player_get_status = nullptr;
    decltype(&::fluid_player_get_total_ticks) player_get_total_ticks = nullptr;
    decltype(&::fluid_player_get_current_tick) player_get_current_tick = nullptr;
    decltype(&::new_fluid_audio_driver) new_audio_driver = nullptr;
    decltype(&::delete_fluid_audio_driver) delete_audio_driver = nullptr;
};

// Loads FluidSynth, once per process, and silences its console logging.
// nullptr when the library or any function of it is missing: nothing plays.
const FluidSynth* LoadFluidSynth() {
    static const FluidSynth* const loaded = []() -> const FluidSynth* {
        static FluidSynth api;
        for (const char* name : kFluidSynthLibraries) {
            api.library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (api.library != nullptr) {
                break;
            }
        }
        if (api.library == nullptr) {
            return nullptr;
        }
        bool complete = true;
        const auto bind = [&complete](auto& function, const char* name) {
            function =
                LoadedFunction<std::remove_reference_t<decltype(function)>>(api.library, name);
            complete = complete && function != nullptr;
        };
        bind(api.set_log_function, "fluid_set_log_function");
        bind(api.new_settings, "new_fluid_settings");
        bind(api.delete_settings, "delete_fluid_settings");
        bind(api.settings_setint, "fluid_settings_setint");
        bind(api.settings_setnum, "fluid_settings_setnum");
        bind(api.settings_setstr, "fluid_settings_setstr");
        bind(api.settings_getint_default, "fluid_settings_getint_default");
        bind(api.settings_getnum, "fluid_settings_getnum");
        bind(api.new_synth, "new_fluid_synth");
        bind(api.delete_synth, "delete_fluid_synth");
        bind(api.synth_sfload, "fluid_synth_sfload");
        bind(api.new_defsfloader, "new_fluid_defsfloader");
        bind(api.delete_sfloader, "delete_fluid_sfloader");
        bind(api.sfloader_set_callbacks, "fluid_sfloader_set_callbacks");
        bind(api.synth_add_sfloader, "fluid_synth_add_sfloader");
        bind(api.synth_write_float, "fluid_synth_write_float");
        bind(api.synth_all_sounds_off, "fluid_synth_all_sounds_off");
        bind(api.synth_system_reset, "fluid_synth_system_reset");
        bind(api.new_player, "new_fluid_player");
        bind(api.delete_player, "delete_fluid_player");
        bind(api.player_add_mem, "fluid_player_add_mem");
        bind(api.player_play, "fluid_player_play");
        bind(api.player_stop, "fluid_player_stop");
        bind(api.player_set_loop, "fluid_player_set_loop");
        bind(api.player_get_status, "fluid_player_get_status");
        bind(api.player_get_total_ticks, "fluid_player_get_total_ticks");
        bind(api.player_get_current_tick, "fluid_player_get_current_tick");
        bind(api.new_audio_driver, "new_fluid_audio_driver");
        bind(api.delete_audio_driver, "delete_fluid_audio_driver");
        if (!complete) {
            return nullptr;
        }
        for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            api.set_log_function(level, nullptr, nullptr);
        }
        return &api;
    }();
    return loaded;
}

// ALSA prints its errors to the console unless the program sets a handler.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa(void* fluidSynth) {
    if (const auto setHandler =
            LoadedFunction<int (*)(AlsaErrorHandler)>(fluidSynth, "snd_lib_error_set_handler")) {
        setHandler(&IgnoreAlsaError);
    }
}

// FluidSynth also offers every sound font to libinstpatch, its DLS loader,
// which complains through GLib about any file it cannot take. Those complaints
// are dropped while a sound font loads, and only then.
class QuietGlib {
public:
    explicit QuietGlib(void* fluidSynth)
        : m_setHandler(LoadedFunction<SetHandler>(fluidSynth, "g_log_set_handler")),
          m_removeHandler(LoadedFunction<RemoveHandler>(fluidSynth, "g_log_remove_handler")) {
        if (m_setHandler == nullptr || m_removeHandler == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < kDomains.size(); ++i) {
            m_handlers[i] = m_setHandler(kDomains[i], kLevels, &Ignore, nullptr);
        }
    }

    ~QuietGlib() {
        if (m_setHandler == nullptr || m_removeHandler == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < kDomains.size(); ++i) {
            m_removeHandler(kDomains[i], m_handlers[i]);
        }
    }

    QuietGlib(const QuietGlib&) = delete;
    QuietGlib& operator=(const QuietGlib&) = delete;

private:
    using LogFunction = void (*)(const char*, int, const char*, void*);
    using SetHandler = unsigned (*)(const char*, int, LogFunction, void*);
    using RemoveHandler = void (*)(const char*, unsigned);

    // GLib's critical, warning, message, info and debug levels; errors end the
    // process whatever a handler does.
    static constexpr int kLevels = 0xF8;
    // libinstpatch logs without a domain; GLib and GObject under their own.
    static constexpr std::array<const char*, 4> kDomains{nullptr, "GLib", "GLib-GObject",
                                                         "libInstPatch"};

    static void Ignore(const char*, int, const char*, void*) {}

    SetHandler m_setHandler;
    RemoveHandler m_removeHandler;
    std::array<unsigned, kDomains.size()> m_handlers{};
};

bool HasPulseServer() {
    const char* server = std::getenv("PULSE_SERVER");
    if (server != nullptr && *server != '\0') {
        return true;
    }
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir == nullptr || *runtimeDir == '\0') {
        return false;
    }
    std::error_code error;
    return fs::exists(fs::path(runtimeDir) / "pulse" / "native", error);
}

bool HasSoundCard() {
    // ALSA's playback devices are /dev/snd/pcmC<card>D<device>p.
    std::error_code error;
    fs::directory_iterator entries("/dev/snd", error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with('p')) {
            return true;
        }
    }
    return false;
}

// The outputs to try, best first. A real output is tried only where its device
// exists, because a failing attempt can print complaints of its own; the null
// sink (raw samples written to /dev/null) always works.
std::vector<std::string_view> OutputsToTry() {
    std::vector<std::string_view> outputs;
    if (HasPulseServer()) {
        outputs.push_back("pulseaudio");
    }
    if (HasSoundCard()) {
        outputs.push_back("alsa");
    }
    outputs.push_back("file");
    return outputs;
}

// The cut-down sound fonts reach FluidSynth through these.
static_assert(std::is_same_v<fluid_long_long_t, long long>);
static_assert(FLUID_OK == 0 && FLUID_FAILED == -1);

// The players' threads that are still winding down. A process that exits the
// normal way waits for them, for a while, so that no thread is inside
// FluidSynth while its libraries are being finalized. The program itself ends
// with _Exit once the music files are at rest, and so waits for nothing.
struct WindingDown {
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
};

constexpr auto kWindDownLimit = std::chrono::seconds(5);

WindingDown& Threads() {
    // Never destroyed: a thread may still finish after the exit handlers ran.
    static WindingDown* const threads = [] {
        auto* created = new WindingDown;
        std::atexit([] {
            WindingDown& all = Threads();
            std::unique_lock lock(all.mutex);
            all.done.wait_for(lock, kWindDownLimit, [&all] { return all.running == 0; });
        });
        return created;
    }();
    return *threads;
}

Piece ReadPiece(const std::string& name) {
    std::vector<char> bytes = ReadPieceFile(name);
    if (bytes.empty()) {
        return nullptr;
    }
    return std::make_shared<const std::vector<char>>(std::move(bytes));
}

}  // namespace

// The player's thread and everything of FluidSynth's. The user-interface thread
// only posts what it wants (a piece to play, or silence) and returns; the
// thread carries out the latest wish, skipping any that a newer one replaced.
// The player and its thread share the worker: a player going away only tells
// the thread to end, and the thread lets go of FluidSynth and of the worker
// in its own time.
class FluidSynthPlayer::Worker {
public:
    explicit Worker(std::string soundFont) : m_soundFont(std::move(soundFont)) {}

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    static std::shared_ptr<Worker> Start(std::string soundFont) {
        auto worker = std::make_shared<Worker>(std::move(soundFont));
        WindingDown& threads = Threads();
        std::lock_guard lock(threads.mutex);
        try {
            std::thread(&Worker::Run, worker).detach();
            worker->m_hasThread = true;
            ++threads.running;
        } catch (const std::system_error&) {
            // Without a thread of its own the player stays silent.
        }
        return worker;
    }

    void End() {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
    }

    void Want(Piece piece, bool playing) {
        {
            std::lock_guard lock(m_mutex);
            m_wanted = Wish{m_wanted.serial + 1, playing, std::move(piece)};
            if (!m_hasThread) {
                m_done = m_wanted.serial;
            }
        }
        m_wake.notify_all();
    }

    bool Settle(std::chrono::milliseconds timeout) const {
        std::unique_lock lock(m_mutex);
        return m_settled.wait_for(lock, timeout, [this] { return m_done == m_wanted.serial; });
    }

    bool IsPlaying() const {
        std::lock_guard lock(m_playingMutex);
        return m_player != nullptr && m_fluid->player_get_status(m_player) == FLUID_PLAYER_PLAYING;
    }

    int Position() const {
        std::lock_guard lock(m_playingMutex);
        return m_player != nullptr ? m_fluid->player_get_current_tick(m_player) : 0;
    }

private:
    struct Wish {
        std::uint64_t serial = 0;
        bool playing = false;
        Piece piece;  // the file's bytes as read by Play
    };

    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_quit || m_done != m_wanted.serial; });
            if (m_quit) {
                break;
            }
            const Wish wish = m_wanted;
            lock.unlock();
            Carry(wish);
            lock.lock();
            m_done = wish.serial;
            m_settled.notify_all();
        }
        lock.unlock();
        StopPiece();
        DeleteSynth();
        WindingDown& threads = Threads();
        {
            std::lock_guard threadsLock(threads.mutex);
            --threads.running;
        }
        threads.done.notify_all();
    }

    void Carry(const Wish& wish) {
        if (!wish.playing || wish.piece == nullptr) {
            StopPiece();
            return;
        }
        if (wish.piece == m_current) {
            return;  // this very Play is already being played
        }
        StopPiece();
        // Loading FluidSynth and the sound font takes a while; a Stop, another
        // piece or the player's end that came meanwhile wins.
        if (!EnsureSynth(wish.serial) || Replaced(wish.serial)) {
            return;
        }
        LoadSoundsFor(*wish.piece);
        if (!HasSounds()) {
            DeleteSynth();
            m_synthFailed = true;  // a missing sound font stays missing for the run
            return;
        }
        if (Replaced(wish.serial)) {
            return;
        }
        StartPiece(wish.piece);
    }

    bool Replaced(std::uint64_t serial) const {
        std::lock_guard lock(m_mutex);
        return m_quit || m_wanted.serial != serial;
    }

    // Waits up to `wait`; true as soon as the wish is replaced or the player ends.
    bool ReplacedWithin(std::chrono::milliseconds wait, std::uint64_t serial) {
        std::unique_lock lock(m_mutex);
        return m_wake.wait_for(lock, wait,
                               [this, serial] { return m_quit || m_wanted.serial != serial; });
    }

    bool EnsureSynth(std::uint64_t serial) {
        if (m_synth != nullptr || m_synthFailed) {
            return m_synth != nullptr;
        }
        if (m_fluid == nullptr) {
            if (ReplacedWithin(kFirstLoadDelay, serial)) {
                return false;
            }
            m_fluid = LoadFluidSynth();
            if (m_fluid == nullptr) {
                m_synthFailed = true;  // without FluidSynth the run stays silent
                return false;
            }
        }
        // A program that quits at once skips the rest.
        if (Replaced(serial)) {
            return false;
        }
        m_settings = m_fluid->new_settings();
        if (m_settings != nullptr) {
            for (const SynthSetting& setting : kSynthSettings) {
                if (setting.integer) {
                    m_fluid->settings_setint(m_settings, setting.name,
                                             static_cast<int>(setting.value));
                } else {
                    m_fluid->settings_setnum(m_settings, setting.name, setting.value);
                }
            }
            if (!HasPulseServer() && !HasSoundCard()) {
                m_fluid->settings_setnum(m_settings, "synth.sample-rate", kUnheardSampleRate);
                m_fluid->settings_setint(m_settings, "synth.reverb.active", 0);
                m_fluid->settings_setint(m_settings, "synth.chorus.active", 0);
            }
            m_synth = m_fluid->new_synth(m_settings);
        }
        if (m_synth == nullptr) {
            DeleteSynth();
            m_synthFailed = true;
            return false;
        }
        // The cut-down sound fonts come through a loader of the player's own,
        // which FluidSynth tries before its others and which opens nothing else.
        if (fluid_sfloader_t* loader = m_fluid->new_defsfloader(m_settings)) {
            if (m_fluid->sfloader_set_callbacks(loader, &SoundFontSubset::Open,
                                                &SoundFontSubset::ReadCallback,
                                                &SoundFontSubset::Seek, &SoundFontSubset::Tell,
                                                &SoundFontSubset::Close) == FLUID_OK) {
                m_fluid->synth_add_sfloader(m_synth, loader);
            } else {
                m_fluid->delete_sfloader(loader);
            }
        }
        return true;
    }

    // Loads the instruments `piece` can select that are not loaded yet: only
    // those presets, cut out of the sound font, where the piece and the sound
    // font allow it, and otherwise the whole sound font.
    void LoadSoundsFor(const std::vector<char>& piece) {
        if (m_wholeFontLoaded) {
            return;
        }
        if (const std::optional<PiecePresets> presets = PresetsOfPiece(piece)) {
            const PiecePresets missing = presets->Without(m_loadedPresets);
            if (missing.None()) {
                return;
            }
            if (std::optional<SoundFontSubset> subset =
                    SoundFontSubset::Cut(m_soundFont, missing)) {
                const SoundFontSubset::Loading loading(*subset);
                if (subset->Presets().empty() || LoadSoundFont(SoundFontSubset::kFileName)) {
                    m_loadedPresets |= missing;
                    return;
                }
            }
        }
        m_wholeFontLoaded = LoadSoundFont(m_soundFont.c_str());
    }

    bool LoadSoundFont(const char* name) {
        const QuietGlib quiet(m_fluid->library);
        return m_fluid->synth_sfload(m_synth, name, 1) != FLUID_FAILED;
    }

    bool HasSounds() const { return m_wholeFontLoaded || !m_loadedPresets.None(); }

    void DeleteSynth() {
        if (m_synth != nullptr) {
            m_fluid->delete_synth(std::exchange(m_synth, nullptr));
        }
        if (m_settings != nullptr) {
            m_fluid->delete_settings(std::exchange(m_settings, nullptr));
        }
    }

    void StartPiece(const Piece& piece) {
        fluid_player_t* player = m_fluid->new_player(m_synth);
        if (player == nullptr) {
            return;
        }
        // The piece is first played for one short block by hand, without an
        // output: FluidSynth reads the file then. A player told to loop a file
        // it cannot read, or one that lasts no time at all, would retry it
        // forever inside the sound thread, so only a piece that has started and
        // lasts longer than a tick is set to loop.
        std::array<float, kProbeFrames> left{};
        std::array<float, kProbeFrames> right{};
        bool playable = m_fluid->player_add_mem(player, piece->data(), piece->size()) == FLUID_OK &&
                        m_fluid->player_play(player) == FLUID_OK &&
                        m_fluid->synth_write_float(m_synth, kProbeFrames, left.data(), 0, 1,
                                                   right.data(), 0, 1) == FLUID_OK &&
                        m_fluid->player_get_status(player) == FLUID_PLAYER_PLAYING &&
                        m_fluid->player_get_total_ticks(player) > 0;
        fluid_audio_driver_t* output = nullptr;
        if (playable) {
            m_fluid->player_set_loop(player, -1);
            output = OpenOutput();
            playable = output != nullptr;
        }
        if (!playable) {
            m_fluid->player_stop(player);
            m_fluid->delete_player(player);
            m_fluid->synth_system_reset(m_synth);
            return;
        }
        std::lock_guard lock(m_playingMutex);
        m_player = player;
        m_output = output;
        m_current = piece;
    }

    void StopPiece() {
        fluid_player_t* player = nullptr;
        fluid_audio_driver_t* output = nullptr;
        {
            std::lock_guard lock(m_playingMutex);
            player = std::exchange(m_player, nullptr);
            output = std::exchange(m_output, nullptr);
        }
        m_current.reset();
        if (player == nullptr) {
            return;
        }
        m_fluid->player_stop(player);
        // Silence now rather than after every note's release.
        m_fluid->synth_all_sounds_off(m_synth, -1);
        // A player may only be deleted once nothing renders the synth any more.
        m_fluid->delete_audio_driver(output);
        m_fluid->delete_player(player);
        m_fluid->synth_system_reset(m_synth);
    }

    fluid_audio_driver_t* OpenOutput() {
        int defaultPeriod = 0;
        m_fluid->settings_getint_default(m_settings, "audio.period-size", &defaultPeriod);
        double sampleRate = 0;
        m_fluid->settings_getnum(m_settings, "synth.sample-rate", &sampleRate);
        const int nullSinkPeriod = static_cast<int>(sampleRate) / kNullSinkPeriodsPerSecond;
        for (const std::string_view name : OutputsToTry()) {
            const bool nullSink = name == "file";
            m_fluid->settings_setstr(m_settings, "audio.driver", std::string(name).c_str());
            m_fluid->settings_setint(m_settings, "audio.period-size",
                                     nullSink ? nullSinkPeriod : defaultPeriod);
            if (nullSink) {
                m_fluid->settings_setstr(m_settings, "audio.file.name", "/dev/null");
                m_fluid->settings_setstr(m_settings, "audio.file.type", "raw");
            } else if (name == "alsa") {
                SilenceAlsa(m_fluid->library);
            }
            if (fluid_audio_driver_t* output = m_fluid->new_audio_driver(m_settings, m_synth)) {
                return output;
            }
        }
        return nullptr;
    }

    const std::string m_soundFont;

    // What the user-interface thread wants, and how far the thread has got.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    mutable std::condition_variable m_settled;
    Wish m_wanted;
    std::uint64_t m_done = 0;
    bool m_quit = false;

    // FluidSynth's objects belong to the thread; m_playingMutex lets the
    // user-interface thread look at the playing piece while it exists.
    const FluidSynth* m_fluid = nullptr;  // set before the first piece plays
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    bool m_synthFailed = false;
    PiecePresets m_loadedPresets;  // cut out of the sound font and loaded
    bool m_wholeFontLoaded = false;
    mutable std::mutex m_playingMutex;
    fluid_player_t* m_player = nullptr;
    fluid_audio_driver_t* m_output = nullptr;
    Piece m_current;

    bool m_hasThread = false;
};

std::vector<char> ReadPieceFile(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    std::ifstream in(name, std::ios::binary | std::ios::ate);
    const std::streamsize size = in ? static_cast<std::streamsize>(in.tellg()) : -1;
    if (size <= 0 || size > static_cast<std::streamsize>(kLargestPieceBytes)) {
        return {};
    }
    std::vector<char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        return {};
    }
    return bytes;
}

FluidSynthPlayer::FluidSynthPlayer(std::string soundFont)
    : m_worker(Worker::Start(std::move(soundFont))) {}

FluidSynthPlayer::~FluidSynthPlayer() {
    m_worker->End();
}

void FluidSynthPlayer::SetFileName(const std::string& name) {
    m_fileName = name;
    m_worker->Want(nullptr, false);
}

std::string FluidSynthPlayer::FileName() const {
    return m_fileName;
}

void FluidSynthPlayer::Play() {
    m_worker->Want(ReadPiece(m_fileName), true);
}

void FluidSynthPlayer::PlayPiece(std::vector<char> piece) {
    m_worker->Want(piece.empty() ? nullptr : std::make_shared<const std::vector<char>>(std::move(piece)),
                   true);
}

void FluidSynthPlayer::Stop() {
    m_worker->Want(nullptr, false);
}

bool FluidSynthPlayer::Settle(std::chrono::milliseconds timeout) const {
    return m_worker->Settle(timeout);
}

bool FluidSynthPlayer::IsPlaying() const {
    return m_worker->IsPlaying();
}

int FluidSynthPlayer::Position() const {
    return m_worker->Position();
}

}  // namespace hexmonger
