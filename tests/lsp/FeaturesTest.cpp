// What the server says about a small CoilSnake project of the test's own:
// the findings it publishes and when, and its answers about places.

#include <gtest/gtest.h>

#include <string>

#include "ServerSession.h"

namespace hexmonger::lsp::testkit {
namespace {

const std::string kShop =
    "// The baker\n"                                      // 0
    "baker_hello:\n"                                      // 1
    "    \"@Fresh bread![1D 0E FF 50]\" next\n"           // 2
    "    \"@Tell {name(1)} hi./ Come back soon!\" end\n"  // 3
    "baker_sold_out:\n"                                   // 4
    "    \"@All gone.[18 0B]\" goto(sign.sign_text)\n";   // 5

const std::string kSign =
    "command fanfare(n) \"[1F 02 {byte n}]\"\n"                        // 0
    "sign_text:\n"                                                     // 1
    "    \"@Supercalifragilisticexpialidocious!{fanfare(5)}\" next\n"  // 2
    "    \"@Population: 12.\" goto(shop.baker_hello)\n";               // 3

// A CoilSnake project: two scripts, every letter 6 pixels wide, window 01 of 19 x 8 tiles.
class Project : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, so tests share no files; the whole project is
    // written before any server runs, so files that are never opened, like sign.ccs, are still
    // part of it.
    Project() : m_folder(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        m_folder.Write("Project.snake", "CoilSnakeVersion: 4\n");
        m_folder.Write("ccscript/shop.ccs", kShop);
        m_folder.Write("ccscript/town/sign.ccs", kSign);
        std::string widths;
        // Characters 0 to 127 each get a width of 6; the list is built once and written for both
        // font files.
        for (int i = 0; i < 128; ++i) {
            widths += std::to_string(i) + ": 6\n";
        }
        m_folder.Write("Fonts/0_widths.yml", widths);
        m_folder.Write("Fonts/1_widths.yml", widths);
        m_folder.Write("window_configuration_table.yml", "1:\n  Width: 19\n  Height: 8\n");
    }

    // Every session initializes with the project folder as root and opens shop.ccs before the
    // caller's requests; the initialize answer takes id 1 and the open is version 1, so requests
    // in these tests start at id 2.
    Outcome Ask(const std::string& requests, Json capabilities = Json::object()) {
        return Serve(Initialize(std::move(capabilities), Root()) + Open(Shop(), kShop) + requests +
                     Quit());
    }
    std::string Root() const { return m_folder.Uri(); }
    std::string Shop() const { return m_folder.Uri("ccscript/shop.ccs"); }
    std::string Sign() const { return m_folder.Uri("ccscript/town/sign.ccs"); }

