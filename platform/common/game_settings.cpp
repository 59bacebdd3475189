/*
 * Finds, reads and checks the settings file, giving back either a filled GameSettings or an error
 * text. Load picks the path through SettingsFile and hands it to Read, which parses the JSON and
 * walks two tables that tie a JSON name to a GameSettings member. Fields of the first table are
 * required and must fit a form; those of the second may be absent. The first fault ends the read,
 * so half-filled settings are not returned.
 */
#include "platform/common/game_settings.h"

#include <nlohmann/json.hpp>

#include "engine/io/data_paths.h"
#include "engine/io/files.h"
#include "engine/io/json_parse.h"

namespace Common {

namespace {

using SettingsResult = Brovik::Common::Result<GameSettings, std::string>;

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Eight characters of `first` followed by eight of `second`: the forms the
/// file service's key and vector take, so a value pasted into the wrong field
/// or cut short is caught at start rather than as unreadable files later.
bool IsEightThenEight(const std::string& text, bool (*first)(char), bool (*second)(char)) {
  // The size counts bytes, so a letter outside ASCII takes more than one place in UTF-8.
  if (text.size() != 16) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Indexes 0 to 7 go to `first`, 8 to 15 to `second`.
    if (!(i < 8 ? first : second)(text[i])) return false;
  }
  return true;
}

struct SecretField {
  const char* name;
  std::string GameSettings::*target;
  bool (*first)(char);
  bool (*second)(char);
  const char* form;
};

// Table order is check order: when both values are wrong, the error names IOEncryptionKey. A row
// added here becomes a required field.
const SecretField kSecretFields[] = {
    {"IOEncryptionKey", &GameSettings::ioEncryptionKey, IsLower, IsDigit, "8 lower-case letters then 8 digits"},
    {"IOVector", &GameSettings::ioVector, IsDigit, IsLower, "8 digits then 8 lower-case letters"},
};

struct PlainField {
  const char* name;
  std::string GameSettings::*target;
};

const PlainField kPlainFields[] = {
    {"StorePageUrl", &GameSettings::storePageUrl},       {"SupportEmail", &GameSettings::supportEmail},
    {"PrivacySiteHost", &GameSettings::privacySiteHost}, {"ShareLinkHost", &GameSettings::shareLinkHost},
    {"ApplicationVersion", &GameSettings::applicationVersion},
};

}  // namespace

std::filesystem::path GameSettingsReader::SettingsFile(const std::filesystem::path& defaultFile,
                                                       const engine::io::IEnvironment& environment) {
  const auto named = environment.Variable(kEnvironmentVariable);
  // A variable set to an empty text counts as unset. Whether the file exists is left to Read.
  return named && !named->empty() ? std::filesystem::path(*named) : defaultFile;
}

SettingsResult GameSettingsReader::Read(const std::filesystem::path& file) {
  const auto text = engine::io::ReadTextFile(file);
  if (!text.Ok())
    return SettingsResult::Err("the settings file " + file.string() + " cannot be read: " + text.Error().message);
  const nlohmann::json document = engine::io::ParseJsonOrDiscarded(text.Value());
  if (!document.is_object()) return SettingsResult::Err("the settings file " + file.string() + " is not a JSON object");
  GameSettings settings;
  for (const SecretField& field : kSecretFields) {
    const auto it = document.find(field.name);
    // The type test has to come before get_ref, which throws on a value that is not a string.
    if (it == document.end() || !it->is_string() ||
        !IsEightThenEight(it->get_ref<const std::string&>(), field.first, field.second)) {
      return SettingsResult::Err("the settings file " + file.string() + " needs \"" + field.name + "\": " + field.form);
    }
    settings.*field.target = it->get<std::string>();
  }
  for (const PlainField& field : kPlainFields) {
    const auto it = document.find(field.name);
    // An absent field leaves its member empty, but a JSON null is present and not a string, so it
    // ends in the error below.
    if (it == document.end()) continue;
    if (!it->is_string())
      return SettingsResult::Err("the settings file " + file.string() + " needs \"" + field.name + "\" as a text");
    settings.*field.target = it->get<std::string>();
  }
  return SettingsResult::Ok(std::move(settings));
}

SettingsResult GameSettingsReader::Load(const std::filesystem::path& defaultFile,
                                        const engine::io::IEnvironment& environment) {
  return Read(SettingsFile(defaultFile, environment));
}

}  // namespace Common
