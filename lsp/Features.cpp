/*
 * Answers the editor's hover, completion, go-to-definition, references and symbol requests for
 * CCScript files, using a project that has already been analysed. Each entry point takes an
 * Analysis::Found (a file and its project) and, for most requests, a byte offset. It reads the
 * project's name uses or the file's explanation pieces at that offset and builds protocol JSON,
 * turning spans into ranges in the client's position encoding. Markup collects hover paragraphs as
 * Markdown or plain text, and Items gathers completion items up to kMostItems, filtered by what
 * has been typed. Completion first works out where the cursor is with CursorAt, then offers
 * nothing (in comments and string text), hex codes (inside brackets), or names and argument values
 * (in code).
 */
#include "lsp/Features.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "core/ccscript/CommandTable.h"
#include "core/ccscript/ScriptText.h"
#include "core/codetext/ByteText.h"
#include "core/explain/CodeTable.h"
#include "core/explain/Describe.h"
#include "core/explain/GameNames.h"
#include "core/textwindow/TextWindow.h"

namespace hexmonger::lsp {

namespace {

using ccscript::NameKind;
using ccscript::NameUse;
using explain::Span;

// The protocol's kinds of completion items and symbols.
enum CompletionKind {
    // These are the protocol's fixed numbers, so they must not be renumbered.
    kFunction = 3,
    kModule = 9,
    kValue = 12,
    kKeyword = 14,
    kReference = 18,
    kEnumMember = 20,
    kConstant = 21
};
// Symbol kinds have their own numbering, separate from completion kinds: 12 here means Function,
// while 12 among the completion kinds is kValue.
enum SymbolKind { kSymbolFunction = 12, kSymbolConstant = 14, kSymbolOperator = 25 };

// Offered as keyword items when the typed letters match; the array's size of 19 must equal the
// number of words listed.
constexpr std::array<std::string_view, 19> kKeywords{
    "define", "flag",  "if",   "else", "menu",   "default", "command",   "and",   "or",      "not",
    "byte",   "short", "long", "ROM",  "ROMTBL", "import",  "insertbin", "count", "setcount"};

// ---- Words for the editor: Markdown, or the same as plain text

class Markup {
public:
    // The flag decides both how the helpers wrap text and which kind Content reports; with false
    // every helper returns its text unchanged.
    explicit Markup(bool markdown) : m_markdown(markdown) {}

