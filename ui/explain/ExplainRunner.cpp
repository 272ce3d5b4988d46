#include "ui/explain/ExplainRunner.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace hexmonger {

ExplainRunner::ExplainRunner(QObject* parent) : QObject(parent), m_busyTimer(new QTimer(this)) {
    m_busyTimer->setSingleShot(true);
    m_busyTimer->setInterval(kBusyAfterMs);
    connect(&m_watcher, &QFutureWatcher<Result>::finished, this, &ExplainRunner::Watcher_Finished);
    connect(m_busyTimer, &QTimer::timeout, this, &ExplainRunner::BusyTimer_Timer);
}

ExplainRunner::~ExplainRunner() {
    // A run still in work ends on its own; nobody is told of its result.
    m_watcher.disconnect(this);
}

void ExplainRunner::Run(const QString& text, ccscript::TextForm form) {
    m_newest = text;
    m_newestForm = form;
    ++m_generation;
    // One run at a time: a run in work is left to end, and its end starts the newest.
    if (!m_watcher.isRunning()) {
        Start();
    }
}

void ExplainRunner::Start() {
    m_inWork = m_generation;
    // The run's own copy; the runner keeps none, so that a long text is held
    // once, by the box, between runs.
    QString text = std::exchange(m_newest, QString());
    const ccscript::TextForm form = m_newestForm;
    m_watcher.setFuture(QtConcurrent::run([text = std::move(text), form]() mutable {
        return std::make_shared<PieceTableModel::Explained>(
            PieceTableModel::Prepare(std::exchange(text, QString()), form));
    }));
    if (!m_busy && !m_busyTimer->isActive()) {
        m_busyTimer->start();
    }
}

void ExplainRunner::Watcher_Finished() {
    if (m_inWork != m_generation) {
        Start();  // newer text came while this run was in work: drop its result
        return;
    }
    const Result result = m_watcher.result();
    m_done = m_inWork;
    m_busyTimer->stop();
    if (m_busy) {
        m_busy = false;
        emit BusyChanged(false);
    }
    emit Explained(result);
}

void ExplainRunner::BusyTimer_Timer() {
    m_busy = true;
    emit BusyChanged(true);
}

}  // namespace hexmonger
