#pragma once
/// The device's system language, as the phone's settings name it, and the
/// stand-in that tells it: set by a test, or read once from the desktop's
/// locale variables (LC_ALL, LC_MESSAGES, LANG).

#include <string_view>

namespace engine::sdk {

/// The device's language, independent of its region. Unknown when the device
/// names a language outside this list.
enum class SystemLanguage {
  Unknown = 0,
  Arabic,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Finnish,
  French,
  German,
  Greek,
  Hungarian,
  Italian,
  Japanese,
  Korean,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  Spanish,
  Swedish,
  Turkish,
  Ukrainian,
};

std::string_view ToString(SystemLanguage language);

/// The language of a POSIX locale name ("fr_FR.UTF-8", "de", "pt_BR@euro");
/// Unknown for "C", "POSIX", an empty name or a language outside the list.
SystemLanguage SystemLanguageFromLocaleName(std::string_view localeName);

/// Where the game asks for the device's language.
class DeviceLanguage {
 public:
  explicit DeviceLanguage(SystemLanguage language = SystemLanguage::English) : language_(language) {}
  /// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.
  static DeviceLanguage FromEnvironment();

  SystemLanguage Get() const { return language_; }
  void Set(SystemLanguage language) { language_ = language; }

 private:
  SystemLanguage language_;
};

}  // namespace engine::sdk