    /** A name or bytes, as code. */
    std::string Code(std::string_view text) const {
        // Only the backticks are added; the text inside goes in without escaping.
        return m_markdown ? "`" + std::string(text) + "`" : std::string(text);
    }
    std::string Strong(std::string_view text) const {
        // Unlike Code, Strong escapes its text, so a name holding * or _ stays literal inside the
        // bold markers.
        return m_markdown ? "**" + Escaped(text) + "**" : std::string(text);
    }
    /** Words that may hold Markdown's own characters. */
    std::string Escaped(std::string_view text) const {
        if (!m_markdown) {
            return std::string(text);
        }
        std::string out;
        for (const char c : text) {
            // Each of these characters gets a backslash before it; for example a_b becomes a\_b in
            // Markdown.
            if (std::string_view("\\`*_[]<>#|~").find(c) != std::string_view::npos) {
                out += '\\';
            }
            out += c;
        }
        return out;
    }
    // Empty paragraphs are dropped, so callers can pass a describer's result without checking it,
    // and Empty() stays true when nothing was found.
    void Paragraph(std::string text) {
        if (!text.empty()) {
            m_parts.push_back(std::move(text));
        }
    }
    // A block is pushed even when its text is empty, so a block alone makes the hover non-empty;
    // language labels the fence for highlighting.
    void Block(std::string_view text, std::string_view language) {
        m_parts.push_back(m_markdown
                              ? "```" + std::string(language) + "\n" + std::string(text) + "\n```"
                              : std::string(text));
    }
    bool Empty() const { return m_parts.empty(); }
    Json Content() const {
        std::string value;
        for (const std::string& part : m_parts) {
            // Parts are joined by a blank line, which starts a new paragraph in Markdown; no
            // separator comes before the first part.
            value += (value.empty() ? "" : "\n\n") + part;
        }
        return {{"kind", m_markdown ? "markdown" : "plaintext"}, {"value", value}};
    }

private:
    bool m_markdown;
    std::vector<std::string> m_parts;
};

// ---- Places

Json RangeJson(const Range& range) {
    return {{"start", {{"line", range.start.line}, {"character", range.start.character}}},
            {"end", {{"line", range.end.line}, {"character", range.end.character}}}};
}

// Module ids index project.files directly; an id past the end gives null, which callers treat as a
// module with no file to point at.
const AnalyzedFile* FileOf(const AnalyzedProject& project, ccscript::ModuleId module) {
    return module < project.files.size() ? &project.files[module] : nullptr;
}

bool IsBuiltin(const AnalyzedProject& project, ccscript::ModuleId module) {
    return project.project->GetModule(module).builtin;
}

// Returns JSON null, not a location object, when the module has no analysed file.
Json Location(const AnalyzedProject& project, ccscript::ModuleId module, Span span,
              const ClientOptions& client) {
    const AnalyzedFile* file = FileOf(project, module);
    if (file == nullptr) {
        return nullptr;
    }
    return {{"uri", file->uri}, {"range", RangeJson(file->lines.RangeOf(span, client.encoding))}};
}

std::string_view TextOf(std::string_view text, Span span) {
    // Clamps the span before cutting: end to the text's size, then begin to end. A stale or
    // reversed span thus gives a shorter or empty view instead of reading past the text. For
    // example, a 10-byte text with span {8, 15} gives bytes 8 to 10.
    span.end = std::min(span.end, text.size());
    span.begin = std::min(span.begin, span.end);
    return text.substr(span.begin, span.end - span.begin);
}

std::string FileName(std::string_view path) {
    // Keeps what follows the last '/', or the whole path when there is none; no other character
    // counts as a separator.
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The name used or defined at `offset` (a cursor just after a name is on it).
const NameUse* UseAt(const std::vector<NameUse>& uses, std::size_t offset) {
    // A use that contains the offset wins at once. A use that ends exactly at the offset is kept
    // as a fallback, and the last such use in the list is the one returned. For example, a use
    // over [4, 9) is found at offset 9 only through the fallback. A use with an empty span never
    // matches.
    const NameUse* after = nullptr;
    for (const NameUse& use : uses) {
        if (use.span.begin <= offset && offset < use.span.end) {
            return &use;
        }
        if (use.span.end == offset && use.span.begin < offset) {
            after = &use;
        }
    }
    return after;
}

std::size_t PieceAt(const explain::Explanation& explanation, std::size_t offset) {
    const auto& pieces = explanation.pieces;
    // upper_bound finds the first piece that starts after offset, so the piece before it is the
    // last one starting at or before offset; this needs the pieces sorted by begin. An offset
    // before every piece, or an empty list, gives 0, so a caller that indexes with the result
    // needs at least one piece.
    const auto found = std::upper_bound(
        pieces.begin(), pieces.end(), offset,
        [](std::size_t at, const explain::Piece& piece) { return at < piece.span.begin; });
    return found == pieces.begin() ? 0 : static_cast<std::size_t>(found - pieces.begin()) - 1;
}

// The statement of module `module` whose name is `name` (a command or constant's definition).
const ccscript::Node* DefinitionNode(const ccscript::Module& module, Span name) {
    // Only top-level statements are searched, and the match compares name spans rather than text,
    // so it finds the node whose name the use's target points at.
    for (const ccscript::NodeId id : module.tree.statements) {
        const ccscript::Node& node = module.tree[id];
        if ((node.kind == ccscript::NodeKind::CommandDef ||
             node.kind == ccscript::NodeKind::ConstDef) &&
            node.name == name) {
            return &node;
        }
    }
    return nullptr;
}

std::string Cut(std::string_view text, std::size_t limit) {
    // limit counts bytes. If the byte at limit is a UTF-8 continuation byte (10xxxxxx), end steps
    // back to its lead byte so no character is split. For example, with limit 5 in "abcdéf", where
    // é takes bytes 4 and 5, the result is "abcd" followed by the ellipsis.
    if (text.size() <= limit) {
        return std::string(text);
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end)) + "…";
}

// ---- Hover

// What a piece of the game's bytes is: its name, bytes, meaning and what is wrong with it.
void DescribePiece(const AnalyzedFile& file, const explain::Piece& piece, Markup& out) {
    const explain::Explanation& explanation = file.explanation;
    // The explain helpers receive the limits 48, 400 and 5; any result that comes back empty
    // disappears in Paragraph.
    std::string head = out.Strong(explain::PieceName(piece));
    const std::string bytes = explain::PieceBytes(explanation, piece, 48);
    if (!bytes.empty()) {
        head += " " + out.Code(bytes);
    }
    out.Paragraph(head);
    // Meaning, problems and notes are prose that may hold Markdown characters, so they are
    // escaped; the name in the head was already escaped by Strong.
    out.Paragraph(out.Escaped(explain::PieceMeaning(explanation, piece, file.text, 400)));
    out.Paragraph(out.Escaped(explain::PieceProblems(explanation, piece, file.text, 5)));
    out.Paragraph(out.Escaped(explain::PieceNotes(explanation, piece, file.text, 5)));
}

// The text of a laid-out line: its letters as the font has them.
std::string LineText(const textwindow::Layout& layout, const textwindow::Line& line) {
    std::string text;
    for (const textwindow::PlacedGlyph& glyph : layout.GlyphsOf(line)) {
        // Each glyph's byte is mapped back to a letter, and a byte that has no letter shows as
        // '?'.
        const std::optional<char> letter = explain::LetterOfByte(glyph.byte);
        text += letter ? *letter : '?';
    }
    return text;
}

// What ends a screen, as a line between the screens' lines; a scroll is no break.
std::string PageBreak(textwindow::PageEnd end) {
    // Scroll and End return an empty string, so no rule line is drawn for them.
    switch (end) {
        case textwindow::PageEnd::Wait:
            return "───── (a wait for a button)\n";
        case textwindow::PageEnd::Clear:
            return "───── (the window is cleared)\n";
        case textwindow::PageEnd::Window:
            return "───── (another window opens)\n";
        case textwindow::PageEnd::Scroll:
        case textwindow::PageEnd::End:
            break;
    }
    return {};
}

// A string, as the game's window breaks it: the lines its letters are on, page by page.
void DescribeString(const AnalyzedProject& project, const AnalyzedFile& file, std::size_t piece,
                    Markup& out) {
    const auto& pieces = file.explanation.pieces;
    // Widens from the hovered piece to the run of non-Script pieces around it, so a string split
    // into text and code pieces is laid out as one. For example, with pieces Script, Text, Code,
    // Text, Script, hovering index 3 gives first 1 and last 3.
    std::size_t first = piece;
    std::size_t last = piece;
    while (first > 0 && pieces[first - 1].kind != explain::PieceKind::Script) {
        --first;
    }
    while (last + 1 < pieces.size() && pieces[last + 1].kind != explain::PieceKind::Script) {
        ++last;
    }
    out.Paragraph(
        out.Strong("Text") + " " +
        out.Escaped(explain::PieceMeaning(file.explanation, pieces[piece], file.text, 400)));
    // Without a project setup there are no letter widths, so no layout is possible and the hover
    // says so instead.
    if (!project.setup) {
        out.Paragraph("Laid out in the game's window only within a CoilSnake project whose " +
                      out.Code("Fonts/0_widths.yml") + " gives the letters' widths.");
        return;
    }
    // Pieces not marked dialogue get their meaning shown but are not laid out.
    if (!pieces[piece].dialogue) {
        out.Paragraph("Not laid out: the game's text reader does not show this text.");
        return;
    }
    // The whole file is laid out; the loop below keeps only the lines that hold glyphs from this
    // string's pieces.
    const textwindow::Layout layout =
        textwindow::LayOutRead(ccscript::TextForm::Script, file.explanation, file.text,
                               *project.setup, file.moduleName);
    std::string shown;
    std::size_t lines = 0;
    std::optional<std::size_t> lastPage;
    textwindow::WindowSize size;
    // The cap of 40 lines is tested before each page, so a page already started is finished even
    // if it goes past 40.
    for (std::size_t p = 0; p < layout.pages.size() && lines < 40; ++p) {
        const textwindow::Page& page = layout.pages[p];
        const auto pageLines = layout.LinesOf(page);
        // Starting at page.carried leaves out the page's leading lines that the layout counts as
        // carried, so they are not listed again under this page.
        for (std::size_t l = page.carried; l < pageLines.size(); ++l) {
            const textwindow::Line& line = pageLines[l];
            const auto glyphs = layout.GlyphsOf(line);
            const bool ours = std::any_of(glyphs.begin(), glyphs.end(), [&](const auto& glyph) {
                return glyph.piece >= first && glyph.piece <= last;
            });
            if (!ours) {
                continue;
            }
            // A rule is drawn only when the shown lines move to another page, and it tells how the
            // previously shown page ended. Pages in between that hold none of the string are
            // skipped without a mark.
            if (lastPage && *lastPage != p) {
                shown += PageBreak(layout.pages[*lastPage].end);
            }
            lastPage = p;
            // size keeps the window of the last page shown, and its text width heads the block.
            size = page.size;
            shown += LineText(layout, line);
            // Findings that are problems on this exact page and line are appended after an arrow;
            // findings that are not problems are left out.
            for (const textwindow::Finding& finding : layout.findings) {
                if (finding.page == p && finding.line == l && textwindow::IsProblem(finding.kind)) {
                    shown += "   ◀ " + textwindow::FindingText(finding);
                }
            }
            shown += "\n";
            ++lines;
        }
    }
    if (shown.empty()) {
        return;
    }
    // Drops the final newline so the block ends on text.
    shown.pop_back();
    out.Paragraph("As the game's window shows it (" + std::to_string(size.TextWidth()) +
                  " pixels a line):");
    out.Block(shown, "text");
}

void DescribeName(const AnalyzedProject& project, const AnalyzedFile& file, const NameUse& use,
                  Markup& out) {
    const std::string name(TextOf(file.text, use.span));
    const ccscript::Project& compiled = *project.project;
    switch (use.kind) {
        case NameKind::Label: {
            // use.target is the label's span in use.module, which may be a different file from the
            // one being hovered.
            const AnalyzedFile* where = FileOf(project, use.module);
            if (where == nullptr) {
                return;
            }
            // Only the line is used from this position, and a line number is the same in any
            // encoding.
            const Position at = where->lines.PositionOf(use.target.begin, Encoding::Utf32);
            out.Paragraph(out.Strong("Label") + " " + out.Code(name) + " in " +
                          out.Code(FileName(where->path.empty() ? where->uri : where->path)) +
                          ", line " + std::to_string(at.line + 1));
            // Its first line of text.
            for (std::size_t line = at.line + 1;
                 line < where->lines.LineCount() && line < at.line + 4; ++line) {
                // Lines at.line+1 to at.line+3 are tried in turn. Leading spaces and tabs are
                // stripped, and the first line that is not empty is shown, cut to 160 bytes.
                std::string_view text = where->lines.Line(line);
                while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
                    text.remove_prefix(1);
                }
                if (!text.empty()) {
                    out.Block(Cut(text, 160), "ccscript");
                    break;
                }
            }
            return;
        }
        case NameKind::Command:
        case NameKind::Constant: {
            const bool command = use.kind == NameKind::Command;
            // Builtin modules are the standard library, so their definitions come from the
            // built-in command and constant tables rather than from a file.
            if (IsBuiltin(project, use.module)) {
                const std::string_view own(
                    TextOf(compiled.GetModule(use.module).tree.text, use.target));
                if (command) {
                    // The name is matched as written in the builtin module's own text; if no row
                    // matches, nothing is added for the definition.
                    if (const ccscript::CommandRow* row = ccscript::FindCommand(own)) {
                        std::string definition = "command " + std::string(row->name);
                        if (!row->parameters.empty()) {
                            definition += "(" + std::string(row->parameters) + ")";
                        }
                        out.Block(definition + " " + std::string(row->body), "ccscript");
                        out.Paragraph("CCScript's standard library, lib/std.ccs line " +
                                      std::to_string(row->line) + ".");
                    }
                } else {
                    // Each row with this name adds its own block and library line.
                    for (const ccscript::ConstantRow& row : ccscript::ConstantTable()) {
                        if (row.name == own) {
                            out.Block("define " + std::string(row.name) + " = " +
                                          std::to_string(row.value),
                                      "ccscript");
                            out.Paragraph("CCScript's standard library, lib/stdarg.ccs line " +
                                          std::to_string(row.line) + ".");
                        }
                    }
                }
            } else if (const AnalyzedFile* where = FileOf(project, use.module)) {
                // The whole definition statement is shown, cut to 1200 bytes. If no top-level
                // definition has this name span, only the file and line are given.
                if (const ccscript::Node* node =
                        DefinitionNode(compiled.GetModule(use.module), use.target)) {
                    out.Block(Cut(TextOf(where->text, node->span), 1200), "ccscript");
                }
                out.Paragraph(
                    "Defined in " +
                    out.Code(FileName(where->path.empty() ? where->uri : where->path)) + ", line " +
                    std::to_string(where->lines.PositionOf(use.target.begin, Encoding::Utf32).line +
                                   1) +
                    ".");
            }
            // At a use rather than the definition, also shows the bytes that the piece at or
            // before the name makes, unless that piece is Script or makes no bytes.
            if (!use.definition) {
                const explain::Piece& piece =
                    file.explanation.pieces[PieceAt(file.explanation, use.span.begin)];
                const std::string bytes = explain::PieceBytes(file.explanation, piece, 48);
                if (!bytes.empty() && piece.kind != explain::PieceKind::Script) {
                    out.Paragraph("Here it makes " + out.Code(bytes) + ": " +
                                  out.Escaped(explain::PieceName(piece)) + ".");
                    out.Paragraph(
                        out.Escaped(explain::PieceProblems(file.explanation, piece, file.text, 5)));
                }
            }
            return;
        }
        case NameKind::Parameter:
            out.Paragraph(out.Strong("Parameter") + " " + out.Code(name) +
                          " of the command: what the call gives in its place.");
            return;
        // The name's own span is not looked up; where adds the file's path when the module has
        // one.
        case NameKind::Module: {
            const AnalyzedFile* where = FileOf(project, use.module);
            out.Paragraph(
                out.Strong("Module") + " " + out.Code(name) +
                (where != nullptr ? ": the file " + out.Code(where->path) : std::string()));
            return;
        }
        case NameKind::Unknown:
            return;
    }
}

// ---- Completion

struct Cursor {
    // Where the scan ended: Code for names and arguments, Text inside a string's letters, Bracket
    // inside a string's [...] codes, Comment inside either kind of comment. Only the fields for
    // that case are filled in.
    enum class Where { Code, Text, Bracket, Comment } where = Where::Code;
    std::size_t bracket = 0;    // Bracket: just after its "["
    std::size_t wordBegin = 0;  // Code: the name being written
    std::string qualifier;      // Code: the module before its "."
    std::string call;           // Code: the command whose arguments the cursor is in
    std::size_t argument = 0;   // and which of them
};

// Letters, digits and underscore; the char is cast to unsigned char so bytes above 127 do not
// reach isalnum as negative values.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Where the cursor is, read from the file's start as the scanner reads it.
Cursor CursorAt(std::string_view text, std::size_t offset) {
    Cursor cursor;
    // Expression is a {...} inside a string: it reads like code but goes back to String at '}'.
    enum class State {
        Code,
        LineComment,
        BlockComment,
        String,
        Bracket,
        Expression
    } state = State::Code;
    // One open parenthesis: where it is and how many commas have followed it at its own depth,
    // which is the index of the current argument.
    struct Open {
        std::size_t at;
        std::size_t commas;
    };
    std::vector<Open> parens;  // in code
    // inner is cleared at each '{', so a parenthesis left open in one {...} does not carry into
    // the next one.
    std::vector<Open> inner;   // in a string's "{...}"
    std::size_t bracket = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
            case State::Code:
            case State::Expression: {
                // Code and string expressions share this branch but count parentheses on separate
                // stacks. A '"' opens a string only from Code, and '}' closes only an Expression.
                std::vector<Open>& stack = state == State::Code ? parens : inner;
                if (c == '/' && next == '/') {
                    state = State::LineComment;
                    ++i;
                } else if (c == '/' && next == '*') {
                    state = State::BlockComment;
                    ++i;
                } else if (c == '"' && state == State::Code) {
                    state = State::String;
                } else if (c == '}' && state == State::Expression) {
                    state = State::String;
                } else if (c == '(') {
                    stack.push_back({i, 0});
                } else if (c == ')' && !stack.empty()) {
                    stack.pop_back();
                } else if (c == ',' && !stack.empty()) {
                    ++stack.back().commas;
                }
                break;
            }
            case State::LineComment:
                if (c == '\n') {
                    state = State::Code;
                }
                break;
            case State::BlockComment:
                if (c == '*' && next == '/') {
                    state = State::Code;
                    ++i;
                }
                break;
            case State::String:
                // A backslash skips the character after it, so an escaped quote or bracket stays
                // part of the string.
                if (c == '\\') {
                    ++i;
                } else if (c == '"') {
                    state = State::Code;
                } else if (c == '[') {
                    state = State::Bracket;
                    bracket = i + 1;
                } else if (c == '{') {
                    state = State::Expression;
                    inner.clear();
                }
                break;
            case State::Bracket:
                if (c == ']') {
                    state = State::String;
                } else if (c == '{') {
                    state = State::Expression;
                    inner.clear();
                } else if (c == '"') {
                    state = State::Code;
                }
                break;
        }
    }
    // Ending inside a comment, string text or bracket settles the answer at once; Code and
    // Expression go on to find the word and the call.
    switch (state) {
        case State::LineComment:
        case State::BlockComment:
            cursor.where = Cursor::Where::Comment;
            return cursor;
        case State::String:
            cursor.where = Cursor::Where::Text;
            return cursor;
        case State::Bracket:
            cursor.where = Cursor::Where::Bracket;
            cursor.bracket = bracket;
            return cursor;
        default:
            break;
    }
    // The word being written runs back from the cursor over name characters. For example, in 'x =
    // foo.ba' with the cursor at the end, wordBegin is at the 'b' and qualifier is 'foo'.
    std::size_t begin = std::min(offset, text.size());
    while (begin > 0 && IsNameChar(text[begin - 1])) {
        --begin;
    }
    cursor.wordBegin = begin;
    if (begin > 0 && text[begin - 1] == '.') {
        std::size_t qualifier = begin - 1;
        while (qualifier > 0 && IsNameChar(text[qualifier - 1])) {
            --qualifier;
        }
        cursor.qualifier = std::string(text.substr(qualifier, begin - 1 - qualifier));
    }
    // The innermost open parenthesis names the call. Spaces before the '(' are skipped and the
    // name may hold dots, so 'mod.cmd (1, ' gives call 'mod.cmd' and argument 1.
    const std::vector<Open>& stack = state == State::Code ? parens : inner;
    if (!stack.empty()) {
        std::size_t end = stack.back().at;
        while (end > 0 && text[end - 1] == ' ') {
            --end;
        }
        std::size_t name = end;
        while (name > 0 && (IsNameChar(text[name - 1]) || text[name - 1] == '.')) {
            --name;
        }
        cursor.call = std::string(text.substr(name, end - name));
        cursor.argument = stack.back().commas;
    }
    return cursor;
}

