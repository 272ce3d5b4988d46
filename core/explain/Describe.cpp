/*
 * Turns an Explanation's pieces, arguments and findings into the short strings a table shows for
 * each piece: its name, its bytes, its meaning, and its problems and notes. PieceMeaning formats
 * each argument through ValueText. ValueText checks, in order, for a text argument, an incomplete
 * argument, a compile-time address, and the 00 and FF meanings in the argument's layout, then
 * falls back to the kind's own format, with names from GameNames. Findings are split by IsProblem
 * into problems and notes, turned into sentences by FindingText and joined by JoinedFindings.
 * PiecePositions keeps a mark every so many pieces or bytes, so Begin counts characters and UTF-16
 * units from the nearest mark instead of from the start of the text.
 */
#include "core/explain/Describe.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/codetext/Utf8.h"
#include "core/explain/GameNames.h"

namespace hexmonger::explain {

namespace {

// Upper-case hex, padded with zeros to `digits` and wider when the value needs more: Hex(0x1A, 4)
// gives "001A", and Hex(0x1234, 2) gives "1234".
std::string Hex(std::uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

std::string Decimal(std::uint32_t value) {
    return std::to_string(value);
}

// Text as the table shows it: line breaks and tabs as spaces, cut after
// `limit` characters.
std::string Shown(std::string_view text, std::size_t limit) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        // The limit is checked before each character is added, so the ellipsis appears only when
        // text is left over: with limit 3, "abcd" gives "abc…" and "abc" gives "abc".
        // CharacterLength keeps a multi-byte UTF-8 character whole, and it counts once.
        if (characters == limit) {
            shown += "…";
            break;
        }
        const char c = text[at];
        // Line breaks and tabs become spaces so that a table cell stays on one line.
        if (c == '\r' || c == '\n' || c == '\t') {
            shown += ' ';
        } else {
            shown.append(text.substr(at, length));
        }
        at += length;
        ++characters;
    }
    return shown;
}

// What the game prints of plain text: the characters it reads, without the
// line breaks that only lay the text out and the characters its font has no
// letter for (which a note names).
std::string Printed(std::string_view text, std::size_t limit) {
    std::string printed;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        // Only single-byte characters that ByteOfLetter accepts are kept and counted, so every
        // other character is dropped without a trace and never uses up the limit.
        if (length == 1 && ByteOfLetter(text[at]).has_value()) {
            if (characters == limit) {
                printed += "…";
                break;
            }
            printed.append(text.substr(at, length));
            ++characters;
        }
        at += length;
    }
    return printed;
}

// No escaping is done: a quote inside the text is shown as it stands.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Letters as the game prints them: the font's ASCII letters, other bytes in braces.
std::string LettersOf(std::span<const std::uint8_t> bytes, std::size_t limit) {
    std::string letters;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The limit counts bytes. A byte with no font letter is shown as {XX} with its hex, so
        // three bytes of which only the last lacks a letter show as two letters followed by a
        // braced hex pair.
        if (i == limit) {
            letters += "…";
            break;
        }
        if (const std::optional<char> letter = LetterOfByte(bytes[i])) {
            letters += *letter;
        } else {
            letters += "{" + Hex(bytes[i], 2) + "}";
        }
    }
    return letters;
}

// Kinds without a word of their own, such as Number, Number16 and Number32, fall back to "number".
// A row's own label takes precedence over this in PieceMeaning.
std::string_view DefaultLabel(ArgKind kind) {
    switch (kind) {
        case ArgKind::Address:
            return "address";
        case ArgKind::EventFlag:
            return "flag";
        case ArgKind::Item:
            return "item";
        case ArgKind::Character:
            return "character";
        case ArgKind::PartyMember:
            return "party member";
        case ArgKind::Window:
            return "window";
        case ArgKind::Sound:
            return "sound";
        case ArgKind::Music:
            return "music";
        case ArgKind::TeleportName:
        case ArgKind::TeleportDestination:
            return "destination";
        case ArgKind::StatusGroup:
            return "status group";
        case ArgKind::Status:
            return "status";
        case ArgKind::Stat:
            return "value";
        case ArgKind::PsiSkill:
        case ArgKind::PsiAbility:
            return "PSI";
        case ArgKind::SpecialEvent:
            return "event";
        case ArgKind::SpecialGraphic:
            return "graphic";
        case ArgKind::Direction:
            return "direction";
        case ArgKind::Percent:
            return "percent";
        case ArgKind::CommonText:
            return "text";
        case ArgKind::Text:
            return "choice";
        default:
            return "number";
    }
}

