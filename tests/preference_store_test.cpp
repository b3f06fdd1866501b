/*
 * Checks an in-memory key-value store: absent keys read as zero or empty, and deletion, of one key
 * or of all, leaves nothing behind.
 */
#include <gtest/gtest.h>

#include "platform/services/preference_store.h"

namespace ma {
namespace {

TEST(MemoryPreferenceStore, MissingKeysReadAsZeroAndEmpty) {
  MemoryPreferenceStore store;
  EXPECT_EQ(store.GetInt("nope"), 0);
  EXPECT_EQ(store.GetString("nope"), "");
  EXPECT_FALSE(store.HasKey("nope"));
  // Beyond 32 bits, so narrowing would show.
  store.SetInt("a", 5'000'000'000LL);
  store.SetString("b", "x");
  EXPECT_EQ(store.GetInt("a"), 5'000'000'000LL);
  EXPECT_EQ(store.GetString("a"), "");  // an integer key is not a string
  store.DeleteKey("a");
  EXPECT_FALSE(store.HasKey("a"));
  store.DeleteAll();
  EXPECT_TRUE(store.All().empty());
}

}  // namespace
}  // namespace ma
