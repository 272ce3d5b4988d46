#pragma once

// Drives modal windows from tests. A modal dialog or message box runs its own
// event loop, so the interaction is scheduled before the call that opens it.

#include <QString>
#include <functional>

class QWidget;

namespace hexmonger::testkit {

/**
 * Runs `interact` on the next modal window that comes up (one that is not the
 * modal window active now). If that window is still up `timeoutMs` after it
 * appeared, or none appears within `timeoutMs`, it is closed and the miss is
 * recorded, so a broken test fails instead of hanging.
 */
void WhenModalShows(std::function<void(QWidget*)> interact, int timeoutMs = 5000);

/** Answers the next message box with OK and stores its text in `*text`. */
void AnswerNextMessage(QString* text, int timeoutMs = 5000);

/** How many scheduled interactions timed out since the last call; resets the count. */
int TakeModalMisses();

}  // namespace hexmonger::testkit
