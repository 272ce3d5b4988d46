#pragma once

// Lets the main window's menu accelerators win over a focused text field.
// A line edit claims Ctrl+A and Ctrl+C for itself; in the main window those
// keys belong to "New Code" and "Copy Block", whatever control has the focus.
// Dialogs are left alone, so their text boxes keep the usual editing keys.

#include <QObject>

class QMainWindow;

namespace hexmonger {

class MenuShortcuts : public QObject {
    Q_OBJECT
public:
    /** Installs itself on the application for the given window. */
    explicit MenuShortcuts(QMainWindow* window);
    ~MenuShortcuts() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow* m_window;
};

}  // namespace hexmonger
