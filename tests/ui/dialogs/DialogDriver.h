#pragma once

// Drives the parameter dialogs the way a user does: the interaction is
// scheduled on the next modal window, then the opener shows the dialog and
// returns once it is gone.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

#include "Controls.h"

namespace hexmonger {
class CodeTags;
}

namespace hexmonger::testkit {

/** An entry of the tag store as text, for comparisons with readable failures. */
QString Tag(const CodeTags& tags, const char* control);

/** What a test learns about the dialog one opening showed. */
struct Shown {
    QPointer<QDialog> dialog;    // null once the dialog was deleted
    QDialog* address = nullptr;  // for telling instances apart; never dereferenced
    bool visibleAfterInteraction = false;
};

/**
 * Runs `interact` on the dialog that `open` shows, then lets `open` return.
 * A dialog still up after `interact` is closed by the modal driver's timeout
 * and counted as a miss.
 */
Shown Drive(const std::function<void()>& open, std::function<void(QDialog&)> interact);

/** Replaces the text of a box by typing, as a user who selected it all would. */
void TypeInto(QDialog& dialog, const char* box, const QString& text);
/** Clicks a button of the dialog. */
void Click(QDialog& dialog, const char* button);
/** Closes the dialog by its close box. */
void CloseBox(QDialog& dialog);

}  // namespace hexmonger::testkit
