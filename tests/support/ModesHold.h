#pragma once

// For tests of what a user meets when file modes refuse them: root reads and
// writes through any mode, and the tests run as root in CI.

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace hexmonger::testkit {

/**
 * While this lives the process acts as the user nobody, for whom the modes
 * hold; as any other user it changes nothing, since the modes already hold.
 */
class ModesHold {
public:
    ModesHold() {
        if (::geteuid() != 0) {
            m_holds = true;
            return;
        }
        const passwd* nobody = ::getpwnam("nobody");
        const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
        const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
        m_gid = ::getegid();
        m_switched = ::setegid(gid) == 0 && ::seteuid(uid) == 0;
        m_holds = m_switched;
    }
    ~ModesHold() {
        if (m_switched) {
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(m_gid);
        }
    }
    ModesHold(const ModesHold&) = delete;
    ModesHold& operator=(const ModesHold&) = delete;
    bool Holds() const { return m_holds; }

private:
    gid_t m_gid = 0;
    bool m_switched = false;
    bool m_holds = false;
};

}  // namespace hexmonger::testkit
