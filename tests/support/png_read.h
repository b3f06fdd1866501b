#pragma once
// Reads the PNG files the game writes (8-bit RGB or RGBA, not interlaced), so tests
// can look at screenshots.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ma::test {

struct Rgba {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> pixels;  // RGBA, rows top to bottom
  std::uint32_t At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{pixels[i]} << 24) | (std::uint32_t{pixels[i + 1]} << 16) | (std::uint32_t{pixels[i + 2]} << 8) |
           pixels[i + 3];
  }
};

std::optional<Rgba> ReadPng(const std::string& path);
// Distinct colours in a rectangle (whole picture when w or h is 0).
std::size_t DistinctColors(const Rgba& img, int x = 0, int y = 0, int w = 0, int h = 0);
// Mean absolute difference per channel between two rectangles of the same size.
double MeanDifference(const Rgba& img, int ax, int ay, int bx, int by, int w, int h);

}  // namespace ma::test
