#pragma once

// The lifecycle every parameter dialog shares. Confirming hides the dialog,
// which ends its modal display and keeps it, with its settings and inputs, for
// the next opener. The close box (and Escape, which a user means the same way)
// writes nothing and discards it: the owner deletes it after the modal display
// returns, so the next use creates it afresh from its design.
//
// Every showing, first or later, starts the keyboard afresh: Tab follows the
// controls' reading order, and the focus is on the first box that takes text
// with that text selected (or on the first button of a dialog without one), so
// typing always lands where the user looks, whichever control had the focus
// when the dialog was last hidden.

#include <QDialog>
#include <QPointer>

namespace hexmonger {

class DesignDialog : public QDialog {
    Q_OBJECT
public:
    explicit DesignDialog(QWidget* parent);

    /** Shows the dialog modally; returns once it was confirmed (true) or discarded (false). */
    bool ShowModal();
    bool IsDiscarded() const { return m_discarded; }

    /** Sets the client area in twips; a fixed dialog cannot be resized. */
    void SetClientSizeTwips(int width, int height, bool fixed);
    /**
     * Each showing makes the dialog at least as wide as its caption needs in
     * the title bar (WidthForCaption), so the window system need not cut the
     * caption short; the design's controls stay centred in the width added.
     */
    void FitCaption();
    /** Window background; labels that share it are given it by the dialog. */
    void SetBackground(const QColor& color);

public slots:
    void reject() override;

protected:
    /** Ends the modal display and keeps the dialog for its next use. */
    void Confirm();

    void showEvent(QShowEvent* event) override;

private:
    bool m_discarded = false;
    bool m_fixed = false;
    int m_designWidth = 0;
    int m_shift = 0;  // how far the design's controls stand right of their places
};

/**
 * The width, in pixels, a window needs for `caption` to show whole in its
 * title bar: the caption in the system's general font, in bold, and room for
 * the window icon and up to three buttons.
 */
int WidthForCaption(const QString& caption);

/**
 * Opens a shared dialog: creates it on first use, lets the opener apply its
 * settings, shows it modally, and drops it when it was discarded. Returns
 * whether it was confirmed.
 */
template <class Dialog, class Make, class Apply>
bool OpenShared(QPointer<Dialog>& shared, Make make, Apply apply) {
    if (shared.isNull()) {
        shared = make();
    }
    apply(*shared);
    if (!shared->ShowModal()) {
        delete shared.data();
        return false;
    }
    return true;
}

/**
 * Opens a fresh dialog for one use; it is dropped afterwards however it ended.
 * Returns whether it was confirmed.
 */
template <class Dialog, class Make, class Apply>
bool OpenFresh(Make make, Apply apply) {
    Dialog* dialog = make();
    apply(*dialog);
    const bool confirmed = dialog->ShowModal();
    delete dialog;
    return confirmed;
}

}  // namespace hexmonger
