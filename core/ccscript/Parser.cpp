/*
 * Turns CCScript text into a flat syntax tree by recursive descent. A Parser holds one Lexer, a
 * lookahead token (m_sym) and the token just consumed (m_last), and each production method
 * consumes tokens through Accept and Expect and appends nodes to the Tree it was given. A node
 * stores its children as a range (first, count) in tree.children, so it can only be added after
 * its children have ids, which puts children before parents in tree.nodes. Child lists of any
 * length are collected on m_stack from a Mark and moved out by AddGathered. The "{...}" parts of a
 * string are read by nested Parsers writing into the same Tree, with their faults kept apart in
 * stringFaults.
 */
#include "core/ccscript/Parser.h"

#include <string>
#include <utility>
#include <vector>

#include "core/ccscript/Lexer.h"

namespace hexmonger::ccscript {

namespace {

using explain::Span;

// Writes into a Tree it does not own, so a nested Parser for a string's braces can append nodes to
// the same tree while the outer one is between nodes; each Parser keeps its own m_stack.
class Parser {
public:
    // begin and end are handed to the lexer; m_end is clamped to the text's size, so the default
    // npos means the end of the text and the warning span in Expression stays inside it.
    Parser(Tree& tree, DiagnosticSink& sink, std::size_t begin = 0,
           std::size_t end = std::string_view::npos)
        : m_lexer(tree.text, sink, begin, end),
          m_sink(sink),
          m_tree(tree),
          m_end(std::min(end, tree.text.size())) {}

    void File() {
        // Room for a file's nodes as scripts usually need them.
        m_tree.nodes.reserve(m_tree.text.size() / 8 + 16);
        m_tree.children.reserve(m_tree.text.size() / 8 + 16);
        Next();  // prime the pump
        // Each pass consumes at least one token, either the import keyword or the first token of a
        // statement (Primary skips any token it cannot use), so the loop always reaches End.
        while (m_sym.token != Token::End) {
            if (Accept(Token::Import)) {
                if (Accept(Token::Identifier)) {
                    // A bare name is kept with isString false; Project::Import later appends
                    // ".ccs" to it, while a string import is used as the file name as written.
                    m_tree.imports.push_back({m_last.span, false});
                } else {
                    Expect(Token::String);
                    // The contents span, not the whole token's span, is stored for a string
                    // import.
                    m_tree.imports.push_back({m_last.contents, true});
                }
            } else {
                // Only top-level statements are listed here; nested ones are reachable only as
                // children of Block nodes.
                m_tree.statements.push_back(Statement());
            }
        }
    }

    /** One expression, as the compiler reads the "{...}" of a string. */
    NodeId Expression() {
        // Set before the first token is read, so WhyNotHere words an empty "{}" as an empty brace
        // rather than as the end of the file.
        m_insideString = true;
        Next();
        const NodeId expression = ParseExpression();
        // StringParser::expression parses one expression and skips to the
        // "}" in silence: words or codes after it never reach the game.
        if (m_sym.token != Token::End) {
            // The warning runs from the first unread token to m_end, the end of the braces' inner
            // text, so it covers exactly what is dropped.
            m_sink.Warning({m_sym.span.begin, m_end},
                           "the compiler reads one expression in “{…}” and drops the rest, "
                           "up to the “}”, without a word: close the brace after the first "
                           "expression",
                           {});
        }
        return expression;
    }

private:
    // ---- Tokens

    void Next() {
        // m_last keeps the token just consumed; productions read its span, number or contents
        // right after Accept or Expect.
        m_last = m_sym;
        m_sym = m_lexer.Next();
        // The compiler's scanner keeps the text of the last name, number or
        // string it read; its messages name "[" and "]" by that text.
        if (m_sym.token == Token::String) {
            // Only strings, names, numbers and the keywords from Define to SetCount in the Token
            // order update m_stale; punctuation leaves it unchanged, so at a "[" or "]" it still
            // holds the last such text.
            m_stale = m_sym.contents;
        } else if (m_sym.token == Token::Identifier || m_sym.token == Token::Number ||
                   (m_sym.token >= Token::Define && m_sym.token <= Token::SetCount)) {
            m_stale = m_sym.span;
        }
    }

    // On a mismatch nothing is consumed, which lets callers try alternatives in turn.
    bool Accept(Token token) {
        if (m_sym.token == token) {
            Next();
            return true;
        }
        return false;
    }

