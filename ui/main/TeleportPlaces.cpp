/*
 * Keeps the teleport PickList's item texts in step with the current project folder. SetProject
 * records the wanted folder and marks the list stale when that folder differs from the one shown.
 * A stale list is read only while visible, either at once or on its next Show event. ReadNow reads
 * the files on a worker thread, one read at a time. Watcher_Finished drops a result for a folder
 * no longer wanted and reads again; otherwise Show writes the names, the default text and the
 * tooltip.
 */
#include "ui/main/TeleportPlaces.h"

#include <QEvent>
#include <QLineEdit>
#include <QtConcurrent/QtConcurrentRun>

#include "core/codetext/Vocabulary.h"
#include "core/textwindow/Project.h"
#include "ui/widgets/PickList.h"

namespace hexmonger {

const QString TeleportPlaces::kNothingChosen = QStringLiteral("No place chosen");

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString kUnnamedTip = QStringLiteral(
    "The game names none of these places. Open a project folder (File > Open Project "
    "Folder...) to see where each one is.");
const QString kNamedTip = QStringLiteral(
    "Where each place is in the project's map: its town map, whether it is indoors, and X "
    "and Y in tiles of 8 pixels. The game names none of them.");

}  // namespace

TeleportPlaces::TeleportPlaces(PickList& list, QObject* parent) : QObject(parent), m_list(list) {
    m_list.installEventFilter(this);
    m_list.setToolTip(kUnnamedTip);
    connect(&m_watcher, &QFutureWatcher<Read>::finished, this, &TeleportPlaces::Watcher_Finished);
}

void TeleportPlaces::SetProject(const QString& folder) {
    m_folder = folder;
    // Setting the folder already shown leaves the list as it is, with no read.
    m_stale = m_folder != m_shown;
    if (m_stale && m_list.isVisible()) {
        ReadNow();
    }
}

bool TeleportPlaces::eventFilter(QObject* watched, QEvent* event) {
    // Read when the list is first seen: a project's map table is large.
    if (watched == &m_list && event->type() == QEvent::Show && m_stale) {
        ReadNow();
    }
    return QObject::eventFilter(watched, event);
}

void TeleportPlaces::ReadNow() {
    if (m_watcher.isRunning()) {
        return;  // Watcher_Finished reads again when the folder changed meanwhile
    }
    m_stale = false;
    if (m_folder.isEmpty()) {
        Show({});
        return;
    }
    // The worker gets its own copy of the folder, since m_folder may change on the window's thread
    // while the read runs.
    m_watcher.setFuture(QtConcurrent::run([folder = m_folder] {
        Read read;
        read.folder = folder;
        std::vector<textwindow::ProjectProblem> problems;
        for (const std::string& place :
             textwindow::ReadTeleportPlaces(folder.toStdString(), problems)) {
            read.places << QString::fromStdString(place);
        }
        for (const textwindow::ProjectProblem& problem : problems) {
            read.problems << QString::fromStdString(textwindow::ProblemText(problem));
        }
        return read;
    }));
}

void TeleportPlaces::Watcher_Finished() {
    const Read read = m_watcher.result();
    // A result for an older folder is never shown. A hidden list keeps m_stale set and reads on
    // its next Show.
    if (read.folder != m_folder) {
        m_stale = true;
        if (m_list.isVisible()) {
            ReadNow();
        }
        return;
    }
    Show(read);
}

void TeleportPlaces::Show(const Read& read) {
    m_shown = read.folder;
    // Project names are used only when there is exactly one per entry; an empty or short read
    // falls back to the built-in entries.
    const bool named = read.places.size() == m_list.count();
    for (int i = 0; i < m_list.count(); ++i) {
        m_list.setItemText(i, named ? read.places[i]
                                    : Text(kTeleportLocationList.entries[static_cast<std::size_t>(i)]));
    }
    // The text before a pick follows, unless the user typed over it.
    const QString needsAProject = Text(kTeleportLocationList.defaultText);
    if (m_list.ChosenPosition() < 0 &&
        (m_list.currentText() == needsAProject || m_list.currentText() == kNothingChosen)) {
        m_list.SetDefaultText(named ? kNothingChosen : needsAProject);
    }
    QString tip = named ? kNamedTip : kUnnamedTip;
    for (const QString& problem : read.problems) {
        // Reading problems are appended one per line below the tip.
        tip += QStringLiteral("\n") + problem;
    }
    m_list.setToolTip(tip);
}

}  // namespace hexmonger
