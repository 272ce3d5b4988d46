// Where each name of a compiled project is written and what it stands for.

#include "core/ccscript/Names.h"

#include <gtest/gtest.h>

#include <string>

namespace hexmonger::ccscript {
namespace {

// The text is laid out so that each name's n-th written place, as counted by Nth, lands on a
// different use: "top" is written four times, as the outer label, its goto, the block's label and
// the block's goto.
const std::string kMain =
    "command greet(who) \"{name(who)}\"\n"
    "define answer = 42\n"
    "top:\n"
    "    \"Hi {greet(1)}\" goto(top)\n"
    "    { top: \"inner\" goto(top) }\n"                 // a block's own label hides the file's
    "    \"\\\"x{goto(other.far)}\\\" \" byte answer\n"  // escapes: its "{...}" read from the
                                                         // contents
    "    mystery\n";
// "far:" is a definition, so goto(main.top) is the only label use here that is not one, which the
// check at the end relies on.
const std::string kOther = "far:\n    \"Far\" goto(main.top) next\n";

// The n-th place (from 0) where `what` is written in `text`.
std::size_t Nth(const std::string& text, std::string_view what, int n) {
    std::size_t at = text.find(what);
    while (n-- > 0) {
        // Each further round searches from one past the last hit, so n = 2 for "top" skips two
        // places and returns where the block's own label begins.
        at = text.find(what, at + 1);
    }
    return at;
}

// No added file has this number; rows marked with it are only checked for landing in a builtin
// module, not for a module number or a target.
constexpr ModuleId kStandard = 99;  // a module of the standard library

struct Expected {
    std::string_view name;
    int nth;  // which place of the name in main.ccs
    NameKind kind;
    bool definition;
    ModuleId module;
    // Left 0 for standard, Module and Unknown rows, whose target the loop does not compare.
    std::size_t target;  // where its definition's name begins in that module
};

TEST(Names, AreFoundAsTheEvaluatorLooksThemUp) {
    Project project(Project::Options{});
    project.AddFile("main.ccs", kMain);
    project.AddFile("sub/other.ccs", kOther);
    project.Compile();
    // Uses of module 0, which the rows below take to be main.ccs, with sub/other.ccs as 1, in the
    // order the files were added.
    const std::vector<NameUse> uses = NameUses(project, 0);
    const std::size_t top = Nth(kMain, "top", 0);
    const Expected expected[] = {
        {"greet", 0, NameKind::Command, true, 0, Nth(kMain, "greet", 0)},
        {"who", 0, NameKind::Parameter, true, 0, Nth(kMain, "who", 0)},
        {"name", 0, NameKind::Command, false, kStandard, 0},
        {"who", 1, NameKind::Parameter, false, 0, Nth(kMain, "who", 0)},
        {"answer", 0, NameKind::Constant, true, 0, Nth(kMain, "answer", 0)},
        {"top", 0, NameKind::Label, true, 0, top},
        {"greet", 1, NameKind::Command, false, 0, Nth(kMain, "greet", 0)},
        {"top", 1, NameKind::Label, false, 0, top},
        {"top", 2, NameKind::Label, true, 0, Nth(kMain, "top", 2)},
        {"top", 3, NameKind::Label, false, 0, Nth(kMain, "top", 2)},
        {"other", 0, NameKind::Module, false, 1, 0},
        {"far", 0, NameKind::Label, false, 1, 0},
        {"answer", 1, NameKind::Constant, false, 0, Nth(kMain, "answer", 0)},
        {"mystery", 0, NameKind::Unknown, false, 0, 0},
    };
    // Each row is matched by where its name begins, so the row fails if no use starts there or if
    // that use does not end exactly one name-length later.
    for (const Expected& e : expected) {
        const std::size_t at = Nth(kMain, e.name, e.nth);
        const auto use = std::find_if(uses.begin(), uses.end(),
                                      [&](const NameUse& u) { return u.span.begin == at; });
        ASSERT_NE(use, uses.end()) << e.name << " #" << e.nth;
        EXPECT_EQ(use->span.end, at + e.name.size()) << e.name << " #" << e.nth;
        EXPECT_EQ(use->kind, e.kind) << e.name << " #" << e.nth;
        EXPECT_EQ(use->definition, e.definition) << e.name << " #" << e.nth;
        if (e.module == kStandard) {
            EXPECT_TRUE(project.GetModule(use->module).builtin) << e.name;
            continue;
        }
        // An unknown name has no module to compare, and a module name has no target to compare.
        if (e.kind != NameKind::Unknown) {
            EXPECT_EQ(use->module, e.module) << e.name << " #" << e.nth;
        }
        if (e.kind != NameKind::Unknown && e.kind != NameKind::Module) {
            EXPECT_EQ(use->target.begin, e.target) << e.name << " #" << e.nth;
        }
    }
    // The other file's qualified use of main's label.
    const std::vector<NameUse> other = NameUses(project, 1);
    // Takes the first label use that is not a definition, which in other.ccs is goto(main.top).
    const auto back = std::find_if(other.begin(), other.end(), [](const NameUse& u) {
        return u.kind == NameKind::Label && !u.definition;
    });
    ASSERT_NE(back, other.end());
    EXPECT_EQ(back->module, 0u);
    EXPECT_EQ(back->target.begin, top);
    // Uses come back ordered by where each one begins in the text.
    EXPECT_TRUE(std::is_sorted(uses.begin(), uses.end(), [](const NameUse& a, const NameUse& b) {
        return a.span.begin < b.span.begin;
    }));
}

}  // namespace
}  // namespace hexmonger::ccscript