// A number named by a table: "50 Goddess Ribbon", or the bytes alone where
// the game's references leave it unnamed.
std::string Named(std::uint32_t value, int digits, std::string_view name) {
    // An empty name leaves only the padded hex.
    std::string text = Hex(value, digits);
    if (!name.empty()) {
        text += ' ';
        text += name;
    }
    return text;
}

std::string ValueText(const Explanation& explanation, const Piece& piece, const Argument& argument,
                      std::size_t limit) {
    // Every argument must carry its layout. The order of the checks below decides which reading
    // wins when more than one applies.
    const ArgLayout& layout = *argument.layout;
    // A text argument is shown from whatever bytes it has before completeness is checked, so an
    // incomplete text argument still shows the letters it has.
    if (layout.kind == ArgKind::Text) {
        return Quoted(LettersOf(explanation.BytesOf(argument), limit));
    }
    if (!argument.complete) {
        return argument.badToken ? "not a byte" : "missing";
    }
    // An argument written as a label has no bytes yet, so its value is not looked at.
    if (argument.address) {
        return "an address, known when compiled";
    }
    const std::uint32_t value = argument.value;
    // 00 stands for a memory value only where the layout says so. Anywhere else it falls through
    // and is formatted as an ordinary number.
    if (value == 0 && layout.zero == ZeroMeans::WorkingMemory) {
        return "00, the number in working memory";
    }
    if (value == 0 && layout.zero == ZeroMeans::ArgumentMemory) {
        return "00, the number in argument memory";
    }
    // An FF with a meaning of its own gets that meaning's words instead of a table lookup.
    // FfMeans::Nothing falls through to the kind's format, except for a character, where FF is
    // shown bare with no name.
    if (value == 0xFF) {
        switch (layout.ff) {
            case FfMeans::EachMember:
                return "FF the party";
            case FfMeans::Leader:
                return "FF the party's leader";
            case FfMeans::Stored:
                return "FF, the number the window stored";
            case FfMeans::Escargo:
                return "FF Escargo Express's storage";
            case FfMeans::Nothing:
                if (layout.kind == ArgKind::Character) {
                    return "FF";  // not the party here: the routine reads no party for it
                }
                break;
        }
    }
    switch (layout.kind) {
        case ArgKind::Number16:
            return Hex(value, 4) + " (" + Decimal(value) + ")";
        case ArgKind::Number32:
            return Hex(value, 8) + " (" + Decimal(value) + ")";
        case ArgKind::Address:
            // Six digits are used while the value fits in three bytes, and eight once the fourth
            // byte is not 00: 0x123456 gives "$123456", and 0x01123456 gives "$01123456".
            return "$" + Hex(value, value > 0xFFFFFF ? 8 : 6);
        case ArgKind::EventFlag:
            return Named(value, 3, ValueName(layout.kind, value));
        case ArgKind::Item:
        case ArgKind::Character:
        case ArgKind::PartyMember:
        case ArgKind::Window:
        case ArgKind::Sound:
        case ArgKind::Music:
        case ArgKind::TeleportName:
        case ArgKind::StatusGroup:
            return Named(value, 2, ValueName(layout.kind, value));
        case ArgKind::Status: {
            // The status is named within the group given just before it.
            const std::span<const Argument> all = explanation.ArgumentsOf(piece);
            // The status takes the first StatusGroup argument of the same piece. If there is none,
            // or it is incomplete, the status is shown as hex only.
            const auto group = std::find_if(all.begin(), all.end(), [](const Argument& a) {
                return a.layout->kind == ArgKind::StatusGroup;
            });
            const bool known = group != all.end() && group->complete;
            return Named(value, 2, known ? StatusName(group->value, value) : "");
        }
        case ArgKind::Stat:
        case ArgKind::PsiSkill:
        case ArgKind::SpecialEvent:
        case ArgKind::SpecialGraphic:
        case ArgKind::Direction:
            return Named(value, 2, ValueName(layout.kind, value));
        case ArgKind::Percent:
            return Hex(value, 2) + " (" + Decimal(value) + "%)";
        case ArgKind::CommonText: {
            // The bank is the code's first byte minus 0x15, so a first byte of 0x15 reads bank 0
            // and 0x17 reads bank 2. Bank 3 is used when the piece has no code row.
            const unsigned bank = piece.code != nullptr ? piece.code->first - 0x15u : 3u;
            return Hex(value, 2) + " " + Quoted(CommonText(bank, value));
        }
        default:
            return Hex(value, 2) + " (" + Decimal(value) + ")";
    }
}

