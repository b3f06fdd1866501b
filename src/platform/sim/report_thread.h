#pragma once
// A simulated SDK's own thread: tasks posted to it run there, one at a time, in the
// order they were posted. In the web build, which has no threads, they run from a
// timer callback of the page instead (after the current frame), in the same order.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/worker_queue.h"

namespace ma {

class ReportThread {
 public:
  using Task = std::function<void()>;

  ReportThread() : queue_(&RunTasks, Options()) {}
  ReportThread(const ReportThread&) = delete;
  ReportThread& operator=(const ReportThread&) = delete;

  // Any thread. Tasks posted after Stop() are dropped.
  void Post(Task task) { queue_.Post(std::move(task)); }
  // Main thread: waits until every task posted so far has run (so a simulated report
  // lands on a known frame). In the web build it runs the queued tasks itself.
  void Drain() { queue_.Drain(); }
  // Runs what is queued, then ends the thread (in the web build what is queued is
  // dropped). Idempotent; the destructor stops too.
  void Stop() { queue_.Stop(); }
  // Tasks run so far.
  std::uint64_t tasksRun() const { return queue_.handled(); }

 private:
  static WorkerQueueOptions Options() {
    WorkerQueueOptions o;
#ifdef __EMSCRIPTEN__
    o.onStop = WorkerQueueStop::Drop;
#else
    o.onStop = WorkerQueueStop::Drain;
#endif
    return o;
  }
  static void RunTasks(std::vector<Task>& tasks) {
    for (Task& task : tasks)
      if (task) task();
  }

  WorkerQueue<Task> queue_;
};

}  // namespace ma
