#pragma once
// PNG encoding of 8-bit RGBA pixels (screenshots, the web page's icons), by stb_image_write.

#include <cstdint>
#include <string>
#include <vector>

namespace ma {

// rgba: w × h pixels, 4 bytes each, rows top to bottom. Empty on bad sizes.
std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba);
// Writes the encoded picture; false when it cannot be encoded or written.
bool WritePngFile(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba);

}  // namespace ma
