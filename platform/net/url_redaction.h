#pragma once
/// The form of an address that may be written to a log: scheme, host (with
/// its port) and path; "***" in place of the user information and of every
/// query value; no fragment.
///
///   "https://ann:pw@api.example.com:8443/v1/score?token=abc&n=2#top"
///     -> "https://***@api.example.com:8443/v1/score?token=***&n=***"
///
/// An address whose authority cannot be read (a port that is not a number, an
/// unclosed IPv6 bracket: often a password with an unescaped '/', '?' or '#')
/// keeps only its scheme: "http://***". Without "scheme://", the text before
/// the first '/', '?' or '#' that holds an '@' becomes "***@" and what follows
/// its last '@'.

#include <string>
#include <string_view>

namespace Common::Web {

std::string RedactedUrl(std::string_view url);

}  // namespace Common::Web
