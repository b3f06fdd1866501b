/*
 * Decodes a PNG held wholly in memory into RGBA bytes and offers two measures on the result, a
 * count of colours and a mean difference between rectangles. ReadPng walks the chunks, joins the
 * IDAT bodies, inflates them in one go and then undoes the row filters from top to bottom, since a
 * row may be predicted from the one above. Input it cannot take gives nullopt.
 */
#include "support/png_read.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

namespace ma::test {
namespace {

std::uint32_t Be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a = 50, b = 60, c =
// 40 the estimate is 70, the distances are 20, 10 and 30, and b is returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

std::optional<Rgba> ReadPng(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  static const unsigned char kSig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (data.size() < 8 || !std::equal(kSig, kSig + 8, data.begin())) return std::nullopt;
  Rgba img;
  int channels = 0;
  std::vector<unsigned char> idat;
  std::size_t pos = 8;
  while (pos + 8 <= data.size()) {
    const std::uint32_t len = Be32(&data[pos]);
    const std::string type(reinterpret_cast<const char*>(&data[pos + 4]), 4);
    // A chunk takes 12 bytes beyond its body: length, type and checksum, 4 each. One that runs
    // past the end of the data marks a cut-off file.
    if (pos + 12 + len > data.size()) return std::nullopt;
    const unsigned char* body = &data[pos + 8];
    if (type == "IHDR") {
      img.w = static_cast<int>(Be32(body));
      img.h = static_cast<int>(Be32(body + 4));
      if (body[8] != 8 || body[12] != 0) return std::nullopt;
      if (body[9] == 2) channels = 3;
      else if (body[9] == 6) channels = 4;
      else return std::nullopt;
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks at arbitrary points, so it is
      // inflated only once they are joined.
      idat.insert(idat.end(), body, body + len);
    }
    pos += 12 + len;
  }
  if (img.w <= 0 || img.h <= 0 || channels == 0) return std::nullopt;
  const std::size_t stride = static_cast<std::size_t>(img.w) * static_cast<std::size_t>(channels);
  // Each row is preceded by one filter byte: 1280 RGB pixels make a stride of 3840 and 3841 bytes
  // per row.
  std::vector<unsigned char> raw((stride + 1) * static_cast<std::size_t>(img.h));
  uLongf rawLen = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawLen, idat.data(), static_cast<uLong>(idat.size())) != Z_OK || rawLen != raw.size())
    return std::nullopt;
  // The row above the first one counts as zeros.
  std::vector<unsigned char> prev(stride, 0), cur(stride);
  img.pixels.resize(static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 4);
  for (int y = 0; y < img.h; ++y) {
    const unsigned char* line = &raw[static_cast<std::size_t>(y) * (stride + 1)];
    const int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      const int x = line[1 + i];
      const int a = i >= static_cast<std::size_t>(channels) ? cur[i - static_cast<std::size_t>(channels)] : 0;
      const int b = prev[i];
      const int c = i >= static_cast<std::size_t>(channels) ? prev[i - static_cast<std::size_t>(channels)] : 0;
      int v = x;
      if (filter == 1) v = x + a;
      else if (filter == 2) v = x + b;
      else if (filter == 3) v = x + (a + b) / 2;
      else if (filter == 4) v = x + Paeth(a, b, c);
      // Filter sums wrap modulo 256: 200 + 100 is stored as 44.
      cur[i] = static_cast<unsigned char>(v & 0xFF);
    }
    for (int px = 0; px < img.w; ++px) {
      const std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.w) + static_cast<std::size_t>(px)) * 4;
      const std::size_t s = static_cast<std::size_t>(px) * static_cast<std::size_t>(channels);
      img.pixels[o] = cur[s];
      img.pixels[o + 1] = cur[s + 1];
      img.pixels[o + 2] = cur[s + 2];
      img.pixels[o + 3] = channels == 4 ? cur[s + 3] : 255;
    }
    // The finished row becomes the row above. The old buffer needs no clearing, as cur is read
    // only at positions already written for the new row.
    prev.swap(cur);
  }
  return img;
}

std::size_t DistinctColors(const Rgba& img, int x, int y, int w, int h) {
  if (w == 0 || h == 0) {
    x = 0;
    y = 0;
    w = img.w;
    h = img.h;
  }
  std::set<std::uint32_t> colors;
  // The rectangle is clipped at the right and bottom edges only, so x and y must not be negative.
  // Alpha is part of the compared value.
  for (int j = y; j < y + h && j < img.h; ++j)
    for (int i = x; i < x + w && i < img.w; ++i) colors.insert(img.At(i, j));
  return colors.size();
}

double MeanDifference(const Rgba& img, int ax, int ay, int bx, int by, int w, int h) {
  double sum = 0.0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const std::uint32_t p = img.At(ax + i, ay + j);
      const std::uint32_t q = img.At(bx + i, by + j);
      // At packs red into the top byte and alpha into the lowest, so starting at bit 8 leaves
      // alpha out and gives the 3 channels of the divisor. Both rectangles must lie inside the
      // picture, with w and h above 0.
      for (int k = 8; k < 32; k += 8)
        sum += std::abs(static_cast<int>((p >> k) & 0xFF) - static_cast<int>((q >> k) & 0xFF));
    }
  return sum / (3.0 * w * h);
}

}  // namespace ma::test