// Words as a sentence of their own: a capital first letter, a full stop last.
std::string Sentence(std::string_view words) {
    std::string sentence(words);
    // Only an ASCII lower-case first letter is raised, and a final . ! or ? is kept as it is, so
    // "done!" becomes "Done!". An empty string comes back empty.
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') {
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    }
    if (!sentence.empty() && sentence.back() != '.' && sentence.back() != '!' &&
        sentence.back() != '?') {
        sentence += '.';
    }
    return sentence;
}

std::string Plural(std::uint32_t count, std::string_view one, std::string_view many) {
    // Only exactly 1 takes the singular: 0 and 2 both take the plural, as in "0 bytes".
    return Decimal(count) + " " + std::string(count == 1 ? one : many);
}

std::string JoinedFindings(const Explanation& explanation, const Piece& piece,
                           std::string_view text, bool problems, std::size_t limit) {
    std::string joined;
    std::size_t said = 0;
    std::size_t unsaid = 0;
    // Only findings on the requested side of IsProblem are used. Once `limit` of them are written,
    // the rest are only counted, so a limit of 2 over five matching findings gives two sentences
    // followed by "…and 3 more.".
    for (const Finding& finding : explanation.FindingsOf(piece)) {
        if (IsProblem(finding.kind) != problems) {
            continue;
        }
        if (said == limit) {
            ++unsaid;
            continue;
        }
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += FindingText(explanation, finding, text);
        ++said;
    }
    if (unsaid > 0) {
        joined += " …and " + std::to_string(unsaid) + " more.";
    }
    return joined;
}

}  // namespace

// Dispatches to the GameNames lookup for the kind. Kinds with no lookup here, such as Number,
// Percent and CommonText, get an empty name, which Named turns into bare hex.
std::string ValueName(ArgKind kind, std::uint32_t value) {
    switch (kind) {
        case ArgKind::EventFlag:
            return EventFlagName(value);
        case ArgKind::Item:
            return std::string(ItemName(value));
        case ArgKind::Character:
            return std::string(CharacterName(value));
        case ArgKind::PartyMember:
            return std::string(PartyMemberName(value));
        case ArgKind::Window:
            return std::string(WindowName(value));
        case ArgKind::Sound:
            return std::string(SoundName(value));
        case ArgKind::Music:
            return std::string(MusicName(value));
        case ArgKind::TeleportName:
            return std::string(TeleportName(value));
        case ArgKind::StatusGroup:
            return std::string(StatusGroupName(value));
        case ArgKind::Stat:
            return StatName(value);
        case ArgKind::PsiSkill:
            return std::string(PsiSkillName(value));
        case ArgKind::SpecialEvent:
            return std::string(SpecialEventName(value));
        case ArgKind::SpecialGraphic:
            return std::string(SpecialGraphicName(value));
        case ArgKind::Direction:
            return std::string(DirectionName(value));
        default:
            return {};
    }
}

