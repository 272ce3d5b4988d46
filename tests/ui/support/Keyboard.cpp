#include "Keyboard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace hexmonger::testkit {

namespace {

constexpr int kActivationWaitMs = 5000;

}  // namespace

void WaitForKeyboard() {
    // A window that has just come up takes the keyboard a moment later.
    auto ready = [] {
        const QWidget* modal = QApplication::activeModalWidget();
        return modal == nullptr || modal->isActiveWindow();
    };
    if (!QTest::qWaitFor(ready, 100)) {
        // The offscreen platform activates a window only when the native
        // focus moves to it; a dialog shown again after it was hidden had it
        // last, so nothing moves. A window system would give it the keyboard.
        QApplication::setActiveWindow(QApplication::activeModalWidget());
    }
    if (!QTest::qWaitFor(ready, kActivationWaitMs)) {
        qWarning("the window that came up never took the keyboard");
    }
    // What the window's activation queued runs before the user's first key,
    // as it always has by the time a person can press one. Left waiting, a
    // line edit's own clean-up after activation would run only after the
    // window is hidden and shown again, and take the selection of its text
    // made at that showing.
    QCoreApplication::processEvents();
}

namespace {

QWidget* KeyTarget() {
    WaitForKeyboard();
    if (QWidget* focus = QApplication::focusWidget()) {
        return focus;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* window = QApplication::activeWindow()) {
        return window;
    }
    qFatal("no window has the keyboard");
}

}  // namespace

void TypeIntoFocus(const QString& text) {
    for (const QChar character : text) {
        QTest::keyClicks(KeyTarget(), QString(character));
    }
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(KeyTarget(), key, modifiers);
}

void Type(const Strokes& strokes) {
    for (const Stroke& stroke : strokes) {
        if (stroke.key != Qt::Key_unknown) {
            PressKey(stroke.key);
        } else {
            TypeIntoFocus(stroke.text);
        }
    }
}

QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

QStringList TabStops(int limit) {
    const QWidget* start = QApplication::focusWidget();
    QStringList stops{FocusName()};
    for (int press = 0; press < limit; ++press) {
        PressKey(Qt::Key_Tab);
        if (QApplication::focusWidget() == start) {
            return stops;
        }
        stops << FocusName();
    }
    stops << QStringLiteral("(no way back after %1 presses)").arg(limit);
    return stops;
}

}  // namespace hexmonger::testkit
