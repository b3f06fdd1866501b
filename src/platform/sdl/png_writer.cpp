/*
 * Encodes RGBA pixels as PNG in memory and can put the result on disk. stb hands its output to a
 * callback that gathers the bytes in a vector, and the file writer saves that vector with a stream
 * of its own. An empty vector is the one sign of a failed encoding, so it is tested before the
 * path is touched and an existing file is not truncated for nothing.
 */
#include "platform/sdl/png_writer.h"

#include <fstream>
#include <limits>

#include <spdlog/spdlog.h>

// stb_image_write's code lives in this file only; the game writes PNGs and nothing else.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace ma {
namespace {

void AppendPngBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba) {
  // The width limit keeps the row stride w * 4 within int. The buffer must match exactly: a 2 × 3
  // picture needs 24 bytes.
  if (w <= 0 || h <= 0 || w > std::numeric_limits<int>::max() / 4 || rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return {};
  std::vector<std::uint8_t> out;
  if (!stbi_write_png_to_func(AppendPngBytes, &out, w, h, 4, rgba.data(), w * 4)) return {};
  return out;
}

bool WritePngFile(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
  const std::vector<std::uint8_t> png = EncodePng(w, h, rgba);
  if (png.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    spdlog::warn("screenshot: cannot open {}", path);
    return false;
  }
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  file.close();
  // Closing flushes what the stream still buffers, so a full disk may show up only now.
  if (!file) {
    spdlog::warn("screenshot: cannot write {}", path);
    return false;
  }
  return true;
}

}  // namespace ma
