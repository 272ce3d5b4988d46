#include "core/ccscript/ScriptText.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/ccscript/CommandTable.h"
#include "core/ccscript/Parallel.h"

namespace hexmonger::ccscript {

using explain::Explanation;
using explain::Finding;
using explain::FindingKind;
using explain::Piece;
using explain::PieceKind;
using explain::Span;

namespace {

constexpr bool IsIdentStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
constexpr bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}
constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t IdentEnd(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsIdentChar(text[end])) {
        ++end;
    }
    return end;
}

// Whether `word` stands in `line` as a name of its own, not inside another.
bool StandsAsWord(std::string_view line, std::string_view word) {
    for (std::size_t at = line.find(word); at != std::string_view::npos;
         at = line.find(word, at + 1)) {
        const bool startsName = at == 0 || !IsIdentChar(line[at - 1]);
        const bool endsName = at + word.size() == line.size() || !IsIdentChar(line[at + word.size()]);
        if (startsName && endsName) {
            return true;
        }
    }
    return false;
}

// A line that is a label and nothing else: "name:", perhaps a comment after.
bool StartsLabel(std::string_view line) {
    std::size_t at = IdentEnd(line, 0);
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
        ++at;
    }
    if (at == 0 || at >= line.size() || line[at] != ':') {
        return false;
    }
    std::string_view rest = line.substr(at + 1);
    while (!rest.empty() && IsSpace(rest.front())) {
        rest.remove_prefix(1);
    }
    return rest.empty() || rest.starts_with("//") || rest.starts_with("/*");
}

// A line that begins with "command", or with a standard command standing as CCScript does.
bool StartsCommand(std::string_view line) {
    const std::size_t end = IdentEnd(line, 0);
    const std::string_view name = line.substr(0, end);
    if (name != "command" && FindCommand(name) == nullptr) {
        return false;
    }
    std::string_view rest = line.substr(end);
    if (rest.empty() || rest.front() == '(') {
        return true;
    }
    while (!rest.empty() && IsSpace(rest.front())) {
        rest.remove_prefix(1);
    }
    return rest.empty() || rest.front() == '"' || rest.starts_with("//") ||
           (name == "command" && !rest.empty() && IsIdentStart(rest.front()));
}

// A line that begins with a label and goes on in CCScript on the same line:
// "name: "..."", "name: goto(x)", "name: if flag 5 { ... }". A speaker's
// name before a colon in pasted text ("Ness: if only") is none of these.
bool StartsLabelAndScript(std::string_view line) {
    std::size_t at = IdentEnd(line, 0);
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
        ++at;
    }
    if (at == 0 || at >= line.size() || line[at] != ':') {
        return false;
    }
    std::string_view rest = line.substr(at + 1);
    while (!rest.empty() && IsSpace(rest.front())) {
        rest.remove_prefix(1);
    }
    const bool block = (rest.starts_with("if ") || rest.starts_with("menu")) &&
                       rest.find('{') != std::string_view::npos;
    return rest.starts_with('"') || block || StartsCommand(rest);
}

FindingKind KindOf(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return FindingKind::ScriptError;
        case Severity::Warning:
            return FindingKind::ScriptWarning;
        case Severity::Note:
            break;
    }
    return FindingKind::ScriptNote;
}

bool IsScriptFinding(FindingKind kind) {
    return kind == FindingKind::ScriptError || kind == FindingKind::ScriptWarning ||
           kind == FindingKind::ScriptNote;
}

// Turns what the explainer hands over into the file's pieces: a piece made
// wholly inside the bytes of one command (or one "{...}") joins the piece
// before it, so that the command is one piece of the file; a patch's piece
// gets the bytes it writes elsewhere and, where they are text, their findings.
class PieceMaker {
public:
    PieceMaker(std::string_view text, const Project& project, const Module& module)
        : m_text(text), m_project(project) {
        for (const std::uint32_t index : module.patches) {
            m_patches.emplace(project.Patches()[index].span.begin, index);
        }
    }

