#include "platform/common/game_settings.h"

#include <nlohmann/json.hpp>

#include "engine/io/data_paths.h"
#include "engine/io/files.h"
#include "engine/io/json_parse.h"

namespace Common {

namespace {

using SettingsResult = Brovik::Common::Result<GameSettings, std::string>;

bool IsSixteenLettersOrDigits(const std::string& text) {
  if (text.size() != 16) return false;
  for (const char c : text) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path GameSettingsReader::SettingsFile(const std::filesystem::path& defaultFile,
                                                       const engine::io::IEnvironment& environment) {
  const auto named = environment.Variable(kEnvironmentVariable);
  return named && !named->empty() ? std::filesystem::path(*named) : defaultFile;
}

SettingsResult GameSettingsReader::Read(const std::filesystem::path& file) {
  const auto text = engine::io::ReadTextFile(file);
  if (!text.Ok())
    return SettingsResult::Err("the settings file " + file.string() + " cannot be read: " + text.Error().message);
  const nlohmann::json document = engine::io::ParseJsonOrDiscarded(text.Value());
  if (!document.is_object()) return SettingsResult::Err("the settings file " + file.string() + " is not a JSON object");
  GameSettings settings;
  for (auto [field, target] :
       {std::pair{"IOEncryptionKey", &settings.ioEncryptionKey}, std::pair{"IOVector", &settings.ioVector}}) {
    const auto it = document.find(field);
    if (it == document.end() || !it->is_string() || !IsSixteenLettersOrDigits(it->get<std::string>())) {
      return SettingsResult::Err("the settings file " + file.string() + " needs \"" + field +
                                 "\": 16 ASCII letters or digits");
    }
    *target = it->get<std::string>();
  }
  return SettingsResult::Ok(std::move(settings));
}

SettingsResult GameSettingsReader::Load(const std::filesystem::path& defaultFile,
                                        const engine::io::IEnvironment& environment) {
  return Read(SettingsFile(defaultFile, environment));
}

}  // namespace Common
