#pragma once

// Explains texts off the window's thread. Each Run() is one generation; a run
// whose text a newer Run() has replaced is dropped when it ends, and the
// newest text is explained next, so at most one explanation is in work and
// only the newest is ever shown. Busy() goes true when a run has taken longer
// than a moment, and false once the newest text is explained.

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <memory>

#include "ui/explain/PieceTableModel.h"

class QTimer;

namespace hexmonger {

class ExplainRunner : public QObject {
    Q_OBJECT
public:
    using Result = std::shared_ptr<PieceTableModel::Explained>;

    /** How long a run may take before the window shows that it is working. */
    static constexpr int kBusyAfterMs = 150;

    explicit ExplainRunner(QObject* parent = nullptr);
    ~ExplainRunner() override;

    /** Explains `text`, read in `form`, in place of any text given before. */
    void Run(const QString& text, ccscript::TextForm form = ccscript::TextForm::Pasted);
    /** True while some text given is not yet explained. */
    bool IsRunning() const { return m_done != m_generation; }

signals:
    /** The newest text, explained; emitted on the window's thread. */
    void Explained(const hexmonger::ExplainRunner::Result& result);
    /** The work has gone on for longer than a moment (true), or is done (false). */
    void BusyChanged(bool busy);

private:
    void Start();
    void Watcher_Finished();
    void BusyTimer_Timer();

    QFutureWatcher<Result> m_watcher;
    QTimer* m_busyTimer;
    QString m_newest;           // the text of the newest Run(), until a run takes it
    ccscript::TextForm m_newestForm = ccscript::TextForm::Pasted;
    unsigned m_generation = 0;  // counts Run() calls
    unsigned m_inWork = 0;      // the generation of the run in work
    unsigned m_done = 0;        // the generation last explained
    bool m_busy = false;
};

}  // namespace hexmonger
