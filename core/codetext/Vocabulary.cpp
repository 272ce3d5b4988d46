#include "core/codetext/Vocabulary.h"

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
    "Hypnosis a",
    "Magnet a",
    "Paralysis a",
    "Brainshock a",
    "Unknown",
    "Mortal Blow",
    // 30 to 3F
    "Special a",
    "Special ß",
    "Special y",
    "Fire a",
    "Fire ß",
    "Fire y",
    "Fire O",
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
    "Starstorm a",
    "Flash a",
    "Flash ß",
    "Flash y",
    "Consuming an Item",
    "Unknown",
    "Unknown",
    "Unknown",
    "Unknown",
    "Sky Runner Blip / Devil's Machine",
    "Unknown",
    "Unknown",
    "Magnet O",
    "Unknown",
    "Unknown",
    "Paralysis O",
    // 50 to 5F
    "Brainshock O",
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

// The music and teleport-location fields show only their default texts:
// nothing can be chosen on them, so their position stays -1.
const PickListDesign kSoundEffectList{"SFEx", "None", kSoundEffects};
const PickListDesign kMusicList{"Music", "None", {}};
const PickListDesign kAfflictionList{"Sickness", "Normal", kAfflictions};
const PickListDesign kTeleportLocationList{"Tport", "The Saturn Valley Hotel", {}};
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

}  // namespace hexmonger
