#include "core/ccscript/Dialogue.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace hexmonger::ccscript {

namespace {

using explain::Span;

struct Reader {
    std::uint32_t begin = 0;  // a range of ROM addresses, end excluded
    std::uint32_t end = 0;
    std::string_view who;
};

// Pointers that other routines follow: `_asmptr(loc, label)` writes at
// loc + 1 and loc + 6, `_lasmptr` at loc + 1 and loc + 7; the flyover table
// holds eight pointers of four bytes.
constexpr std::array<Reader, 4> kPointers{{
    {0xC49DBD, 0xC49DC9, "the coffee scene"},
    {0xC49DC9, 0xC49DD5, "the tea scene"},
    {0xC49EA4, 0xC49EC4, "the flyovers"},
    {0xC4F252, 0xC4F25E, "the staff credits"},
}};

// Where those routines' own text lies in the game.
constexpr std::array<Reader, 4> kBanks{{
    {0xE10000, 0xE1064A, "the coffee scene"},
    {0xE10652, 0xE10B7E, "the tea scene"},
    {0xE10B86, 0xE10C7A, "the flyovers"},
    {0xE1413F, 0xE14DE8, "the staff credits"},
}};

std::optional<std::string_view> OtherReaderAt(std::uint32_t address) {
    for (const auto* table : {&kPointers, &kBanks}) {
        for (const Reader& reader : *table) {
            if (address >= reader.begin && address < reader.end) {
                return reader.who;
            }
        }
    }
    return std::nullopt;
}

struct Region {
    ModuleId module = 0;
    AnchorId label = 0;
    std::uint32_t codeBegin = 0;  // its bytes in the module's code
    std::uint32_t codeEnd = 0;
    Span text;                    // its text, from the label on
    std::string_view reader;      // non-empty: a candidate, read by this routine
    bool dialogue = true;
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

}  // namespace

std::vector<std::vector<OtherText>> FindOtherText(const Project& project) {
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
            region.label = placed[i];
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

    // Candidates: labels whose address goes to another routine's pointer or bank.
    const auto& patches = project.Patches();
    bool any = false;
    for (const Patch& patch : patches) {
        if (!patch.address) {
            continue;
        }
        if (const auto reader = OtherReaderAt(*patch.address)) {
            for (const Reference& reference : patch.value.References()) {
                const auto found = regionOf.find(reference.anchor);
                if (found != regionOf.end()) {
                    regions[found->second].reader = *reader;
                    regions[found->second].dialogue = false;
                    any = true;
                }
            }
        }
    }
    if (!any) {
        return result;
    }

    // Who refers to each candidate: code at a byte of some module, or a patch.
    struct Referrer {
        ModuleId module = 0;
        std::uint32_t at = 0;
        bool patch = false;
    };
    std::unordered_map<std::size_t, std::vector<Referrer>> referrers;
    for (ModuleId id = 0; id < project.ModuleCount(); ++id) {
        for (const Reference& reference : project.GetModule(id).code.References()) {
            const auto found = regionOf.find(reference.anchor);
            if (found != regionOf.end() && !regions[found->second].reader.empty()) {
                referrers[found->second].push_back({id, reference.at, false});
            }
        }
    }
    for (const Patch& patch : patches) {
        if (patch.address && OtherReaderAt(*patch.address)) {
            continue;  // the other routine's own pointer, or a write into its text
        }
        for (const Reference& reference : patch.value.References()) {
            const auto found = regionOf.find(reference.anchor);
            if (found != regionOf.end() && !regions[found->second].reader.empty()) {
                referrers[found->second].push_back({patch.module, 0, true});
            }
        }
    }
    const auto isDialogueAt = [&](ModuleId module, std::uint32_t at) {
        const auto [first, last] = moduleRegions[module];
        for (std::size_t i = first; i < last; ++i) {
            if (at >= regions[i].codeBegin && at < regions[i].codeEnd) {
                return regions[i].dialogue;
            }
        }
        return true;  // before the first label
    };

    // Dialogue reaching a candidate makes it dialogue; until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            Region& region = regions[i];
            if (region.dialogue) {
                continue;
            }
            bool reached = false;
            for (const Referrer& referrer : referrers[i]) {
                if (referrer.patch || isDialogueAt(referrer.module, referrer.at)) {
                    reached = true;
                    break;
                }
            }
            const Module& module = project.GetModule(region.module);
            if (!reached && region.codeBegin > 0 && !EndsBefore(module.code, region.codeBegin)) {
                reached = isDialogueAt(region.module, region.codeBegin - 1);
            }
            if (reached) {
                region.dialogue = true;
                changed = true;
            }
        }
    }
    for (const Region& region : regions) {
        if (!region.dialogue) {
            result[region.module].push_back({region.text, std::string(region.reader)});
        }
    }
    return result;
}

}  // namespace hexmonger::ccscript
