#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/clock.h"
#include "platform/services/url_opener.h"

namespace ma {
namespace {

struct UrlCase {
  const char* name;
  std::string url;
  bool openable;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class Urls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(Urls, OnlyWebAddressesWithAHostAreOpenable) {
  EXPECT_EQ(IsOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

// Open must return the same verdict as IsOpenableUrl and must leave a refused address out of the
// record.
TEST_P(Urls, TheRecordingOpenerTakesExactlyTheOpenableOnes) {
  RecordingUrlOpener opener;
  EXPECT_EQ(opener.Open(GetParam().url), GetParam().openable);
  EXPECT_EQ(opener.opened.size(), GetParam().openable ? 1u : 0u);
}

// Case names become part of the test names, so they must be unique and purely alphanumeric. The
// "control" literal is split because \x01 would otherwise swallow the following a as another hex
// digit. The "nul" case passes a length, since a plain literal would end at the embedded nul after
// 18 characters and turn into an openable address.
INSTANTIATE_TEST_SUITE_P(
    Addresses, Urls,
    ::testing::Values(
        UrlCase{"http", "http://example.com", true},
        UrlCase{"httpsWithPathQueryFragment", "https://example.com/store?id=12&x=y#top", true},
        UrlCase{"port", "https://shop.example.org:8443/a", true},
        UrlCase{"userAndHost", "https://player@example.com/", true},
        UrlCase{"ipv6", "http://[::1]:8080/", true},
        UrlCase{"empty", "", false},
        UrlCase{"file", "file:///etc/passwd", false},
        UrlCase{"javascript", "javascript:alert(1)", false},
        UrlCase{"data", "data:text/html,<b>x</b>", false},
        UrlCase{"mailto", "mailto:team@example.com", false},
        UrlCase{"ftp", "ftp://example.com", false},
        UrlCase{"schemeOnly", "http://", false},
        UrlCase{"httpsSchemeOnly", "https://", false},
        UrlCase{"noHostPath", "http:///etc/passwd", false},
        UrlCase{"noHostQuery", "http://?q=1", false},
        UrlCase{"noHostFragment", "https://#top", false},
        UrlCase{"noHostPort", "http://:80/", false},
        UrlCase{"noHostUser", "https://player@/", false},
        UrlCase{"oneSlash", "http:/example.com", false},
        UrlCase{"leadingSpace", " http://example.com", false},
        UrlCase{"innerSpace", "http://exa mple.com", false},
        UrlCase{"newline", "http://example.com\n--flag", false},
        UrlCase{"tab", "http://example.com/\tx", false},
        UrlCase{"control", "http://ex\x01" "ample.com", false},
        UrlCase{"delete", "http://example.com\x7f", false},
        UrlCase{"nul", std::string("http://example.com\0.evil", 25), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The refused address in the middle leaves no gap or placeholder in the list.
TEST(RecordingUrlOpener, KeepsTheOrderOfWhatWasOpened) {
  RecordingUrlOpener opener;
  opener.Open("https://a.example");
  opener.Open("file:///x");
  opener.Open("http://b.example");
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://a.example", "http://b.example"}));
}

TEST(Clock, ASetTimeIsReturnedUntilRealTimeIsAskedFor) {
  Clock clock;
  EXPECT_FALSE(clock.fixed());
  clock.Set(1'700'000'000);
  EXPECT_TRUE(clock.fixed());
  EXPECT_EQ(clock.NowUtc(), 1'700'000'000);
  // A time before 1970 is a valid setting too, so a negative value cannot serve as a mark for "not
  // set".
  clock.Set(-5);
  EXPECT_EQ(clock.NowUtc(), -5);
  clock.UseRealTime();
  EXPECT_FALSE(clock.fixed());
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // The two clocks are read at slightly different moments, hence a tolerance of a minute; the
  // fixed times above lie far outside it.
  EXPECT_NEAR(static_cast<double>(clock.NowUtc()), static_cast<double>(now), 60.0);
}

}  // namespace
}  // namespace ma