// The kinds of argument a command's parameters become, found by expanding a
// call with a marker number for each parameter and reading the codes made.
std::vector<explain::ArgKind> ParameterKinds(std::string_view definition, std::string_view name,
                                             std::size_t parameters) {
    // kMarker and the numbers after it are passed as the call's arguments; a complete argument
    // whose value falls in kMarker to kMarker+parameters-1 shows which parameter it came from.
    constexpr std::uint32_t kMarker = 0xC1;
    std::string script(definition);
    script += "\n";
    const std::size_t call = script.size();
    script += std::string(name) + "(";
    for (std::size_t i = 0; i < parameters; ++i) {
        script += (i > 0 ? ", " : "") + std::to_string(kMarker + i);
    }
    script += ")\n";
    // The definition is read together with the call after it; when the definition is empty, as
    // CallKinds passes for standard commands, only the call is read.
    const explain::Explanation explanation = ccscript::ReadScript(script);
    // A parameter whose marker never appears keeps ArgKind::None.
    std::vector<explain::ArgKind> kinds(parameters, explain::ArgKind::None);
    for (const explain::Piece& piece : explanation.pieces) {
        // Pieces that end at or before the call's start belong to the definition itself and are
        // skipped, so only the call's expansion counts. For example, with two parameters the call
        // gets kMarker and kMarker+1, and a code argument that reads kMarker+1 sets kinds[1].
        if (piece.span.end <= call) {
            continue;
        }
        for (const explain::Argument& argument : explanation.ArgumentsOf(piece)) {
            if (argument.complete && argument.value >= kMarker &&
                argument.value < kMarker + parameters) {
                kinds[argument.value - kMarker] = argument.layout->kind;
            }
        }
    }
    return kinds;
}

