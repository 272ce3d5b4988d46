#include "core/codetext/Vocabulary.h"

#include <algorithm>

#include "core/codetext/ByteText.h"

namespace hexmonger {

namespace {

// The texts are the game community's names, spellings included; only the
// position of an entry reaches a code, so repeated texts are kept in place.

constexpr std::array<std::string_view, 117> kSoundEffects{
    // 00 to 0F
    "None",
    "Cursur Moving",
    "Unknown",
    "Cursur Moving",
    "Naming Cursur Moving",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Phone Ring",
    "Pick Up (or Hang Up) Phone",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    // 10 to 1F
    "Opening a Present",
    "Landing From a Fall",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Trumpet Piece (From Onett)",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Praying",
    "Using PSI",
    "Bashing an Enemy",
    "SMAAASHing an Enemy",
    // 20 to 2F
    "Party Member Dying",
    "Enemy Defeated",
    "Unknown",
    "Unknown",
    "Recovering",
    "Stat Recovery",
    "Power Shield",
    "Psychic Shield",
    "Stats Rising",
    "Stats Falling",
    "Hypnosis α",
    "Magnet α",
    "Paralysis α",
    "Brainshock α",
    "Unknown",
    "Mortal Blow",
    // 30 to 3F
    "Special α",
    "Special β",
    "Special γ",
    "Fire α",
    "Fire β",
    "Fire γ",
    "Fire Ω",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    // 40 to 4F
    "Starstorm α",
    "Flash α",
    "Flash β",
    "Flash γ",
    "Consuming an Item",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Sky Runner Blip / Devil's Machine",
    "Unknown",
    "Unknown",
    "Magnet Ω",
    "Unknown",
    "Unknown",
    "Paralysis Ω",
    // 50 to 5F
    "Brainshock Ω",
    "Unknown",
    "Scattering Spores",
    "Being Afflicted",
    "Hurt by Zombies",
    "Doing Something Mysterious",
    "Unknown",
    "Unknown",
    "Unknown",
    "Replenishing Fuel Supply",
    "Giygas Weakened by 1st Prayer",
    "Unknown",
    "Unknown",
    "Unknown",
    "Chick Peeping",
    "Attracting a Magic Butterfly",
    // 60 to 6F
    "Being Possessed",
    "Unknown",
    "Unknown",
    "Starmaster Teleporting",
    "Tentacle Warp",
    "Hotel Birds",
    "Receiving a Special Item",
    "Gaining PSI",
    "Chicken Cluck",
    "Pyramid Stones",
    "Pyramid Stones",
    "Pyramid Stones",
    "Pyramid Stones",
    "Pyramid Stones",
    "Pyramid Stones",
    "Knocking",
    // 70 to 74
    "Unknown",
    "Checking Mani Mani",
    "Creepy Sound",
    "Unknown",
    "Getting an Item",
};

// The game's music tracks from 01 on, as the disassembly's MUSIC enumeration
// (include/constants/music.asm) names them, written out as words. Code 1F 00
// hands its second byte to CHANGE_MUSIC as the track (src/text/ccs/play_music.asm,
// src/unknown/C2/C216AD.asm); 00 there takes the track from argument memory,
// so the list starts at 01. Track 04 is the enumeration's second NONE.
constexpr std::array<std::string_view, 191> kMusicTracks{
    // 01 to 0F
    "Gas Station", "Naming Screen", "Setup Screen", "None 2", "You Won 1", "Level Up", "You Lose",
    "Battle Swirl 1", "Battle Swirl 2", "What the Heck", "New Friend", "You Won 2", "Teleport Out",
    "Teleport Fail", "Falling Underground",
    // 10 to 1F
    "Dr. Andonuts Lab", "Monotoli Building", "Sloppy House", "Neighbours' House", "Arcade",
    "Pokey's House", "Hospital", "Ness's House", "Paula's Theme", "Chaos Theatre", "Hotel",
    "Good Morning", "Department Store", "Onett at Night 1", "Your Sanctuary 1", "Your Sanctuary 2",
    // 20 to 2F
    "Giant Step", "Lilliput Steps", "Milky Well", "Rainy Circle", "Magnet Hill", "Pink Cloud",
    "Lumine Hall", "Fire Spring", "Near a Boss", "Alien Investigation", "Fire Spring's Hall",
    "Belch Base", "Zombie Threed", "Spooky Cave", "Onett", "Fourside",
    // 30 to 3F
    "Saturn Valley", "Monkey Caves", "Moonside", "Dusty Dunes Desert", "Peaceful Rest Valley",
    "Zombie Threed 2", "Winters", "Cave Near a Boss", "Summers", "Jackie's Cafe",
    "Sailing to Scaraba", "Dalaam", "MU Training", "Bazaar", "Scaraba Desert", "Pyramid",
    // 40 to 4F
    "Deep Darkness", "Tenda Village", "Welcome Home", "Sea of Eden", "Lost Underworld",
    "First Step Back", "Second Step Back", "The Place", "Giygas Awakens", "Giygas Phase 2",
    "Giygas Weakened 2", "Giygas Death 2", "Runaway5 Concert 1", "Runaway5 Tour Bus",
    "Runaway5 Concert 2", "Power",
    // 50 to 5F
    "Venus Concert", "Yellow Submarine", "Bicycle", "Sky Runner", "Sky Runner Falling", "Bulldozer",
    "Tessie", "City Bus", "Fuzzy Pickles", "Delivery", "Return to Your Body",
    "Phase Distorter Time Travel", "Coffee Break", "Because I Love You", "Good Friends Bad Friends",
    "Smiles and Tears",
    // 60 to 6F
    "VS Cranky Lady", "VS Spinning Robo", "VS Struttin' Evil Mushroom", "VS Master Belch",
    "VS New Age Retro Hippie", "VS Runaway Dog", "VS Cave Boy", "VS Your Sanctuary Boss",
    "VS Kraken", "Pokey Means Business", "Inside the Dungeon", "Megaton Walk", "Sea of Eden 2",
    "Explosion", "Sky Runner Crash", "Magic Cake",
    // 70 to 7F
    "Pokey's House Buzz Buzz", "Buzz Buzz Swatted", "Onett at Night Buzz Buzz", "Phone Call",
    "Knock Knock Right", "Rabbit Cave", "Onett at Night 3", "Apple of Enlightenment",
    "Hotel of the Living Dead", "Onett Intro", "Sunrise Onett", "Someone Joins", "Enter Starman JR",
    "Boarding School", "Phase Distorter", "Phase Distorter 2",
    // 80 to 8F
    "Boy Meets Girl", "Happy Threed", "Runaway5 Are Freed", "Flying Man", "Onett at Night 2",
    "Hidden Song", "Your Sanctuary Boss", "Teleport in", "Saturn Valley Cave", "Elevator Down",
    "Elevator Up", "Elevator Stop", "Topolla Theatre", "VS Master Barf", "Going to Magicant",
    "Leaving Magicant",
    // 90 to 9F
    "Kraken Defeated", "Stonehenge Destruction", "Tessie Sighting", "Meteor Fall", "VS Starman JR",
    "Runaway5 Help Out", "Knock Knock", "Onett After Meteor 1", "Onett After Meteor 2",
    "Pokey Theme", "Onett at Night Buzz Buzz 2", "Your Sanctuary Boss 2", "Meteor Strike",
    "Attract Mode", "Name Confirmation", "Peaceful Rest Valley 2",
    // A0 to AF
    "Sound Stone Recording Giant Step", "Sound Stone Recording Lilliput Steps",
    "Sound Stone Recording Milky Well", "Sound Stone Recording Rainy Circle",
    "Sound Stone Recording Magnet Hill", "Sound Stone Recording Pink Cloud",
    "Sound Stone Recording Lumine Hall", "Sound Stone Recording Fire Spring", "Sound Stone BGM",
    "Eight Melodies", "Dalaam Intro", "Winters Intro", "Pokey Escapes", "Good Morning Moonside",
    "Gas Station 2", "Title Screen",
    // B0 to BF
    "Battle Swirl 4", "Pokey Intro", "Good Morning Scaraba", "Robotomy 1", "Pokey Escapes 2",
    "Return to Your Body 2", "Giygas Static", "Sudden Victory", "You Won 3", "Giygas Phase 3",
    "Giygas Phase 1", "Give Us Strength", "Good Morning 2", "Sound Stone", "Giygas Death",
    "Giygas Weakened",
};

// The places of the game's teleport table, which code 1F 21 indexes
// (src/text/ccs/trigger_teleport.asm calling TELEPORT, src/overworld/teleport.asm;
// TELEPORT_DESTINATION_TABLE in src/data/map/teleport_destinations.asm): 00
// takes the number from argument memory, 01 to E8 are places on the map, E9
// is an empty last entry. The game's references name none of the places, so
// each is shown by the byte it writes.
constexpr std::size_t kDestinationCount = 0xE8;
constexpr std::string_view kDestinationPattern = "Destination 00 (unnamed)";
constexpr std::size_t kDestinationDigits = kDestinationPattern.find('0');

constexpr auto kDestinationTexts = [] {
    std::array<std::array<char, kDestinationPattern.size()>, kDestinationCount> texts{};
    for (std::size_t i = 0; i < kDestinationCount; ++i) {
        const std::size_t destination = i + 1;
        for (std::size_t c = 0; c < kDestinationPattern.size(); ++c) {
            texts[i][c] = kDestinationPattern[c];
        }
        texts[i][kDestinationDigits] = HexDigit(destination >> 4);
        texts[i][kDestinationDigits + 1] = HexDigit(destination);
    }
    return texts;
}();

constexpr auto kDestinations = [] {
    std::array<std::string_view, kDestinationCount> views{};
    for (std::size_t i = 0; i < kDestinationCount; ++i) {
        views[i] = std::string_view(kDestinationTexts[i].data(), kDestinationTexts[i].size());
    }
    return views;
}();

constexpr std::array<std::string_view, 16> kAfflictions{
    "Normal",      "Unconcious",      "Diamondized",           "Paralyzed", "Nauseous", "Poisoned",
    "Sunstricken", "Sniffling",       "Mashroomized",          "Possessed", "Asleep",   "Crying",
    "Solidified",  "Feeling Strange", "Unable to Concentrate", "Homesick",
};

constexpr std::array<std::string_view, 9> kPartyMembers{
    "Ness", "Paula", "Jeff", "Poo", "Pokey", "Picky", "King", "Tony", "Bubble Monkey",
};

constexpr std::array<std::string_view, 12> kEvents{
    "Coffee Scene", "Tea Scene",          "What's Your Name? (Tony)", "What's Your Name? (Tenda)",
    "-Unknown-",    "-Used Differently-", "Display Town Map",         "-Unknown-",
    "Sound Stone",  "Title Screen",       "Cast of Characters",       "Credits",
};

constexpr std::array<std::string_view, 18> kNames{
    "Current",       "Ness",
    "Paula",         "Jeff",
    "Poo",           "Pokey",
    "Picky",         "Your Dog",
    "Tony",          "The Bubble Monkey",
    "Dungeon Man",   "Flying Man I",
    "Flying Man II", "Flying Man III",
    "Flying Man IV", "FLying Man V",
    "Teddy Bear",    "Super Plush Bear",
};

// In the order of the game's table for code 1C 01, whose position is the byte.
// Entries 08 to 17 read the first character's record, Ness's, whoever leads.
constexpr std::array<std::string_view, 24> kValues{
    "Current",
    "Player Name 1",
    "Player Name 2",
    "Your Dog's Name",
    "Your Favorite Food",
    "Your Favorite Thing",
    "Cash on Hand",
    "Cash in the Bank",
    "Ness's Name",
    "Ness's Level",
    "Ness's Exp. Points",
    "Ness's Current HP",
    "Ness's Current HP?",
    "Ness's Max HP",
    "Ness's Current PP",
    "Ness's Current PP?",
    "Ness's Max PP",
    "Ness's Offense",
    "Ness's Defense",
    "Ness's Speed",
    "Ness's Guts",
    "Ness's Luck",
    "Ness's Vitality",
    "Ness's IQ",
};

// The game's teleport names from its entry 01 on, as its teleport menu prints
// them; the blank ones have no name there.
constexpr std::array<std::string_view, 16> kTowns{
    "Onett",   "Twoson",      "Threed",  "Saturn Valley", "Fourside",      "Winters",
    "Summers", "Scaraba",     "Dalaam",  "Deep Darkness", "Tenda Village", "Underworld",
    "(Blank)", "Dusty Dunes", "(Blank)", "(Blank)",
};

}  // namespace

const PickListDesign kSoundEffectList{"SFEx", "None", kSoundEffects};
const PickListDesign kMusicList{"Music", "None", kMusicTracks};
const PickListDesign kAfflictionList{"Sickness", "Normal", kAfflictions};
// The game names none of its teleport places (a project's files tell where
// each is): the text before a pick says so.
const PickListDesign kTeleportLocationList{
    "Tport", "No place chosen (open a project to see the places)", kDestinations};
const PickListDesign kPartyList{"Party", "Ness", kPartyMembers};
const PickListDesign kEventList{"Events", "Coffee Scene", kEvents};
const PickListDesign kNameList{"Combo1", "Current", kNames};
const PickListDesign kValueList{"Combo1", "Current", kValues};
const PickListDesign kTownList{"Combo1", "Onett", kTowns};

// Each pair is the status group (from 01) and the status in that group plus
// one, as code 19 05 takes them; 01 in the second byte clears the group.
// Group 03 holds asleep (1), crying (2), immobilized (3) and solidified (4).
const std::array<std::string_view, 16> kStatusPairs{
    "01 01", "01 02", "01 03", "01 04", "01 05", "01 06", "01 07", "01 08",
    "02 02", "02 03", "03 02", "03 03", "03 05", "04 02", "05 02", "06 02",
};

// Flags from the first three rows keep the table's default alignment; the
// rest are set right and centred.
const std::array<FlagPreset, 15> kFlagPresets{{
    {"Temp Flag", "02 00", false},
    {"After Frank", "40 00", false},
    {"After Giygas", "49 00", false},
    {"After T. Ant", "BE 00", true},
    {"After M. Mole", "BF 00", true},
    {"After T. Sprout", "C0 00", true},
    {"After Shrooom!", "C1 00", true},
    {"After P. Rat", "C2 00", true},
    {"After T. & Storm", "C3 00", true},
    {"After E. Specter", "C4 00", true},
    {"After D. Dog", "C5 00", true},
    {"Get Pizza #", "CA 00", true},
    {"Get Stoic #", "CB 00", true},
    {"Get Tracy #", "C9 00", true},
    {"Get Dad #", "C7 00", true},
}};

namespace {

constexpr char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

EntryMatch MatchEntry(std::span<const std::string_view> entries, std::string_view typed) {
    typed = Trimmed(typed);
    EntryMatch match;
    if (typed.empty()) {
        return match;
    }
    int firstBegun = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view name = entries[i];
        if (SameLetters(name, typed)) {
            return {static_cast<int>(i), {}};
        }
        if (name.size() > typed.size() && SameLetters(name.substr(0, typed.size()), typed)) {
            const bool named = std::any_of(match.names.begin(), match.names.end(),
                                           [&](std::string_view seen) { return seen == name; });
            if (!named) {
                match.names.push_back(name);
                if (firstBegun < 0) {
                    firstBegun = static_cast<int>(i);
                }
            }
        }
    }
    if (match.names.size() == 1) {
        return {firstBegun, {}};
    }
    return match;
}

std::string NoEntryMessage(std::string_view typed, const EntryMatch& match, const EntryWords& words) {
    const std::string quoted = "\"" + std::string(Trimmed(typed)) + "\"";
    if (match.names.empty()) {
        return "No " + std::string(words.entry) + " is named " + quoted + ": " +
               std::string(words.instead) + ".";
    }
    constexpr std::size_t kListed = 5;
    std::string listed;
    for (std::size_t i = 0; i < match.names.size() && i < kListed; ++i) {
        listed += (i == 0 ? "" : ", ") + std::string(match.names[i]);
    }
    if (match.names.size() > kListed) {
        listed += " and " + std::to_string(match.names.size() - kListed) + " more";
    }
    return quoted + " begins the names of several " + std::string(words.entries) + " (" + listed +
           "): type more of the name.";
}

}  // namespace hexmonger
