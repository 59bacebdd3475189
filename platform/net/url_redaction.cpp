#include "platform/net/url_redaction.h"

#include <algorithm>
#include <cctype>

namespace Common::Web {

namespace {

constexpr std::string_view kHidden = "***";

bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

/// The length of "scheme:" at the start of `url`, or 0.
size_t SchemeLength(std::string_view url) {
  if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return 0;
  for (size_t i = 1; i < url.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (c == ':') return i + 1;
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

/// A host with an optional numeric port: "name", "name:80", "[v6]", "[v6]:80".
bool IsHostAndPort(std::string_view host) {
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view after = host.substr(close + 1);
    if (!after.empty() && after.front() != ':') return false;
    port = after.empty() ? after : after.substr(1);
  } else if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
    port = host.substr(colon + 1);
  }
  return IsDigits(port);
}

/// The path as it is, then each query value hidden; the fragment left out.
void AppendPathAndQuery(std::string& out, std::string_view rest) {
  const std::string_view beforeFragment = rest.substr(0, rest.find('#'));
  const size_t question = beforeFragment.find('?');
  out += beforeFragment.substr(0, question);
  if (question == std::string_view::npos) return;
  out += '?';
  std::string_view query = beforeFragment.substr(question + 1);
  while (true) {
    const size_t amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    if (const size_t equals = item.find('='); equals != std::string_view::npos) {
      out.append(item.substr(0, equals + 1)).append(kHidden);
    } else if (!item.empty()) {
      out += kHidden;  // a bare item may itself be the secret
    }
    if (amp == std::string_view::npos) return;
    out += '&';
    query = query.substr(amp + 1);
  }
}

}  // namespace

std::string RedactedUrl(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  const size_t scheme = SchemeLength(url);
  if (scheme > 0 && url.substr(scheme).starts_with("//")) {
    out.append(url.substr(0, scheme + 2));
    const std::string_view rest = url.substr(scheme + 2);
    const size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, end);
    const size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (!IsHostAndPort(host)) return out += kHidden;
    if (at != std::string_view::npos) out.append(kHidden).append("@");
    out += host;
    AppendPathAndQuery(out, rest.substr(end));
    return out;
  }
  const size_t end = std::min(url.find_first_of("/?#"), url.size());
  const size_t at = url.substr(0, end).rfind('@');
  size_t from = 0;
  if (at != std::string_view::npos) {
    out.append(kHidden).append("@");
    from = at + 1;
  }
  AppendPathAndQuery(out, url.substr(from));
  return out;
}

}  // namespace Common::Web