std::vector<std::string> ParameterNames(std::string_view parameters) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < parameters.size()) {
        // Splits on commas without trimming: "a,b" gives "a" and "b", and an empty string gives no
        // names.
        const std::size_t comma = std::min(parameters.find(',', at), parameters.size());
        names.emplace_back(parameters.substr(at, comma - at));
        at = comma + 1;
    }
    return names;
}

// The numbers an argument of this kind names, each with its name.
std::vector<std::pair<std::uint32_t, std::string>> NamedValues(explain::ArgKind kind) {
    std::vector<std::pair<std::uint32_t, std::string>> values;
    // The range comes from KindRange; when it gives none, values run from 1 up to 0x3FF for
    // EventFlag or 0xFF for other kinds. Values with a non-empty name are kept, in ascending
    // order.
    const std::optional<explain::ArgRange> range = explain::KindRange(kind);
    const std::uint32_t low = range ? range->low : 1;
    const std::uint32_t high =
        range ? range->high : (kind == explain::ArgKind::EventFlag ? 0x3FF : 0xFF);
    for (std::uint32_t value = low; value <= high; ++value) {
        std::string name = explain::ValueName(kind, value);
        if (!name.empty()) {
            values.emplace_back(value, std::move(name));
        }
    }
    return values;
}

class Items {
public:
    // m_typed is a view into the caller's string, and m_client a reference, so both must outlive
    // the Items.
    Items(const ClientOptions& client, std::string_view typed) : m_client(client), m_typed(typed) {}

