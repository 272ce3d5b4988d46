#pragma once

// CCScript as its compiler reads it. Only the contents of strings, and the
// commands that stand between them, make the game's bytes; everything else
// (quotes, blanks, comments, labels, definitions) makes none where it stands.
//
// The reader turns a CCScript text into the explainer's pieces: the game's
// text and codes, read by the explainer, with every span in the CCScript text
// itself, so that the pieces cover it from start to end in order; commands by
// name from the standard library's table or from the text's own `command`
// definitions; and the CCScript that makes no bytes as pieces of its own.
// A reference to a label is an address known only when compiled: its bytes
// stand as 00 and it is noted, not found wrong. A command neither table nor
// text defines is noted as not known here.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/explain/Explain.h"

namespace hexmonger::ccscript {

/** How a text is to be read: as game text pasted from anywhere, or as CCScript. */
enum class TextForm {
    Pasted,
    Script,
};

/**
 * Guesses the form of `text`: CCScript when a line begins with a double
 * quote, a comment, a label, or a command of the standard library standing
 * outside quotes; pasted text otherwise.
 */
TextForm GuessForm(std::string_view text);

/** Reads a CCScript text. Never fails; what is wrong with it is in the findings. */
explain::Explanation ReadScript(std::string_view text);

/**
 * The pieces of ReadScript's explanation of `text` that define a label, in
 * rising order: the places where the game may begin showing a text.
 */
std::vector<std::uint32_t> LabelPieces(const explain::Explanation& explanation,
                                       std::string_view text);

/** Reads `text` in the given form: ReadScript or the explainer's own reading. */
explain::Explanation ExplainAs(TextForm form, std::string_view text);

struct ScriptRoom;

/**
 * Reads the findings alone of texts, cheaper where nothing else of the
 * explanation is wanted. For many texts one after another it keeps its
 * working lists from one text to the next, asking the system for memory only
 * when a text needs more than any before it. One reader serves one thread
 * at a time.
 */
class FindingsReader {
public:
    FindingsReader();
    ~FindingsReader();
    FindingsReader(const FindingsReader&) = delete;
    FindingsReader& operator=(const FindingsReader&) = delete;

    /**
     * The findings of ExplainAs(form, text), ordered by where they begin in
     * the text, in a list that stays as it is until the next call.
     */
    const std::vector<explain::Finding>& Read(TextForm form, std::string_view text);

private:
    std::unique_ptr<ScriptRoom> m_room;
    std::vector<explain::Finding> m_findings;
};

}  // namespace hexmonger::ccscript
