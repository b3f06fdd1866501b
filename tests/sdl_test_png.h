/*
 * Turns a PNG file back into plain RGBA bytes, so tests can check the colour of single pixels.
 * ReadPngFile loads the bytes and hands them to DecodePng, which walks the chunks, joins the
 * compressed data, inflates it and rebuilds the rows from the top down. Any failure comes back as
 * a Decoded with ok false rather than as an exception or a test failure. Read pixels only when ok
 * is true and within w and h, since the accessors do no bounds check.
 */
#pragma once
// Reads back the PNGs the game writes (8-bit RGBA, non-interlaced) for the tests.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ma::testing_png {

struct Decoded {
  bool ok = false;
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> rgba;
  std::uint8_t r(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
  std::uint8_t g(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 1]; }
  std::uint8_t b(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 2]; }
};

// Most significant byte first: 0, 0, 1, 0 reads as 256.
inline std::uint32_t U32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Checks the signature, every chunk's CRC and the IHDR, inflates IDAT and undoes the
// row filters.
inline Decoded DecodePng(const std::vector<std::uint8_t>& png) {
  Decoded out;
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(sig, sig + 8, png.begin())) return out;
  std::vector<std::uint8_t> idat;
  std::size_t pos = 8;
  bool ended = false;
  // Twelve bytes are the length, type and CRC of an empty chunk, so the length can be read within
  // bounds.
  while (pos + 12 <= png.size() && !ended) {
    const std::uint32_t len = U32(&png[pos]);
    if (pos + 12 + len > png.size()) return out;
    const std::string type(png.begin() + static_cast<long>(pos) + 4, png.begin() + static_cast<long>(pos) + 8);
    // The CRC covers the type and the data but not the length field, hence len + 4 bytes from pos
    // + 4.
    const uLong crc = crc32(0L, &png[pos + 4], static_cast<uInt>(len + 4));
    if (crc != U32(&png[pos + 8 + len])) return out;
    const std::uint8_t* data = &png[pos + 8];
    if (type == "IHDR") {
      // The length is tested first, which keeps the reads of data[8] to data[12] inside the chunk.
      if (len != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) return out;
      out.w = static_cast<int>(U32(data));
      out.h = static_cast<int>(U32(data + 4));
    } else if (type == "IDAT") {
      // Several IDAT chunks carry one zlib stream, so they are joined before inflating.
      idat.insert(idat.end(), data, data + len);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + len;
  }
  if (!ended || out.w <= 0 || out.h <= 0) return out;
  const std::size_t stride = static_cast<std::size_t>(out.w) * 4;
  // Each row has a filter byte in front: a width of 2 gives a stride of 8 and 9 raw bytes per row.
  std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(out.h));
  uLongf rawLen = static_cast<uLongf>(raw.size());
  // rawLen goes in as the capacity and comes out as the size written, so a stream that is too
  // short is refused as well.
  if (uncompress(raw.data(), &rawLen, idat.data(), static_cast<uLong>(idat.size())) != Z_OK || rawLen != raw.size())
    return out;
  out.rgba.resize(stride * static_cast<std::size_t>(out.h));
  for (int y = 0; y < out.h; ++y) {
    const std::uint8_t type = raw[static_cast<std::size_t>(y) * (stride + 1)];
    const std::uint8_t* in = &raw[static_cast<std::size_t>(y) * (stride + 1) + 1];
    std::uint8_t* row = &out.rgba[static_cast<std::size_t>(y) * stride];
    // Points at the row above in its finished form, which is why rows must be decoded in order.
    const std::uint8_t* prev = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= 4 ? row[i - 4] : 0;
      const int b = prev ? prev[i] : 0;
      const int c = (prev && i >= 4) ? prev[i - 4] : 0;
      int pred = 0;
      switch (type) {
        case 0: break;
        case 1: pred = a; break;
        case 2: pred = b; break;
        case 3: pred = (a + b) / 2; break;
        case 4: {
          const int p = a + b - c;
          const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          // Ties go to a, then b, then c. With a = 10, b = 20, c = 10, p is 20 and b wins at
          // distance 0.
          pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
          break;
        }
        default: return Decoded{};
      }
      // The sum wraps at 256: 250 + 10 is stored as 4.
      row[i] = static_cast<std::uint8_t>(in[i] + pred);
    }
  }
  out.ok = true;
  return out;
}

inline Decoded ReadPngFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // The extra parentheses stop this from parsing as a function declaration. A file that can't be
  // opened gives no bytes, which DecodePng refuses.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return DecodePng(bytes);
}

}  // namespace ma::testing_png
