/*
 * Schedules work on modal windows before they open. A parentless timer polls every 5 ms for a new
 * visible modal window and hands it to the caller's function. A file-wide counter records each
 * wait that ran out and each window left open.
 */
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace hexmonger::testkit {

namespace {
int g_misses = 0;
}

void WhenModalShows(std::function<void(QWidget*)> interact, int timeoutMs) {
    // A guarded pointer: if the earlier modal window is destroyed, this reads null, so any later
    // one counts as new.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* poll = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [=]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != before.data() && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            QPointer<QWidget> shown = modal;
            // Armed before interact runs, so the limit counts from the window's appearance.
            QTimer::singleShot(timeoutMs, [shown]() {
                if (shown && shown->isVisible()) {
                    ++g_misses;
                    shown->close();
                }
            });
            interact(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            ++g_misses;
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

void AnswerNextMessage(QString* text, int timeoutMs) {
    WhenModalShows(
        [text](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // Any other kind of modal window is closed unanswered and counted as a miss.
            if (box == nullptr) {
                ++g_misses;
                modal->close();
                return;
            }
            if (text != nullptr) {
                *text = box->text();
            }
            box->button(QMessageBox::Ok)->click();
        },
        timeoutMs);
}

int TakeModalMisses() {
    // Reads and resets together, so each miss is reported once.
    const int misses = g_misses;
    g_misses = 0;
    return misses;
}

}  // namespace hexmonger::testkit