std::string PieceName(const Piece& piece) {
    switch (piece.kind) {
        case PieceKind::Text:
            return "Text";
        case PieceKind::Code:
            return piece.code != nullptr ? std::string(piece.code->name) : std::string();
        case PieceKind::UnknownCode:
            // A family byte at the very end of the text has no second byte, so fewer than two
            // bytes marks a cut-off code rather than an unknown pair.
            return piece.byteCount < 2 ? "Code without its second byte" : "Unknown code";
        case PieceKind::Letters:
            return "Letters";
        case PieceKind::BadToken:
            return "Not a byte";
        case PieceKind::EmptyBracket:
            return "Empty bracket";
        case PieceKind::Script:
            return "CCScript";
        case PieceKind::Patch:
            return "Written elsewhere";
        case PieceKind::Address:
            return "Address";
        case PieceKind::Command: {
            std::string name = "Command";
            if (piece.code != nullptr) {
                // The ellipsis marks that only the named code is shown of what the command writes.
                name += ": " + std::string(piece.code->name) + ", …";
            }
            return name;
        }
    }
    return {};
}

std::string PieceBytes(const Explanation& explanation, const Piece& piece, std::size_t limit) {
    const std::span<const std::uint8_t> bytes = explanation.BytesOf(piece);
    std::string text;
    // Three characters are reserved per shown byte: two hex digits and a separating space.
    text.reserve(std::min(bytes.size(), limit) * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Past the limit, the rest is replaced by the piece's full byte count: with limit 2 on
        // five bytes, the result is the two bytes followed by " … (5 bytes)".
        if (i == limit) {
            text +=
                " … (" + Plural(static_cast<std::uint32_t>(bytes.size()), "byte", "bytes") + ")";
            break;
        }
        if (i > 0) {
            text += ' ';
        }
        text += explanation.IsAddressByte(static_cast<std::uint32_t>(piece.firstByte + i))
                    ? std::string("??")
                    : Hex(bytes[i], 2);
    }
    return text;
}

std::string PieceMeaning(const Explanation& explanation, const Piece& piece, std::string_view text,
                         std::size_t limit) {
    switch (piece.kind) {
        case PieceKind::Text: {
            const Span span = piece.span;
            // The piece's span indexes the source text, and Printed keeps only the letters the
            // game reads, so the quote matches what is printed.
            return "prints " +
                   Quoted(Printed(text.substr(span.begin, span.end - span.begin), limit));
        }
        case PieceKind::Letters:
            return "prints " + Quoted(LettersOf(explanation.BytesOf(piece), limit));
        case PieceKind::Code: {
            std::string meaning;
            // Arguments are joined as "label: value" with "; " between them. A code with no
            // arguments gives an empty meaning.
            for (const Argument& argument : explanation.ArgumentsOf(piece)) {
                if (!meaning.empty()) {
                    meaning += "; ";
                }
                const std::string_view label = argument.layout->label.empty()
                                                   ? DefaultLabel(argument.layout->kind)
                                                   : argument.layout->label;
                meaning +=
                    std::string(label) + ": " + ValueText(explanation, piece, argument, limit);
            }
            return meaning;
        }
        case PieceKind::Script:
            return "makes no bytes here";
        case PieceKind::Patch:
            return "writes " + Plural(piece.byteCount, "byte", "bytes") +
                   " elsewhere in the ROM, not here: " + PieceBytes(explanation, piece, 16);
        case PieceKind::Address:
            return "a label's address, known when compiled: the game reads its bytes as codes";
        case PieceKind::Command: {
            const Span span = piece.span;
            return Quoted(Shown(text.substr(span.begin, span.end - span.begin), limit)) +
                   " makes " + Plural(piece.byteCount, "byte", "bytes") + ": " +
                   PieceBytes(explanation, piece);
        }
        default:
            return {};
    }
}