    Folder m_folder;
};

// Joins every diagnostic's message, one per line, so one substring search checks all of a file's
// findings whatever their order.
std::string Messages(const Json& diagnostics) {
    std::string all;
    for (const Json& diagnostic : diagnostics) {
        all += diagnostic["message"].get<std::string>() + "\n";
    }
    return all;
}

TEST_F(Project, FindingsOfEveryFileArePublishedWithTheLayoutsOwn) {
    const Outcome outcome = Ask("");
    const std::vector<Json> shop = outcome.Published(Shop());
    ASSERT_EQ(shop.size(), 1u);
    // Exactly one publication, carrying the opened version 1: the file is not published again
    // after it is opened.
    EXPECT_EQ(shop[0]["version"], 1);
    const Json& unknown = shop[0]["diagnostics"][0];
    EXPECT_EQ(unknown["message"],
              "The game has no such code: it reads these two bytes and does nothing.");
    // Severity 2 is the protocol's Warning; the range 16 to 21 covers exactly the five characters
    // "18 0B" inside the brackets.
    EXPECT_EQ(unknown["severity"], 2);
    EXPECT_EQ(unknown["range"]["start"], Json({{"line", 5}, {"character", 16}}));
    EXPECT_EQ(unknown["range"]["end"], Json({{"line", 5}, {"character", 21}}));
    // The file nobody opened, with what the window's layout finds.
    const std::vector<Json> sign = outcome.Published(Sign());
    // sign.ccs was never opened, yet its findings are published once too; its long word overflows
    // the window's line.
    ASSERT_EQ(sign.size(), 1u);
    EXPECT_NE(Messages(sign[0]["diagnostics"]).find("wider than the line"), std::string::npos)
        << sign[0];
}

TEST_F(Project, TextTheGameShowsOutsideItsWindowIsNotLaidOut) {
    // The game's code reads "credits" (a patch hands it the address): its
    // long word is no fault of the text window's.
    const std::string credits =
        "ROM[0xC10000] = long credits\n"
        "credits:\n    \"@Supercalifragilisticexpialidocious!\" end\n";
    // Written before Ask starts the server, so credits.ccs belongs to the project although it is
    // never opened.
    m_folder.Write("ccscript/credits.ccs", credits);
    const std::vector<Json> published = Ask("").Published(m_folder.Uri("ccscript/credits.ccs"));
    ASSERT_EQ(published.size(), 1u);
    const std::string said = Messages(published[0]["diagnostics"]);
    // Both searches go over the joined messages: one finding must say "does not run this", and the
    // long word, which overflows in sign.ccs, must bring no width finding here.
    EXPECT_NE(said.find("does not run this"), std::string::npos) << said;
    EXPECT_EQ(said.find("wider than the line"), std::string::npos) << said;
}

TEST_F(Project, DocumentsOutsideTheWorkspaceBringTheirCoilSnakeProject) {
    // No workspace folder: both files are read as the project above them, once.
    const Outcome outcome =
        Serve(Initialize() + Open(Shop(), kShop) + Open(Sign(), kSign) +
              Request(2, "textDocument/definition", At(Shop(), 5, 36)) + Quit());
    EXPECT_EQ(outcome.Answer(2)["result"]["uri"], Sign());
    // One publication per file shows the project is loaded once for both opened documents, not
    // once for each.
    EXPECT_EQ(outcome.Published(Shop()).size(), 1u);
    EXPECT_EQ(outcome.Published(Sign()).size(), 1u);
}

TEST_F(Project, AnEditIsPublishedOnceForItsLastVersion) {
    // Each change replaces one whole line: the range runs from the start of `line` to the start of
    // the next, so the text ends in a newline to keep the line count.
    const auto change = [&](int version, int line, const std::string& text) {
        return Notification("textDocument/didChange",
                            {{"textDocument", {{"uri", Shop()}, {"version", version}}},
                             {"contentChanges",
                              {{{"range",
                                 {{"start", {{"line", line}, {"character", 0}}},
                                  {"end", {{"line", line + 1}, {"character", 0}}}}},
                                {"text", text}}}}});
    };
    // The document is opened and changed twice before the server looks: one
    // compilation, for version 3, and nothing for the versions before it.
    const Outcome outcome = Ask(change(2, 5, "    \"@All gone.\" eob\n") +
                                change(3, 2, "    \"[1D 0E 00 FFFF]\" next\n"));
    const std::vector<Json> shop = outcome.Published(Shop());
    ASSERT_EQ(shop.size(), 1u);
    // Only version 3 is published: both changes are read before the server compiles, so earlier
    // versions are never reported.
    EXPECT_EQ(shop[0]["version"], 3);
    const std::string said = Messages(shop[0]["diagnostics"]);
    EXPECT_EQ(said.find("no such code"), std::string::npos) << said;
    EXPECT_NE(said.find("past the game's table"), std::string::npos) << said;
}

TEST_F(Project, PositionsCountInTheAgreedEncoding) {
    // 😀 is two UTF-16 units and four UTF-8 bytes: the code after "😀[" is at 4, 6 or 3.
    const std::string text = "\"😀[18 0B]\" end\n";
    // An empty list of encodings gets utf-16; a client offering utf-8 first gets utf-8; one
    // offering only utf-32 gets it.
    for (const auto& [encodings, expected, name] :
         {std::tuple{Json::array(), 4, "utf-16"}, std::tuple{Json{"utf-8", "utf-16"}, 6, "utf-8"},
          std::tuple{Json{"utf-32"}, 3, "utf-32"}}) {
        const Outcome outcome =
            Serve(Initialize({{"general", {{"positionEncodings", encodings}}}}) +
                  Open("untitled:emoji", text) +
                  Request(2, "textDocument/hover", At("untitled:emoji", 0, expected)) + Quit());
        EXPECT_EQ(outcome.Answer(1)["result"]["capabilities"]["positionEncoding"], name);
        const std::vector<Json> published = outcome.Published("untitled:emoji");
        ASSERT_EQ(published.size(), 1u);
        // The diagnostic's start and the hover position are the same column, so the server must
        // count both ways in the negotiated unit.
        EXPECT_EQ(published[0]["diagnostics"][0]["range"]["start"]["character"], expected) << name;
        EXPECT_NE(outcome.Answer(2)["result"]["contents"]["value"].get<std::string>().find("18 0B"),
                  std::string::npos);
    }
}

// One hover case: which file, where to point, and a piece of text the markdown answer must
// contain.
struct HoverRow {
    const char* name;
    // Line and character are zero-based and counted in UTF-16, the default, since these sessions
    // offer no encodings.
    bool shop;  // else sign
    int line;
    int character;
    const char* said;
};

class Hovers : public Project, public ::testing::WithParamInterface<HoverRow> {};

TEST_P(Hovers, SayWhatStandsThere) {
    const HoverRow& row = GetParam();
    // The client declares markdown as its only hover format, so the answer's kind must be
    // markdown.
    const Outcome outcome = Ask(
        Request(2, "textDocument/hover", At(row.shop ? Shop() : Sign(), row.line, row.character)),
        {{"textDocument", {{"hover", {{"contentFormat", {"markdown"}}}}}}});
    const Json answer = outcome.Answer(2)["result"];
    // A null result, nothing under the cursor, stops the row here rather than failing on the
    // lookups below.
    ASSERT_TRUE(answer.is_object()) << outcome.Answer(2);
    EXPECT_EQ(answer["contents"]["kind"], "markdown");
    EXPECT_NE(answer["contents"]["value"].get<std::string>().find(row.said), std::string::npos)
        << answer["contents"]["value"];
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Hovers,
    ::testing::Values(
        HoverRow{"Code", true, 2, 22, "character: FF the party; item: 50 Goddess Ribbon"},
        HoverRow{"UnknownCode", true, 5, 17, "The game has no such code"},
        HoverRow{"StandardCommand", true, 3, 45, "command end \"[13 02]\""},
        HoverRow{"CommandInString", true, 3, 13, "Here it makes `1C 02 01`"},
        HoverRow{"ProjectCommand", false, 2, 44, "command fanfare(n) \"[1F 02 {byte n}]\""},
        HoverRow{"LabelInAnotherFile", false, 3, 35,
                 "**Label** `baker_hello` in `shop.ccs`, line 2"},
        HoverRow{"Module", true, 5, 33, "**Module** `sign`"},
        // The string as the window breaks it: 136 pixels hold 19 letters of 7.
        HoverRow{"String", true, 3, 8, "```text\n@Tell Ness hi. Come \nback soon!\n```"},
        HoverRow{"WordTooWide", false, 2, 10, "◀ A word is"}),
    [](const ::testing::TestParamInfo<HoverRow>& info) { return std::string(info.param.name); });

TEST_F(Project, DefinitionsAndReferencesReachAcrossFiles) {
    const Outcome outcome = Ask(
        Request(2, "textDocument/definition", At(Shop(), 5, 36)) +
        Request(3, "textDocument/definition", At(Shop(), 3, 45)) +  // "end": the standard library's
        Request(4, "textDocument/references",
                {{"textDocument", {{"uri", Shop()}}},
                 {"position", {{"line", 1}, {"character", 3}}},
                 {"context", {{"includeDeclaration", true}}}}) +
        Request(5, "textDocument/references",
                {{"textDocument", {{"uri", Shop()}}},
                 {"position", {{"line", 2}, {"character", 34}}},  // "next"
                 {"context", {{"includeDeclaration", false}}}}));
    EXPECT_EQ(outcome.Answer(2)["result"], Json({{"uri", Sign()},
                                                 {"range",
                                                  {{"start", {{"line", 1}, {"character", 0}}},
                                                   {"end", {{"line", 1}, {"character", 9}}}}}}));
    // A command of the standard library has no document to point into, so the answer is null
    // rather than an error.
    EXPECT_TRUE(outcome.Answer(3)["result"].is_null());
    const Json labels = outcome.Answer(4)["result"];
    ASSERT_EQ(labels.size(), 2u) << labels;
    EXPECT_EQ(labels[0]["uri"], Shop());
    EXPECT_EQ(labels[1]["uri"], Sign());
    EXPECT_EQ(labels[1]["range"]["start"], Json({{"line", 3}, {"character", 33}}));
    EXPECT_EQ(outcome.Answer(5)["result"].size(), 2u) << outcome.Answer(5);  // "next" in both files
}

TEST_F(Project, SymbolsOfAFileAndOfTheWorkspace) {
    // Hierarchical symbols are declared supported; the query "TEXT" must match sign_text despite
    // its case, and no label of shop.ccs.
    const Outcome outcome = Ask(
        Request(2, "textDocument/documentSymbol", {{"textDocument", {{"uri", Shop()}}}}) +
            Request(3, "workspace/symbol", {{"query", "TEXT"}}),
        {{"textDocument", {{"documentSymbol", {{"hierarchicalDocumentSymbolSupport", true}}}}}});
    const Json file = outcome.Answer(2)["result"];
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0]["name"], "baker_hello");
    EXPECT_EQ(file[0]["range"]["end"],
              Json({{"line", 4}, {"character", 0}}));  // up to the next label
    EXPECT_EQ(file[1]["name"], "baker_sold_out");
    const Json found = outcome.Answer(3)["result"];
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["name"], "sign_text");
    EXPECT_EQ(found[0]["location"]["uri"], Sign());
}

