/*
 * Holds the parts of the cache that do not depend on the item type: log messages, setting a bad
 * file aside and the text form of an item. The cache template passes its item type as a type_info,
 * which is shortened here for the log prefix. While loading, it logs the bad file first and then
 * has it moved.
 */
#include "platform/io/cache.h"

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "platform/io/crypto.h"

namespace Brovik::Common::Cache::LocalCache::Internal {

namespace {

/// The type's name without its namespace ("UserInfo", "Score<Team>").
std::string ShortTypeName(const std::type_info& type) {
  // Only a "::" outside angle brackets moves the start, so A::B<C::D> gives B<C::D>, not D>.
  const std::string full = ::Common::detail::DemangledTypeName(type);
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

/// Why a file was unreadable, without any of its content: parser messages
/// quote the text they stopped at, which may be decrypted data.
std::string Reason(const std::exception_ptr& error) {
  // Rethrowing brings back the exception's type for the handlers below; the pointer must not be
  // null.
  try {
    std::rethrow_exception(error);
  } catch (const ::Common::IO::IoException& e) {
    return e.what();
  } catch (const ::Common::IO::CryptographicException&) {
    return "cannot be decrypted";
  } catch (const ::Common::IO::Base64FormatException&) {
    return "not Base64";
  } catch (const nlohmann::json::exception&) {
    return "not a cache file";
  } catch (...) {
    return "unreadable";
  }
}

}  // namespace

std::string ExceptionText(const std::exception_ptr& error) { return engine::core::ExceptionMessage(error); }

void LogCacheError(const std::type_info& itemType, const std::string& message) {
  engine::core::Log::Error("[COMMON_CACHE]  [" + ShortTypeName(itemType) + "] " + message);
}

void LogUnreadableCacheFile(const std::type_info& itemType, const std::filesystem::path& path,
                            const std::exception_ptr& error) {
  engine::core::Log::Warning("[COMMON_CACHE]  [" + ShortTypeName(itemType) + "] unreadable cache file '" +
                             path.string() + "' kept aside as '" + path.string() + ".bak': " + Reason(error));
}

void LogFailedCacheFile(const std::type_info& itemType, const std::filesystem::path& path,
                        const std::exception_ptr& error) {
  engine::core::Log::Error("[COMMON_CACHE]  [" + ShortTypeName(itemType) + "] " + ExceptionText(error) +
                           "; cache file '" + path.string() + "' kept aside as '" + path.string() + ".bak'");
}

void KeepCacheFileAside(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path aside = path;
  // Appended to the whole name, so scores.json becomes scores.json.bak.
  aside += ".bak";
  std::filesystem::rename(path, aside, error);
  // A file that cannot be moved is dropped, or the next launch would read it again. The error_code
  // overloads matter: a throw here would leave Load() before it emits the initialised signal.
  if (error) std::filesystem::remove(path, error);
}

std::string FormatCacheItem(int32_t id, int64_t insertTimestamp, const std::string& valueText) {
  // The timestamp is in Unix milliseconds and appears twice, raw and as a date: 0 is shown as 0
  // (1970-01-01 00:00:00.000).
  return engine::core::Format("{0}: {1}, {2}: {3} ({4:yyyy-MM-dd HH:mm:ss.fff}), {5}: {6}", "IncrementalUniqueId", id,
                              "InsertTimestamp", insertTimestamp, engine::core::DateTime::FromUnixMs(insertTimestamp),
                              "Value", valueText);
}

}  // namespace Brovik::Common::Cache::LocalCache::Internal
