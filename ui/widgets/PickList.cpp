#include "ui/widgets/PickList.h"

#include <QLineEdit>
#include <string>
#include <vector>

namespace hexmonger {

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    // Made editable by giving it a line edit, as setEditable(true) does, less
    // setEditable's first step: under the Fusion style that makes the pop-up
    // list at once (styled for a list that is not editable, then restyled),
    // where QComboBox otherwise makes it when it is first shown or asked for.
    // The pop-up was half of what the main window's six lists cost its start.
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    // Typed text is matched to an entry by MatchEntry's rule alone; QComboBox's
    // own completion would pick by a rule of its own.
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_chosen = static_cast<std::int16_t>(index);
        m_typed = false;
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_chosen = -1;
        m_typed = true;
    });
    // QComboBox chooses the entry that equals the typed text when editing
    // finishes (Enter, focus loss), by a rule of its own; this list's rule
    // takes its place.
    QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &PickList::EditingFinished);
}

void PickList::SetDefaultText(const QString& text) {
    setCurrentIndex(-1);
    setEditText(text);
    m_defaultText = text;
    m_chosen = -1;
    m_typed = false;
}

void PickList::Fill(const PickListDesign& list) {
    // In one go: an entry at a time would tell the list's model and view of
    // each, which the main window's start would wait for.
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(list.entries.size()));
    for (std::string_view entry : list.entries) {
        entries.append(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
    }
    addItems(entries);
    SetDefaultText(QString::fromUtf8(list.defaultText.data(),
                                     static_cast<qsizetype>(list.defaultText.size())));
}

EntryMatch PickList::TypedMatch(std::vector<std::string>& names) const {
    names.clear();
    for (int i = 0; i < count(); ++i) {
        names.push_back(itemText(i).toStdString());
    }
    const std::vector<std::string_view> entries(names.begin(), names.end());
    const QString text = currentText().trimmed();
    EntryMatch match = MatchEntry(entries, text.toStdString());
    // The default text typed back means nothing chosen, as at the start,
    // unless an entry bears that very name: it begins none ("None" in the
    // music list is not "None 2").
    if (text.compare(m_defaultText, Qt::CaseInsensitive) == 0 &&
        (match.position < 0 || QString::fromStdString(names[match.position])
                                       .compare(text, Qt::CaseInsensitive) != 0)) {
        return {};
    }
    return match;
}

std::int16_t PickList::ChosenPosition() const {
    if (!m_typed) {
        return m_chosen;
    }
    std::vector<std::string> names;
    return static_cast<std::int16_t>(TypedMatch(names).position);
}

QString PickList::TypedProblem() const {
    const QString text = currentText().trimmed();
    std::vector<std::string> names;
    const EntryMatch match = TypedMatch(names);
    // An empty field and the default text stand for nothing chosen, as at the start.
    if (!m_typed || match.position >= 0 || text.isEmpty() ||
        text.compare(m_defaultText, Qt::CaseInsensitive) == 0) {
        return {};
    }
    return QString::fromStdString(NoEntryMessage(text.toStdString(), match, kListEntryWords));
}

void PickList::EditingFinished() {
    if (!m_typed) {
        return;
    }
    const int position = ChosenPosition();
    if (position >= 0) {
        // The entry's own name in the field, as if picked from the list.
        setCurrentIndex(position);
        m_chosen = static_cast<std::int16_t>(position);
        m_typed = false;
    }
}

void PickList::Pick(int position) {
    setCurrentIndex(position);
    emit activated(position);
}

}  // namespace hexmonger
