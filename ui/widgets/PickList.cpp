#include "ui/widgets/PickList.h"

#include <QLineEdit>

namespace hexmonger {

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Typed text must never turn into a pick: no completion to an entry.
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_chosen = static_cast<std::int16_t>(index);
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_chosen = -1; });
    // QComboBox selects the entry that equals the typed text when editing
    // finishes (Enter, focus loss) and reports that as an activation. Typed
    // text is not a pick, so that link is cut.
    QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
}

void PickList::SetDefaultText(const QString& text) {
    setCurrentIndex(-1);
    setEditText(text);
    m_chosen = -1;
}

void PickList::Fill(const PickListDesign& list) {
    for (std::string_view entry : list.entries) {
        addItem(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
    }
    SetDefaultText(QString::fromUtf8(list.defaultText.data(),
                                     static_cast<qsizetype>(list.defaultText.size())));
}

void PickList::Pick(int position) {
    setCurrentIndex(position);
    emit activated(position);
}

}  // namespace hexmonger
