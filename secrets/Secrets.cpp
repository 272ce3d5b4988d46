#include "secrets/Secrets.h"

#include <limits>
#include <utility>

namespace hexmonger {

std::int16_t RaisedLaunchCount(std::int16_t count) {
    constexpr std::int16_t kHighest = std::numeric_limits<std::int16_t>::max();
    if (count > kHighest - kLaunchStep) {
        return kHighest;
    }
    return static_cast<std::int16_t>(count + kLaunchStep);
}

Secrets::Secrets(std::filesystem::path file) : m_file(std::move(file)) {}

SecretsUnlocks Secrets::RunStartup(const std::function<void(const std::string&)>& showMessage) {
    SecretsUnlocks unlocks;
    if (const FileError error = Startup(showMessage, unlocks)) {
        // What was found before the failure is not revealed: the run goes on
        // as if the file held nothing.
        showMessage(std::string(kUnusablePrefix) + *error + std::string(kUnusableSuffix));
        return {};
    }
    return unlocks;
}

FileError Secrets::Startup(const std::function<void(const std::string&)>& showMessage,
                           SecretsUnlocks& unlocks) {
    SecretsFile file;
    if (auto error = file.Open(m_file)) {
        return error;
    }

    if (auto error = file.Read(kTriggerSlot, m_record)) {
        return error;
    }
    if (MatchesMarker(m_record.Code, kTriggerWord)) {
        if (auto error = file.Read(kHackerMusicSlot, m_record)) {
            return error;
        }
        if (!MatchesMarker(m_record.Code, kHackerMusicMarker)) {
            showMessage(std::string(kTriggerMessage));
            // Count keeps what slot 3 held.
            m_record.AssignName(kHackerMusicName);
            m_record.AssignCode(kHackerMusicMarker);
            if (auto error = file.Write(kHackerMusicSlot, m_record)) {
                return error;
            }
        }
    }

    if (auto error = file.Read(kHackerMusicSlot, m_record)) {
        return error;
    }
    unlocks.hackerMusic = MatchesMarker(m_record.Code, kHackerMusicMarker);

    if (auto error = file.Read(kThankYouSlot, m_record)) {
        return error;
    }
    unlocks.thankYouMode = MatchesMarker(m_record.Code, kThankYouMarker);

    if (auto error = file.Read(kLaunchSlot, m_record)) {
        return error;
    }
    m_record.Count = RaisedLaunchCount(m_record.Count);
    // Waiting for the disk here would hold back the main window's first
    // drawing (under a millisecond to fifteen of them on a busy disk), and
    // a launch lost in a crash costs nothing.
    return file.Write(kLaunchSlot, m_record, SecretsFile::Flush::Later);
}

std::optional<std::string> Secrets::WriteAward() {
    SecretsFile file;
    FileError error = file.Open(m_file);
    if (!error) {
        // Count keeps the working record's value: after the start-up
        // processing, the launch counter just written to slot 5.
        m_record.AssignName(kThankYouName);
        m_record.AssignCode(kThankYouMarker);
        error = file.Write(kThankYouSlot, m_record);
    }
    if (error) {
        return std::string(kNotUpdatedPrefix) + *error + std::string(kNotUpdatedSuffix);
    }
    return std::nullopt;
}

}  // namespace hexmonger
