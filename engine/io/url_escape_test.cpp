/*
 * Compares both escapers with literal results, using absolute POSIX paths for the file form so
 * that the working directory plays no part.
 */
#include "engine/io/url_escape.h"

#include <gtest/gtest.h>

namespace engine::io {
namespace {

TEST(EscapeURL, KeepsTheEnginesSafeSetAndEscapesEverythingElseInLowerCase) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // The explicit length 4 in the control-character row keeps its leading NUL; built from the bare
  // literal, the string would be empty.
  const Case cases[] = {
      {"", ""},
      {"a b&c/\xC3\xA9", "a+b%26c%2f%c3%a9"},
      {"AZaz09()*-._~", "AZaz09()*-._~"},
      {"!\"#$%&'+,/", "%21%22%23%24%25%26%27%2b%2c%2f"},
      {":;<=>?@[\\]^`{|}", "%3a%3b%3c%3d%3e%3f%40%5b%5c%5d%5e%60%7b%7c%7d"},
      {std::string("\0\t\n\x7f", 4), "%00%09%0a%7f"},
      {"user token=é", "user+token%3d%c3%a9"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeURL(c.text), c.escaped) << c.text;
}

TEST(FileUrl, EncodesTheAbsolutePath) {
  EXPECT_EQ(FileUrl("/opt/game/assets/streaming/deviceList.bin"), "file:///opt/game/assets/streaming/deviceList.bin");
  EXPECT_EQ(FileUrl("/a b/#c%/é"), "file:///a%20b/%23c%25/%C3%A9");
  EXPECT_EQ(FileUrl("/a/./b/../c"), "file:///a/c");
}

}  // namespace
}  // namespace engine::io
