#pragma once

// The unlocks that "Secrets.ini" carries from run to run: the start-up
// processing that reads them (and counts launches), and the award write that
// records Thank You Mode. Both work on one working record, owned here for the
// whole run: every read fills it and every write takes its bytes from it, so a
// field the writer does not set carries whatever was last read or set.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "secrets/SecretsFile.h"

namespace hexmonger {

/** The file's name, relative to the working directory. */
inline constexpr char kSecretsFileName[] = "Secrets.ini";

// The slots in use.
inline constexpr int kTriggerSlot = 1;      // Code "Qz", put there by hand
inline constexpr int kHackerMusicSlot = 3;  // Code "8026"
inline constexpr int kThankYouSlot = 4;     // Code ":)Wow"
inline constexpr int kLaunchSlot = 5;       // Count: 72 more at every start

inline constexpr std::string_view kTriggerWord = "Qz";
inline constexpr std::string_view kHackerMusicName = "ZSnaI";
inline constexpr std::string_view kHackerMusicMarker = "8026";
inline constexpr std::string_view kThankYouName = "w00tZy";
inline constexpr std::string_view kThankYouMarker = ":)Wow";
inline constexpr std::int16_t kLaunchStep = 72;

inline constexpr std::string_view kTriggerMessage =
    "Heh, heh. Very creative. Changing the INI file. But honestly, do you really think I would "
    "make it that easy? Look, I'll give you a tiny little secret as a reward for your 'hard' "
    "work. Okay?";

// "Secrets.ini could not be used: <reason>. Hexmonger runs on, but nothing is recorded this time."
inline constexpr std::string_view kUnusablePrefix = "Secrets.ini could not be used: ";
inline constexpr std::string_view kUnusableSuffix =
    ". Hexmonger runs on, but nothing is recorded this time.";
// "Secrets.ini could not be updated: <reason>."
inline constexpr std::string_view kNotUpdatedPrefix = "Secrets.ini could not be updated: ";
inline constexpr std::string_view kNotUpdatedSuffix = ".";

/** What the start-up processing found unlocked. */
struct SecretsUnlocks {
    bool hackerMusic = false;
    bool thankYouMode = false;
};

/** The launch counter after one more start: 72 more, held at 32767 once it would pass it. */
std::int16_t RaisedLaunchCount(std::int16_t count);

class Secrets {
public:
    /** Works on `file`, opened afresh (relative to the working directory) by every operation. */
    explicit Secrets(std::filesystem::path file);

    /**
     * The start-up processing: reads the trigger and the two markers, and
     * raises the launch counter. When the trigger is present without the
     * Hacker Music marker, `showMessage` shows the trigger message (returning
     * once it is dismissed) and the marker is written. Returns what to reveal.
     * When the file cannot be opened, read or written, `showMessage` shows
     * "Secrets.ini could not be used: <reason>. ..." and nothing is revealed;
     * the program runs on.
     */
    SecretsUnlocks RunStartup(const std::function<void(const std::string&)>& showMessage);

    /**
     * The award write: records Thank You Mode in slot 4, carrying the working
     * record's Count (this run's launch counter). Returns nothing on success,
     * or the message "Secrets.ini could not be updated: <reason>." to show.
     * Thank You Mode is to be revealed either way.
     */
    std::optional<std::string> WriteAward();

    /** The working record: NULs and 0 until the first read. */
    const SecretsRecord& WorkingRecord() const { return m_record; }

private:
    FileError Startup(const std::function<void(const std::string&)>& showMessage,
                      SecretsUnlocks& unlocks);

    std::filesystem::path m_file;
    SecretsRecord m_record;
};

}  // namespace hexmonger
