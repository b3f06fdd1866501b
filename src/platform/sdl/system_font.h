#pragma once
// Where the game's font is on the desktop: fontconfig's answer for DejaVu Sans (the
// system's own choice when DejaVu is missing), and when fontconfig finds nothing, the
// usual folders of DejaVu. The web page brings its own font files.

#include <functional>
#include <string>
#include <vector>

namespace ma {

// A font file for a family, regular or bold; empty when there is none.
using FontLookup = std::function<std::string(const std::string& family, bool bold)>;

// fontconfig's best scalable match for the family; empty when it finds no file, and
// always in a build without fontconfig (the web build).
std::string FontconfigFont(const std::string& family, bool bold);

// The folders where DejaVu Sans usually is, each ending in '/'.
const std::vector<std::string>& DejaVuFolders();

// What `lookup` finds for DejaVu Sans when that file exists, else the first existing
// DejaVuSans.ttf (DejaVuSans-Bold.ttf) among `folders`; empty when neither has one.
std::string FindFont(bool bold, const FontLookup& lookup, const std::vector<std::string>& folders);

// FindFont through fontconfig and DejaVuFolders().
std::string FindSystemFont(bool bold);

}  // namespace ma
