#include "core/ccscript/Dialogue.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace hexmonger::ccscript {

namespace {

using explain::Span;

struct Place {
    std::uint32_t begin = 0;  // a range of ROM addresses, end excluded
    std::uint32_t end = 0;
    std::string_view who;
};

// `_asmptr(loc, label)` writes at loc + 1 and loc + 6, `_lasmptr` at loc + 1
// and loc + 7: a pointer "at loc" is the twelve bytes from it.

// Where the game's code hands a pointer to the text reader (the standard
// library's commands that write them; sprite_link's table holds 17 bytes an
// entry for the sprites there are).
constexpr std::array<Place, 4> kTextReaderPointers{{
    {0xCF898E, 0xCF898E + 0x11 * 1584, "sprite_link"},
    {0xC1FEA4, 0xC1FEB0, "newgame_startup"},
    {0xC06B29, 0xC06B35, "on_refresh"},
    {0xC13BE9, 0xC13BF5, "on_check"},
}};

// Pointers that scenes with readers of their own follow, and where their
// text lay in the game.
constexpr std::array<Place, 8> kOtherReaders{{
    {0xC49DBD, 0xC49DC9, "the coffee scene's own reader"},
    {0xC49DC9, 0xC49DD5, "the tea scene's own reader"},
    {0xC49EA4, 0xC49EC4, "the flyovers' own reader"},
    {0xC4F252, 0xC4F25E, "the staff credits' own reader"},
    {0xE10000, 0xE1064A, "the coffee scene's own reader"},
    {0xE10652, 0xE10B7E, "the tea scene's own reader"},
    {0xE10B86, 0xE10C7A, "the flyovers' own reader"},
    {0xE1413F, 0xE14DE8, "the staff credits' own reader"},
}};

template <std::size_t N>
const Place* Find(const std::array<Place, N>& places, std::uint32_t address) {
    for (const Place& place : places) {
        if (address >= place.begin && address < place.end) {
            return &place;
        }
    }
    return nullptr;
}

std::string CodeAt(std::uint32_t address) {
    char text[48];
    std::snprintf(text, sizeof text, "the game's code (the patch at %02X:%04X)",
                  static_cast<unsigned>(address >> 16), static_cast<unsigned>(address & 0xFFFF));
    return text;
}

struct Region {
    ModuleId module = 0;
    std::uint32_t codeBegin = 0;  // its bytes in the module's code
    std::uint32_t codeEnd = 0;
    Span text;                    // its text, from the label on
    std::string reader;           // who hands its address to the game's code, if any
    bool toCode = false;          // a patch hands its address to the game's code
    bool dialogueSaysSo = false;  // a pointer at a text reader's place refers to it
    std::vector<std::size_t> from;    // regions whose code refers to it
    std::vector<std::size_t> jumpsFrom;  // of them, those whose reference is a jump to text
    bool other = false;             // the answer: not dialogue
};

// Whether the module's code ends its text just before `at`: an end code
// (02, also the end of "end", 13 02) or a jump (0A and an address).
bool EndsBefore(const Code& code, std::uint32_t at) {
    const auto& bytes = code.Bytes();
    const auto& marks = code.Marks();
    const auto isAddress = [&](std::uint32_t i) { return (marks[i] & kAddressMark) != 0; };
    if (at >= 1 && bytes[at - 1] == 0x02 && !isAddress(at - 1) &&
        (marks[at - 1] & kLetterMark) == 0) {
        return true;
    }
    if (at >= 5 && bytes[at - 5] == 0x0A && !isAddress(at - 5)) {
        for (std::uint32_t i = at - 4; i < at; ++i) {
            if (!isAddress(i)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// Whether code for the processor (65816) ends just before `at`: a return
// (RTS 60, RTL 6B, RTI 40) or a jump that does not come back (JMP 4C nnnn,
// JML 5C nnnnnn, BRA 80 nn, BRL 82 nnnn). Bytes only: an operand may look
// like one, which is why a stretch of code is only ever taken to run on.
bool CodeEndsBefore(const Code& code, std::uint32_t at) {
    const auto& bytes = code.Bytes();
    const auto is = [&](std::uint32_t back, std::uint8_t opcode) {
        return at >= back && bytes[at - back] == opcode;
    };
    return is(1, 0x60) || is(1, 0x6B) || is(1, 0x40) || is(3, 0x4C) || is(4, 0x5C) ||
           is(2, 0x80) || is(3, 0x82);
}

// Whether an address placed at `place` is written where a jump's address is.
bool IsJump(const std::vector<Span>& jumps, Span place) {
    auto it = std::upper_bound(jumps.begin(), jumps.end(), place.begin,
                               [](std::size_t at, const Span& s) { return at < s.begin; });
    while (it != jumps.begin()) {
        --it;
        if (place.begin <= it->end) {
            return true;
        }
        if (it->end < place.begin && it->begin < place.begin) {
            break;
        }
    }
    return false;
}

}  // namespace

std::vector<std::vector<OtherText>> FindOtherText(
    const Project& project, std::span<const std::vector<Span>> jumps) {
    std::vector<std::vector<OtherText>> result(project.ModuleCount());
    const auto& anchors = project.Anchors();

    // The regions of every module: from each top-level label to the next.
    std::vector<Region> regions;
    std::unordered_map<AnchorId, std::size_t> regionOf;
    std::vector<std::pair<std::size_t, std::size_t>> moduleRegions(project.ModuleCount());
    for (ModuleId id = 0; id < project.ModuleCount(); ++id) {
        const Module& module = project.GetModule(id);
        std::vector<AnchorId> placed;
        for (const AnchorId label : module.labels) {
            if (anchors[label].code == &module.code) {
                placed.push_back(label);
            }
        }
        std::stable_sort(placed.begin(), placed.end(), [&](AnchorId a, AnchorId b) {
            return anchors[a].at < anchors[b].at;
        });
        const std::size_t first = regions.size();
        for (std::size_t i = 0; i < placed.size(); ++i) {
            Region region;
            region.module = id;
            region.codeBegin = anchors[placed[i]].at;
            region.codeEnd = i + 1 < placed.size() ? anchors[placed[i + 1]].at : module.code.Size();
            region.text = {anchors[placed[i]].span.begin,
                           i + 1 < placed.size() ? anchors[placed[i + 1]].span.begin
                                                 : module.text.size()};
            regionOf[placed[i]] = regions.size();
            regions.push_back(region);
        }
        moduleRegions[id] = {first, regions.size()};
    }
    const auto regionAt = [&](ModuleId module, std::uint32_t at) -> std::optional<std::size_t> {
        const auto [first, last] = moduleRegions[module];
        const auto it = std::upper_bound(
            regions.begin() + static_cast<std::ptrdiff_t>(first),
            regions.begin() + static_cast<std::ptrdiff_t>(last), at,
            [](std::uint32_t position, const Region& r) { return position < r.codeBegin; });
        if (it == regions.begin() + static_cast<std::ptrdiff_t>(first)) {
            return std::nullopt;  // before the first label
        }
        return static_cast<std::size_t>(it - regions.begin()) - 1;
    };

    // What each patch says of the labels it refers to.
    for (const Patch& patch : project.Patches()) {
        if (patch.text && !(patch.address && Find(kOtherReaders, *patch.address))) {
            continue;  // a jump written elsewhere only redirects what reads there
        }
        for (const Reference& reference : patch.value.References()) {
            const auto found = regionOf.find(reference.anchor);
            if (found == regionOf.end()) {
                continue;
            }
            Region& region = regions[found->second];
            if (patch.address && Find(kTextReaderPointers, *patch.address)) {
                region.dialogueSaysSo = true;
            } else if (const Place* other = patch.address ? Find(kOtherReaders, *patch.address)
                                                          : nullptr) {
                region.toCode = true;
                region.reader = std::string(other->who);
            } else if (!patch.text) {
                region.toCode = true;
                if (region.reader.empty()) {
                    region.reader =
                        patch.address ? CodeAt(*patch.address) : std::string("the game's code");
                }
            }
        }
    }
    // Which regions' code refers to each region.
    for (ModuleId id = 0; id < project.ModuleCount(); ++id) {
        for (const Reference& reference : project.GetModule(id).code.References()) {
            const auto found = regionOf.find(reference.anchor);
            if (found == regionOf.end()) {
                continue;
            }
            const auto from = regionAt(id, reference.at);
            const std::size_t referrer = from ? *from : std::size_t(-1);
            regions[found->second].from.push_back(referrer);
            const bool jump = jumps.size() <= id ||
                              IsJump(jumps[id], project.GetModule(id).code.Places()[reference.at]);
            Region& target = regions[found->second];
            if (jump) {
                target.jumpsFrom.push_back(referrer);
            } else if (!target.dialogueSaysSo) {
                // An address in no code of the game that jumps to text (in a
                // code the project adds, say, that calls its own assembly):
                // the project's code takes it, not the text reader.
                target.toCode = true;
                if (target.reader.empty()) {
                    target.reader = "the project's own code (called by a code the game lacks)";
                }
            }
        }
    }

    // The zone that the game's code may reach: what a patch hands to it, what
    // that jumps to, and what runs on into the next stretch past no end (a
    // scene's text up to an end code, code up to a return or a jump).
    const auto runsOn = [&](std::size_t i) {
        if (i + 1 >= regions.size() || regions[i + 1].module != regions[i].module) {
            return false;
        }
        const Code& code = project.GetModule(regions[i].module).code;
        return !EndsBefore(code, regions[i].codeEnd) && !CodeEndsBefore(code, regions[i].codeEnd);
    };
    std::vector<std::vector<std::size_t>> to(regions.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        for (const std::size_t from : regions[i].from) {
            if (from != std::size_t(-1)) {
                to[from].push_back(i);
            }
        }
    }
    std::vector<std::size_t> queue;
    std::vector<bool> inZone(regions.size(), false);
    const auto reach = [&](std::size_t i, const std::string& reader) {
        if (!inZone[i] && !regions[i].dialogueSaysSo) {
            inZone[i] = true;
            if (regions[i].reader.empty()) {
                regions[i].reader = reader;
            }
            queue.push_back(i);
        }
    };
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (regions[i].toCode) {
            reach(i, regions[i].reader);
        }
    }
    while (!queue.empty()) {
        const std::size_t i = queue.back();
        queue.pop_back();
        for (const std::size_t next : to[i]) {
            reach(next, regions[i].reader);
        }
        if (runsOn(i)) {
            reach(i + 1, regions[i].reader);
        }
    }
    // Dialogue: everything outside the zone, and in it whatever dialogue
    // reaches: a jump from dialogue, or dialogue text running on into it.
    std::vector<bool> dialogue(regions.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
        dialogue[i] = !inZone[i];
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (dialogue[i]) {
                continue;
            }
            const Region& region = regions[i];
            const bool fromDialogue =
                std::any_of(region.jumpsFrom.begin(), region.jumpsFrom.end(), [&](std::size_t from) {
                    return from == std::size_t(-1) || dialogue[from];
                });
            const Code& code = project.GetModule(region.module).code;
            const bool runOnFromDialogue = i > 0 && regions[i - 1].module == region.module &&
                                           dialogue[i - 1] && region.codeBegin > 0 &&
                                           !EndsBefore(code, region.codeBegin) &&
                                           !CodeEndsBefore(code, region.codeBegin);
            if (fromDialogue || runOnFromDialogue) {
                dialogue[i] = true;
                grew = true;
            }
        }
    }
    for (std::size_t i = 0; i < regions.size(); ++i) {
        regions[i].other = !dialogue[i];
    }
    for (const Region& region : regions) {
        if (region.other) {
            result[region.module].push_back({region.text, region.reader});
        }
    }
    return result;
}

}  // namespace hexmonger::ccscript
