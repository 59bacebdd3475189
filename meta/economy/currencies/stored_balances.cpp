/*
 * Non-template helpers shared by the balance and purchased-total controllers: bounded addition,
 * tolerant reading of stored numbers, and the log text for legacy values.
 */
#include "meta/economy/currencies/stored_balances.h"

#include <limits>
#include <variant>

namespace Currencies::Runtime::Stored {

int32_t SaturatingAdd(int32_t a, int32_t b, std::string_view what) {
  // Widened before adding, since 2147483647 + 1 would overflow in 32 bits; here it gives
  // 2147483648 and is held at 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) {
    engine::core::Log::Error(std::string(what) + ": the sum leaves the 32-bit range and is held at its bound");
    return sum > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(sum);
}

int32_t StoredWholeNumber(const engine::io::IPreferences& preferences, const std::string& key) {
  const auto found = preferences.Find(key);
  // An absent key is no error, so 0 comes back without a log line.
  if (!found) return 0;
  if (const auto* value = std::get_if<int32_t>(&*found)) return *value;
  engine::core::Log::Error("[Startup] currencies: " + key + ": the stored balance is not a whole number; read as 0");
  return 0;
}

void LogLegacy(std::string_view what, bool added, int32_t legacy, int32_t currency) {
  // Only announces the deletion; the caller removes the key itself.
  engine::core::Log::Info(std::string(added ? "Adding from old player pref " : "Transferring from old player pref ") +
                          std::string(what) + " " + std::to_string(legacy) + " " + std::to_string(currency) +
                          ". We will now delete the old player pref !");
}

}  // namespace Currencies::Runtime::Stored
