/*
 * Percent-encodes text byte by byte for two uses, query keys and values and file addresses, which
 * differ in the characters they keep, the treatment of a space and the case of the hexadecimal
 * digits. Working on bytes means a multi-byte UTF-8 character becomes one escape per byte.
 */
#include "engine/io/url_escape.h"

namespace engine::io {

namespace {

bool IsAsciiAlphanumeric(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

void AppendPercent(std::string& out, unsigned char c, const char* digits) {
  out.push_back('%');
  // The high half of the byte comes first: 0xC3 splits into 12 and 3, giving "c3" or "C3" by the
  // table passed in.
  out.push_back(digits[c >> 4]);
  out.push_back(digits[c & 0x0f]);
}

}  // namespace

std::string EscapeURL(std::string_view text) {
  static constexpr char kLower[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsAsciiAlphanumeric(c) || c == '(' || c == ')' || c == '*' || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      AppendPercent(out, c, kLower);
    }
  }
  return out;
}

std::string FileUrl(const std::filesystem::path& path) {
  static constexpr char kUpper[] = "0123456789ABCDEF";
  // Normalising works on the text alone: "/a/./b/../c" becomes "/a/c" without resolving symbolic
  // links.
  const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
  std::string out = "file://";
  out.reserve(out.size() + absolute.size() * 3);
  for (const char ch : absolute) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsAsciiAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out.push_back(ch);
    } else {
      AppendPercent(out, c, kUpper);
    }
  }
  return out;
}

}  // namespace engine::io