    bool Wanted(std::string_view label) const {
        // An empty typed text accepts every label; otherwise the typed text must appear somewhere
        // in the label, ignoring case, so 'msg' matches 'SHOW_MSG'.
        if (m_typed.empty()) {
            return true;
        }
        // Any case, anywhere in the name: the editor narrows the list further.
        const auto lower = [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        };
        return std::search(label.begin(), label.end(), m_typed.begin(), m_typed.end(),
                           [&](char a, char b) { return lower(a) == lower(b); }) != label.end();
    }
    void Add(Json item) {
        // Items past kMostItems are dropped and the list is marked incomplete, so the editor asks
        // again as more is typed.
        if (m_items.size() >= kMostItems) {
            m_incomplete = true;
            return;
        }
        m_items.push_back(std::move(item));
    }
    void Command(std::string_view name, std::string_view parameters, std::string detail,
                 std::string doc) {
        Json item = {{"label", name},
                     {"kind", kFunction},
                     {"detail", std::move(detail)},
                     {"documentation", std::move(doc)}};
        // With parameters, the insert text is a call with one slot per parameter. Snippet-capable
        // clients get ${1:a}, ${2:b} with format 2, the snippet format. Other clients get format
        // 1, plain text, with the parentheses and commas but nothing between them.
        if (!parameters.empty()) {
            const std::vector<std::string> names = ParameterNames(parameters);
            std::string insert = std::string(name) + "(";
            for (std::size_t i = 0; i < names.size(); ++i) {
                insert += (i > 0 ? ", " : "") +
                          (m_client.snippets ? "${" + std::to_string(i + 1) + ":" + names[i] + "}"
                                             : std::string());
            }
            insert += ")";
            item["insertText"] = insert;
            item["insertTextFormat"] = m_client.snippets ? 2 : 1;
        }
        Add(std::move(item));
    }
    // Returned by reference so that Completion can set the flag directly.
    bool& Incomplete() { return m_incomplete; }
    // Moves the items out, so Result is meant to be called once, at the end.
    Json Result() { return {{"isIncomplete", m_incomplete}, {"items", std::move(m_items)}}; }

private:
    const ClientOptions& m_client;
    std::string_view m_typed;
    Json m_items = Json::array();
    bool m_incomplete = false;
};

std::string Parameters(const ccscript::Tree& tree, const ccscript::Node& node) {
    // Parameter names are joined by ',' with no space, the form that ParameterNames splits.
    std::string text;
    for (const Span parameter : tree.ParametersOf(node)) {
        text += (text.empty() ? "" : ",") + std::string(tree.TextOf(parameter));
    }
    return text;
}

// The names a module defines, for the list: its commands, constants and labels.
void AddModuleNames(const AnalyzedProject& project, ccscript::ModuleId id, std::string_view prefix,
                    Items& items) {
    // Walks the module's root scope: commands become call items with their parameters, constants
    // become plain items, and other symbol kinds are skipped. prefix, such as "mod.", goes before
    // each name, and filtering uses the prefixed label.
    const ccscript::Module& module = project.project->GetModule(id);
    const ccscript::Scope& root = module.root;
    for (std::size_t i = 0; i < root.Symbols().Size(); ++i) {
        const auto& [name, symbol] = root.Symbols().At(i);
        const std::string label = std::string(prefix) + std::string(name);
        if (!items.Wanted(label)) {
            continue;
        }
        if (symbol.kind == ccscript::Symbol::Kind::Command) {
            const std::string parameters = Parameters(*symbol.node.tree, *symbol.node);
            items.Command(label, parameters,
                          "command " + label + (parameters.empty() ? "" : "(" + parameters + ")"),
                          "Defined in " + FileName(module.path) + ".");
        } else if (symbol.kind == ccscript::Symbol::Kind::Constant) {
            items.Add({{"label", label},
                       {"kind", kConstant},
                       {"detail", "define in " + FileName(module.path)}});
        }
    }
    // Labels come from the module's list of anchors in the project, not from the scope's symbols.
    for (const ccscript::AnchorId anchor : module.labels) {
        const ccscript::Anchor& found = project.project->Anchors()[anchor];
        const std::string label = std::string(prefix) + std::string(found.name);
        if (items.Wanted(label)) {
            items.Add({{"label", label},
                       {"kind", kReference},
                       {"detail", "label in " + FileName(module.path)}});
        }
    }
}

