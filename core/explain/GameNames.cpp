/*
 * Holds fixed name tables for the numbers that the game's control codes take as arguments (items,
 * sounds, event flags, windows, characters, statuses, stats, destinations, directions), the
 * common-text dictionary, and a two-way map between printable ASCII and the font's letter bytes.
 * Each table is a constexpr array indexed directly by the argument value. At() bounds-checks the
 * index, so a number past a table and a slot with no name both come back as an empty view, and
 * callers cannot tell the two apart. EventFlagName and StatName build std::string results from
 * more than one source, while the other lookups return views into these static tables. Nothing
 * here is mutable, so lookups may be called in any order and from any thread.
 */
#include "core/explain/GameNames.h"

#include <array>
#include <span>

#include "core/codetext/Vocabulary.h"

namespace hexmonger::explain {

namespace {

// Names from the disassembly's constants (include/constants/items.asm,
// sfx.asm, event_flags.asm), written out as words; the music's names are the
// builder's music list (core/codetext/Vocabulary.cpp). The common-text
// dictionary is src/data/text/compressed_text_data.asm, in its order.

constexpr std::array<std::string_view, 256> kItems{
    // 00 to 0F
    "", "Franklin Badge", "Teddy Bear", "Super Plush Bear", "Broken Machine", "Broken Gadget",
    "Broken Air Gun", "Broken Spray Can", "Broken Laser", "Broken Iron", "Broken Pipe",
    "Broken Cannon", "Broken Tube", "Broken Bazooka", "Broken Trumpet", "Broken Harmonica",
    // 10 to 1F
    "Broken Antenna", "Cracked Bat", "Tee Ball Bat", "Sand Lot Bat", "Minor League Bat",
    "Mr. Baseball Bat", "Big League Bat", "Hall of Fame Bat", "Magicant Bat", "Legendary Bat",
    "Gutsy Bat", "Casey Bat", "Fry Pan", "Thick Fry Pan", "Deluxe Fry Pan", "Chef's Fry Pan",
    // 20 to 2F
    "French Fry Pan", "Magic Fry Pan", "Holy Fry Pan", "Sword of Kings", "Pop Gun", "Stun Gun",
    "Toy Air Gun", "Magnum Air Gun", "Zip Gun", "Laser Gun", "Hyper Beam", "Crusher Beam",
    "Spectrum Beam", "Death Ray", "Baddest Beam", "Moon Beam Gun",
    // 30 to 3F
    "Gaia Beam", "Yo-yo", "Slingshot", "Bionic Slingshot", "Trick Yo-yo", "Combat Yo-yo",
    "Travel Charm", "Great Charm", "Crystal Charm", "Rabbit's Foot", "Flame Pendant",
    "Rain Pendant", "Night Pendant", "Sea Pendant", "Star Pendant", "Cloak of Kings",
    // 40 to 4F
    "Cheap Bracelet", "Copper Bracelet", "Silver Bracelet", "Gold Bracelet", "Platinum Band",
    "Diamond Band", "Pixie's Bracelet", "Cherub's Band", "Goddess Band", "Bracer of Kings",
    "Baseball Cap", "Holmes Hat", "Mr. Baseball Cap", "Hard Hat", "Ribbon", "Red Ribbon",
    // 50 to 5F
    "Goddess Ribbon", "Coin of Slumber", "Coin of Defense", "Lucky Coin", "Talisman Coin",
    "Shiny Coin", "Souvenir Coin", "Diadem of Kings", "Cookie", "Bag of Fries", "Hamburger",
    "Boiled Egg", "Fresh Egg", "Picnic Lunch", "Pasta di Summers", "Pizza",
    // 60 to 6F
    "Chef's Special", "Large Pizza", "PSI Caramel", "Magic Truffle", "Brain Food Lunch",
    "Rock Candy", "Croissant", "Bread Roll", "Pak of Bubble Gum", "Jar of Fly Honey",
    "Can of Fruit Juice", "Royal Iced Tea", "Protein Drink", "Kraken Soup", "Bottle of Water",
    "Cold Remedy",
    // 70 to 7F
    "Vial of Serum", "IQ Capsule", "Guts Capsule", "Speed Capsule", "Vital Capsule", "Luck Capsule",
    "Ketchup Packet", "Sugar Packet", "Tin of Cocoa", "Carton of Cream", "Sprig of Parsley",
    "Jar of Hot Sauce", "Salt Packet", "Backstage Pass", "Jar of Delisauce", "Wet Towel",
    // 80 to 8F
    "Refreshing Herb", "Secret Herb", "Horn of Life", "Counter PSI Unit", "Shield Killer",
    "Bazooka", "Heavy Bazooka", "HP Sucker", "Hungry HP Sucker", "Xterminator Spray",
    "Slime Generator", "Yogurt Dispenser", "Ruler", "Snake Bag", "Mummy Wrap", "Protractor",
    // 90 to 9F
    "Bottle Rocket", "Big Bottle Rocket", "Multi Bottle Rocket", "Bomb", "Super Bomb",
    "Insecticide Spray", "Rust Promoter", "Rust Promoter DX", "Pair of Dirty Socks", "Stag Beetle",
    "Toothbrush", "Handbag Strap", "Pharaoh's Curse", "Defense Shower", "Letter from Mom",
    "Sudden Guts Pill",
    // A0 to AF
    "Bag of Dragonite", "Defense Spray", "Piggy Nose", "For Sale Sign", "Shyness Book",
    "Picture Postcard", "King Banana", "Letter from Tony", "Chick", "Chicken", "Key to the Shack",
    "Key to the Cabin", "Bad Key Machine", "Temporary Goods", "Zombie Paper", "Hawk Eye",
    // B0 to BF
    "Bicycle", "ATM Card", "Show Ticket", "Letter from Kids", "Wad of Bills", "Receiver Phone",
    "Diamond", "Signed Banana", "Pencil Eraser", "Hieroglyph Copy", "Meteotite", "Contact Lens",
    "Handaid", "Trout Yogurt", "Banana", "Calorie Stick",
    // C0 to CF
    "Key to the Tower", "Meteorite Piece", "Earth Pendant", "Neutralizer", "Sound Stone",
    "Exit Mouse", "Gelato de Resort", "Snake", "Viper", "Brain Stone", "Town Map", "Video Relaxant",
    "Suporma", "Key to the Locker", "Insignificant Item", "Magic Tart",
    // D0 to DF
    "Tiny Ruby", "Monkey's Love", "Eraser Eraser", "Tendakraut", "T-Rex's Bat", "Big League Bat 2",
    "Ultimate Bat", "Double Beam", "Platinum Band 2", "Diamond Band 2", "Defense Ribbon",
    "Talisman Ribbon", "Saturn Ribbon", "Coin of Silence", "Charm Coin", "Cup of Noodles",
    // E0 to EF
    "Skip Sandwich", "Skip Sandwich DX", "Lucky Sandwich 1", "Lucky Sandwich 2", "Lucky Sandwich 3",
    "Lucky Sandwich 4", "Lucky Sandwich 5", "Lucky Sandwich 6", "Cup of Coffee", "Double Burger",
    "Peanut Cheese Bar", "Piggy Jelly", "Bowl of Rice Gruel", "Bean Croquette", "Molokheiya Soup",
    "Plain Roll",
    // F0 to FF
    "Kabob", "Plain Yogurt", "Beef Jerky", "Mammoth Burger", "Spicy Jerky", "Luxury Jerky",
    "Bottle of DX Water", "Magic Pudding", "Nonstick Frypan", "Mr. Saturn Coin", "Meteornium",
    "Popsicle", "Cup of Lifenoodles", "Carrot Key", "", ""};

// Indexed by the sound number, 0x00 to 0x7F. Unnamed slots are empty strings, so SoundName gives
// the same empty result for them as for a number of 0x80 or more.
constexpr std::array<std::string_view, 128> kSounds{
    // 00 to 0F
    "", "Cursor 1", "Cursor 2", "Cursor 3", "Cursor 4", "Cursor Invalid", "", "Text Print",
    "Door Open", "Door Close", "Phone Ring", "Phone Answered", "Cash Register", "", "", "",
    // 10 to 1F
    "Present Opened", "Falling", "", "", "", "", "Onett Trumpet Solo", "Bicycle Bell",
    "Ally Attacks", "Enemy Attacks", "Attack About to Land", "Menu Open Close", "Praying",
    "PSI Used", "Damage Taken", "SMAAAASH",
    // 20 to 2F
    "Ally Fell", "Enemy Defeated", "Missed", "Dodged", "Recover HP", "Recover Status", "Shield",
    "PSI Shield", "Stat Increase", "Stat Decrease", "PSI Hypnosis", "PSI Magnet", "PSI Paralysis",
    "PSI Brainshock", "Took Damage", "Took Mortal Damage",
    // 30 to 3F
    "PSI Rockin 1", "PSI Rockin 2", "PSI Rockin 3", "PSI Fire", "", "", "Counter PSI",
    "Enemy PSI Used", "PSI Freeze 1", "PSI Freeze 2", "PSI Freeze Finish", "HP Sucker",
    "PSI Thunder Miss", "PSI Thunder Hit", "PSI Thunder Miss 2", "PSI Thunder Damage",
    // 40 to 4F
    "PSI Starstorm", "PSI Flash 1", "PSI Flash 2", "PSI Flash 3", "Food Eaten", "",
    "Bottle Rocket Launched", "", "Called for Help", "Reflect Damage", "Devil Machine Off",
    "Fire Breath", "PSI Defense Down", "Beam", "", "PSI Paralysis Ω",
    // 50 to 5F
    "PSI Brainshock Ω", "Spray", "Spores", "Afflicted", "Ouch", "", "", "", "", "Refilled",
    "Defenses Destroyed", "", "", "PSI Reflected", "", "Magic Butterfly",
    // 60 to 6F
    "Ghost", "", "", "Shield Killer", "Mysterious Transport", "Cheep", "Congrats", "Learned PSI",
    "Cluck", "Pyramid 1", "Pyramid 2", "Pyramid 3", "Pyramid 4", "Pyramid 5", "Pyramid Opened",
    "Rapid Knocking",
    // 70 to 7F
    "", "Mysterious", "Mysterious 2", "Equipped Item", "Took Item", "Opened Box 2", "Got Item",
    "Opened Locked Door", "Item Sold", "", "Text Input", "Cursor1 Copy", "", "", "", ""};

// One slot per flag number from 0x000 to 0x3FF, eight to a row. Every slot from 0x30D to 0x3FF is
// empty, as are scattered slots such as 0x22E to 0x24A. For those flags, EventFlagName can only
// return a preset's label, or nothing.
constexpr std::array<std::string_view, 1024> kEventFlags{
    // 00 to 07
    "", "TEMP_0", "TEMP_1", "TEMP_2", "TEMP_3", "TEMP_4", "TEMP_5", "TEMP_6",
    // 08 to 0F
    "TEMP_7", "TEMP_8", "TEMP_9", "SYS_MONSTER_OFF", "POLA", "POLA_GRFD", "JEFF", "POLA_1",
    // 10 to 17
    "PU", "PU_0", "BUNBUN", "DOG", "PICKEY", "POKEY", "BALLOONMONKEY", "WINS_TONY",
    // 18 to 1F
    "BRICKROAD", "FLYINGMAN_1", "FLYINGMAN_2", "FLYINGMAN_3", "FLYINGMAN_4", "FLYINGMAN_5",
    "MYHOME_POKEY_DISAPPEAR", "1FMIZUNO_APPEAR",
    // 20 to 27
    "B1MIZUNO_APPEAR", "B2MIZUNO_APPEAR", "ONET_2FPICKEY_APPEAR", "ONET_2FPOKEY_APPEAR",
    "ONET_KANBANCOP_APPEAR", "ONET_MINCES_APPEAR", "POLICE_5COP_APPEAR", "POLICE_KANBANCOP_APPEAR",
    // 28 to 2F
    "ONET_GUARDSHARK_DISAPPEAR", "", "TWSN_CHAOSAPPLE_APPEAR", "TWSN_MICHIKO_APPEAR",
    "HAPPY_POKEY_APPEAR", "GRFD_POKEY_APPEAR", "THRK_BIKINIZOMBI_APPEAR", "THRK_BROKEN_SKYW_APPEAR",
    // 30 to 37
    "THRK_FIXED_SKYW_APPEAR", "THRK_MATENT_APPEAR", "WINS_BRICK_THANKS_APPEAR",
    "WINS_CAPSULE_PEOPLE_APPEAR", "SEBASTIAN_DISAPPEAR", "WINS_BRICK_BARKER_DISAPPEAR",
    "DSRT_SYOZI_DUNGEON_APPEAR", "DSRT_SYOZI_DISAPPEAR",
    // 38 to 3F
    "", "FOUR_DEPT_BOSS_APPEAR", "FOUR_KOMORITA_APPEAR", "FOUR_MAID_APPEAR", "FOUR_TONCHIKI_APPEAR",
    "SUMS_MASSAGE_APPEAR", "SKRB_BRICKROAD_DISAPPEAR", "MOON_R_DISAPPEAR",
    // 40 to 47
    "WIN_FRANK", "", "TWSN_WIN_TONCHIKI", "HAPPY_WIN_GUARD", "WIN_CARPAINTER", "WIN_MATENT",
    "WIN_GANSEKIMAN", "WIN_GEPPU",
    // 48 to 4F
    "WIN_DSRT_BOSS", "WIN_GIEGU", "WIN_OSCAR", "WIN_MANIMANI", "ITEM_TRACY", "ITEM_KAKUREGA_C",
    "ITEM_PRETZ", "ITEM_XYZ",
    // 50 to 57
    "KEY_TABIGOYA", "ITEM_CYCLE", "ITEM_PHONE", "ITEM_TACO_ERASER", "TWSN_ITEM_ISABELLA",
    "TWSN_ITEM_TONCHIKI", "ITEM_FRANKLINBADGE", "ITEM_HAEMITU",
    // 58 to 5F
    "ITEM_GAUS", "ITEM_MUKUCHI", "DSRT_ITEM_DIA", "ITEM_BANANA", "GUMI_OLDMAN_ITEM",
    "MGKT_GETITEM_CAP", "MYHOME_MAMA_YEAH", "MYHOME_PHONE",
    // 60 to 67
    "MYHOME_POKEY", "MYHOME_POKEY_ENTER", "PAPA_MYHOME", "GOT_CAPEESTATE", "INSEKI",
    "INSEKI_MIZUNO_B2", "LIBRARY_INFO_MUKUCHI", "LIBRARY_TOILET",
    // 68 to 6F
    "ONET_AMBRAMI", "ONET_GATEOPEN", "", "ONET_LARDNA", "OPEN_TABIGOYA", "POLICE_KANBANCOP_HEAR",
    "STEP_CAPEESTATE", "TWSN_TACO_DISCOVER",
    // 70 to 77
    "TWSN_APPLE_THANKS", "TWSN_ASHI", "TWSN_DEPT_A", "TWSN_MICHIKO_THANKYOU", "TWSN_ORANGE_LATER",
    "TWSN_ORANGE_THANKS", "TWSN_PAUL_UPSET", "TWSN_TONZURA_FREE",
    // 78 to 7F
    "HAPPY_AUTOSHOP", "HAPPY_AUTOSHOP_FOUL", "HAPPY_CARPAINTER_ITEMFULL", "HAPPY_USHI",
    "PUT_ZOMBI_HOIHOI", "THRK_ZOMBI_CAPTURED", "CAPSULE_OK", "WINS_ANDONUT",
    // 80 to 87
    "WINS_START", "WINS_TASCO_ACROSS", "DOSEI_ANDONUT", "DOSEI_SECRETCODE", "INFO_XYZ",
    "SPACETUNNEL2_START", "XYZ_OK", "DSRT_BLACKSESAME",
    // 88 to 8F
    "DSRT_CLEAR", "DSRT_SYOZI_1", "DSRT_WHITESESAME", "FOUR_DEPT_OK", "FOUR_KOMORITA",
    "FOUR_MAID_48", "FOUR_MAID_THANKS", "FOUR_OK",
    // 90 to 97
    "", "FOUR_TONCHIKI", "FOUR_TONZURA_FREE", "FOUR_TONZURA_THANKS", "SUMS_HIEROGLYPH",
    "SUMS_RAMMA_START", "RAMA_MASTER", "SKRB_YARIMAN",
    // 98 to 9F
    "SPHINX", "GUMI_CAVEOPEN", "GUMI_INFO_MUKUCHI", "GUMI_USEBOOK", "DKFD_ROCK_A", "DKFD_ROCK_B",
    "DKFD_ROCK_C", "MGKT_TOMB6",
    // A0 to A7
    "MOON_INVISIBLE_1", "MOON_INVISIBLE_2", "MOON_INVISIBLE_3", "MOON_INVISIBLE_4",
    "MOON_INVISIBLE_5", "MOON_INVISIBLEMAN", "MOON_NUMBERMAN_B1", "MOON_NUMBERMAN_B2",
    // A8 to AF
    "MOON_NUMBERMAN_B3", "DAY_AFTER", "", "DOSEI_GOODS1", "DOSEI_GOODS2", "DOSEI_GOODS3",
    "DSRT_SWITCH", "HAPPY_SWITCH",
    // B0 to B7
    "HEAL_DIA", "HEAL_OHARAI", "HEAL_SIBIRE", "PIZZA_SIZE", "DELIVERY_PIZZA", "DELIVERY_UNSOU",
    "POWR_GIAN", "POWR_LLPT",
    // B8 to BF
    "POWR_RAIN", "POWR_MLKY", "POWR_MGNT", "POWR_PINK", "POWR_LUMI", "POWR_FIRE", "WIN_GIAN_BOSS",
    "WIN_LLPT_BOSS",
    // C0 to C7
    "WIN_RAIN_BOSS", "WIN_MLKY_BOSS", "WIN_MGNT_BOSS", "WIN_PINK_BOSS", "WIN_LUMI_BOSS",
    "WIN_FIRE_BOSS", "WARP_GRFD_YAMAGOYA", "SYS_PHONE_PAPA",
    // C8 to CF
    "SYS_PHONE_MYHOME", "SYS_PHONE_MYHOME2", "SYS_PHONE_PIZZA", "SYS_PHONE_STOIC",
    "SYS_FLYINGMAN_DEAD_A", "SYS_FLYINGMAN_DEAD_B", "SYS_FLYINGMAN_DEAD_C", "SYS_FLYINGMAN_DEAD_D",
    // D0 to D7
    "SYS_FLYINGMAN_DEAD_E", "TLPT_ONET", "TLPT_TWSN", "TLPT_THRK", "TLPT_WINS", "TLPT_BAKA",
    "TLPT_FOUR", "TLPT_SUMS",
    // D8 to DF
    "TLPT_RAMA", "TLPT_SKRB", "TLPT_MAKY", "TLPT_GUMI", "TLPT_DKFD", "BOX_RAMA_1", "BOX_RAMA_2",
    "BOX_DKFD_1",
    // E0 to E7
    "SHOP_TOOK", "SHOP_SOLD", "SHOP_01", "SHOP_02", "SHOP_03", "SHOP_04", "SHOP_05", "SHOP_06",
    // E8 to EF
    "SHOP_07", "SHOP_08", "SHOP_09", "SHOP_10", "SHOP_11", "SHOP_12", "SHOP_13", "SHOP_14",
    // F0 to F7
    "SHOP_15", "SHOP_16", "SHOP_17", "SHOP_18", "SHOP_19", "SHOP_20", "SHOP_21", "SHOP_22",
    // F8 to FF
    "SHOP_23", "SHOP_24", "SHOP_25", "SHOP_26", "SHOP_27", "SHOP_28", "SHOP_29", "SHOP_30",
    // 100 to 107
    "SHOP_31", "SHOP_32", "SHOP_33", "SHOP_34", "SHOP_35", "SHOP_36", "SHOP_37", "SHOP_38",
    // 108 to 10F
    "SHOP_39", "SHOP_40", "SHOP_41", "SHOP_42", "SHOP_43", "SHOP_44", "SHOP_45", "SHOP_46",
    // 110 to 117
    "DSRT_YUMBO_SHIGE_APPEAR", "RAMA_OK", "SKRB_BRICKROAD_MAKYO_APPEAR", "MASTER_TLPT",
    "WIN_GEROPP", "WIN_DSRT_BOSS_A", "WIN_DSRT_BOSS_B", "WIN_DSRT_BOSS_C",
    // 118 to 11F
    "WIN_DSRT_BOSS_D", "WIN_DSRT_BOSS_E", "DSRT_DUNGEON_OK", "WIN_PYRAMID_BOSS",
    "GRFD_LLPT_TACO_DISAPPEAR", "DKFD_END_GET_READY", "FOUR_GUARDROBOT_A_DISAPPEAR",
    "WINS_DAYBREAK",
    // 120 to 127
    "MAKYO_USE_TAKANOME", "ONET_COPA_DISAPPEAR", "ONET_COPB_DISAPPEAR", "ONET_COPC_DISAPPEAR",
    "ONET_COPD_DISAPPEAR", "ONET_COPE_DISAPPEAR", "WARP_APPLE_TWSN", "MYHOME_KNOCK_APPEAR",
    // 128 to 12F
    "THRK_BIKINIZOMBI_F_APPEAR", "THRK_BIKINIZOMBI_P_APPEAR", "THRK_HOTELZOMBI_APPEAR",
    "WINS_STONE_TACO_DISAPPEAR", "THRK_GRAVEZOMBI_DISAPPEAR", "MYHOME_POKEY_APPEAR",
    "INSEKI_HITMAN_APPEAR", "ONET_MYHOME_BUNBUN_APPEAR",
    // 130 to 137
    "DOG_LATER_APPEAR", "", "B3MIZUNO_A_APPEAR", "B3MIZUNO_B_APPEAR", "B4MIZUNO_APPEAR",
    "TWSN_TONZURABUS_APPEAR", "MYHOME_POKEY2_APPEAR", "WINS_ROPE_SWITCH",
    // 138 to 13F
    "TUNNEL_TWSN_THRK_WR", "TUNNEL_TWSN_THRK_BR", "TUNNEL_TWSN_THRK_TR", "TUNNEL_THRK_TWSN_WL",
    "TUNNEL_THRK_TWSN_BL", "FOUR_TONZURABUS_APPEAR", "FOUR_BLDG_TONZURA_APPEAR",
    "TWSN_CHAOS_STAGE_START",
    // 140 to 147
    "", "TWSN_INFO_TONCHIKI", "TWSN_PAUL", "ITEM_BUBBLE_GUM", "SHOP_47", "SHOP_48", "SHOP_49",
    "DKFD_ST3_APPEAR",
    // 148 to 14F
    "DKFD_ANDONUT_A_APPEAR", "DKFD_APPLE_A_APPEAR", "DKFD_DOSEI_A_APPEAR", "DKFD_ANDONUT_B_APPEAR",
    "DKFD_ST2_APPEAR", "DSRT_YUMBO_B_APPEAR", "WINS_BMONKEY_DISAPPEAR", "WINS_TONY_CROUCH_APPEAR",
    // 150 to 157
    "ITEM_KEY_PUPUKA", "SUMS_STOIC_RESERVED", "BMONKEY_ROPE", "TWSN_APPLE_DISAPPEAR", "",
    "TWSN_INFO_TACO", "SPHINX_OK", "ITEM_HIEROGLYPH",
    // 158 to 15F
    "WINS_TASSI_ENTER", "BMONKEY_TASS", "SUMS_OMAR_B_APPEAR", "SKRB_PYRAMID_OK", "ITEM_TAKANOME",
    "FIRE_PARTY_APPEAR", "FOUR_ELEV", "HAPPY_UPRIGHT_1_DISAPPEAR",
    // 160 to 167
    "HAPPY_UPRIGHT_2_DISAPPEAR", "HAPPY_UPRIGHT_3_DISAPPEAR", "HAPPY_UPRIGHT_4_DISAPPEAR",
    "HAPPY_UPRIGHT_5_DISAPPEAR", "HAPPY_UPRIGHT_6_DISAPPEAR", "FOUR_MIHARI_1_DISAPPEAR",
    "FOUR_MIHARI_2_DISAPPEAR", "FOUR_MIHARI_3_DISAPPEAR",
    // 168 to 16F
    "FOUR_MIHARI_4_DISAPPEAR", "FOUR_MIHARI_5_DISAPPEAR", "FOUR_YUDANROBO_DISAPPEAR",
    "ONET_SHARK_A_DISAPPEAR", "ONET_SHARK_B_DISAPPEAR", "ONET_SHARK_C_DISAPPEAR",
    "GPFT_MINIGEPPU_A_DISAPPEAR", "GPFT_MINIGEPPU_D_DISAPPEAR",
    // 170 to 177
    "GPFT_MINIGEPPU_E_DISAPPEAR", "GPFT_PASSWORD_OK", "STEP_DSRT", "STEP_MGKT", "STEP_PAST",
    "THRK_MATENT_FACE_APPEAR", "FOUR_TOPOLO_BOY_B_APPEAR", "MYHOME_START",
    // 178 to 17F
    "PHONE_FOUR_APPLE_ICHIGO", "PHONE_FOUR_APPLE_MONO", "PHONE_FOUR_ORANGE_MONO",
    "PHONE_GUMI_APPLE", "PHONE_GUMI_ORANGE", "", "DKFD_DOSEI_ST1_APPEAR", "HOTEL_PAPERBOY_APPEAR",
    // 180 to 187
    "POWR_ALL", "ITEM_CONTACTLENS", "FMON_MOON_A_DISAPPEAR", "FMON_MOON_B_DISAPPEAR",
    "FMON_MOON_B_2_DISAPPEAR", "FMON_MOON_C_DISAPPEAR", "FMON_PYRA_A_A_DISAPPEAR",
    "FMON_PYRA_A_B_DISAPPEAR",
    // 188 to 18F
    "FMON_PYRA_A_C_DISAPPEAR", "FMON_PYRA_A_D_DISAPPEAR", "FMON_PYRA_A_E_DISAPPEAR",
    "FMON_PYRA_A_F_DISAPPEAR", "FMON_PYRA_A_G_DISAPPEAR", "FMON_PYRA_A_H_DISAPPEAR",
    "FMON_PYRA_A_I_DISAPPEAR", "FMON_PYRA_A_J_DISAPPEAR",
    // 190 to 197
    "FMON_PYRA_A_K_DISAPPEAR", "FMON_PYRA_A_L_DISAPPEAR", "FMON_PYRA_A_M_DISAPPEAR",
    "FMON_PYRA_A_N_DISAPPEAR", "FMON_PYRA_A_O_DISAPPEAR", "FMON_PYRA_A_P_DISAPPEAR",
    "FMON_PYRA_A_Q_DISAPPEAR", "FMON_PYRA_B_A_DISAPPEAR",
    // 198 to 19F
    "FMON_PYRA_B_B_DISAPPEAR", "FMON_PYRA_B_C_DISAPPEAR", "FMON_PYRA_B_D_DISAPPEAR",
    "FMON_PYRA_B_E_DISAPPEAR", "FMON_PYRA_B_F_DISAPPEAR", "FMON_PYRA_B_G_DISAPPEAR",
    "FMON_PYRA_B_H_DISAPPEAR", "FMON_PYRA_B_I_DISAPPEAR",
    // 1A0 to 1A7
    "FMON_BRICK_A_A_DISAPPEAR", "FMON_BRICK_A_B_DISAPPEAR", "FMON_BRICK_B_A_DISAPPEAR",
    "FMON_BRICK_B_B_DISAPPEAR", "FMON_BRICK_C_A_DISAPPEAR", "FMON_BRICK_C_B_DISAPPEAR",
    "ONET_DAYBREAK", "INFO_POWR",
    // 1A8 to 1AF
    "GUMI_1_BOOK", "GUMI_2_BOOK", "GUMI_3_BOOK", "GUMI_4_BOOK", "GUMI_5_BOOK", "GUMI_6_BOOK",
    "GUMI_7_BOOK", "GUMI_8_BOOK",
    // 1B0 to 1B7
    "GUMI_9_BOOK", "THRK_HOTELMAN_DISAPPEAR", "FMON_STONE_BOSS_DISAPPEAR",
    "FMON_PYRA_BOSS_DISAPPEAR", "FMON_KRAKEN2_A_DISAPPEAR", "FMON_KRAKEN2_B_DISAPPEAR",
    "FMON_KRAKEN2_C_DISAPPEAR", "MAKYO_MTRUFFLE_1_DISAPPEAR",
    // 1B8 to 1BF
    "MAKYO_MTRUFFLE_2_DISAPPEAR", "MAKYO_MTRUFFLE_3_DISAPPEAR", "MAKYO_MTRUFFLE_4_DISAPPEAR",
    "MAKYO_MTRUFFLE_5_DISAPPEAR", "MYHOME_DOG_MOVED", "SKRB_YARIMAN_B_APPEAR", "DELIVERY_CUSTOMER",
    "",
    // 1C0 to 1C7
    "", "POLICE_STRONG_B_APPEAR", "POLICE_STRONG_DISAPPEAR", "SARUDUNGEON_A_OK", "SARUDUNGEON_B_OK",
    "SARUDUNGEON_C_OK", "SARUDUNGEON_D_OK", "SARUDUNGEON_E_OK",
    // 1C8 to 1CF
    "SARUDUNGEON_F_OK", "SARUDUNGEON_G_OK", "SARUDUNGEON_H_OK", "SARUDUNGEON_I_OK",
    "SARUDUNGEON_J_OK", "SARUDUNGEON_K_OK", "SARUDUNGEON_L_OK", "SARUDUNGEON_M_OK",
    // 1D0 to 1D7
    "SARUDUNGEON_N_OK", "SARUDUNGEON_O_OK", "INSEKI_PICKEY_APPEAR", "MYHOME_DOOR_CLOSE",
    "ONET_POKEY_DOOR_CLOSE", "YAZIUMA_DISAPPEAR", "YAZIUMA_TRACY", "YAZIUMA_MAMA",
    // 1D8 to 1DF
    "YAZIUMA_POKEY", "KAIDAN_TRACY_APPEAR", "GENKAN_MAMA_APPEAR", "SYS_COMEBACK",
    "INSEKI_STOPPER_APPEAR", "MYHOME_SLEEPNES_APPEAR", "SHOP_50", "PHOTO_MYHOME",
    // 1E0 to 1E7
    "PHOTO_ONETMISAKI", "PHOTO_CYCLESHOP", "PHOTO_RIVER", "PHOTO_CABIN", "PHOTO_CHAOS",
    "PHOTO_TACY", "PHOTO_MAZE", "PHOTO_HAKABA",
    // 1E8 to 1EF
    "PHOTO_WATERFALL", "PHOTO_ONSEN", "PHOTO_TENTO", "PHOTO_BONE", "PHOTO_EXCAVATION",
    "PHOTO_BRIDGE", "PHOTO_DINO_MUSEUM", "PHOTO_DINOSOR",
    // 1F0 to 1F7
    "PHOTO_BUILDING", "PHOTO_DEPT", "PHOTO_RAMMA", "PHOTO_RAMMA_FIELD", "PHOTO_STONEHENGE",
    "PHOTO_SUMS_HOTEL", "PHOTO_SUMS_REST", "PHOTO_SUMS_BEACH",
    // 1F8 to 1FF
    "PHOTO_TOTO", "PHOTO_SKARABI", "PHOTO_PYRAMID", "PHOTO_DUNGEONMAN", "PHOTO_MAKYOU",
    "PHOTO_GUMI", "PHOTO_SATURN", "ITEM_MAP",
    // 200 to 207
    "ITEM_ESCAPE_MOUSE", "MYHOME_2F_1F", "MYHOME_SLEEP", "WIN_FRANK_ONLY",
    "DSRT_SARU_TACO_DISAPPEAR", "MYHOME_LIGHT_ON", "DSRT_BOSS_1", "DSRT_BOSS_2",
    // 208 to 20F
    "DSRT_BOSS_3", "DSRT_BOSS_4", "ANIM_PORT_0", "ANIM_PORT_1", "ANIM_PORT_2", "ANIM_PORT_3",
    "ANIM_PORT_4", "ANIM_PORT_5",
    // 210 to 217
    "ANIM_PORT_6", "ANIM_PORT_7", "MYHOME_TRACY_DISAPPEAR", "MYHOME_1F_TRACY_APPEAR",
    "BGM_INSEKI_FALL_A", "BGM_INSEKI_FALL_B", "BGM_BUS", "BGM_TBUS",
    // 218 to 21F
    "BGM_TONZURA_FREE", "BGM_TASSY", "DOSEI_APPLE_APPEAR", "SYS_INPUT_PLAYER_NAME",
    "SYS_INPUT_NAME_KANA", "THRK_PRISON_OPEN", "BGM_FUNE1", "BGM_FUNE2",
    // 220 to 227
    "BGM_WINT1", "MGKT_BACK_LLPT", "MGKT_BACK_MLKY", "MGKT_BACK_MGNT", "MGKT_BACK_FIRE",
    "TWSN_FIELD_TONZ_DISAPPEAR", "ITEM_GREATORANGE", "TWSN_APPLE_FOOD",
    // 228 to 22F
    "ITEM_HOIHOI", "ITEM_TICKET", "ITEM_TOFU", "FOUR_DEPT_SWITCH", "FOUR_DEPT_MSGCHG",
    "TOTO_SAILOR_MSGCHG", "", "",
    // 230 to 237
    "", "", "", "", "", "", "", "",
    // 238 to 23F
    "", "", "", "", "", "", "", "",
    // 240 to 247
    "", "", "", "", "", "", "", "",
    // 248 to 24F
    "", "", "", "BGM_FLYINGMAN", "THRK_INFO_D_DISAPPEAR", "THRK_HOTEL_BOY_APPEAR",
    "THRK_PEOPLE_APPEAR", "FOUR_SARU_B_APPEAR",
    // 250 to 257
    "FOUR_SARU_K_APPEAR", "BGM_TELEPORT", "FOUR_INFO_D_APPEAR", "RAMA_258_DISAPPEAR", "TLPT_DSRT",
    "SHOP_51", "SHOP_52", "SHOP_53",
    // 258 to 25F
    "SHOP_54", "FMON_HIEROGLYPH_A_DISAPPEAR", "FMON_HIEROGLYPH_B_DISAPPEAR",
    "FMON_BOSS_GRAVE_DISAPPEAR", "ITEM_KEY_LOCKER", "WINS_LOCKER_FAILED", "SKRB_DUNGEONMAN_OPEN",
    "FOUR_MISSFAKE",
    // 260 to 267
    "DSRT_SWITCH_BEFORE", "WINS_TACO_DISAPPEAR", "", "TWSN_MESSENGER_APPEAR",
    "TWSN_TONCHIKI_R_DISAPPEAR", "DSRT_TSARU_DISAPPEAR", "DSRT_TSARU_A_APPEAR",
    "DSRT_TSARU_B_APPEAR",
    // 268 to 26F
    "DKFD_GUMI_BOSS", "SUMS_STOIC_WIFE_DISAPPEAR", "ITEM_KOKESHI", "WINS_KOKESHI_DISAPPEAR",
    "WINS_LABO_MOUSE_APPEAR", "WINS_LABO_MONKEY_APPEAR", "WINS_KANAI_APPEAR",
    "THRK_BUIL_B_MAN_APPEAR",
    // 270 to 277
    "TWSN_TONCHIKI_APPEAR", "FOUR_POKEY", "THRK_ESCAPER_APPEAR", "ONET_STONE_REJECTED",
    "DOSEI_PU_BOX_APPEAR", "DOSEI_ONSEN_GERO", "WINS_TASS_BMONKEY_APPEAR",
    "MOON_MONOTOLY_DISAPPEAR",
    // 278 to 27F
    "ONET_DOOR_CLOSE", "ONET_MIZUNO_DOOR_OPEN", "ONET_POLA_TELEPATHY", "TWSN_POLA_TELEPATHY",
    "WINS_POLA_TELEPATHY", "RAMA_PU_APPEAR", "TWSN_POLA_APPEAR", "MGKT_TONCHIKI_DISAPPEAR",
    // 280 to 287
    "", "", "", "ONET_MYHOME_END_MAMA", "ITEM_DOSEI_RIBBON", "DELIVERY_UNSOU_B",
    "DELIVERY_CUSTOMER_B", "DELIVERY_CUSTOMER_C",
    // 288 to 28F
    "DELIVERY_CUSTOMER_D", "GUMI_TALKERSTONE", "ITEM_MONKY_MIND", "DKFD_DOOR_DISAPPEAR",
    "RAMA_RABBIT_DISAPPEAR", "SHOP_55", "MAKYO_TRADER_DEBT", "BGM_SW",
    // 290 to 297
    "SHOPTEMP_1", "SHOPTEMP_2", "SHOPTEMP_3", "SHOPTEMP_4", "HAPPY_SYSMSGCHG", "BGM_SOUL",
    "BGM_DUNGEONMAN", "ONET_LUCY_CHU",
    // 298 to 29F
    "FOUR_STAIRWAY_APPEAR", "ITEM_LETTER_1", "ITEM_LETTER_2", "ITEM_LETTER_3", "DOSEI_SYOZI",
    "BOX_THRK_MATENT", "ITEM_SIGNBOARD", "",
    // 2A0 to 2A7
    "FOUR_HELI_DISAPPEAR", "", "", "DELIVERY_HOIHOI", "", "", "", "",
    // 2A8 to 2AF
    "FOUR_VENUS_ENCORE", "GM_ONET_HINT", "GM_TWOSON_HINT", "GM_THREEK_HINT", "GM_FOURSIDE_HINT",
    "GM_SUMMERS_HINT", "GM_SCARABI_HINT", "SUMS_MUSEUM_PHONE_RING",
    // 2B0 to 2B7
    "MYHOME_PHONE_TRACY", "MYHOME_PHONE_PAULA", "FOUR_PAULA_TAKOKESHI", "SKRB_PU_TAKANOME",
    "GLOBAL_LOST_TAKOKESHI", "GLOBAL_LOST_TAKANOME", "DELIVERY_UNSOU_TAKOKESHI",
    "DELIVERY_UNSOU_TAKANOME",
    // 2B8 to 2BF
    "WINS_JEFF_REPAIR", "ONET_SHARK_2F_DISAPPEAR", "PHOTO_1", "PHOTO_2", "PHOTO_3", "PHOTO_4",
    "PHOTO_5", "PHOTO_6",
    // 2C0 to 2C7
    "PHOTO_7", "PHOTO_8", "PHOTO_9", "PHOTO_10", "PHOTO_11", "PHOTO_12", "PHOTO_13", "PHOTO_14",
    // 2C8 to 2CF
    "PHOTO_15", "PHOTO_16", "PHOTO_17", "PHOTO_18", "PHOTO_19", "PHOTO_20", "PHOTO_21", "PHOTO_22",
    // 2D0 to 2D7
    "PHOTO_23", "PHOTO_24", "PHOTO_25", "PHOTO_26", "PHOTO_27", "PHOTO_28", "PHOTO_29", "PHOTO_30",
    // 2D8 to 2DF
    "PHOTO_31", "PHOTO_32", "ONET_BAKERY_OBASAN", "SHOP_56", "SHOP_57", "SHOP_58", "ONET_HPTL_A",
    "ONET_HPTL_B",
    // 2E0 to 2E7
    "FOUR_PETENERA", "TWSN_HOTEL_A", "TWSN_HOTEL_A_END", "TWSN_PAUL_CRY", "THRK_PEOPLE_DISAPPEAR",
    "FOUR_MONOTOLY_APPEAR", "ONET_LARDNA_APPEAR", "STEP_HAPPY",
    // 2E8 to 2EF
    "HAPPY_THUNDER", "DSRT_TJAB_MOVE", "ONET_ESTATE_DOOR_OPEN", "TWSN_TONZURA_GO",
    "WINS_SKYW_DISAPPEAR", "MYHOME_NES_CHANGE", "STEP_ONET", "TWSN_CHAOS_ONSTAGE",
    // 2F0 to 2F7
    "", "MYHOME_PHONE_RING", "SYS_DISTLPT", "ITEM_TAISHITA", "DUNGEONMAN", "DSRT_DIA_RESERVE",
    "BGM_MGKT_IN", "FOUR_TOPOLO_AB_APPEAR",
    // 2F8 to 2FF
    "BGM_PUBL_WARP", "THRK_TUNNEL_CLOSE", "DSRT_KANBAN_44_MOVE", "MYHOME_TO_BE", "DSRT_INFO_TLPT",
    "DOSEI_INFO_EQUIP", "WINS_ESCAPE_MOUSE_NG", "DKFD_GUMI_E_READED",
    // 300 to 307
    "GLOBAL_MUSEUM_PAID", "MYHOME_TRACY_FINAL", "PHONE_ESCARGO_FINAL", "PHONE_PIZZA_FINAL",
    "PHONE_PAPA_FINAL", "THRK_OZISAN_D_DISAPPEAR", "MOON_WARP_X", "SYS_DIS_2H_PAPA",
    // 308 to 30F
    "GLOBAL_POLA_KIDNAPPED", "GUMI_OLDMAN_END", "SYS_DIS_MOUSE", "SYS_DISTLPT_EVENT",
    "THRK_URBAN_ZOMBI_GONE", "", "", "",
    // 310 to 317
    "", "", "", "", "", "", "", "",
    // 318 to 31F
    "", "", "", "", "", "", "", "",
    // 320 to 327
    "", "", "", "", "", "", "", "",
    // 328 to 32F
    "", "", "", "", "", "", "", "",
    // 330 to 337
    "", "", "", "", "", "", "", "",
    // 338 to 33F
    "", "", "", "", "", "", "", "",
    // 340 to 347
    "", "", "", "", "", "", "", "",
    // 348 to 34F
    "", "", "", "", "", "", "", "",
    // 350 to 357
    "", "", "", "", "", "", "", "",
    // 358 to 35F
    "", "", "", "", "", "", "", "",
    // 360 to 367
    "", "", "", "", "", "", "", "",
    // 368 to 36F
    "", "", "", "", "", "", "", "",
    // 370 to 377
    "", "", "", "", "", "", "", "",
    // 378 to 37F
    "", "", "", "", "", "", "", "",
    // 380 to 387
    "", "", "", "", "", "", "", "",
    // 388 to 38F
    "", "", "", "", "", "", "", "",
    // 390 to 397
    "", "", "", "", "", "", "", "",
    // 398 to 39F
    "", "", "", "", "", "", "", "",
    // 3A0 to 3A7
    "", "", "", "", "", "", "", "",
    // 3A8 to 3AF
    "", "", "", "", "", "", "", "",
    // 3B0 to 3B7
    "", "", "", "", "", "", "", "",
    // 3B8 to 3BF
    "", "", "", "", "", "", "", "",
    // 3C0 to 3C7
    "", "", "", "", "", "", "", "",
    // 3C8 to 3CF
    "", "", "", "", "", "", "", "",
    // 3D0 to 3D7
    "", "", "", "", "", "", "", "",
    // 3D8 to 3DF
    "", "", "", "", "", "", "", "",
    // 3E0 to 3E7
    "", "", "", "", "", "", "", "",
    // 3E8 to 3EF
    "", "", "", "", "", "", "", "",
    // 3F0 to 3F7
    "", "", "", "", "", "", "", "",
    // 3F8 to 3FF
    "", "", "", "", "", "", "", ""};

// Holds three banks of 256 entries, stored flat. Entry e of bank b sits at b * 256 + e. For
// example, bank 1 entry 0x05 is index 0x105, which is " people". The spaces at either end of many
// entries are part of the entries, and the entries are returned exactly as written.
constexpr std::array<std::string_view, 768> kCommonText{
    // 00 to 07
    "                ", " in the ", " that ", "...", " and ", " this ", " to the ", " about ",
    // 08 to 0F
    " just ", " of the ", " something ", " going to ", " to ", " you have ", " your ", " for ",
    // 10 to 17
    " you're ", "@You ", " really ", " don't ", "@The ", "e the ", "e you ", "... ",
    // 18 to 1F
    " the ", " will ", "   ...Brick Road", "ing ", " some ", "              ", "@Do you want to ",
    " like ",
    // 20 to 27
    "ou don't have ", " is ", " you ", " you", " anything else", " the", " you want to ",
    " for the ",
    // 28 to 2F
    " friend", " at the ", "ould you like ", " from ", " would ", "he Runaway Five", " with ",
    " want to ",
    // 30 to 37
    "@If you ", " you don't ", "s the ", "ed to ", "e...", " something", "t the ", "@...",
    // 38 to 3F
    "@Please ", "'s ", " of your ", "@It's ", "@Thank you ", "@I ", " here.", " in ",
    // 40 to 47
    "@Do you ", " I'll ", " have ", "e of ", "d you ", "@I'm ", "me to ", "@I don't ",
    // 48 to 4F
    "@Well, ", "@This is ", "ed the ", "@You're ", " for a ", " anything", "ing", " of ",
    // 50 to 57
    " you should ", " I ", " from the ", "s...", " it's ", " time", "e to ", "ed ",
    // 58 to 5F
    "e of the ", " to you", "n't you ", " again", " for you.", "other ", "ation", " little ",
    // 60 to 67
    "ing to ", " can't ", " much", " someone ", " on the ", " looks like", " don't you ", " very ",
    // 68 to 6F
    "the ", " can ", "you", " that you ", " it", " you want", "ou can't ", " able to ",
    // 70 to 77
    " already ", " give you ", "understand", "       ", " my ", " you can ", " that", " what ",
    // 78 to 7F
    "here's ", " there ", "n the ", "@What ", "Thank you", " I can't ", "one", "@The",
    // 80 to 87
    " thought", " not ", "You should", "ou know", " has ", " back", " of", "ve been ",
    // 88 to 8F
    " I'm ", " there", " with you", "@I heard ", " in", " here ", " Fourside", "I wonder ",
    // 90 to 97
    " to", " could ", " think ", " out", " good ", "  the ", "  You ", " too much",
    // 98 to 9F
    "ome back", "t...", " here", "thing", "come ", "ly ", "ent", " strong",
    // A0 to A7
    " money.", "@I'll ", "an ", "ou must ", " are you ", " with the", " on your ", "too many ",
    // A8 to AF
    " you.", "know", " to be ", " around ", " if you ", "@Are you ", "ome again", "e and ",
    // B0 to B7
    " more ", "think", "e your ", "@Don't ", "nd the ", "t to ", "rea", " he",
    // B8 to BF
    " me", " strange", " for you", "ight", " a ", " be", "ther", "all ",
    // C0 to C7
    " cannot ", "here is ", "You have", "Monotoli", " was ", "ll you ", "hat ", ", but ",
    // C8 to CF
    " stuff", "eep", " it ", " didn't ", " like th", "ll right", " should", " over",
    // D0 to D7
    "@Oh, ", " hear", " every", "I'm not ", " about t", " zombies", " damage", "his is ",
    // D8 to DF
    "all", " some", "@It ", " attack", " right ", "ally ", "orry", "ess",
    // E0 to E7
    "er ", "@That's ", "carry it", "ake", "t was ", ", the ", "n you ", "sn't ",
    // E8 to EF
    " help", "king ", "ear", "ing the", "  It's ", "very", " talking", "ou've ",
    // F0 to F7
    "that's ", " to me", "@Hello", " enemy", " you are", " by ", " IBNT", "ight ",
    // F8 to FF
    "on't ", "est", "ick", " power ", "s that ", "s are ", " call", "t is ",
    // 100 to 107
    " is", "age", ", and ", " great ", "@Thanks", " people", "ter", "not",
    // 108 to 10F
    "ill", "ness", "@This ", " into ", " ha", " I can ", "t your ", " before",
    // 110 to 117
    " things", "tion", " for", "be ", " this", "Happy", "  You", "out",
    // 118 to 11F
    "enough", "  I'm ", "@You", " go", "for", " all th", " though", "ing you",
    // 120 to 127
    "e you", "ring ", "one ", "get", "t you ", "@I'm s", " the s", "e's ",
    // 128 to 12F
    "port", "d...", " out ", "@What", " get ", "I have ", "looking", "n this ",
    // 130 to 137
    " of my ", " have a", "ent ", " do", "d of ", "ting", "ncrease", " Twoson",
    // 138 to 13F
    "through", "s your ", "ou'll ", " place", " right", " Onett", "     ", " our ",
    // 140 to 147
    " too", "ater", " be ", "ain", "ing.", "take ", "e is ", "the",
    // 148 to 14F
    " please", " do you", "need", "use", " now.", " got ", "   ", "and ",
    // 150 to 157
    "ning", " sta", " the t", "I was ", "y the ", "his", "appe", "con",
    // 158 to 15F
    " ho", "hat's ", "Threed", "get ", "s of ", "inter", "talk", " man",
    // 160 to 167
    "day", "ove", " ha ha", "inally", "monkey", "s and ", "ate", "see",
    // 168 to 16F
    "town", "side", "y to ", "ever ", "equip", " than", " who", "long",
    // 170 to 177
    "care", "room", "e are ", "ard", "end", ", you ", " the b", "I know",
    // 178 to 17F
    "think ", "s you ", "time", "ment", " so", "!  ", "I've ", "ell",
    // 180 to 187
    " wa", "ious", "reat", "live", "ange", " we", "ble", "@.....",
    // 188 to 18F
    "ecover", " only ", "thing ", "er...", "Mr. ", "ough", " now", "  I",
    // 190 to 197
    "wor", "to ", "ed.", "  I ", "'re ", " give ", "ing a ", "return",
    // 198 to 19F
    "better", "ince ", " well", " one ", "still", "ying ", "me...", "sta",
    // 1A0 to 1A7
    "ust ", "per", "lease", "ling ", "point", "ect", "ast", "pretty",
    // 1A8 to 1AF
    "Giygas", "ecause", "member", "carry ", " used ", "elieve", " money", "pres",
    // 1B0 to 1B7
    "way", " di", " even", "ound ", "s to ", "ting ", "ted ", "oing",
    // 1B8 to 1BF
    " and", "ine", "  T", "sure", " on ", "@...I", "while", "@but ",
    // 1C0 to 1C7
    "@We", "ice", "se ", "ive ", " rea", " com", "est ", "have",
    // 1C8 to 1CF
    " but", "away", "here", " must", " but ", " want", "ready", "I'm",
    // 1D0 to 1D7
    "carr", "my ", "ay...", " are ", "@Hey,", "world", "ing a", " happ",
    // 1D8 to 1DF
    " seem", " his ", "nder", " se", "ant", "item", "@But", " sho",
    // 1E0 to 1E7
    "in a ", "made ", "night", "et's ", " like", "  The", "che", " de",
    // 1E8 to 1EF
    "ful", "hat", "and", "self", "ould", "@No", "car", " tr",
    // 1F0 to 1F7
    " good", " stor", "ombie", "@Oh", "@It", "s a ", "vent", "ant ",
    // 1F8 to 1FF
    " so ", "olla", "ree", "Your ", "make ", " work", "power", " home",
    // 200 to 207
    "also", "ance", "@How", "h...", "@If", "ple", "buy", "e, ",
    // 208 to 20F
    "n't", "oke", "n't ", "more", "Good", "t a ", " all", "take",
    // 210 to 217
    "round", " when", " name", "being", "attle", "ite", "ack", "y...",
    // 218 to 21F
    "@Whe", "with", "al ", "have ", " look", "t of ", "aster", " a lo",
    // 220 to 227
    " feel", "here ", "count", "monst", "now", "ark", "ous", "'ll",
    // 228 to 22F
    " bus", "head", " any ", "t you", "erson", "after", "ummer", " hard",
    // 230 to 237
    "ful ", "ever", " kid", " a b", "kay", "tra", "pla", "ook",
    // 238 to 23F
    "ome", "eat", "@Wel", " off", "turn", "I am", "oney", " any",
    // 240 to 247
    "ave", "any ", "enem", " con", " me ", "red", "en ", " bo",
    // 248 to 24F
    " re", "ell ", "sell", "what", "next", "ure", " bu", "pro",
    // 250 to 257
    " on", "res", "es ", " lo", "our", "use ", "iste", "ood",
    // 258 to 25F
    " no", "ope", "ock", "row", "@He", "how", " may", " as ",
    // 260 to 267
    "stor", " are", "ost ", "mean", "  We", "  He", "@An", "it ",
    // 268 to 26F
    "in ", "ound", "one.", "come", "blue", "way,", " or ", " mo",
    // 270 to 277
    ".  ", "each", "some", "@(Th", "otel", "hand", "came", " ca",
    // 278 to 27F
    "ame", "@Hey", "een ", "spec", "red ", "ing!", " ...", "hose",
    // 280 to 287
    "ind ", "ice ", "ver", "  W", "min", "et ", "on ", "ace",
    // 288 to 28F
    "er.", "are ", "nter", "o...", "were", "help", "old ", " it.",
    // 290 to 297
    "hear", "stop", "look", "com", "@Do", " her", " pro", "chin",
    // 298 to 29F
    "ble ", "e a ", "girl", "luck", "  B", "act", "ike", "down",
    // 2A0 to 2A7
    "part", " see", " use", "uch ", "from", "just", "llow", "@Her",
    // 2A8 to 2AF
    " at ", "@So,", " ye", "ser", "ying", "ring", "eave", "big ",
    // 2B0 to 2B7
    "ried", " was", " say", " su", "her", "it.", "Man", "kin",
    // 2B8 to 2BF
    " up", "ers", "@Why", "p...", "cour", " him", "agic", "any",
    // 2C0 to 2C7
    "fin", "eal", "he ", "ide", "oor", "ity", "got", "ens",
    // 2C8 to 2CF
    "ish", "ive", " sa", "oon", "fee", "s a", "nce", "  D",
    // 2D0 to 2D7
    "uck", "ass", "man", "a p", "@(I", "@Wh", " gu", "  (",
    // 2D8 to 2DF
    "bus", "los", "ts ", " ba", "  S", " if", "@Ha", " ma",
    // 2E0 to 2E7
    "unn", "ay ", "ner", "@A ", "or ", "stu", "ust", "kya",
    // 2E8 to 2EF
    "shi", "pos", "  A", "int", " le", "ary", "ven", " ch",
    // 2F0 to 2F7
    "own", " hu", "@My", "@So", " sp", " sh", "wan", "ool",
    // 2F8 to 2FF
    "  Y", "old", "eas", ", I", "iki", "@Ky", "@Ye", "spi"};

// 0x35 (53) slots, indexed by window number. Numbers with no name, and numbers of 0x35 or more,
// give an empty name through WindowName.
constexpr std::array<std::string_view, 0x35> kWindows{"",
                                                      "standard text window",
                                                      "inventory",
                                                      "inventory menu",
                                                      "",
                                                      "phone menu",
                                                      "equip menu",
                                                      "equip menu item list",
                                                      "status menu",
                                                      "",
                                                      "money window",
                                                      "",
                                                      "",
                                                      "",
                                                      "battle text window",
                                                      "battle menu",
                                                      "",
                                                      "",
                                                      "battle menu (Jeff)",
                                                      "file select",
                                                      "file select menu",
                                                      "copy menu (two files)",
                                                      "copy menu (one file)",
                                                      "delete confirmation",
                                                      "text speed",
                                                      "music mode",
                                                      "naming: name box",
                                                      "naming: message",
                                                      "naming: keyboard",
                                                      "naming: confirm Ness",
                                                      "naming: confirm Paula",
                                                      "naming: confirm Jeff",
                                                      "naming: confirm Poo",
                                                      "naming: confirm King",
                                                      "naming: confirm food",
                                                      "naming: confirm thing",
                                                      "naming: confirm message",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      "flavour choice",
                                                      "",
                                                      ""};

// Slot 0 is empty, and 0xFF is handled by CharacterName before this table is reached. StatName
// also uses slots 1 to 4 as the characters whose stats follow the game-wide ones, and it bounds
// its character count by this array's size. Adding a slot here would therefore make StatName name
// a further character's stats.
constexpr std::array<std::string_view, 5> kCharacters{"", "Ness", "Paula", "Jeff", "Poo"};

// A longer list than kCharacters, indexed by the number a party-member argument holds. Slots 1 to
// 4 hold the same names in the same order as kCharacters.
constexpr std::array<std::string_view, 18> kPartyMembers{"",
                                                         "Ness",
                                                         "Paula",
                                                         "Jeff",
                                                         "Poo",
                                                         "Pokey",
                                                         "Picky",
                                                         "King",
                                                         "Tony",
                                                         "Bubble Monkey",
                                                         "Dungeon Man",
                                                         "Flying Man 1",
                                                         "Flying Man 2",
                                                         "Flying Man 3",
                                                         "Flying Man 4",
                                                         "Flying Man 5",
                                                         "Teddy Bear",
                                                         "Plush Teddy Bear"};

// Group 8 is no group of a character's: the status routines keep it as the
// party's own status (game_state::party_status).
constexpr std::array<std::string_view, 9> kStatusGroups{
    "",
    "lasting, easy to heal",
    "lasting, hard to heal",
    "temporary",
    "strangeness",
    "concentration",
    "homesickness",
    "shield",
    "the party's own",
};

// Each group's statuses by the byte the codes write: the status number + 1,
// so 1 is "none" in every group.
constexpr std::array<std::string_view, 9> kGroup1{
    "",         "none",     "unconscious", "diamondized", "paralyzed",
    "nauseous", "poisoned", "sunstroke",   "cold"};
// As with kGroup1, each group's array is one longer than its highest status byte. Slot 0 stays
// empty because the bytes start at 1 for "none".
constexpr std::array<std::string_view, 4> kGroup2{"", "none", "mushroomized", "possessed"};
// Status bytes 1 to 5 of group 3. Byte 6 or more falls outside the array, so StatusName returns an
// empty name for it.
constexpr std::array<std::string_view, 6> kGroup3{"",       "none",        "asleep",
                                                  "crying", "immobilized", "solidified"};
// Group 4 has a single status besides "none", at byte 2.
constexpr std::array<std::string_view, 3> kGroup4{"", "none", "feeling strange"};
// Bytes 3 and 4 hold empty strings. StatusName(5, 3) therefore returns the same empty name as a
// byte past the array, while byte 5 is named.
constexpr std::array<std::string_view, 6> kGroup5{"", "none", "can't concentrate",
                                                  "", "",     "can't concentrate (four turns)"};
// Group 6 has a single status besides "none", at byte 2.
constexpr std::array<std::string_view, 3> kGroup6{"", "none", "homesick"};
// Group 7 names bytes 2 to 5; byte 1 is "none" as in every group.
constexpr std::array<std::string_view, 6> kGroup7{"",           "none",         "PSI shield power",
                                                  "PSI shield", "shield power", "shield"};
// Indexed by the group number. Slot 0 is an empty span, so StatusName(0, anything) is empty. This
// array holds 8 slots while kStatusGroups holds 9, so group 8 has a group name but no status
// names: StatusName turns away group 8 at its size check. The spans view the group arrays above,
// which have static storage, so they remain valid for the whole program.
constexpr std::array<std::span<const std::string_view>, 8> kStatuses{
    std::span<const std::string_view>{},
    kGroup1,
    kGroup2,
    kGroup3,
    kGroup4,
    kGroup5,
    kGroup6,
    kGroup7};

// Stat numbers 0 to 7 are game-wide; slot 0 is empty, so stat 0 has no name. StatName treats every
// number from this array's size upward as a per-character stat, so its length is the offset where
// the character stats begin.
constexpr std::array<std::string_view, 8> kGameWideStats{
    "",
    "player name 1",
    "player name 2",
    "dog's name",
    "favourite food",
    "favourite thing",
    "money carried",
    "money in the bank",
};
// Stats of one character in the order their numbers run. StatName uses this array's size (22) as
// the stride between characters. Inserting or removing an entry shifts every later character's
// stat numbers and changes how many numbers StatName can name.
constexpr std::array<std::string_view, 22> kCharacterStats{
    "name",         "level",        "experience", "HP",       "HP (rolling)", "max HP",
    "PP",           "PP (rolling)", "max PP",     "offense",  "defense",      "speed",
    "guts",         "luck",         "vitality",   "IQ",       "base IQ",      "base offense",
    "base defense", "base speed",   "base guts",  "base luck"};

// The US game's PSI teleport list (src/data/psi_teleport_destinations.asm).
constexpr std::array<std::string_view, 17> kTeleportNames{"",
                                                          "Onett",
                                                          "Twoson",
                                                          "Threed",
                                                          "Saturn Valley",
                                                          "Fourside",
                                                          "Winters",
                                                          "Summers",
                                                          "Scaraba",
                                                          "Dalaam",
                                                          "Deep Darkness",
                                                          "Tenda Village",
                                                          "Underworld",
                                                          "",
                                                          "Dusty Dunes",
                                                          "",
                                                          ""};

// The learn-PSI routine sets bit n-1 of the party's special PSI, and the PSI
// menu reads the bits in this order.
constexpr std::array<std::string_view, 5> kPsiSkills{"", "Teleport α", "Starstorm α", "Starstorm Ω",
                                                     "Teleport β"};

// 19 slots indexed by the special-event number. Slots 8, 13, 14 and 18 are empty, as is slot 0, so
// SpecialEventName returns nothing for them.
constexpr std::array<std::string_view, 19> kSpecialEvents{
    "",
    "coffee scene",
    "tea scene",
    "ask the player's name",
    "ask the player's name (second form)",
    "hide map status effects",
    "hide map status effects once Giygas is beaten",
    "town map",
    "",
    "Sound Stone",
    "title screen",
    "cast of characters",
    "credits",
    "",
    "",
    "clear every event flag",
    "Sound Stone (cannot be cancelled)",
    "try homesickness",
    "",
};

// Only graphic numbers 1 and 2 have names; 0 and anything of 3 or more give an empty view.
constexpr std::array<std::string_view, 3> kSpecialGraphics{"", "SMAAAASH!!", "YOU WON!"};

// Direction 1 is up, and each following number turns one eighth clockwise, up to 8 (up and left).
// Slot 0 is empty, so direction 0 and numbers of 9 or more have no name.
constexpr std::array<std::string_view, 9> kDirections{
    "",     "up",         "up and right", "right", "down and right", "down", "down and left",
    "left", "up and left"};

// The font's letters for ASCII 0x20..0x7E: mostly the character + 0x30, with
// the exceptions of the game's text macro; 0 where the font has none.
constexpr std::array<std::uint8_t, 95> kLetterBytes = [] {
    // Starts zeroed, so a character is left at 0 ("no letter") unless a step below gives it a
    // byte. Slot c - 0x20 belongs to character c.
    std::array<std::uint8_t, 95> bytes{};
    // The loop covers exactly the 95 printable ASCII characters, 0x20 (space) to 0x7E (tilde),
    // which is why the array has 95 slots.
    for (int c = 0x20; c <= 0x7E; ++c) {
        // Applies the default rule to every character first. For example, 'A' (0x41) becomes 0x71,
        // a space (0x20) becomes 0x50, and '~' (0x7E) becomes 0xAE until the override below
        // replaces it.
        bytes[c - 0x20] = static_cast<std::uint8_t>(c + 0x30);
    }
    // The twelve calls after this line replace defaults. Three characters get 0 and so have no
    // letter, which is why GameBytes produces no byte for them. Each of the other nine takes a
    // byte that the default rule gave to another overridden character. For example, '&' takes
    // 0x52, the default byte of '"', and '"' is set to 0. Checked one by one, no two characters
    // end up sharing a byte. The bytes 0xAB, 0xAD and 0xAE, the defaults of '{', '}' and '~', are
    // left with no character.
    const auto set = [&bytes](char c, std::uint8_t byte) { bytes[c - 0x20] = byte; };
    set('"', 0);
    set('\\', 0);
    set('`', 0);
    set('#', 0x8F);
    set('&', 0x52);
    set('{', 0x53);
    set('}', 0x56);
    set('~', 0x8B);
    set('^', 0x8C);
    set('[', 0x8D);
    set(']', 0x8E);
    set('_', 0x90);
    // The lambda runs while the constexpr variable is initialised, so the whole table is fixed at
    // compile time. An override that indexed outside the array would stop the build rather than
    // fail at run time.
    return bytes;
}();

// Inverts kLetterBytes: for each font byte, the ASCII character that produces it, or 0 when none
// does. A 0 cannot be mistaken for a real letter, because every character written here is 0x20 or
// more.
constexpr std::array<char, 256> kLettersOfBytes = [] {
    // Zero-filled, so bytes outside 0x50 to 0xAE, and the bytes the overrides freed, keep 0 and
    // give no letter.
    std::array<char, 256> letters{};
    for (int c = 0x20; c <= 0x7E; ++c) {
        // Skips the characters that were set to 0, so that byte 0 never gains a letter and the
        // sentinel stays meaningful.
        if (const std::uint8_t byte = kLetterBytes[c - 0x20]; byte != 0) {
            // Since the forward map is one-to-one, as checked at the overrides, no write here
            // replaces an earlier one. Each character c with a byte therefore round-trips, so that
            // LetterOfByte(*ByteOfLetter(c)) == c.
            letters[byte] = static_cast<char>(c);
        }
    }
    // Like kLetterBytes, this table is built entirely at compile time.
    return letters;
}();

// Shared bounds check for every one-level table. The index is unsigned, so a single upper test
// covers every input. Out-of-range numbers return an empty view instead of reading past the array.
template <std::size_t N>
std::string_view At(const std::array<std::string_view, N>& table, std::uint32_t index) {
    // An empty view is returned both for an index of N or more and for an unnamed slot, so callers
    // treat "no name" the same in both cases.
    return index < N ? table[index] : std::string_view{};
}

}  // namespace

// Indexed by the item byte. Items 0, 0xFE and 0xFF have empty slots, and any value of 0x100 or
// more is past the table; all of these return an empty view.
std::string_view ItemName(std::uint32_t item) {
    return At(kItems, item);
}

// Unlike the other lookups, this one is offset by one: the list's first entry is track 1. Track 0
// is rejected by the lower test.
std::string_view MusicName(std::uint32_t track) {
    // The music list holds the tracks from 01 on.
    const std::span<const std::string_view> tracks = kMusicList.entries;
    // For example, track 1 reads entries[0], and a track equal to the list's size reads its last
    // entry. Both 0 and anything past the size return an empty view.
    return track >= 1 && track <= tracks.size() ? tracks[track - 1] : std::string_view{};
}

// Indexed directly by sound number through the bounds-checked At().
std::string_view SoundName(std::uint32_t sound) {
    return At(kSounds, sound);
}

// Indexed directly by window number through the bounds-checked At().
std::string_view WindowName(std::uint32_t window) {
    return At(kWindows, window);
}

// Returns a std::string rather than a view, because the result can join the table's name with a
// preset's label, and that text exists nowhere as one piece.
std::string EventFlagName(std::uint32_t flag) {
    // Starts from the table name. This is empty for unnamed flags and for flags of 0x400 or more,
    // but such a flag can still gain a preset's label below.
    std::string name(At(kEventFlags, flag));
    // The flag dialog's presets are written as the two bytes of the flag: "40 00".
    for (const FlagPreset& preset : kFlagPresets) {
        // Converts one hex digit character to its value. Only '0' to '9' and the uppercase 'A' to
        // 'F' give correct values, so preset flag texts must use uppercase digits.
        const auto digit = [](char c) -> std::uint32_t {
            return c <= '9' ? static_cast<std::uint32_t>(c - '0')
                            : static_cast<std::uint32_t>(c - 'A' + 10);
        };
        // Each preset's flag text must hold at least five characters laid out as "LL HH".
        // Characters 0 and 1 are the low byte, character 2 is a separator that is not read, and
        // characters 3 and 4 are the high byte.
        const std::string_view text = preset.flag;
        // Rebuilds the flag number low byte first. For example, "40 00" gives 0x40 + 0x00 * 256 =
        // 0x40, and "2A 01" gives 0x2A + 0x01 * 256 = 0x12A.
        const std::uint32_t value =
            digit(text[0]) * 16 + digit(text[1]) + (digit(text[3]) * 16 + digit(text[4])) * 256;
        // The parsed value is compared with the requested flag, so a preset only labels the flag
        // whose two bytes it spells out.
        if (value == flag) {
            // Adds the comma only when there is a table name before it. A flag with no table name
            // but with a matching preset returns just the label, with no leading ", ".
            name += name.empty() ? "" : ", ";
            name += preset.label;
            // Stops at the first matching preset. If several presets spelled the same flag, only
            // the earliest label in kFlagPresets would be added.
            break;
        }
    }
    // The result is empty when the flag has neither a table name nor a matching preset.
    return name;
}

// The 0xFF test must come first, because At() would treat 0xFF as past the five-slot table and
// return an empty view. Character 0 also gives an empty view, from slot 0.
std::string_view CharacterName(std::uint32_t character) {
    return character == 0xFF ? std::string_view("the party") : At(kCharacters, character);
}

// Indexed directly by member number. Slot 0 is empty, and values of 18 or more give an empty view.
std::string_view PartyMemberName(std::uint32_t member) {
    return At(kPartyMembers, member);
}

// Group numbers 1 to 8 are named. Group 8 has a name here even though StatusName knows none of its
// statuses.
std::string_view StatusGroupName(std::uint32_t group) {
    return At(kStatusGroups, group);
}

// A two-level lookup: first the group, then the status byte within that group's array, whose size
// differs from group to group.
std::string_view StatusName(std::uint32_t group, std::uint32_t status) {
    // This check is needed because kStatuses is indexed without At(). Groups of 8 or more,
    // including the named group 8, return empty here.
    if (group >= kStatuses.size()) {
        return {};
    }
    // Group 0 gives an empty span. Its size is 0, so the test below rejects every status for it.
    const std::span<const std::string_view> names = kStatuses[group];
    // For example, StatusName(3, 2) reads kGroup3[2], "asleep", while StatusName(3, 6) is past
    // kGroup3's six slots and returns empty.
    return status < names.size() ? names[status] : std::string_view{};
}

// Splits a single stat number into a game-wide stat or a character's stat. Numbers 0 to 7 come
// straight from kGameWideStats, and later numbers run in blocks of kCharacterStats.size() per
// character.
std::string StatName(std::uint32_t stat) {
    // Stat 0 lands on the empty first slot, so it returns an empty string like an unknown stat.
    if (stat < kGameWideStats.size()) {
        return std::string(kGameWideStats[stat]);
    }
    // Cannot underflow, because this line is reached only when stat is at least
    // kGameWideStats.size() (8).
    const std::uint32_t perCharacter = stat - static_cast<std::uint32_t>(kGameWideStats.size());
    // Characters are counted from 1, matching kCharacters, whose slot 0 is empty. For example,
    // stat 8 gives perCharacter 0 and character 1, and stat 31 gives perCharacter 23, character 23
    // / 22 + 1 = 2, and stat index 23 % 22 = 1 ("level").
    const std::uint32_t character = perCharacter / kCharacterStats.size() + 1;
    // Caps the per-character range at the characters kCharacters holds. With 22 stats and
    // characters 1 to 4, stats 8 to 95 are named, and stat 96 gives perCharacter 88 and character
    // 5, which returns empty.
    if (character >= kCharacters.size()) {
        return {};
    }
    // Builds the text as the character's name, then "'s ", then the stat. For example, stat 31
    // becomes kCharacters[2] + "'s level".
    return std::string(kCharacters[character]) + "'s " +
           std::string(kCharacterStats[perCharacter % kCharacterStats.size()]);
}

// Indexed directly by destination. Slots 0, 13, 15 and 16 are empty, as is any number past 16.
std::string_view TeleportName(std::uint32_t destination) {
    return At(kTeleportNames, destination);
}

// Skill n names the ability that the special-PSI bit n - 1 stands for. 0 and numbers of 5 or more
// return an empty view.
std::string_view PsiSkillName(std::uint32_t skill) {
    return At(kPsiSkills, skill);
}

// Indexed directly by event number through the bounds-checked At().
std::string_view SpecialEventName(std::uint32_t event) {
    return At(kSpecialEvents, event);
}

// Indexed directly by graphic number through the bounds-checked At().
std::string_view SpecialGraphicName(std::uint32_t graphic) {
    return At(kSpecialGraphics, graphic);
}

// Indexed directly by direction number through the bounds-checked At().
std::string_view DirectionName(std::uint32_t direction) {
    return At(kDirections, direction);
}

// Maps a bank and entry pair onto the flat kCommonText array. Only banks 0 to 2 exist.
std::string_view CommonText(unsigned bank, std::uint32_t entry) {
    // Computed in size_t so the multiplication cannot wrap. It is read only after both bounds
    // tests pass, which keeps the index below 768.
    const std::size_t index = static_cast<std::size_t>(bank) * 256 + entry;
    // The entry is tested on its own, not only the combined index. Otherwise bank 0 entry 256
    // would silently read bank 1 entry 0, and bank 1 entry 300 would read inside bank 2.
    return bank < 3 && entry < 256 ? kCommonText[index] : std::string_view{};
}

// Returns the ASCII character whose font byte this is. For example, 0x71 gives 'A' and 0x50 gives
// a space. Bytes that no character produces, such as 0xAE (left free when '~' moved to 0x8B) or
// any byte below 0x50, give nullopt.
std::optional<char> LetterOfByte(std::uint8_t byte) {
    // Testing for 0 is enough to detect "no letter", because kLettersOfBytes stores 0 only where
    // no character was written.
    if (const char letter = kLettersOfBytes[byte]; letter != 0) {
        return letter;
    }
    return std::nullopt;
}

// The forward direction of the font map. It accepts only printable ASCII characters that the font
// has a letter for.
std::optional<std::uint8_t> ByteOfLetter(char letter) {
    // Converting to unsigned char first means that bytes of 0x80 or more, such as the parts of a
    // multi-byte UTF-8 character, test as above 0x7E. With a signed char they would be negative
    // and would pass the lower test.
    const auto code = static_cast<unsigned char>(letter);
    // Three rejections: control characters such as a tab or line break (below 0x20), anything past
    // '~', and the three characters the table sets to 0 ('"', '\\', '`'). For example,
    // ByteOfLetter('"') returns nullopt, while ByteOfLetter('#') returns 0x8F.
    if (code < 0x20 || code > 0x7E || kLetterBytes[code - 0x20] == 0) {
        return std::nullopt;
    }
    // Returns the byte that the override or the default + 0x30 rule put in the table, for example
    // 0x71 for 'A'.
    return kLetterBytes[code - 0x20];
}

}  // namespace hexmonger::explain
