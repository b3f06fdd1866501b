#include "platform/sdl/alsa_messages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <spdlog/spdlog.h>
#endif

namespace ma {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// ALSA's snd_lib_error_handler_t.
extern "C" void AlsaMessageToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
  va_end(args);
  spdlog::debug("ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?", text,
                err ? ": " : "", err ? std::strerror(err < 0 ? -err : err) : "");
}

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(AlsaHandler);

}  // namespace

void RouteAlsaMessagesToTheLog() {
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver && std::strcmp(driver, "alsa") != 0)
    return;
  // SDL loads libasound itself; loaded here first (and never unloaded), it is the same
  // copy, so the handler set now is the one SDL's calls reach.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(AlsaMessageToLog);
}
#else
void RouteAlsaMessagesToTheLog() {}
#endif

}  // namespace ma
