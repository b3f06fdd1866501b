// The worker thread fed by a queue that the simulated ad networks, the analytics writer
// and the tuning file reader share: delivery in posting order, one at a time or in
// batches, from several threads at once; what a stop does with what is still queued; the
// periodic task. Also built into the ThreadSanitizer program (tests/tsan).

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/worker_queue.h"

namespace ma {
namespace {

// What the handler got, batch by batch; read once the queue has drained or stopped.
struct QueueReceived {
  std::mutex mutex;
  std::vector<int> items;
  std::vector<std::size_t> batchSizes;
  void Add(const std::vector<int>& batch) {
    std::lock_guard<std::mutex> lock(mutex);
    items.insert(items.end(), batch.begin(), batch.end());
    batchSizes.push_back(batch.size());
  }
};

WorkerQueueOptions QueueOptions(WorkerQueueStop onStop, bool batches) {
  WorkerQueueOptions o;
  o.onStop = onStop;
  o.batches = batches;
  return o;
}

std::vector<int> CountFrom(int from, int to) {
  std::vector<int> out;
  for (int i = from; i < to; ++i) out.push_back(i);
  return out;
}

TEST(WorkerQueue, DeliversInPostingOrderOneAtATimeOrInBatches) {
  for (const bool batches : {false, true}) {
    SCOPED_TRACE(batches ? "batches" : "one at a time");
    QueueReceived got;
    WorkerQueue<int> queue([&](std::vector<int>& batch) { got.Add(batch); },
                           QueueOptions(WorkerQueueStop::Drain, batches));
    for (int i = 0; i < 2000; ++i) EXPECT_TRUE(queue.Post(i));
    queue.Drain();
    EXPECT_EQ(queue.handled(), 2000u);
    std::lock_guard<std::mutex> lock(got.mutex);
    EXPECT_EQ(got.items, CountFrom(0, 2000));
    if (!batches) {
      EXPECT_EQ(got.batchSizes, std::vector<std::size_t>(2000, 1u));
    }
  }
}

// Each poster's items arrive in its own order, whatever the interleaving.
TEST(WorkerQueue, KeepsEachPostersOrderWhenSeveralThreadsPost) {
  constexpr int kPosters = 4;
  constexpr int kEach = 500;
  QueueReceived got;
  WorkerQueue<int> queue([&](std::vector<int>& batch) { got.Add(batch); }, QueueOptions(WorkerQueueStop::Drain, true));
  std::vector<std::thread> posters;
  for (int p = 0; p < kPosters; ++p)
    posters.emplace_back([&queue, p] {
      for (int i = 0; i < kEach; ++i) queue.Post(p * kEach + i);
    });
  for (std::thread& t : posters) t.join();
  queue.Drain();
  std::lock_guard<std::mutex> lock(got.mutex);
  ASSERT_EQ(got.items.size(), static_cast<std::size_t>(kPosters * kEach));
  std::vector<int> last(kPosters, -1);
  for (int item : got.items) {
    const int p = item / kEach;
    EXPECT_GT(item, last[p]) << "poster " << p << " out of order";
    last[p] = item;
  }
}

// The worker is held inside the first item while more are queued and Stop() begins;
// what happens to the queued ones is the queue's stop rule.
TEST(WorkerQueue, StopDrainsOrDropsWhatIsQueued) {
  struct Case {
    const char* name;
    WorkerQueueStop onStop;
    bool batches;
    bool queuedHandled;
  };
  const Case cases[] = {{"drain", WorkerQueueStop::Drain, false, true},
                        {"drain in batches", WorkerQueueStop::Drain, true, true},
                        {"drop", WorkerQueueStop::Drop, false, false},
                        {"drop in batches", WorkerQueueStop::Drop, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> first{true};
    QueueReceived got;
    WorkerQueue<int> queue(
        [&](std::vector<int>& batch) {
          if (first.exchange(false)) {
            entered.set_value();
            released.wait();
          }
          got.Add(batch);
        },
        QueueOptions(c.onStop, c.batches));
    queue.Post(0);
    entered.get_future().wait();
    std::vector<int> queued;
    for (int i = 1; i <= 3; ++i) {
      ASSERT_TRUE(queue.Post(i));
      queued.push_back(i);
    }
    std::thread stopper([&] { queue.Stop(); });
    // A post is refused from the moment the stop has begun; until then it queues.
    for (int i = 4; queue.Post(i); ++i) {
      queued.push_back(i);
      std::this_thread::yield();
    }
    release.set_value();
    stopper.join();
    EXPECT_FALSE(queue.Post(-1)) << "a stopped queue takes nothing";
    queue.Drain();  // returns at once: nothing will be handled any more
    std::vector<int> expected{0};
    if (c.queuedHandled) expected.insert(expected.end(), queued.begin(), queued.end());
    std::lock_guard<std::mutex> lock(got.mutex);
    EXPECT_EQ(got.items, expected);
    EXPECT_EQ(queue.handled(), expected.size());
  }
}

// What is posted and never drained is still handled when a draining queue goes.
TEST(WorkerQueue, ADrainingQueueHandlesEverythingBeforeItGoes) {
  QueueReceived got;
  {
    WorkerQueue<int> queue([&](std::vector<int>& batch) { got.Add(batch); },
                           QueueOptions(WorkerQueueStop::Drain, true));
    for (int i = 0; i < 300; ++i) queue.Post(i);
  }
  EXPECT_EQ(got.items, CountFrom(0, 300));
}

// The periodic task runs again and again while nothing is posted, and a stop wakes the
// worker from its wait at once (the hour-long period would otherwise hold the test).
TEST(WorkerQueue, ThePeriodicTaskRunsWhileIdleAndAStopWakesItsWait) {
  {
    std::atomic<int> runs{0};
    std::promise<void> thrice;
    WorkerQueueOptions o;
    o.period = std::chrono::milliseconds(0);
    WorkerQueue<int> queue([](std::vector<int>&) {}, o,
                           [&] {
                             if (runs.fetch_add(1) == 2) thrice.set_value();
                           });
    thrice.get_future().wait();
    queue.Stop();
    EXPECT_GE(runs.load(), 3);
  }
  std::atomic<int> runs{0};
  WorkerQueueOptions o;
  o.period = std::chrono::hours(1);
  WorkerQueue<int> queue([](std::vector<int>&) {}, o, [&] { runs.fetch_add(1); });
  queue.Stop();
  EXPECT_EQ(runs.load(), 0);
}

}  // namespace
}  // namespace ma