    void operator()(const Piece& piece, Explanation& sofar) {
        if (piece.kind == PieceKind::Patch) {
            Patch(piece, sofar);
            return;
        }
        if (piece.span.begin == piece.span.end && piece.byteCount > 0 && !m_pieces.empty() &&
            m_pieces.back().kind != PieceKind::Patch) {
            Piece& previous = m_pieces.back();
            if (previous.byteCount == 0) {
                previous.firstByte = piece.firstByte;
                previous.firstArgument = piece.firstArgument;
                previous.code = piece.code;
            }
            previous.kind = PieceKind::Command;
            previous.byteCount += piece.byteCount;
            previous.argumentCount += piece.argumentCount;
            previous.findingCount += piece.findingCount;
            return;
        }
        m_pieces.push_back(piece);
    }

    std::vector<Piece> Take() { return std::move(m_pieces); }

private:
    void Patch(const Piece& piece, Explanation& sofar) {
        Piece made = piece;
        made.dialogue = false;
        const auto found = m_patches.find(piece.span.begin);
        if (found != m_patches.end()) {
            const ccscript::Patch& patch = m_project.Patches()[found->second];
            const Code& value = patch.value;
            made.firstByte = static_cast<std::uint32_t>(sofar.bytes.size());
            made.byteCount = value.Size();
            for (std::uint32_t i = 0; i < value.Size(); ++i) {
                if ((value.Marks()[i] & kAddressMark) != 0) {
                    sofar.addressBytes.push_back(made.firstByte + i);
                }
            }
            sofar.bytes.insert(sofar.bytes.end(), value.Bytes().begin(), value.Bytes().end());
            // Most patches write the same few codes (a jump to a label): a
            // pattern of bytes found clean once is not read again.
            std::string pattern(value.Bytes().begin(), value.Bytes().end());
            pattern.append(value.Marks().begin(), value.Marks().end());
            if (patch.text && !m_clean.contains(pattern)) {
                // What a patch writes as text, the game's text reader runs
                // where it is written: its codes are checked like any.
                const explain::PlacedBytes placed{value.Bytes(), value.Marks(), value.Places(), {}};
                const Explanation written =
                    explain::ExplainPlaced(m_text, placed, [](const Piece&, Explanation&) {});
                made.firstFinding = static_cast<std::uint32_t>(sofar.findings.size());
                for (Finding finding : written.findings) {
                    finding.span.begin = std::clamp(finding.span.begin, piece.span.begin, piece.span.end);
                    finding.span.end = std::clamp(finding.span.end, finding.span.begin, piece.span.end);
                    sofar.findings.push_back(finding);
                }
                made.findingCount =
                    static_cast<std::uint32_t>(sofar.findings.size()) - made.firstFinding;
                if (written.findings.empty()) {
                    m_clean.insert(std::move(pattern));
                }
            }
        }
        m_pieces.push_back(made);
    }

    std::string_view m_text;
    const Project& m_project;
    std::unordered_map<std::size_t, std::uint32_t> m_patches;  // by where they begin
    std::unordered_set<std::string> m_clean;  // patterns of written bytes that read without fault
    std::vector<Piece> m_pieces;
};

