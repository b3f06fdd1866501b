// Outside JSON: the whole text parses or nothing does, and nesting has a fixed limit.

#include <gtest/gtest.h>

#include <string>

#include "platform/base/json_input.h"

namespace ma {
namespace {

std::string Nested(int levels, char open, char close, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(levels), open) + inner + std::string(static_cast<std::size_t>(levels), close);
}

// {"x":{"x":...{"x":1}...}} with `levels` objects.
std::string NestedObjects(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "{\"x\":";
  text += "1";
  text += std::string(static_cast<std::size_t>(levels), '}');
  return text;
}

TEST(OutsideJson, NestingUpToTheLimitIsReadDeeperIsRefused) {
  struct Case {
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {Nested(kMaxJsonDepth, '[', ']'), true},
      {NestedObjects(kMaxJsonDepth), true},
      {Nested(kMaxJsonDepth + 1, '[', ']'), false},
      {NestedObjects(kMaxJsonDepth + 1), false},
      // Deep enough to overflow the stack of anything that walks the value recursively.
      {Nested(300'000, '[', ']'), false},
      {"{\"cmd\":\"remote-config\",\"values\":{\"x\":" + Nested(300'000, '[', ']') + "}}", false},
      // A deep value that is not even closed is refused too.
      {std::string(200'000, '['), false},
  };
  for (const Case& c : cases) {
    const JsonInput input = ParseOutsideJson(c.text);
    EXPECT_EQ(input.value.has_value(), c.accepted) << c.text.substr(0, 40) << " (" << c.text.size() << " bytes)";
    if (!c.accepted) {
      EXPECT_FALSE(input.error.empty());
    }
  }
}

TEST(OutsideJson, TheWholeTextMustParse) {
  using namespace std::string_literals;
  const std::string refused[] = {
      "{\"cmd\":\"step\",\"frames\":2}\0garbage"s,
      "{\"cmd\":\"step\",\"frames\":2}\0"s,
      "{\"a\":\"b\0c\"}"s,
      "{\"cmd\":\"step\"} trailing",
      "",
      "{\"a\":",
  };
  for (const std::string& text : refused) {
    const JsonInput input = ParseOutsideJson(text);
    EXPECT_FALSE(input.value) << text.size() << " bytes";
    EXPECT_FALSE(input.error.empty());
  }
  const JsonInput good = ParseOutsideJson(" {\"cmd\":\"step\",\"frames\":2}\r\n");
  ASSERT_TRUE(good.value);
  EXPECT_EQ((*good.value)["frames"], 2);
}

TEST(OutsideJson, InvalidUtf8IsReplacedWhenWritten) {
  nlohmann::json reply{{"name", std::string("Ann\xff\xfe", 5)}, {"ok", true}};
  std::string text;
  ASSERT_NO_THROW(text = DumpJson(reply));
  EXPECT_EQ(text, "{\"name\":\"Ann\xEF\xBF\xBD\xEF\xBF\xBD\",\"ok\":true}");
  // What is written reads back.
  EXPECT_TRUE(ParseOutsideJson(text).value);
}

}  // namespace
}  // namespace ma
