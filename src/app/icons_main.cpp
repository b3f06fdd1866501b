// monster-arena-icons DIR: writes the game's icon, drawn by its own art generator, as
// the PNG files an installed web app asks for (icon-192.png, icon-512.png, and
// icon-180.png for a home screen that wants a touch icon). The web build runs it
// (under node) to put them beside the page.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/sdl/png_writer.h"
#include "art/generated_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: monster-arena-icons DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (int size : {180, 192, 512}) {
    const ma::Picture icon = ma::GenerateAppIcon(size);
    const std::string path = (dir / ("icon-" + std::to_string(size) + ".png")).string();
    if (!ma::WritePngFile(path, icon.w, icon.h, icon.rgba)) {
      std::fprintf(stderr, "monster-arena-icons: could not write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