// Puts the front end's own findings (its diagnostics, the notes on text that
// is not dialogue) among the explainer's, each with the piece it falls in,
// and leaves out the explainer's findings on text that is not dialogue.
void MergeFindings(Explanation& out, std::vector<Finding> extra) {
    std::stable_sort(extra.begin(), extra.end(), [](const Finding& a, const Finding& b) {
        return a.span.begin < b.span.begin;
    });
    std::vector<Finding> merged;
    merged.reserve(out.findings.size() + extra.size());
    std::size_t next = 0;
    for (std::size_t p = 0; p < out.pieces.size(); ++p) {
        Piece& piece = out.pieces[p];
        const std::size_t first = merged.size();
        for (const Finding& finding : out.FindingsOf(piece)) {
            if (piece.dialogue || piece.kind == PieceKind::Patch || IsScriptFinding(finding.kind)) {
                merged.push_back(finding);
            }
        }
        const bool last = p + 1 == out.pieces.size();
        while (next < extra.size() && (last || extra[next].span.begin < piece.span.end)) {
            // Said of the piece it begins in, within it.
            Finding finding = extra[next++];
            finding.span.begin = std::clamp(finding.span.begin, piece.span.begin, piece.span.end);
            finding.span.end = std::clamp(finding.span.end, finding.span.begin, piece.span.end);
            merged.push_back(finding);
        }
        std::stable_sort(merged.begin() + static_cast<std::ptrdiff_t>(first), merged.end(),
                         [](const Finding& a, const Finding& b) {
                             return a.span.begin < b.span.begin;
                         });
        piece.firstFinding = static_cast<std::uint32_t>(first);
        piece.findingCount = static_cast<std::uint32_t>(merged.size() - first);
    }
    out.findings = std::move(merged);
}

}  // namespace

Explanation ExplainModule(const Project& project, ModuleId id) {
    const Module& module = project.GetModule(id);
    const std::string_view text = module.text;
    std::vector<Span> elsewhere;
    for (const std::uint32_t index : module.patches) {
        elsewhere.push_back(project.Patches()[index].span);
    }
    std::sort(elsewhere.begin(), elsewhere.end(),
              [](const Span& a, const Span& b) { return a.begin < b.begin; });
    const Code& code = module.code;
    const explain::PlacedBytes placed{code.Bytes(), code.Marks(), code.Places(), elsewhere};
    PieceMaker maker(text, project, module);
    Explanation out = explain::ExplainPlaced(
        text, placed, [&maker](const Piece& piece, Explanation& sofar) { maker(piece, sofar); });
    out.pieces = maker.Take();
    std::vector<Finding> said;
    for (const Diagnostic& diagnostic : module.diagnostics.All()) {
        Finding finding;
        finding.kind = KindOf(diagnostic.severity);
        finding.span = {std::min(diagnostic.span.begin, text.size()),
                        std::min(diagnostic.span.end, text.size())};
        finding.message = static_cast<std::uint32_t>(out.messages.size());
        out.messages.push_back(diagnostic.words);
        said.push_back(finding);
    }
    MergeFindings(out, std::move(said));
    return out;
}

std::vector<Span> TextJumps(const Explanation& explanation) {
    std::vector<Span> jumps;
    for (const Piece& piece : explanation.pieces) {
        if (piece.kind != PieceKind::Code && piece.kind != PieceKind::Command) {
            continue;
        }
        for (const explain::Argument& argument : explanation.ArgumentsOf(piece)) {
            if (argument.address && argument.layout->kind == explain::ArgKind::Address) {
                jumps.push_back(argument.span);
            }
        }
    }
    return jumps;
}

void MarkOtherText(Explanation& explanation, std::span<const OtherText> other) {
    if (other.empty()) {
        return;
    }
    std::vector<Finding> notes;
    for (const OtherText& region : other) {
        for (Piece& piece : explanation.pieces) {
            if (piece.span.begin >= region.span.begin && piece.span.begin < region.span.end) {
                piece.dialogue = false;
            }
        }
        Finding note;
        note.kind = FindingKind::NotDialogue;
        note.span = {region.span.begin, region.span.begin};
        note.message = static_cast<std::uint32_t>(explanation.messages.size());
        explanation.messages.push_back("the game's text reader does not run this: " +
                                       region.reader +
                                       " does; compiled, but its codes are not checked as "
                                       "dialogue");
        notes.push_back(note);
    }
    MergeFindings(explanation, std::move(notes));
}

