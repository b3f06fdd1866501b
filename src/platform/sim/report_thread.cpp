#include "platform/sim/report_thread.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <set>
#endif

namespace ma {

#ifndef __EMSCRIPTEN__

ReportThread::ReportThread() : thread_([this] { Run(); }) {}

void ReportThread::Post(Task task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(task));
    ++posted_;
  }
  wake_.notify_one();
}

void ReportThread::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  const std::uint64_t target = posted_;
  idle_.wait(lock, [&] { return run_ >= target || (stopping_ && queue_.empty() && !busy_); });
}

void ReportThread::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void ReportThread::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and everything ran
    Task task = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    RunOne(task);
    lock.lock();
    busy_ = false;
    ++run_;
    idle_.notify_all();
  }
  idle_.notify_all();
}

#else

namespace {
// Timer callbacks may still be queued in the page when a ReportThread goes.
std::set<const ReportThread*>& LiveThreads() {
  static std::set<const ReportThread*> live;
  return live;
}
}  // namespace

ReportThread::ReportThread() { LiveThreads().insert(this); }

void ReportThread::Post(Task task) {
  if (stopping_) return;
  queue_.push_back(std::move(task));
  ++posted_;
  emscripten_async_call(&ReportThread::RunQueued, this, 0);
}

void ReportThread::RunQueued(void* self) {
  auto* t = static_cast<ReportThread*>(self);
  if (!LiveThreads().count(t) || t->queue_.empty()) return;
  Task task = std::move(t->queue_.front());
  t->queue_.pop_front();
  t->RunOne(task);
  ++t->run_;
}

// Without threads the queue is the "thread": running what is queued now is what
// waiting for it means, and the page's timer callbacks then find nothing left.
void ReportThread::Drain() {
  while (!queue_.empty()) {
    Task task = std::move(queue_.front());
    queue_.pop_front();
    RunOne(task);
    ++run_;
  }
}

void ReportThread::Stop() {
  stopping_ = true;
  queue_.clear();
  LiveThreads().erase(this);
}

#endif

ReportThread::~ReportThread() { Stop(); }

void ReportThread::RunOne(Task& task) {
  if (task) task();
}

std::uint64_t ReportThread::tasksRun() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return run_;
}

}  // namespace ma