void AddStandardNames(Items& items) {
    // Offers the standard library's commands and constants from the built-in tables, then the
    // keywords, each filtered by the typed text; commands carry their body and library line as
    // documentation.
    for (const ccscript::CommandRow& row : ccscript::CommandTable()) {
        if (!items.Wanted(row.name)) {
            continue;
        }
        std::string signature = std::string(row.name);
        if (!row.parameters.empty()) {
            signature += "(" + std::string(row.parameters) + ")";
        }
        items.Command(row.name, row.parameters, signature,
                      "command " + signature + " " + std::string(row.body) +
                          "\n(lib/std.ccs line " + std::to_string(row.line) + ")");
    }
    for (const ccscript::ConstantRow& row : ccscript::ConstantTable()) {
        if (items.Wanted(row.name)) {
            items.Add({{"label", row.name},
                       {"kind", kConstant},
                       {"detail", "= " + std::to_string(row.value)}});
        }
    }
    for (const std::string_view keyword : kKeywords) {
        if (items.Wanted(keyword)) {
            items.Add({{"label", keyword}, {"kind", kKeyword}});
        }
    }
}

// The kinds of a command's arguments, by its name as written where it is called.
std::vector<explain::ArgKind> CallKinds(const AnalyzedProject& project, const AnalyzedFile& file,
                                        std::string_view call) {
    // The kinds of standard commands are cached by name for the life of the process, because a
    // standard command is expanded from its name and count alone; project commands are expanded
    // afresh on each call.
    static std::map<std::string, std::vector<explain::ArgKind>, std::less<>> standard;
    const ccscript::Project& compiled = *project.project;
    const ccscript::Scope* scope = &compiled.GetModule(file.module).root;
    std::string_view name = call;
    // A dotted call is split at its first dot and looked up in the named module's root scope; an
    // unknown module, or a name that is not a command, gives no kinds.
    if (const std::size_t dot = call.find('.'); dot != std::string_view::npos) {
        const auto module = compiled.FindModule(call.substr(0, dot));
        if (!module) {
            return {};
        }
        scope = &compiled.GetModule(*module).root;
        name = call.substr(dot + 1);
    }
    const ccscript::Symbol* symbol = scope->Lookup(name);
    if (symbol == nullptr || symbol->kind != ccscript::Symbol::Kind::Command) {
        return {};
    }
    const ccscript::Module& defining = compiled.GetModule(symbol->node.module);
    // The number of markers passed is the defining node's nameCount.
    const std::size_t count = symbol->node->nameCount;
    if (defining.builtin) {
        auto found = standard.find(name);
        if (found == standard.end()) {
            found = standard.emplace(std::string(name), ParameterKinds({}, name, count)).first;
        }
        return found->second;
    }
    // The project's own command, expanded from its definition alone.
    return ParameterKinds(TextOf(defining.text, symbol->node->span), name, count);
}

void AddArgumentNames(explain::ArgKind kind, bool hex, std::optional<Span> replace,
                      const AnalyzedFile& file, const ClientOptions& client, Items& items) {
    // Inside a bracket (hex) a value is written as bytes: its low byte and, for EventFlag, its
    // high byte after it, so flag 0x123 becomes the bytes 0x23 then 0x01. In code the value is
    // written as a decimal number.
    for (const auto& [value, name] : NamedValues(kind)) {
        std::string insert;
        if (hex) {
            insert = HexByte(static_cast<std::uint8_t>(value & 0xFF));
            if (kind == explain::ArgKind::EventFlag) {
                insert += " " + HexByte(static_cast<std::uint8_t>(value >> 8));
            }
        } else {
            insert = std::to_string(value);
        }
        // An item is offered if the typed text matches either its name or its number.
        if (!items.Wanted(name) && !items.Wanted(insert)) {
            continue;
        }
        // filterText holds both the number and the name, so the editor's own filter finds the item
        // by either one.
        Json item = {{"label", name},
                     {"kind", kEnumMember},
                     {"detail", insert},
                     {"filterText", insert + " " + name},
                     {"sortText", insert}};
        // Inside a bracket, a textEdit replaces the token being written; in code the text goes in
        // at the cursor and the editor decides what it replaces.
        if (replace) {
            item["textEdit"] = {{"range", RangeJson(file.lines.RangeOf(*replace, client.encoding))},
                                {"newText", insert}};
        } else {
            item["insertText"] = insert;
        }
        items.Add(std::move(item));
    }
}

// In a bracket: the codes by name, or the names an argument of the code takes.
Json BracketCompletion(const AnalyzedFile& file, std::size_t offset, const Cursor& cursor,
                       const ClientOptions& client) {
    const std::string_view inside = TextOf(file.text, {cursor.bracket, offset});
    std::vector<std::uint8_t> bytes;
    std::size_t token = 0;  // where the token being written begins
    // Words followed by a space or tab are finished, and each one made of two hex digits adds a
    // byte; other finished words are skipped. A last word that reaches the cursor is the token
    // being written and is not counted. For example, '1F 0' gives byte 0x1F and the token '0'.
    for (std::size_t i = 0; i < inside.size();) {
        if (inside[i] == ' ' || inside[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < inside.size() && inside[end] != ' ' && inside[end] != '\t') {
            ++end;
        }
        if (end == inside.size()) {
            token = i;
            break;
        }
        const std::string_view word = inside.substr(i, end - i);
        if (word.size() == 2 && HexDigitValue(word[0]) >= 0 && HexDigitValue(word[1]) >= 0) {
            bytes.push_back(
                static_cast<std::uint8_t>(HexDigitValue(word[0]) * 16 + HexDigitValue(word[1])));
        }
        i = end;
        token = end;
    }
    // After a trailing space, token still points at that space; moving it to the end makes the
    // replaced span empty, so an item is inserted instead of replacing the word before.
    if (token < inside.size() && (inside[token] == ' ' || inside[token] == '\t')) {
        token = inside.size();
    }
    const Span replace{cursor.bracket + token, offset};
    Items items(client, {});
    // Through the codes written so far, to the one the cursor is in.
    std::size_t i = 0;
    // A family byte that is the last finished byte means the cursor is on the family's second
    // byte, so only that family's codes are listed.
    std::optional<std::uint8_t> family;
    while (i < bytes.size()) {
        const std::uint8_t first = bytes[i];
        // Bytes that are not code bytes are letters and are stepped over one at a time.
        if (!explain::IsCodeByte(first)) {
            ++i;
            continue;
        }
        const bool isFamily = explain::IsFamilyByte(first);
        if (isFamily && i + 1 == bytes.size()) {
            family = first;
            break;
        }
        // A one-byte code passes -1 as its second byte. After the code's bytes, each argument's
        // width is stepped over; if the finished bytes end exactly where an argument begins, that
        // argument's named values are offered.
        const explain::CodeRow* row = explain::FindCode(first, isFamily ? bytes[i + 1] : -1);
        i += isFamily ? 2 : 1;
        if (row == nullptr) {
            continue;
        }
        for (const explain::ArgLayout& argument : row->arguments) {
            if (argument.kind == explain::ArgKind::None) {
                break;
            }
            const std::size_t width = explain::ArgumentWidth(argument.kind);
            if (width == 0) {
                return items.Result();  // text or a list: no names to offer
            }
            if (i == bytes.size()) {
                AddArgumentNames(argument.kind, true, replace, file, client, items);
                return items.Result();
            }
            i += width;
        }
    }
    // When no argument is pending, every code is listed, or only the family's codes, with its
    // bytes and argument labels as detail; an argument without a label shows as '…'.
    for (const explain::CodeRow& row : explain::CodeTable()) {
        if (family && row.first != *family) {
            continue;
        }
        std::string code = HexByte(row.first);
        if (row.second >= 0) {
            code += " " + HexByte(static_cast<std::uint8_t>(row.second));
        }
        std::string arguments;
        for (const explain::ArgLayout& argument : row.arguments) {
            if (argument.kind == explain::ArgKind::None) {
                break;
            }
            arguments +=
                (arguments.empty() ? "" : ", ") +
                std::string(argument.label.empty() ? std::string_view("…") : argument.label);
        }
        // For a family, the first byte is already written, so the insert drops the first three
        // characters (the first byte and its space) and keeps the second byte.
        const std::string insert = family ? code.substr(3) : code;
        Json item = {{"label", std::string(row.name)},
                     {"kind", kValue},
                     {"detail", code + (arguments.empty() ? "" : " (" + arguments + ")")},
                     {"filterText", insert + " " + std::string(row.name)},
                     {"sortText", code},
                     {"textEdit",
                      {{"range", RangeJson(file.lines.RangeOf(replace, client.encoding))},
                       {"newText", insert}}}};
        items.Add(std::move(item));
    }
    return items.Result();
}

}  // namespace

