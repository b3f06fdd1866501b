#pragma once
// The layout rule every screen keeps, read off the drawer's record of the last frame:
// no text leaves its widget's box or the canvas, and no two texts that are seen overlap.
// Input fields scroll their text inside themselves; covered texts are not seen.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdl/sdl_scene_drawer.h"

namespace ma::test {

// One line per fault: which text, what it does ("leaves its box on the right by 12").
std::vector<std::string> TextFitFaults(const std::vector<DrawnText>& texts, float canvasWidth, float canvasHeight);
// The same from a `text-boxes` reply.
std::vector<std::string> TextFitFaults(const nlohmann::json& textBoxes);

}  // namespace ma::test
