#pragma once
/// The engine's URL escaping, as query keys and values reach the servers, and
/// the file address of a local path (streaming assets read by web request).

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::io {

/// Escapes a query key or value, byte by byte over its UTF-8: ASCII letters,
/// digits and ( ) * - . _ ~ stay; a space becomes '+'; every other byte
/// becomes '%' and two lower-case hexadecimal digits. "a b&c/é" gives
/// "a+b%26c%2f%c3%a9".
std::string EscapeURL(std::string_view text);

/// "file://" and the absolute form of `path`, every byte but the unreserved
/// characters and '/' percent-encoded (RFC 3986, upper-case digits).
std::string FileUrl(const std::filesystem::path& path);

}  // namespace engine::io
