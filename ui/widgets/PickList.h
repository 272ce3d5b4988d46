#pragma once

// An editable drop-down list. Its chosen position is -1 until the user picks
// an entry, from the list or by typing: a typed text names the entry whose
// name it is, or the one name it begins (MatchEntry), and once editing ends
// (Enter, or the focus moves on) the field shows that entry's own name. The
// default text, shown before any pick, stands for nothing chosen, as does an
// empty field; any other text that names no single entry names nothing, and
// a code that would use it is refused with TypedProblem's message. Typed text
// is never added as an entry.

#include <QComboBox>
#include <cstdint>
#include <string>
#include <vector>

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

    /** The position of the entry the user picked or typed, or -1 while nothing is chosen. */
    std::int16_t ChosenPosition() const;
    /**
     * Empty unless the field holds typed text that names no single entry: then
     * the message that says so, for the code that would use the list to show
     * in place of writing anything.
     */
    QString TypedProblem() const;
    /** Picks an entry as the user would from the list (for tests and automation). */
    void Pick(int position);

private:
    /** What the field's text names; `names` keeps the entries' texts that the match points into. */
    EntryMatch TypedMatch(std::vector<std::string>& names) const;
    void EditingFinished();

    std::int16_t m_chosen = -1;
    bool m_typed = false;  // the field's text was typed since the last pick or default text
    QString m_defaultText;
};

}  // namespace hexmonger