// Collects every completion item's label in answer order; the "sign." check compares them as an
// ordered list.
std::vector<std::string> Labels(const Json& answer) {
    std::vector<std::string> labels;
    for (const Json& item : answer["result"]["items"]) {
        labels.push_back(item["label"]);
    }
    return labels;
}

// Returns a pointer into `answer`, valid only while that Json lives; null when no item has that
// label.
const Json* Item(const Json& answer, std::string_view label) {
    for (const Json& item : answer["result"]["items"]) {
        if (item["label"] == label) {
            return &item;
        }
    }
    return nullptr;
}

TEST_F(Project, CompletionOffersWhatTheCursorCanTake) {
    const auto edit = [&](int version, const std::string& line) {
        return Notification("textDocument/didChange",
                            {{"textDocument", {{"uri", Shop()}, {"version", version}}},
                             {"contentChanges",
                              {{{"range",
                                 {{"start", {{"line", 6}, {"character", 0}}},
                                  {"end", {{"line", 6}, {"character", 0}}}}},
                                {"text", line}}}}});
    };
    const auto ask = [&](int id, int character) {
        return Request(id, "textDocument/completion", At(Shop(), 6, character));
    };
    const Outcome outcome = Ask(ask(2, 0) + edit(2, "\"[1D 0E FF ") + ask(3, 11) + edit(3, "\" ") +
                                ask(4, 0) + edit(4, "itemname(") + ask(5, 9) + edit(5, "sign.") +
                                ask(6, 5) + edit(6, "\"[1D ") + ask(7, 5));
    // Anywhere: commands, labels of the file, modules, keywords.
    const std::vector<std::string> any = Labels(outcome.Answer(2));
    for (const char* expected : {"goto", "baker_hello", "sign", "menu", "FLOAT_BUSGUY2"}) {
        EXPECT_NE(std::find(any.begin(), any.end(), expected), any.end()) << expected;
    }
    // In a bracket after "1D 0E FF": the items, written in hex.
    const Json inBracket = outcome.Answer(3);
    // Inside a bracket the item comes as a text edit writing its hex byte, 50.
    const Json* ribbon = Item(inBracket, "Goddess Ribbon");
    ASSERT_NE(ribbon, nullptr) << inBracket;
    EXPECT_EQ((*ribbon)["textEdit"]["newText"], "50");
    // A command's argument: the items, in decimal.
    const Json inCall = outcome.Answer(5);
    ribbon = Item(inCall, "Goddess Ribbon");
    ASSERT_NE(ribbon, nullptr);
    // As a command argument the same item is inserted in decimal: hex 50 is 5 × 16 = 80.
    EXPECT_EQ((*ribbon)["insertText"], "80");
    // After "sign.": what that file defines.
    EXPECT_EQ(Labels(outcome.Answer(6)), (std::vector<std::string>{"fanfare", "sign_text"}));
    // After "[1D ": the second bytes of that family, by name.
    const Json family = outcome.Answer(7);
    const Json* give = Item(family, "Give an item, noting the slot");
    ASSERT_NE(give, nullptr);
    EXPECT_EQ((*give)["textEdit"]["newText"], "0E");
}

}  // namespace
}  // namespace hexmonger::lsp::testkit
