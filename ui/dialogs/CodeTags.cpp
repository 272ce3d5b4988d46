/*
 * Keeps one text per control name in a map that is searched by string_view without building a
 * std::string. Set inserts a new entry or replaces an existing one, and Get falls back to one
 * shared empty string.
 */
#include "ui/dialogs/CodeTags.h"

#include "core/codetext/Catalogue.h"

namespace hexmonger {

CodeTags::CodeTags() {
    for (const CodeButtonRow& row : kCodeButtons) {
        if (row.hasTag) {
            m_entries.emplace(std::string(row.control), std::string(row.fixedFragment));
        }
    }
    // emplace leaves an existing entry alone, so a fragment that the catalogue already gave
    // "Comman16" stays.
    m_entries.emplace("Comman16", std::string());  // the "Enter Text..." menu item
}

const std::string& CodeTags::Get(std::string_view control) const {
    static const std::string kEmpty;
    const auto it = m_entries.find(control);
    return it == m_entries.end() ? kEmpty : it->second;
}

void CodeTags::Set(std::string_view control, std::string text) {
    const auto it = m_entries.find(control);
    if (it == m_entries.end()) {
        m_entries.emplace(std::string(control), std::move(text));
    } else {
        it->second = std::move(text);
    }
}

}  // namespace hexmonger
