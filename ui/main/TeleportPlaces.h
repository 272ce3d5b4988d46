#pragma once

// The Teleport page's list of places (code 1F 21). The game names none of
// its 232 teleport places: its teleport table holds only where each is
// (TELEPORT_DESTINATION_TABLE: X, Y, direction, screen transition); the
// only named places are the 16 of the PSI Teleport menu, another table.
// With a project open, each entry tells what the project's files tell of
// the place: its town map, whether it is indoors, and where it is. The
// files are read off the window's thread, when the list is first shown
// after the project changes; without a project, the list says that the
// places need one.

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

namespace hexmonger {

class PickList;

class TeleportPlaces : public QObject {
    Q_OBJECT
public:
    /** The text the list shows before a pick with a project (without one: the list's own). */
    static const QString kNothingChosen;

    /** Keeps `list`'s entries (filled from kTeleportLocationList) named. */
    TeleportPlaces(PickList& list, QObject* parent);

    /** The project folder the places come from; empty for none. */
    void SetProject(const QString& folder);

    /** True while the project's files are being read. */
    bool IsReading() const { return m_watcher.isRunning(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Read {
        QString folder;
        QStringList places;    // one for each entry, or empty when the table could not be read
        QStringList problems;  // each a sentence naming the file
    };
    void ReadNow();
    void Watcher_Finished();
    void Show(const Read& read);

    PickList& m_list;
    QString m_folder;  // the project the list should show
    QString m_shown;   // the project the list shows, or none
    bool m_stale = false;
    QFutureWatcher<Read> m_watcher;
};

}  // namespace hexmonger
