#pragma once

// Finding a window's controls by their design names, for tests.

#include <QString>
#include <QWidget>

namespace hexmonger::testkit {

/** A control of a window by its design name; ends the test program when it is missing. */
template <class Control>
Control* Find(QWidget& window, const char* designName) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(designName));
    if (control == nullptr) {
        qFatal("no control %s in %s", designName, qPrintable(window.objectName()));
    }
    return control;
}

}  // namespace hexmonger::testkit
