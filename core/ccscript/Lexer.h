#pragma once

// The first phase: a CCScript text cut into tokens, character by character
// as the compiler's scanner cuts it (src/lexer.cpp of ccscript_legacy),
// quirks included, so that every later phase sees what the compiler sees.
// Each token keeps where it stands in the text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ccscript/Diagnostics.h"
#include "core/explain/Explain.h"

namespace hexmonger::ccscript {

enum class Token : std::uint8_t {
    End,
    Identifier,
    Number,
    String,
    // Keywords
    Define,
    Flag,
    If,
    Else,
    Menu,
    Default,
    Command,
    And,
    Or,
    Not,
    Byte,
    Short,
    Long,
    Rom,
    RomTable,
    Import,
    InsertBin,
    Count,
    SetCount,
    // Punctuation
    LeftParen,
    RightParen,
    LeftBrace,
    RightBrace,
    LeftBracket,
    RightBracket,
    Period,
    Colon,
    Comma,
    Equals,
    Error,  // a token the scanner could not read; it has said why
};

/** A token as the compiler's messages name it ("end of file", "identifier", "(" ...). */
std::string_view TokenName(Token token);

/** A string literal's contents once its escapes are read, each character with its place. */
struct StringContents {
    std::string chars;
    std::vector<std::uint32_t> places;  // where each character starts in the text
    std::vector<std::uint32_t> ends;    // and where it ends
};

struct Lexeme {
    Token token = Token::End;
    explain::Span span;
    std::int32_t number = 0;  // Number: its value, as the compiler keeps it (32 bits)
    char stringKind = ' ';    // String: ' ', or the '!' or '~' written before its quote
    bool escaped = false;     // String: escapes changed its contents (see StringOf)
    explain::Span contents;   // String: the text between its quotes
};

class Lexer {
public:
    /** Scans `text` from `begin`; what is wrong goes to `sink`. */
    Lexer(std::string_view text, DiagnosticSink& sink, std::size_t begin = 0,
          std::size_t end = std::string_view::npos);

    /** The next token; End from the end on. */
    Lexeme Next();
    /**
     * The token after the current one, without moving on. As the compiler's
     * does, a look-ahead that finds an unreadable token moves past it.
     */
    Token Peek();

    /** The contents of a String token, its escapes read. */
    StringContents StringOf(const Lexeme& lexeme) const;

    std::string_view Text() const { return m_text; }

private:
    void Advance();
    void JumpTo(std::size_t position);  // m_current becomes the character there
    Lexeme Scan();
    Lexeme ScanString(std::size_t open, char kind);
    Lexeme ScanIdentifier(std::size_t begin);
    Lexeme ScanNumber(std::size_t begin);
    std::size_t CharacterEnd(std::size_t at) const;
    void UnexpectedCharacter(char byte, explain::Span span);
    bool SkipBlockComment(std::size_t open);

    std::string_view m_text;
    DiagnosticSink& m_sink;
    std::size_t m_end;
    std::size_t m_next;     // the position after m_current
    char m_current = '\0';  // '\0' at the end, as the compiler's scanner has it
    // The token Peek found, kept for the Next that follows it.
    bool m_peeked = false;
    Lexeme m_peek;
    std::size_t m_peekFrom = 0;
    std::size_t m_peekTo = 0;
    char m_peekCurrent = '\0';
};

/** Reads a String token's contents as the compiler's scanner does. */
StringContents ReadStringContents(std::string_view text, explain::Span contents);

}  // namespace hexmonger::ccscript
