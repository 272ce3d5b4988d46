#pragma once

// Answers every message box that comes up while it lives, and keeps their
// texts in order. For tests of bad input and faults, where a message that is
// not expected must be seen (and answered, so the test cannot hang) rather
// than scheduled for.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace hexmonger::testkit {

class MessageCatcher {
public:
    MessageCatcher() {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                m_texts << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_poll.start();
    }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    /** The texts of the message boxes answered so far, oldest first. */
    const QStringList& Texts() const { return m_texts; }

private:
    QTimer m_poll;
    QStringList m_texts;
};

}  // namespace hexmonger::testkit