// Names come first: a command, constant, label, parameter or module at the offset describes
// itself. Only when that adds nothing does the piece under the offset speak: strings with their
// layout, and other pieces that are not Script with their bytes. The range is the span of whatever
// was described, and null means there is nothing to show.
Json Hover(const Analysis::Found& at, std::size_t offset, const ClientOptions& client) {
    const AnalyzedFile& file = *at.file;
    Markup out(client.markdown);
    Span span;
    if (const NameUse* use = UseAt(at.project->Names(file.module), offset)) {
        DescribeName(*at.project, file, *use, out);
        span = use->span;
    }
    // A name that added no words, such as an Unknown one, lets the piece take over, and the
    // piece's span replaces the name's span.
    if (out.Empty() && !file.explanation.pieces.empty()) {
        const std::size_t index = PieceAt(file.explanation, offset);
        const explain::Piece& piece = file.explanation.pieces[index];
        span = piece.span;
        switch (piece.kind) {
            case explain::PieceKind::Script:
                break;
            case explain::PieceKind::Text:
                DescribeString(*at.project, file, index, out);
                break;
            default:
                DescribePiece(file, piece, out);
                break;
        }
    }
    if (out.Empty()) {
        return nullptr;
    }
    return {{"contents", out.Content()},
            {"range", RangeJson(file.lines.RangeOf(span, client.encoding))}};
}

Json Completion(const Analysis::Found& at, std::size_t offset, const ClientOptions& client,
                std::string_view trigger) {
    const AnalyzedFile& file = *at.file;
    const AnalyzedProject& project = *at.project;
    const Cursor cursor = CursorAt(file.text, offset);
    // Nothing is offered in comments or in string letters; inside a bracket the list of hex codes
    // takes over.
    switch (cursor.where) {
        case Cursor::Where::Comment:
        case Cursor::Where::Text:
            return {{"isIncomplete", false}, {"items", Json::array()}};
        case Cursor::Where::Bracket:
            return BracketCompletion(file, offset, cursor, client);
        case Cursor::Where::Code:
            break;
    }
    // A space, '(' or ',' typed on its own asks only for argument values, and outside a call there
    // are none, so a bare space does not open the full list.
    const bool onlyArguments = trigger == " " || trigger == "(" || trigger == ",";
    if (onlyArguments && cursor.call.empty()) {
        return {{"isIncomplete", false}, {"items", Json::array()}};
    }
    // typed is the part of the name from wordBegin to the cursor, and it filters every list below.
    const std::string typed(TextOf(file.text, {cursor.wordBegin, offset}));
    Items items(client, typed);
    const ccscript::Project& compiled = *project.project;
    // After 'module.', only that module's names are offered, without a prefix because the
    // qualifier is already written; an unknown module gives an empty list.
    if (!cursor.qualifier.empty()) {
        if (const auto module = compiled.FindModule(cursor.qualifier)) {
            AddModuleNames(project, *module, {}, items);
        }
        return items.Result();
    }
    if (!cursor.call.empty()) {
        // Inside a call, the argument at cursor.argument gets its named values in decimal; a
        // trigger character stops here, and otherwise names follow.
        const std::vector<explain::ArgKind> kinds = CallKinds(project, file, cursor.call);
        if (cursor.argument < kinds.size()) {
            AddArgumentNames(kinds[cursor.argument], false, std::nullopt, file, client, items);
        }
        if (onlyArguments) {
            return items.Result();
        }
    }
    // Then come the file's own names, the standard library and the keywords, and finally the other
    // modules.
    AddModuleNames(project, file.module, {}, items);
    AddStandardNames(items);
    // Module ids are taken as indexes of project.files; the file's own module and unnamed modules
    // are skipped.
    for (ccscript::ModuleId id = 0; id < project.files.size(); ++id) {
        const ccscript::Module& module = compiled.GetModule(id);
        if (id == file.module || module.name.empty()) {
            continue;
        }
        if (items.Wanted(module.name)) {
            items.Add(
                {{"label", module.name}, {"kind", kModule}, {"detail", FileName(module.path)}});
        }
        // Other files' names, qualified, once a few letters narrow them.
        if (typed.size() >= 3) {
            // For example, typing 'fla' offers 'mod.flag_x' from each other module whose qualified
            // label contains those letters.
            AddModuleNames(project, id, module.name + ".", items);
        }
    }
    // With fewer than 3 letters the other files' names were held back, so the list is marked
    // incomplete and the editor asks again as more letters are typed.
    if (typed.size() < 3 && project.files.size() > 1) {
        items.Incomplete() = true;  // more come with more letters
    }
    return items.Result();
}

