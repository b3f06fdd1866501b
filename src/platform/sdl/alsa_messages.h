#pragma once
// Without a sound card, ALSA (SDL's audio backend on Linux) prints a dozen lines of its
// own to stderr before SDL gives up and the game runs silent, which it already says in
// one line of the log. This sends ALSA's messages to the log at debug level instead.

namespace ma {

// Call before SDL's audio starts. Does nothing where ALSA is absent (the web build,
// a system without libasound) or another audio driver is asked for (SDL_AUDIODRIVER).
void RouteAlsaMessagesToTheLog();

}  // namespace ma
