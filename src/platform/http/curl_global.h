#pragma once
// libcurl's process-wide set-up. It must run once, before the first handle is made and
// before any worker thread uses libcurl; the clean-up runs at process exit.

namespace ma {

// Safe to call from any thread, any number of times. False when libcurl could not start.
bool EnsureCurlGlobalInit();

}  // namespace ma
