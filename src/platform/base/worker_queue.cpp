// The web build's timer callbacks of WorkerQueue; the desktop's queues have threads.
#include "platform/base/worker_queue.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <set>

namespace ma::worker_queue_detail {

namespace {
// Timer callbacks may still be queued in the page when a WorkerQueue goes.
std::set<const void*>& LiveQueues() {
  static std::set<const void*> live;
  return live;
}
}  // namespace

void CallSoon(void (*fn)(void*), void* queue) { emscripten_async_call(fn, queue, 0); }

void SetLive(const void* queue, bool live) {
  if (live) LiveQueues().insert(queue);
  else LiveQueues().erase(queue);
}

bool IsLive(const void* queue) { return LiveQueues().count(queue) > 0; }

}  // namespace ma::worker_queue_detail

#endif