// The 65816's instruction mnemonics (its data sheet's, with the aliases
// assemblers take: DEA, INA, SWA, TAD, TAS, TDA, TSA).
constexpr std::string_view kMnemonics[] = {
    "ADC", "AND", "ASL", "BCC", "BCS", "BEQ", "BIT", "BMI", "BNE", "BPL", "BRA", "BRK", "BRL",
    "BVC", "BVS", "CLC", "CLD", "CLI", "CLV", "CMP", "COP", "CPX", "CPY", "DEA", "DEC", "DEX",
    "DEY", "EOR", "INA", "INC", "INX", "INY", "JML", "JMP", "JSL", "JSR", "LDA", "LDX", "LDY",
    "LSR", "MVN", "MVP", "NOP", "ORA", "PEA", "PEI", "PER", "PHA", "PHB", "PHD", "PHK", "PHP",
    "PHX", "PHY", "PLA", "PLB", "PLD", "PLP", "PLX", "PLY", "REP", "ROL", "ROR", "RTI", "RTL",
    "RTS", "SBC", "SEC", "SED", "SEI", "SEP", "STA", "STP", "STX", "STY", "STZ", "SWA", "TAD",
    "TAS", "TAX", "TAY", "TCD", "TCS", "TDA", "TDC", "TRB", "TSA", "TSB", "TSC", "TSX", "TXA",
    "TXS", "TXY", "TYA", "TYX", "WAI", "WDM", "XBA", "XCE"};

// Whether `name` is an instruction as the asm65816 library names them: a
// mnemonic, alone or with its addressing mode after "_" (LDA_i, JMP_l).
bool IsInstruction(std::string_view name) {
    const std::string_view mnemonic = name.substr(0, name.find('_'));
    return std::find(std::begin(kMnemonics), std::end(kMnemonics), mnemonic) != std::end(kMnemonics);
}

// The stretches of a file that the asm65816 library's instructions write:
// 65816 machine code that the processor runs, which CoilSnake projects write
// with that library (its module is named so by the projects that use it;
// projects add text commands of their own to it, which stay text). A
// stretch runs from such an instruction to the last one that follows with
// only blanks, comments and braces between.
std::vector<OtherText> MachineCode(const Project& project, const Explanation& explanation,
                                   std::string_view text) {
    std::vector<OtherText> stretches;
    const std::optional<ModuleId> library = project.FindModule("asm65816");
    if (!library) {
        return stretches;
    }
    const Scope& commands = project.GetModule(*library).root;
    bool open = false;  // the last piece read, but for blanks and comments, was machine code
    for (const Piece& piece : explanation.pieces) {
        if (piece.kind == PieceKind::Script) {
            continue;  // blanks, comments and braces go on with a stretch
        }
        std::string_view name = text.substr(piece.span.begin, piece.span.end - piece.span.begin);
        while (!name.empty() && IsSpace(name.front())) {
            name.remove_prefix(1);
        }
        name = name.substr(0, IdentEnd(name, 0));
        const Symbol* symbol = IsInstruction(name) ? commands.Get(name) : nullptr;
        if (piece.kind == PieceKind::Text || symbol == nullptr ||
            symbol->kind != Symbol::Kind::Command) {
            open = false;
            continue;
        }
        if (open) {
            stretches.back().span.end = piece.span.end;
        } else {
            stretches.push_back({{piece.span.begin, piece.span.end}, "the processor"});
            open = true;
        }
    }
    return stretches;
}

std::vector<Explanation> ExplainFiles(const Project& project) {
    std::vector<Explanation> files(project.FileCount());
    std::vector<std::vector<Span>> jumps(project.ModuleCount());
    // Each file on whichever thread is free: they are read apart.
    ForEachIndex(project.FileCount(), [&](std::size_t id) {
        files[id] = ExplainModule(project, static_cast<ModuleId>(id));
        jumps[id] = TextJumps(files[id]);
    });
    auto other = FindOtherText(project, jumps);
    for (ModuleId id = 0; id < project.FileCount(); ++id) {
        std::vector<OtherText>& stretches = other[id];
        const std::size_t found = stretches.size();
        for (OtherText& code : MachineCode(project, files[id], project.GetModule(id).text)) {
            // Within a stretch another reader runs, it is said there once.
            const bool within = std::any_of(
                stretches.begin(), stretches.begin() + static_cast<std::ptrdiff_t>(found),
                [&](const OtherText& region) {
                    return region.span.begin <= code.span.begin && code.span.begin < region.span.end;
                });
            if (!within) {
                stretches.push_back(std::move(code));
            }
        }
        std::sort(stretches.begin(), stretches.end(),
                  [](const OtherText& a, const OtherText& b) { return a.span.begin < b.span.begin; });
        MarkOtherText(files[id], stretches);
    }
    return files;
}

