/*
 * Defines the table of bot nicknames as views of string literals, which stay valid for the whole
 * run.
 */
#include "core/enemy_names.h"

namespace ma {

// The size is fixed by kEnemyNameCount, not counted from the list, so change both together: a name
// too many does not compile, while one too few leaves an empty name at the end. "Player" is also
// the default shown for a player without a nickname, so a bot can carry the same name.
const std::array<std::string_view, kEnemyNameCount> kEnemyNames = {
    "DarK_Knigt", "NeZoX",       "Cr1stal",    "Fluffy",       "AnGeL",         "3Jlou_4uTep",
    "KiSS_Ka",    "Player",      "KoTuk",      "CJIoHuK",      "DoNaT1k",       "LIJyXeP",
    "JoKeR99",    "3aHo3a15",    "ShOoTeR",    "W1zarD",       "Vitaminka",     "Nessa78",
    "CmeTanKa",   "Good_Joker",  "ZikZak",     "Lemon4ik",     "MANDARIN12",    "-k0FFe-",
    "Cherry",     "RedHulk",     "Fantasy",    "SmoKKeR",      "MaxTheGamer",   "KyKyPy3a",
    "assassin13", "N0len99",     "Ezios",      "FireBOY",      "VeroN",         "Dorki",
    "Gabby",      "Essence",     "Mr.Negotive", "Aie02",       "JxBadMooD",     "Sparkles",
    "WildHare",   "Kitty",       "YAMAHA",     "HowlClaw",     "Iguana",        "KoTuk",
    "SLooPook",   "Cobra_on",    "KiberTron",  "HITM@N",       "LAS|SA",        "Forever",
    "Big Boss",   "Komap",       "MoDiE",      "Mr_Dugles",    "6landinka",     "Dark_Reaper",
    "6am6y4a",    "bomj",        "Daisy",      "H2SO4",        "The_ZOOM11",    "johnny28",
    "Sting",      "Bandz",       "Brayn",      "denGTAden",    "Ambitrion",     "Waver",
    "Dustup",     "HoursTillDawn", "Howdown",  "N.E.O.N",      "Struck",        "Dru",
    "SkOrPiOnUs", "He4ayHo",
};

}  // namespace ma