    // A mismatch is reported but still consumes nothing, so parsing goes on as if the token had
    // been there and the lookahead is left for the next rule.
    bool Expect(Token token) {
        if (Accept(token)) {
            return true;
        }
        // The third argument of Error carries the message in the compiler's wording, naming both
        // tokens by TokenName.
        const std::string compiler = "expected '" + std::string(TokenName(token)) + "', found '" +
                                     std::string(TokenName(m_sym.token)) + "'";
        m_sink.Error(m_sym.span,
                     "CCScript needs " + Quoted(TokenName(token)) + " here, not " + Found(m_sym),
                     compiler);
        return false;
    }

    // How a token is named in the words: its text, or what it is.
    std::string Found(const Lexeme& lexeme) const {
        // End, Error and String are named by what they are; every other token is quoted by the
        // source text its span covers.
        switch (lexeme.token) {
            case Token::End:
                return "the end of the file";
            case Token::Error:
                return "what could not be read";
            case Token::String:
                return "a string";
            default:
                return Quoted(m_tree.TextOf(lexeme.span));
        }
    }

    // Token::ToString of the compiler: the text of the token it names in
    // "symbol '...'".
    std::string CompilerToken(const Lexeme& lexeme) const {
        // A string is written as its kind character followed by its contents in double quotes; a
        // bracket is named by m_stale, the last name, number, string or keyword read before it,
        // not by the bracket itself.
        switch (lexeme.token) {
            case Token::String:
                return std::string(1, lexeme.stringKind) + "\"" +
                       std::string(m_tree.TextOf(lexeme.contents)) + "\"";
            case Token::End:
            case Token::Error:
                return "INVALID_TOKEN";
            case Token::LeftBracket:
            case Token::RightBracket:
                return std::string(m_tree.TextOf(m_stale));
            default:
                return std::string(m_tree.TextOf(lexeme.span));
        }
    }

    // ---- Nodes

    NodeId Add(Node node, std::initializer_list<NodeId> children = {}) {
        // The children are copied to the end of tree.children and the node records where they
        // start and how many there are; the returned id is the node's index in tree.nodes.
        node.first = static_cast<std::uint32_t>(m_tree.children.size());
        node.count = static_cast<std::uint32_t>(children.size());
        m_tree.children.insert(m_tree.children.end(), children.begin(), children.end());
        m_tree.nodes.push_back(node);
        return static_cast<NodeId>(m_tree.nodes.size() - 1);
    }

    // Children of a node with any number of them are gathered on one stack,
    // from `mark` on, and moved to the tree when the node is made.
    std::size_t Mark() const { return m_stack.size(); }
    // Copies m_stack from mark to the top into tree.children, then cuts the stack back to mark. A
    // nested gather, such as a block inside a block, pushes above the outer mark and is removed
    // before the outer node is made, so marks stay nested.
    NodeId AddGathered(Node node, std::size_t mark) {
        node.first = static_cast<std::uint32_t>(m_tree.children.size());
        node.count = static_cast<std::uint32_t>(m_stack.size() - mark);
        m_tree.children.insert(m_tree.children.end(),
                               m_stack.begin() + static_cast<std::ptrdiff_t>(mark), m_stack.end());
        m_stack.resize(mark);
        m_tree.nodes.push_back(node);
        return static_cast<NodeId>(m_tree.nodes.size() - 1);
    }

    // The span runs from begin to the end of the last consumed token; max keeps it from running
    // backwards, so begin 40 with m_last ending at 35 gives 40..40.
    Node Make(NodeKind kind, std::size_t begin) const {
        Node node;
        node.kind = kind;
        node.span = {begin, std::max(begin, m_last.span.end)};
        return node;
    }

    // Where the next node starts: the start of the lookahead token, taken before it is consumed.
    std::size_t Begin() const { return m_sym.span.begin; }

    // ---- Production rules