std::string FindingText(const Explanation& explanation, const Finding& finding,
                        std::string_view text) {
    // A span that runs past the text or is reversed gives an empty string instead of an
    // out-of-range substr.
    const std::string_view found =
        finding.span.end <= text.size() && finding.span.begin <= finding.span.end
            ? text.substr(finding.span.begin, finding.span.end - finding.span.begin)
            : std::string_view{};
    switch (finding.kind) {
        case FindingKind::BadToken: {
            const bool allHex =
                !found.empty() && std::all_of(found.begin(), found.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                });
            // An even-length run of hex digits is taken as bytes written together and split into
            // pairs: "1A02" is suggested as "1A 02".
            if (allHex && found.size() % 2 == 0) {
                std::string apart;
                for (std::size_t i = 0; i < found.size(); i += 2) {
                    apart += (i == 0 ? "" : " ") + std::string(found.substr(i, 2));
                }
                return Quoted(Shown(found, 40)) + " is not a byte: write the bytes apart, as " +
                       Quoted(apart) + ".";
            }
            return Quoted(Shown(found, 40)) + " is not a byte: a byte is two hex digits, 00 to FF.";
        }
        case FindingKind::NothingChosen:
            return Quoted(found) +
                   " is what a list gives when nothing is chosen on it: the game expects one byte "
                   "here.";
        case FindingKind::UnknownCode:
            return "The game has no such code: it reads these two bytes and does nothing.";
        case FindingKind::MissingArguments: {
            // count is every missing argument byte and beyondEnd is those past the end of the
            // text, so fromText is how many the game takes from the text that follows. With count
            // 3 and beyondEnd 1, it reads 2 following bytes and 1 lies past the end.
            const std::uint32_t fromText = finding.count - finding.beyondEnd;
            std::string sentence =
                "Lacks " + Plural(finding.count, "argument byte", "argument bytes");
            if (fromText == 0) {
                return sentence + ": the text ends before " +
                       (finding.count == 1 ? "it." : "them.");
            }
            sentence +=
                ": the game reads " + Quoted(Shown(found, 40)) + " of the text that follows as ";
            if (finding.beyondEnd == 0) {
                return sentence + (finding.count == 1 ? "it." : "them.");
            }
            return sentence + "the first " + Decimal(fromText) +
                   ", and the text ends before the other " + Decimal(finding.beyondEnd) + ".";
        }
        case FindingKind::UnclosedBracket:
            return finding.count > 1 ? "These " + Decimal(finding.count) + " [ are never closed."
                                     : "This [ is never closed.";
        case FindingKind::EmptyBracket:
            return finding.count > 1 ? Decimal(finding.count) +
                                           " empty brackets: the game reads nothing from them."
                                     : "An empty bracket: the game reads nothing from it.";
        case FindingKind::StrayCloseBracket:
            return finding.count > 1
                       ? Decimal(finding.count) +
                             " ] that close no bracket: the game prints them as letters."
                       : "A ] that closes no bracket: the game prints it as a letter.";
        case FindingKind::NoLetter: {
            // Each character the font lacks, once, as in the text.
            std::string characters;
            std::size_t shown = 0;
            // Collects at most eight distinct characters, skipping line breaks and tabs. Only the
            // first byte of each character is passed to ByteOfLetter, and a character already
            // listed is not added again.
            for (std::size_t at = 0; at < found.size();) {
                const std::size_t length = CharacterLength(found, at);
                const std::string_view character = found.substr(at, length);
                const bool layout = length == 1 && (character[0] == '\n' || character[0] == '\r' ||
                                                    character[0] == '\t');
                if (!layout && !ByteOfLetter(character[0]) &&
                    characters.find(character) == std::string::npos && shown < 8) {
                    characters += (characters.empty() ? "" : " ") + std::string(character);
                    ++shown;
                }
                at += length;
            }
            if (finding.count > 1) {
                return Decimal(finding.count) +
                       " characters have no letter in the game's font (" + characters +
                       "): the game never sees them, and prints nothing for them.";
            }
            return "The game's font has no letter for " + Quoted(characters) +
                   ": the game never sees it, and prints nothing for it.";
        }
        case FindingKind::UnendedText:
            return "The choice has no end byte 02: the game reads on to the end of the text.";
        case FindingKind::EmptyChoice:
            return "The choice is empty: the game takes this " + std::string(found) +
                   " as its first letter and reads on to the next end byte.";
        case FindingKind::NullAddress:
            return "Address 000000 is no text: fill in the address to go to.";
        case FindingKind::HighAddress:
            return "The address's fourth byte is not 00: no text lies there, and the bytes after "
                   "it may belong to the next code.";
        case FindingKind::OutOfRange:
            return Quoted(Shown(found, 40)) +
                   " is past the game's table for this argument: the game reads whatever lies "
                   "beyond it.";
        case FindingKind::ChoiceWithoutText:
            return "Address 000000 here is a choice with no text: the menu leaves it out.";
        case FindingKind::ZeroFromWorkingMemory:
            return "00 here means: take the number from the working memory.";
        case FindingKind::ZeroFromArgumentMemory:
            return "00 here means: take the number from the argument memory.";
        case FindingKind::ProjectCode:
            return "The game as released has no code " + std::string(Shown(found, 12)) +
                   ": the project's own command writes it, as for a code its own assembly adds; "
                   "what the command writes after it is not read here.";
        case FindingKind::ScriptError:
        case FindingKind::ScriptWarning:
        case FindingKind::ScriptNote:
        case FindingKind::NotDialogue:
            // Script findings carry an index into explanation.messages. An index past its end
            // gives an empty string.
            return finding.message < explanation.messages.size()
                       ? Sentence(explanation.messages[finding.message])
                       : std::string();
    }
    return {};
}

