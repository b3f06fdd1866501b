// The observer type: a connection ends its listener when it goes, and either side may
// go first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "counting_allocator.h"
#include "platform/base/signal.h"

namespace ma {
namespace {

TEST(Signals, AConnectionDestroyedBeforeTheSignalFiresIsNotCalled) {
  Signal<int> signal;
  std::vector<std::string> heard;
  Connection kept = signal.Connect([&](int v) { heard.push_back("kept " + std::to_string(v)); });
  {
    Connection gone = signal.Connect([&](int v) { heard.push_back("gone " + std::to_string(v)); });
    signal.Emit(1);
  }
  signal.Emit(2);
  // Listeners hear in the order they connected. Leaving the inner scope destroys the second
  // connection, so the second Emit reaches only the first.
  EXPECT_EQ(heard, (std::vector<std::string>{"kept 1", "gone 1", "kept 2"}));
  EXPECT_EQ(signal.size(), 1u);
}

TEST(Signals, ASignalDestroyedBeforeItsConnectionLeavesTheConnectionHarmless) {
  int heard = 0;
  Connection c;
  {
    auto signal = std::make_unique<Signal<>>();
    // The connection is declared outside the block and so outlives the signal; it has to learn
    // that the signal is gone.
    c = signal->Connect([&] { ++heard; });
    EXPECT_TRUE(c.active());
    signal->Emit();
  }
  EXPECT_FALSE(c.active());
  c.Reset();  // reaches nothing (AddressSanitizer holds this to it)
  EXPECT_EQ(heard, 1);
}

TEST(Signals, AListenerMayDisconnectOthersAndConnectNewOnesWhileItRuns) {
  Signal<> signal;
  std::vector<std::string> calls;
  Connection later;
  Connection added;
  // In the first Emit this listener ends a connection whose turn has not come, so that one is
  // skipped, and adds one that waits for the next Emit. The second Emit finds it active, adds no
  // other, and calls both: first, first, added.
  Connection first = signal.Connect([&] {
    calls.push_back("first");
    later.Reset();
    if (!added.active()) added = signal.Connect([&] { calls.push_back("added"); });
  });
  later = signal.Connect([&] { calls.push_back("later"); });
  signal.Emit();
  signal.Emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Signals, AListenerMayEndItsOwnConnection) {
  Signal<> signal;
  int calls = 0;
  Connection self;
  self = signal.Connect([&] {
    ++calls;
    // Ends the connection while its own callable is still running, so the signal has to cope with
    // losing the entry it is calling.
    self.Reset();
  });
  signal.Emit();
  signal.Emit();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(signal.empty());
}

TEST(Signals, CopiesStartWithNoListenersAndMovesTakeTheirs) {
  Signal<> signal;
  int heard = 0;
  Connection c = signal.Connect([&] { ++heard; });
  const Signal<> copiedSignal(signal);  // a component copied from a template
  EXPECT_TRUE(copiedSignal.empty());
  const Connection copied(c);
  EXPECT_FALSE(copied.active());
  // Only a move hands the listener over. The copies above start empty, so destroying them cannot
  // end a connection that belongs to the original.
  Connection moved(std::move(c));
  EXPECT_TRUE(moved.active());
  signal.Emit();
  EXPECT_EQ(heard, 1);
  moved.Reset();
  signal.Emit();
  EXPECT_EQ(heard, 1);
}

TEST(Signals, EmittingAllocatesNothing) {
  Signal<const std::string&> signal;
  std::size_t total = 0;
  Connection a = signal.Connect([&](const std::string& s) { total += s.size(); });
  Connection b = signal.Connect([&](const std::string& s) { total += 2 * s.size(); });
  const std::string text = "a health change";
  // Counted after the text and both connections are made, so that only Emit itself is measured.
  const std::uint64_t before = bench::AllocationCount();
  signal.Emit(text);
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
  // The two listeners add one and two lengths, so a total of three shows that both ran.
  EXPECT_EQ(total, 3 * text.size());
}

}  // namespace
}  // namespace ma
