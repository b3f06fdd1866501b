#pragma once
// A worker thread fed by a queue. Items posted from any thread reach one handler on the
// worker, in the order they were posted: one at a time, or every waiting item at once
// (the analytics writer appends them in a single write). A worker may also have a
// periodic task, run every period while nothing is posted (the tuning file reader's
// look at its file).
//
// Stop() wakes the worker at once and ends it, after handling what is queued
// (OnStop::Drain: no analytics line queued before a clean exit is lost) or without
// (OnStop::Drop). Items posted after Stop() are dropped. The destructor stops; an owner
// whose handler uses its other members declares the queue after them, or stops it in
// its own destructor, so the worker is joined before they go.
//
//   WorkerQueue<std::string> writer([this](std::vector<std::string>& lines) { Append(lines); },
//                                   {.onStop = WorkerQueueStop::Drain, .batches = true});
//   writer.Post(line);   // any thread
//   writer.Drain();      // until every line posted so far is written
//
// In the web build, which has no threads, posted items are handled from a timer callback
// of the page (after the current frame), in the same order, and Drain() handles what
// waits at once; a periodic task never runs there (the owner looks from its frame).

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace ma {

enum class WorkerQueueStop { Drain, Drop };

struct WorkerQueueOptions {
  WorkerQueueStop onStop = WorkerQueueStop::Drain;
  bool batches = false;  // hand the handler every waiting item at once
  // With a periodic task: the wall time between two runs of it while nothing is posted.
  std::chrono::milliseconds period{250};
};

#ifdef __EMSCRIPTEN__
namespace worker_queue_detail {
// The web build's timer callbacks (worker_queue.cpp); a queue gone before its callback
// runs is no longer live, and the callback does nothing.
void CallSoon(void (*fn)(void*), void* queue);
void SetLive(const void* queue, bool live);
bool IsLive(const void* queue);
}  // namespace worker_queue_detail
#endif

template <class Item>
class WorkerQueue {
 public:
  // Gets one item (or, with batches, every waiting one), oldest first; on the worker.
  using Handler = std::function<void(std::vector<Item>& items)>;
  using Periodic = std::function<void()>;

  explicit WorkerQueue(Handler handler, WorkerQueueOptions options = {}, Periodic periodic = {})
      : handler_(std::move(handler)), periodic_(std::move(periodic)), options_(options) {
#ifndef __EMSCRIPTEN__
    thread_ = std::thread([this] { Run(); });
#else
    worker_queue_detail::SetLive(this, true);
#endif
  }
  ~WorkerQueue() { Stop(); }
  WorkerQueue(const WorkerQueue&) = delete;
  WorkerQueue& operator=(const WorkerQueue&) = delete;

  // Any thread. False, and the item dropped, once stopped.
  bool Post(Item item);
  // Waits until every item posted before the call has been handled (or dropped by
  // Stop). Not from the handler: the worker would wait for itself.
  void Drain();
  // Ends the worker as options().onStop says. Idempotent; any thread but the worker.
  void Stop();
  // Items handed to the handler so far.
  std::uint64_t handled() const;
  const WorkerQueueOptions& options() const { return options_; }

 private:
  // Moves the next item, or every waiting one, from queue_ into batch.
  void Take(std::vector<Item>& batch) {
    if (options_.batches) {
      for (Item& item : queue_) batch.push_back(std::move(item));
      queue_.clear();
    } else {
      batch.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
  }

  Handler handler_;
  Periodic periodic_;
  const WorkerQueueOptions options_;
  std::deque<Item> queue_;
  bool stopping_ = false;
  std::uint64_t posted_ = 0;
  std::uint64_t done_ = 0;  // handled or dropped
  std::uint64_t handled_ = 0;
#ifndef __EMSCRIPTEN__
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool finished_ = false;  // the worker has ended
  std::thread thread_;
#else
  void HandleWaiting(bool all);
  static void RunSoon(void* self) {
    if (worker_queue_detail::IsLive(self)) static_cast<WorkerQueue*>(self)->HandleWaiting(false);
  }
#endif
};

#ifndef __EMSCRIPTEN__

template <class Item>
bool WorkerQueue<Item>::Post(Item item) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return false;
    queue_.push_back(std::move(item));
    ++posted_;
  }
  wake_.notify_one();
  return true;
}

template <class Item>
void WorkerQueue<Item>::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  const std::uint64_t target = posted_;
  idle_.wait(lock, [&] { return done_ >= target || finished_; });
}

template <class Item>
void WorkerQueue<Item>::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

template <class Item>
void WorkerQueue<Item>::Run() {
  std::vector<Item> batch;
  std::unique_lock<std::mutex> lock(mutex_);
  const auto ready = [this] { return stopping_ || !queue_.empty(); };
  for (;;) {
    if (!periodic_) {
      wake_.wait(lock, ready);
    } else if (!wake_.wait_for(lock, options_.period, ready)) {
      lock.unlock();
      periodic_();
      lock.lock();
      continue;
    }
    if (stopping_ && (queue_.empty() || options_.onStop == WorkerQueueStop::Drop)) break;
    Take(batch);
    lock.unlock();
    handler_(batch);
    const std::size_t n = batch.size();
    batch.clear();
    lock.lock();
    handled_ += n;
    done_ += n;
    idle_.notify_all();
  }
  done_ += queue_.size();
  queue_.clear();
  finished_ = true;
  idle_.notify_all();
}

template <class Item>
std::uint64_t WorkerQueue<Item>::handled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return handled_;
}

#else

template <class Item>
bool WorkerQueue<Item>::Post(Item item) {
  if (stopping_) return false;
  queue_.push_back(std::move(item));
  ++posted_;
  worker_queue_detail::CallSoon(&WorkerQueue::RunSoon, this);
  return true;
}

// Without threads the queue is the worker: handling what waits now is what waiting for
// it means, and the page's timer callbacks then find nothing left.
template <class Item>
void WorkerQueue<Item>::Drain() {
  HandleWaiting(true);
}

template <class Item>
void WorkerQueue<Item>::Stop() {
  if (stopping_) return;
  stopping_ = true;
  if (options_.onStop == WorkerQueueStop::Drain) HandleWaiting(true);
  done_ += queue_.size();
  queue_.clear();
  worker_queue_detail::SetLive(this, false);
}

template <class Item>
void WorkerQueue<Item>::HandleWaiting(bool all) {
  std::vector<Item> batch;
  do {
    if (queue_.empty()) return;
    Take(batch);
    handler_(batch);
    handled_ += batch.size();
    done_ += batch.size();
    batch.clear();
  } while (all);
}

template <class Item>
std::uint64_t WorkerQueue<Item>::handled() const {
  return handled_;
}

#endif

}  // namespace ma