    // stmt := '{' (stmt)* '}' | command-def | const-def | rom-write | expr
    NodeId Statement() {
        const std::size_t begin = Begin();
        if (Accept(Token::LeftBrace)) {
            const std::size_t mark = Mark();
            // The End check stops an unclosed block at the end of the file; Expect then reports
            // the missing "}".
            while (m_sym.token != Token::RightBrace && m_sym.token != Token::End) {
                const NodeId statement = Statement();
                m_stack.push_back(statement);
            }
            Expect(Token::RightBrace);
            return AddGathered(Make(NodeKind::Block, begin), mark);
        }
        if (Accept(Token::Command)) {
            return CommandDefinition(begin);
        }
        if (Accept(Token::Define)) {
            return ConstDefinition(begin);
        }
        if (Accept(Token::Rom)) {
            // Both ROM write forms share the RomWrite kind and keep their keyword span in extra;
            // they also differ in child count, two (base, value) here against four below.
            const Span keyword = m_last.span;
            Expect(Token::LeftBracket);
            const NodeId base = ParseExpression();
            Expect(Token::RightBracket);
            Expect(Token::Equals);
            const NodeId value = ParseExpression();
            Node node = Make(NodeKind::RomWrite, begin);
            node.extra = keyword;
            return Add(node, {base, value});
        }
        if (Accept(Token::RomTable)) {
            const Span keyword = m_last.span;
            Expect(Token::LeftBracket);
            const NodeId base = ParseExpression();
            Expect(Token::Comma);
            const NodeId size = ParseExpression();
            Expect(Token::Comma);
            const NodeId index = ParseExpression();
            Expect(Token::RightBracket);
            Expect(Token::Equals);
            const NodeId value = ParseExpression();
            Node node = Make(NodeKind::RomWrite, begin);
            node.extra = keyword;
            // Children in order: base, size, index, value.
            return Add(node, {base, size, index, value});
        }
        const NodeId expression = ParseExpression();
        // Any other statement is an expression, wrapped so that statement nodes and expression
        // nodes stay distinct kinds.
        return Add(Make(NodeKind::ExprStmt, begin), {expression});
    }

    // if-expr := 'if' expr expr [ 'else' expr ]
    NodeId If(std::size_t begin, Span keyword) {
        // Condition and branch follow each other with no separator, so the condition ends wherever
        // ParseExpression stops.
        const NodeId condition = ParseExpression();
        const NodeId then = ParseExpression();
        Span otherwise;
        // Without "else" the node has two children and extra keeps an empty Span; with it, three
        // children and the else keyword's span.
        NodeId elseNode = kNoNode;
        if (Accept(Token::Else)) {
            otherwise = m_last.span;
            elseNode = ParseExpression();
        }
        Node node = Make(NodeKind::If, begin);
        node.name = keyword;
        node.extra = otherwise;
        if (elseNode == kNoNode) {
            return Add(node, {condition, then});
        }
        return Add(node, {condition, then, elseNode});
    }

    // menu-expr := 'menu' [INT] '{' ( ['default'] expr ':' expr )* '}'
    NodeId Menu(std::size_t begin, Span keyword) {
        // -1 in columns or defaultOption means none was given.
        int columns = -1;
        if (Accept(Token::Number)) {
            columns = m_last.number;
        }
        Expect(Token::LeftBrace);
        const std::size_t mark = Mark();
        int defaultOption = -1;
        int options = 0;
        while (m_sym.token != Token::RightBrace && m_sym.token != Token::End) {
            if (Accept(Token::Default)) {
                if (defaultOption != -1) {
                    m_sink.Warning(keyword,
                                   "a menu has one default option; the last one marked is taken",
                                   "menu has more than one default option");
                }
                // The default is the option's index counted from 0: in menu { "a": x default "b":
                // y } it is 1, and a later "default" overwrites an earlier one after the warning.
                defaultOption = options;
            }
            const NodeId option = ParseExpression();
            // Each option pushes two children, the option and then its result, so child 2i is
            // option i and child 2i+1 its result.
            m_stack.push_back(option);
            Expect(Token::Colon);
            const NodeId result = ParseExpression();
            m_stack.push_back(result);
            ++options;
        }
        Expect(Token::RightBrace);
        Node node = Make(NodeKind::Menu, begin);
        node.name = keyword;
        node.number = columns;
        node.number2 = defaultOption;
        return AddGathered(node, mark);
    }

