/*
 * Builds a PNG picture in memory and can save it to disk. The pixels are filtered row by row,
 * deflated in one call and wrapped in a signature and three chunks. An empty vector is how
 * encoding reports failure, and the file writer checks for it before it touches the disk.
 */
#include "platform/sdl/png_writer.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>

#include <spdlog/spdlog.h>

namespace ma {
namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, while the CRC covers type and data, so start is taken after
// the length has been written.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

// Picks the neighbour nearest to a + b - c. With a = 10, b = 20, c = 15 the estimate is 15, so c
// wins. Ties go to a, then b; decoders repeat this order, so it must not change.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Each row gets the filter whose output has the smallest sum of magnitudes.
std::vector<std::uint8_t> FilterRows(int w, int h, const std::vector<std::uint8_t>& rgba) {
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> out;
  out.reserve((stride + 1) * static_cast<std::size_t>(h));
  std::vector<std::uint8_t> best(stride), trial(stride);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = rgba.data() + stride * static_cast<std::size_t>(y);
    const std::uint8_t* prev = y > 0 ? row - stride : nullptr;
    // Negative means no score yet, so type 0 is taken first and a later type must be strictly
    // better.
    long bestScore = -1;
    std::uint8_t bestType = 0;
    for (std::uint8_t type = 0; type < 5; ++type) {
      long score = 0;
      for (std::size_t i = 0; i < stride; ++i) {
        // Four bytes back is the same channel of the pixel to the left; neighbours outside the
        // picture count as 0.
        const int a = i >= 4 ? row[i - 4] : 0;
        const int b = prev ? prev[i] : 0;
        const int c = (prev && i >= 4) ? prev[i - 4] : 0;
        int pred = 0;
        switch (type) {
          case 1: pred = a; break;
          case 2: pred = b; break;
          case 3: pred = (a + b) / 2; break;
          case 4: pred = Paeth(a, b, c); break;
          default: break;
        }
        // The difference wraps modulo 256: 3 - 5 is stored as 254 and scored as 2.
        const auto v = static_cast<std::uint8_t>(row[i] - pred);
        trial[i] = v;
        score += v < 128 ? v : 256 - v;
      }
      if (bestScore < 0 || score < bestScore) {
        bestScore = score;
        bestType = type;
        // The swap avoids a copy; the old bytes left in trial are overwritten by the next type.
        best.swap(trial);
      }
    }
    out.push_back(bestType);
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba) {
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return {};
  const std::vector<std::uint8_t> raw = FilterRows(w, h, rgba);
  // This is zlib's worst case; compress2 then lowers packedSize to the bytes really used.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  packed.resize(packedSize);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  PutU32(ihdr, static_cast<std::uint32_t>(w));
  PutU32(ihdr, static_cast<std::uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filter, no interlace
  PutChunk(out, "IHDR", ihdr);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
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
  // Closing flushes the buffer, so the check after it also catches errors that show up only then.
  file.close();
  if (!file) {
    spdlog::warn("screenshot: cannot write {}", path);
    return false;
  }
  return true;
}

}  // namespace ma
