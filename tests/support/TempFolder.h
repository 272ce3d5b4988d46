#pragma once

// A test's own temporary folder: made fresh and empty under the system's
// temporary folder, removed with everything in it when it goes. A test that
// takes permissions away inside it needs not give them back first.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace hexmonger::testkit {

class TempFolder {
public:
    /** A new folder named "hexmonger-<what>-XXXXXX"; ends the test program when none can be made.
     */
    explicit TempFolder(const std::string& what = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("hexmonger-" + what + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_path = pattern;
        // Readable by all, as a folder made with the usual umask is: tests that
        // switch to another user (tests/support/ModesHold.h) still reach it.
        std::filesystem::permissions(m_path,
                                     std::filesystem::perms::owner_all |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_read |
                                         std::filesystem::perms::others_exec);
    }
    ~TempFolder() {
        std::error_code ignored;
        // Give back the permissions a test took away, so that all of it can go.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 m_path, std::filesystem::directory_options::skip_permission_denied, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            }
        }
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace hexmonger::testkit