    // command-def := 'command' ident [ '(' [ ident ( ',' ident )* ] ')' ] expr
    NodeId CommandDefinition(std::size_t begin) {
        Expect(Token::Identifier);
        const Span name = m_last.span;
        // Parameter names go into the tree-wide names vector and the node keeps only the first
        // index and count; with three names already stored, "(a, b)" gives firstName 3 and
        // nameCount 2.
        const auto firstName = static_cast<std::uint32_t>(m_tree.names.size());
        if (Accept(Token::LeftParen)) {
            if (m_sym.token != Token::RightParen) {
                Expect(Token::Identifier);
                m_tree.names.push_back(m_last.span);
            }
            while (m_sym.token != Token::RightParen && m_sym.token != Token::End) {
                // A failed Expect consumes nothing, so without these breaks the loop would spin
                // forever on the same token; the rest is left for Expect(RightParen) to report.
                if (!Expect(Token::Comma)) {
                    break;
                }
                if (!Expect(Token::Identifier)) {
                    break;
                }
                m_tree.names.push_back(m_last.span);
            }
            Expect(Token::RightParen);
        }
        const auto nameCount = static_cast<std::uint32_t>(m_tree.names.size()) - firstName;
        const NodeId body = ParseExpression();
        // ParseExpression wraps a braced body as a BlockExpr whose one child, at children[first],
        // is the Block that gets the flag.
        if (m_tree.nodes[body].kind == NodeKind::BlockExpr) {
            // A command's block runs in the command's own scope.
            m_tree.nodes[m_tree.children[m_tree.nodes[body].first]].noScope = true;
        }
        Node node = Make(NodeKind::CommandDef, begin);
        node.name = name;
        node.firstName = firstName;
        node.nameCount = nameCount;
        return Add(node, {body});
    }

    // const-def := 'define' ident '=' expr
    NodeId ConstDefinition(std::size_t begin) {
        Expect(Token::Identifier);
        const Span name = m_last.span;
        Expect(Token::Equals);
        const NodeId value = ParseExpression();
        Node node = Make(NodeKind::ConstDef, begin);
        node.name = name;
        return Add(node, {value});
    }

    // expr := if-expr | menu-expr | label | block | bounded | insertbin
    //       | factor [ ('and' | 'or') expr ]
    NodeId ParseExpression() {
        const std::size_t begin = Begin();
        if (Accept(Token::If)) {
            return If(begin, m_last.span);
        }
        if (Accept(Token::Menu)) {
            return Menu(begin, m_last.span);
        }
        // Peek looks at the token after the lookahead without consuming it, the second token of
        // lookahead needed to tell a label "x:" from an expression that starts with a name.
        if (m_sym.token == Token::Identifier && m_lexer.Peek() == Token::Colon) {
            Accept(Token::Identifier);
            const Span name = m_last.span;
            Accept(Token::Colon);
            Node node = Make(NodeKind::Label, begin);
            node.name = name;
            return Add(node);
        }
        if (m_sym.token == Token::LeftBrace) {
            // Statement reads the braces as a Block; the BlockExpr node wrapping it lets a block
            // stand where an expression is expected.
            const NodeId block = Statement();
            return Add(Make(NodeKind::BlockExpr, begin), {block});
        }
        if (m_sym.token == Token::Byte || m_sym.token == Token::Short ||
            m_sym.token == Token::Long) {
            return Bounded(begin);
        }
        if (Accept(Token::InsertBin)) {
            return InsertBin(begin);
        }
        const NodeId first = Factor();
        // "and" and "or" share one level and group to the right, since the right side is a whole
        // expression: a and b or c gives And(a, Or(b, c)).
        if (Accept(Token::And) || Accept(Token::Or)) {
            const NodeKind kind = m_last.token == Token::And ? NodeKind::And : NodeKind::Or;
            const Span keyword = m_last.span;
            const NodeId second = ParseExpression();
            Node node = Make(kind, begin);
            node.name = keyword;
            return Add(node, {first, second});
        }
        return first;
    }

    // bounded := ('byte' | 'short' | 'long') [ '[' INT ']' ] expr
    NodeId Bounded(std::size_t begin) {
        // ParseExpression only looked at the byte, short or long keyword; Next consumes it here.
        // The width is its byte count, 1, 2 or 4, and number stays -1 without "[...]".
        Next();
        const Token size = m_last.token;
        Node node;
        node.width = static_cast<std::int8_t>(size == Token::Byte    ? 1
                                              : size == Token::Short ? 2
                                                                     : 4);
        node.name = m_last.span;
        node.number = -1;
        if (Accept(Token::LeftBracket)) {
            Expect(Token::Number);
            node.number = m_last.number;
            Expect(Token::RightBracket);
        }
        const NodeId expression = ParseExpression();
        // Make is called after the operand so the span covers it; only kind and span are copied
        // over, keeping width, name and number set above.
        const Node made = Make(NodeKind::Bounded, begin);
        node.kind = made.kind;
        node.span = made.span;
        return Add(node, {expression});
    }

