#pragma once

// The tag store: one text per tag-carrying control, keyed by the control's
// name. Dialogs write finished fragments here when confirmed; the button that
// opened the dialog appends its own entry once the dialog is gone.

#include <map>
#include <string>
#include <string_view>

namespace hexmonger {

class CodeTags {
public:
    /** Fixed-tag buttons start with their fragment; every other entry starts empty. */
    CodeTags();

    /** The entry of a control; empty when it was never written. */
    const std::string& Get(std::string_view control) const;
    void Set(std::string_view control, std::string text);

    bool operator==(const CodeTags&) const = default;

private:
    std::map<std::string, std::string, std::less<>> m_entries;
};

}  // namespace hexmonger