Json Definition(const Analysis::Found& at, std::size_t offset, const ClientOptions& client) {
    const NameUse* use = UseAt(at.project->Names(at.file->module), offset);
    // Builtin targets have no file to open, so the answer is null; a module name jumps to the
    // start of its file, and other names to their target span in use.module.
    if (use == nullptr || use->kind == NameKind::Unknown || IsBuiltin(*at.project, use->module)) {
        return nullptr;
    }
    return Location(*at.project, use->module,
                    use->kind == NameKind::Module ? Span{0, 0} : use->target, client);
}

Json References(const Analysis::Found& at, std::size_t offset, bool withDefinition,
                const ClientOptions& client) {
    // Gathers the uses in each of the project's files that name the same thing: same kind and
    // module, and for anything but a module the same target span. withDefinition decides whether
    // defining uses are listed too; an offset on no name gives an empty array.
    const NameUse* use = UseAt(at.project->Names(at.file->module), offset);
    Json locations = Json::array();
    if (use == nullptr || use->kind == NameKind::Unknown) {
        return locations;
    }
    const AnalyzedProject& project = *at.project;
    for (const AnalyzedFile& file : project.files) {
        for (const NameUse& other : project.Names(file.module)) {
            const bool same = other.kind == use->kind && other.module == use->module &&
                              (use->kind == NameKind::Module || other.target == use->target);
            if (same && (withDefinition || !other.definition)) {
                locations.push_back(Location(project, file.module, other.span, client));
            }
        }
    }
    return locations;
}

namespace {

// One outline entry: name_span is what the editor selects, whole is the entry's full extent, and
// kind holds a protocol symbol kind.
struct Defined {
    std::string name;
    int kind = kSymbolFunction;
    Span name_span;
    Span whole;
};

// What a file defines, in its order: labels (each up to the next), commands and constants.
std::vector<Defined> DefinedIn(const AnalyzedProject& project, const AnalyzedFile& file) {
    std::vector<Defined> defined;
    const ccscript::Module& module = project.project->GetModule(file.module);
    // Top-level command and constant definitions are listed first: commands with the Operator kind
    // and constants with the Constant kind, each spanning its whole statement.
    for (const ccscript::NodeId id : module.tree.statements) {
        const ccscript::Node& node = module.tree[id];
        if (node.kind == ccscript::NodeKind::CommandDef ||
            node.kind == ccscript::NodeKind::ConstDef) {
            defined.push_back(
                {std::string(module.tree.TextOf(node.name)),
                 node.kind == ccscript::NodeKind::CommandDef ? kSymbolOperator : kSymbolConstant,
                 node.name, node.span});
        }
    }
    std::vector<Span> labels;
    for (const ccscript::AnchorId anchor : module.labels) {
        labels.push_back(project.project->Anchors()[anchor].span);
    }
    // Labels are sorted by position so each can run up to the next; for example, labels at 10 and
    // 50 in a 90-byte file span 10 to 50 and 50 to 90.
    std::sort(labels.begin(), labels.end(), [](Span a, Span b) { return a.begin < b.begin; });
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::size_t end = i + 1 < labels.size() ? labels[i + 1].begin : file.text.size();
        // The max keeps the whole span at least as long as the label's name.
        defined.push_back({std::string(TextOf(file.text, labels[i])),
                           kSymbolFunction,
                           labels[i],
                           {labels[i].begin, std::max(labels[i].end, end)}});
    }
    // Everything is then ordered by where its name begins, so labels and definitions come out
    // mixed in file order.
    std::sort(defined.begin(), defined.end(), [](const Defined& a, const Defined& b) {
        return a.name_span.begin < b.name_span.begin;
    });
    return defined;
}

}  // namespace

Json DocumentSymbols(const Analysis::Found& at, const ClientOptions& client) {
    const AnalyzedFile& file = *at.file;
    Json symbols = Json::array();
    for (const Defined& defined : DefinedIn(*at.project, file)) {
        // hierarchicalSymbols chooses the nested DocumentSymbol shape, with range and
        // selectionRange but no children here; otherwise the flat shape gives a location at the
        // name.
        if (client.hierarchicalSymbols) {
            symbols.push_back(
                {{"name", defined.name},
                 {"kind", defined.kind},
                 {"range", RangeJson(file.lines.RangeOf(defined.whole, client.encoding))},
                 {"selectionRange",
                  RangeJson(file.lines.RangeOf(defined.name_span, client.encoding))}});
        } else {
            symbols.push_back(
                {{"name", defined.name},
                 {"kind", defined.kind},
                 {"location",
                  {{"uri", file.uri},
                   {"range", RangeJson(file.lines.RangeOf(defined.name_span, client.encoding))}}}});
        }
    }
    return symbols;
}

Json WorkspaceSymbols(const Analysis& analysis, std::string_view query,
                      const ClientOptions& client) {
    Json symbols = Json::array();
    const auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    // Searches each file of each analysed project for defined names that contain the query,
    // ignoring case; an empty query matches every non-empty name.
    for (const auto& project : analysis.projects) {
        for (const AnalyzedFile& file : project->files) {
            for (const Defined& defined : DefinedIn(*project, file)) {
                const bool wanted = std::search(defined.name.begin(), defined.name.end(),
                                                query.begin(), query.end(), [&](char a, char b) {
                                                    return lower(a) == lower(b);
                                                }) != defined.name.end();
                if (!wanted) {
                    continue;
                }
                // The limit is checked before adding, so at most kMostItems entries are returned
                // and the search ends at the first match past the limit.
                if (symbols.size() >= kMostItems) {
                    return symbols;
                }
                symbols.push_back({{"name", defined.name},
                                   {"kind", defined.kind},
                                   {"containerName", FileName(file.path)},
                                   {"location",
                                    {{"uri", file.uri},
                                     {"range", RangeJson(file.lines.RangeOf(defined.name_span,
                                                                            client.encoding))}}}});
            }
        }
    }
    return symbols;
}

}  // namespace hexmonger::lsp