    // insertbin := 'insertbin' [ '[' INT [ ',' INT ] ']' ] STRING
    NodeId InsertBin(std::size_t begin) {
        // Without brackets the offset is 0 and size -1; a size needs the offset before it.
        int offset = 0;
        int size = -1;
        if (Accept(Token::LeftBracket)) {
            Expect(Token::Number);
            offset = m_last.number;
            if (Accept(Token::Comma)) {
                Expect(Token::Number);
                size = m_last.number;
            }
            Expect(Token::RightBracket);
        }
        Expect(Token::String);
        Node node = Make(NodeKind::InsertBin, begin);
        node.name = m_last.contents;
        node.number = offset;
        node.number2 = size;
        return Add(node);
    }

    // count := 'count' '(' STRING [ ',' INT [ ',' INT ] ] ')'
    NodeId CountExpression(std::size_t begin) {
        Expect(Token::LeftParen);
        Expect(Token::String);
        const Span id = m_last.contents;
        // Defaults when left out: offset 0, multiple 1.
        int offset = 0;
        int multiple = 1;
        if (Accept(Token::Comma)) {
            Expect(Token::Number);
            offset = m_last.number;
            if (Accept(Token::Comma)) {
                Expect(Token::Number);
                multiple = m_last.number;
            }
        }
        Expect(Token::RightParen);
        Node node = Make(NodeKind::Count, begin);
        node.name = id;
        node.number = offset;
        node.number2 = multiple;
        return Add(node);
    }

    // setcount := 'setcount' '(' STRING ',' INT ')'
    NodeId SetCountExpression(std::size_t begin) {
        Expect(Token::LeftParen);
        Expect(Token::String);
        const Span id = m_last.contents;
        Expect(Token::Comma);
        Expect(Token::Number);
        const int value = m_last.number;
        Expect(Token::RightParen);
        Node node = Make(NodeKind::SetCount, begin);
        node.name = id;
        node.number = value;
        return Add(node);
    }

    // factor := 'flag' primary | '(' expr ')' | 'not' factor | primary
    NodeId Factor() {
        const std::size_t begin = Begin();
        if (Accept(Token::Flag)) {
            const Span keyword = m_last.span;
            const NodeId value = Primary();
            Node node = Make(NodeKind::Flag, begin);
            node.name = keyword;
            return Add(node, {value});
        }
        // Parentheses add no node: the inner expression's id is returned as is.
        if (Accept(Token::LeftParen)) {
            const NodeId inner = ParseExpression();
            Expect(Token::RightParen);
            return inner;
        }
        if (Accept(Token::Not)) {
            const Span keyword = m_last.span;
            // "not" takes a Factor, not a whole expression, so not a and b gives And(Not(a), b).
            const NodeId value = Factor();
            Node node = Make(NodeKind::Not, begin);
            node.name = keyword;
            return Add(node, {value});
        }
        return Primary();
    }

