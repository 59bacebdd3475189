#include "platform/net/url_redaction.h"

#include <gtest/gtest.h>

namespace Common::Web {
namespace {

TEST(RedactedUrl, KeepsSchemeHostAndPathAndHidesCredentialsAndQueryValues) {
  const struct {
    const char* url;
    const char* shown;
  } cases[] = {
      // user information, several query values and a fragment
      {"https://ann:pw@api.example.com:8443/v1/score?token=abc&n=2&empty=#top",
       "https://***@api.example.com:8443/v1/score?token=***&n=***&empty=***"},
      {"https://ann@example.com/a", "https://***@example.com/a"},
      {"http://a@b:c@example.com/", "http://***@example.com/"},  // an unescaped '@' in the password
      {"https://example.com/a?k=v=w&&flag", "https://example.com/a?k=***&&***"},
      {"https://example.com/a#k=v", "https://example.com/a"},
      // no query, no path
      {"http://127.0.0.1:8080/status/500", "http://127.0.0.1:8080/status/500"},
      {"https://example.com", "https://example.com"},
      {"file:///tmp/curve%20a.json", "file:///tmp/curve%20a.json"},
      // IPv6 hosts
      {"http://u:p@[::1]:8080/x?y=2", "http://***@[::1]:8080/x?y=***"},
      {"http://[2001:db8::1]/", "http://[2001:db8::1]/"},
      // malformed: the authority cannot be read, so nothing after the scheme is trusted
      {"http://u:pa/ss@example.com/x", "http://***"},
      {"http://u:p#ss@example.com/", "http://***"},
      {"http://u:p?ss@example.com/", "http://***"},
      {"http://[::1/x?y=1", "http://***"},
      {"http://[::1]x/", "http://***"},
      // not an absolute address
      {"user:pass@example.com/x?q=1", "***@example.com/x?q=***"},
      {"mailto:ann@example.com?subject=hi", "***@example.com?subject=***"},
      {"time/api?key=1", "time/api?key=***"},
      {"not a url", "not a url"},
      {"http://", "http://"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RedactedUrl(c.url), c.shown) << c.url;
}

}  // namespace
}  // namespace Common::Web