TextForm GuessForm(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        while (!line.empty() && IsSpace(line.front())) {
            line.remove_prefix(1);
        }
        while (!line.empty() && IsSpace(line.back())) {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            if (line.front() == '"' || line.starts_with("//") || line.starts_with("/*")) {
                return TextForm::Script;
            }
            if (IsIdentStart(line.front()) &&
                (StartsLabel(line) || StartsCommand(line) || StartsLabelAndScript(line))) {
                return TextForm::Script;
            }
        }
        at = end + 1;
    }
    return TextForm::Pasted;
}

Explanation ReadScript(std::string_view text) {
    Project::Options options;
    options.lone = true;
    Project project(options);
    project.AddFile({}, std::string(text));
    project.Compile();
    return std::move(ExplainFiles(project).front());
}

namespace {

// The first line of `text`, its leading blanks passed over, for which `holds`
// is true; nothing when none is.
template <typename Holds>
std::optional<std::string_view> FirstLine(std::string_view text, Holds holds) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        while (!line.empty() && IsSpace(line.front())) {
            line.remove_prefix(1);
        }
        if (holds(line)) {
            return line;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view LabelDefinedIn(const Piece& piece, std::string_view text) {
    if (piece.kind != PieceKind::Script) {
        return {};
    }
    const std::optional<std::string_view> label =
        FirstLine(text.substr(piece.span.begin, piece.span.end - piece.span.begin),
                  [](std::string_view line) {
                      return !line.empty() && IsIdentStart(line.front()) && StartsLabel(line);
                  });
    return label ? label->substr(0, IdentEnd(*label, 0)) : std::string_view{};
}

std::vector<std::uint32_t> EntryPieces(const Explanation& explanation, std::string_view text) {
    std::vector<std::uint32_t> pieces;
    for (std::uint32_t i = 0; i < explanation.pieces.size(); ++i) {
        const Piece& piece = explanation.pieces[i];
        std::string_view rest = text.substr(piece.span.begin, piece.span.end - piece.span.begin);
        if (piece.kind != PieceKind::Script && piece.kind != PieceKind::Text) {
            // An if's "}" or "else" that holds a jump over what follows (the
            // pieces of a string's {...} begin with their "{"): the if's
            // other jump lands right after it.
            while (!rest.empty() && IsSpace(rest.front())) {
                rest.remove_prefix(1);
            }
            const bool jumpsOver = rest.starts_with('}') ||
                                   (rest.starts_with("else") && StandsAsWord(rest.substr(0, 5), "else"));
            if (jumpsOver && i + 1 < explanation.pieces.size()) {
                pieces.push_back(i + 1);
            }
            continue;
        }
        if (piece.kind != PieceKind::Script) {
            continue;
        }
        if (!LabelDefinedIn(piece, text).empty()) {
            pieces.push_back(i);
            continue;
        }
        // An if's "else" or "}" that makes no jump, where its jumps land: the
        // game reads on there when the condition goes the other way.
        if (FirstLine(rest, [](std::string_view line) {
                return !line.starts_with("//") &&
                       (StandsAsWord(line, "else") || line.find('}') != std::string_view::npos);
            })) {
            pieces.push_back(i);
        }
    }
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    return pieces;
}

Explanation ExplainAs(TextForm form, std::string_view text) {
    return form == TextForm::Script ? ReadScript(text) : explain::Explain(text);
}

}  // namespace hexmonger::ccscript