std::string PieceProblems(const Explanation& explanation, const Piece& piece, std::string_view text,
                          std::size_t limit) {
    // Problems and notes are the two sides of IsProblem, and both follow the same limit rule.
    return JoinedFindings(explanation, piece, text, true, limit);
}

std::string PieceNotes(const Explanation& explanation, const Piece& piece, std::string_view text,
                       std::size_t limit) {
    return JoinedFindings(explanation, piece, text, false, limit);
}

namespace {

// `position`, the place of byte `from`, moved on to byte `to`.
TextPosition CountedOn(std::string_view text, std::size_t from, std::size_t to,
                       TextPosition position) {
    // Each step moves one whole character, adding one to the character count and Utf16Units of its
    // byte length to the UTF-16 count. It stops at `to` or at the end of the text, whichever comes
    // first.
    for (std::size_t at = from; at < to && at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        at += length;
        ++position.character;
        position.utf16 += Utf16Units(length);
    }
    return position;
}

std::size_t BeginByte(std::size_t index, std::string_view text, const Explanation& explanation) {
    // An index one past the last piece maps to the end of the text, so the stretch after the final
    // piece can be counted too.
    return index < explanation.pieces.size() ? explanation.pieces[index].span.begin : text.size();
}

}  // namespace

PiecePositions::PiecePositions(std::string_view text, const Explanation& explanation) {
    // The first mark is piece 0 at byte 0 with a zero position, so every index has a mark at or
    // before it.
    Mark last;
    m_marks.push_back(last);
    for (std::size_t index = 1; index <= explanation.pieces.size(); ++index) {
        const std::size_t byte = BeginByte(index, text, explanation);
        // A new mark is set once kEveryPieces pieces or kEveryBytes bytes have passed since the
        // last one. Each mark is counted on from the one before, so building takes a single pass
        // over the text.
        if (index - last.piece >= kEveryPieces || byte - last.byte >= kEveryBytes) {
            last = {index, byte, CountedOn(text, last.byte, byte, last.position)};
            m_marks.push_back(last);
        }
    }
}

TextPosition PiecePositions::Begin(std::size_t index, std::string_view text,
                                   const Explanation& explanation) const {
    // An empty mark list gives the zero position.
    if (m_marks.empty()) {
        return {};
    }
    // upper_bound finds the first mark past `index`, so the mark before it is the nearest one at
    // or before `index`. Only the characters between that mark and the piece's start are counted.
    const auto after = std::upper_bound(m_marks.begin(), m_marks.end(), index,
                                        [](std::size_t piece, const Mark& mark) {
                                            return piece < mark.piece;
                                        });
    const Mark& mark = *std::prev(after);
    return CountedOn(text, mark.byte, BeginByte(index, text, explanation), mark.position);
}

}  // namespace hexmonger::explain
