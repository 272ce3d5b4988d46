#pragma once

// An editable drop-down list whose chosen position is -1 until the user picks
// an entry from the list, and -1 again once the user types into its field.
// The field shows a default text before any pick; typed text is never added
// as an entry and never counts as a pick, even when it equals an entry.

#include <QComboBox>
#include <cstdint>

#include "core/codetext/Vocabulary.h"

namespace hexmonger {

class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);

    /** Shows the default text with nothing chosen; the entries stay empty. */
    void SetDefaultText(const QString& text);
    /** Adds the list's entries in order and shows its default text with nothing chosen. */
    void Fill(const PickListDesign& list);

    /** The position of the entry the user picked, or -1 while nothing is chosen. */
    std::int16_t ChosenPosition() const { return m_chosen; }
    /** Picks an entry as the user would from the list (for tests and automation). */
    void Pick(int position);

private:
    std::int16_t m_chosen = -1;
};

}  // namespace hexmonger
