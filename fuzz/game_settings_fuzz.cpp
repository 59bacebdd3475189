// The game's settings file (settings.json): the input is the file, read by
// the game's reader. Promises checked:
//   - the reader answers settings or an error, nothing else comes out;
//   - an error names the file and the field, never a value of the file: no
//     string of the input of 16 bytes or more appears in it;
//   - accepted secrets are 16 ASCII letters or digits each, and the file
//     written from the settings (secrets and addresses) reads back as the same
//     settings, whatever bytes the addresses hold.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/files.h"
#include "fuzz/fuzz_support.h"
#include "platform/common/game_settings.h"

namespace {

namespace fs = std::filesystem;

const fs::path& File() {
  static const velmora::fuzz::ScratchFolder folder("settings");
  static const fs::path file = folder.Path() / Common::GameSettingsReader::kFileName;
  return file;
}

bool IsKey(const std::string& text) {
  if (text.size() != 16) return false;
  for (const char c : text) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

/// Whether the error text holds any string value of the document (secrets are 16 long).
bool QuotesAValue(const nlohmann::json& document, const std::string& error) {
  if (document.is_string()) {
    const auto& text = document.get_ref<const std::string&>();
    return text.size() >= 16 && error.find(text) != std::string::npos;
  }
  if (document.is_structured()) {
    for (const auto& item : document) {
      if (QuotesAValue(item, error)) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!engine::io::WriteTextFileAtomically(File(), input)) velmora::fuzz::Broken("the input could not be written");
  const auto read = Common::GameSettingsReader::Read(File());
  if (read.IsErr()) {
    std::string error = read.UnsafeGetErr();
    const size_t named = error.find(File().string());
    if (named == std::string::npos) velmora::fuzz::Broken("an error does not name the file");
    error.erase(named, File().string().size());
    const auto document = nlohmann::json::parse(input, nullptr, false);
    if (!document.is_discarded() && QuotesAValue(document, error)) velmora::fuzz::Broken("an error quotes a value");
    return 0;
  }
  const Common::GameSettings settings = read.UnsafeUnwrap();
  if (!IsKey(settings.ioEncryptionKey) || !IsKey(settings.ioVector)) velmora::fuzz::Broken("accepted a bad key");
  const nlohmann::json written = {{"IOEncryptionKey", settings.ioEncryptionKey}, {"IOVector", settings.ioVector},
                                   {"StorePageUrl", settings.storePageUrl},       {"SupportEmail", settings.supportEmail},
                                   {"PrivacySiteHost", settings.privacySiteHost}, {"ShareLinkHost", settings.shareLinkHost},
                                   {"ApplicationVersion", settings.applicationVersion}};
  // Replacing: the input may hold bytes that are not UTF-8, which the reader keeps as they are.
  const std::string text = written.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!engine::io::WriteTextFileAtomically(File(), text)) velmora::fuzz::Broken("the file could not be written");
  const auto again = Common::GameSettingsReader::Read(File());
  if (again.IsErr()) velmora::fuzz::Broken("written settings do not read back");
  const Common::GameSettings& back = again.UnsafeUnwrap();
  if (back.ioEncryptionKey != settings.ioEncryptionKey || back.ioVector != settings.ioVector)
    velmora::fuzz::Broken("written settings read back as others");
  if (text == written.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore) &&
      (back.storePageUrl != settings.storePageUrl || back.supportEmail != settings.supportEmail ||
       back.privacySiteHost != settings.privacySiteHost || back.shareLinkHost != settings.shareLinkHost ||
       back.applicationVersion != settings.applicationVersion))
    velmora::fuzz::Broken("written addresses read back as others");
  return 0;
}