    // primary := count | setcount | INT | STRING | ident [ '.' ident ] [ '(' args ')' ]
    NodeId Primary() {
        const std::size_t begin = Begin();
        if (Accept(Token::Count)) {
            return CountExpression(begin);
        }
        if (Accept(Token::SetCount)) {
            return SetCountExpression(begin);
        }
        if (Accept(Token::Number)) {
            Node node = Make(NodeKind::Number, begin);
            node.number = m_last.number;
            return Add(node);
        }
        if (Accept(Token::String)) {
            Node node = Make(NodeKind::String, begin);
            node.name = m_last.contents;
            node.escaped = m_last.escaped;
            // An escaped string becomes a node with no children; its text is not searched for
            // "{...}".
            if (node.escaped) {
                return Add(node);
            }
            // The expressions of its "{...}": each from a "{" to the next "}",
            // as StringParser::expression finds them; read here, once.
            const std::size_t mark = Mark();
            // A separate sink gathers the nested parses' faults so they are recorded against this
            // string's node in stringFaults instead of going to m_sink.
            DiagnosticSink faults;
            for (std::size_t at = node.name.begin;;) {
                // Searching only up to name.end keeps both finds inside this string's contents;
                // for contents a{x}b{y} the loop reads x, then y, then stops when no "{" remains,
                // and a "{" with no "}" after it is passed over.
                const std::size_t open = m_tree.text.substr(0, node.name.end).find('{', at);
                if (open == std::string_view::npos) {
                    break;
                }
                const std::size_t close = m_tree.text.substr(0, node.name.end).find('}', open + 1);
                if (close == std::string_view::npos) {
                    break;
                }
                // The nested Parser reads only from open + 1 to close, writes into the same tree
                // and returns the expression's id, which becomes a child of the string node.
                const NodeId expression = Parser(m_tree, faults, open + 1, close).Expression();
                m_stack.push_back(expression);
                at = close + 1;
            }
            // faulted is set before the node is added, and the faults are stored once its id is
            // known.
            node.faulted = !faults.All().empty();
            const NodeId id = AddGathered(node, mark);
            for (const Diagnostic& fault : faults.All()) {
                m_tree.stringFaults.emplace_back(id, fault);
            }
            return id;
        }
        if (Accept(Token::Identifier)) {
            Node node;
            node.kind = NodeKind::Ident;
            node.name = m_last.span;
            if (Accept(Token::Period)) {
                // With a period the first name becomes the module and the second the name: m.f
                // gives module m and name f.
                node.module = node.name;
                Expect(Token::Identifier);
                node.name = m_last.span;
            }
            const std::size_t mark = Mark();
            // hasParens tells a call with no arguments, f(), from a bare name f.
            if (Accept(Token::LeftParen)) {
                node.hasParens = true;
                if (m_sym.token != Token::RightParen) {
                    const NodeId argument = ParseExpression();
                    m_stack.push_back(argument);
                }
                // A failed Expect(Comma) consumes nothing, but ParseExpression consumes at least
                // one token on every path, so the loop moves on and ends at ")" or End.
                while (m_sym.token != Token::RightParen && m_sym.token != Token::End) {
                    Expect(Token::Comma);
                    const NodeId argument = ParseExpression();
                    m_stack.push_back(argument);
                }
                Expect(Token::RightParen);
            }
            node.span = {begin, std::max(begin, m_last.span.end)};
            return AddGathered(node, mark);
        }
        // Nothing an expression can begin with: the token is passed over.
        Next();
        // The token has already been consumed, so parsing always moves on; an Error node with its
        // span is returned so callers still get an id. The third argument names the token in the
        // "symbol '...'" wording through CompilerToken.
        m_sink.Error(m_last.span, WhyNotHere(m_last), "symbol '" + CompilerToken(m_last) + "'");
        return Add(Make(NodeKind::Error, m_last.span.begin));
    }

    // For End the words depend on m_insideString: inside a string's braces the text ends at "}",
    // which is not the end of the file.
    std::string WhyNotHere(const Lexeme& lexeme) const {
        switch (lexeme.token) {
            case Token::End:
                return m_insideString ? "“{...}” holds no expression (a number, a name, a call)"
                                      : "the file ends where an expression (a string, a number, "
                                        "a name) should follow";
            case Token::Error:
                return "what could not be read stands where an expression should";
            default:
                return Found(lexeme) +
                       " cannot stand here: an expression (a string, a number, a "
                       "name) should";
        }
    }

    Lexer m_lexer;
    DiagnosticSink& m_sink;
    Tree& m_tree;
    std::size_t m_end;  // where the text read ends
    // The lookahead token, not yet consumed.
    Lexeme m_sym;
    // The token consumed most recently, read by the productions after Accept and Expect.
    Lexeme m_last;
    Span m_stale;  // the text of the last name, number or string read
    // Child ids of nodes still being built, between a Mark and its AddGathered.
    std::vector<NodeId> m_stack;
    bool m_insideString = false;  // reading the "{...}" of a string
};

}  // namespace

Tree ParseFile(std::string_view text, DiagnosticSink& sink) {
    Tree tree;
    tree.text = text;
    // The temporary Parser writes into tree and ends with File; the tree is returned with its
    // nodes, statements and imports.
    Parser(tree, sink).File();
    return tree;
}

Tree ParseExpression(std::string_view text, DiagnosticSink& sink, std::size_t begin) {
    Tree tree;
    tree.text = text;
    // The one expression's id is stored as the only statement; end defaults to npos, so the
    // warning in Expression covers all the text after the expression.
    tree.statements.push_back(Parser(tree, sink, begin).Expression());
    return tree;
}

}  // namespace hexmonger::ccscript
