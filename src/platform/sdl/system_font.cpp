/*
 * Finds the file path of a DejaVu Sans font, regular or bold. FindSystemFont passes the fontconfig
 * lookup and the folder list to FindFont, which tries the lookup first and the folders in order
 * after it. An empty string means nothing was found. Built without MA_FONTCONFIG, the lookup
 * returns empty and only the folders count.
 */
#include "platform/sdl/system_font.h"

#include <filesystem>
#include <memory>
#include <system_error>

#ifdef MA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace ma {
namespace {

// The error_code overload keeps a failed file check from throwing; it just gives false.
bool IsFontFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string FontconfigFont(const std::string& family, bool bold) {
#ifdef MA_FONTCONFIG
  // A configuration of its own, freed at once: nothing of fontconfig stays behind.
  const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
  if (!config) return {};
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
  if (!pattern) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Both substitutions must come before the match: they apply the configuration's rules and fill
  // in the values the pattern leaves unset.
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // Fontconfig returns its nearest font, so the file can belong to another family than the one
  // asked for.
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
      FcFontMatch(config.get(), pattern.get(), &result), &FcPatternDestroy);
  if (!match || result != FcResultMatch) return {};
  FcBool scalable = FcFalse;
  if (FcPatternGetBool(match.get(), FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return {};
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  // The string belongs to `match`; the returned std::string copies it before the pattern is
  // destroyed.
  return reinterpret_cast<const char*>(file);
#else
  (void)family;
  (void)bold;
  return {};
#endif
}

const std::vector<std::string>& DejaVuFolders() {
  static const std::vector<std::string> folders{"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                                "/usr/share/fonts/TTF/", "/usr/local/share/fonts/",
                                                "/Library/Fonts/", "C:/Windows/Fonts/"};
  return folders;
}

// Each folder must end in a slash, as the file name is appended directly.
std::string FindFont(bool bold, const FontLookup& lookup, const std::vector<std::string>& folders) {
  if (lookup)
    if (std::string found = lookup("DejaVu Sans", bold); IsFontFile(found)) return found;
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const std::string& folder : folders)
    if (std::string path = folder + name; IsFontFile(path)) return path;
  return {};
}

std::string FindSystemFont(bool bold) { return FindFont(bold, FontconfigFont, DejaVuFolders()); }

}  // namespace ma
