#pragma once
// A simulated SDK's own thread: tasks posted to it run there, one at a time, in the
// order they were posted. In the web build, which has no threads, they run from a
// timer callback of the page instead (after the current frame), in the same order.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ma {

class ReportThread {
 public:
  using Task = std::function<void()>;

  ReportThread();
  ~ReportThread();
  ReportThread(const ReportThread&) = delete;
  ReportThread& operator=(const ReportThread&) = delete;

  // Any thread. Tasks posted after Stop() are dropped.
  void Post(Task task);
  // Main thread: waits until every task posted so far has run (so a simulated report
  // lands on a known frame). In the web build it runs the queued tasks itself.
  void Drain();
  // Runs what is queued, then ends the thread. Idempotent.
  void Stop();
  // Tasks run so far.
  std::uint64_t tasksRun() const;

 private:
  void Run();
  void RunOne(Task& task);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Task> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::uint64_t posted_ = 0;
  std::uint64_t run_ = 0;
#ifndef __EMSCRIPTEN__
  std::thread thread_;
#else
  static void RunQueued(void* self);
#endif
};

}  // namespace ma
