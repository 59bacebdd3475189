/*
 * Checks the settings reader against small JSON files written to a temporary folder, and once
 * against the settings file in the source assets. The fixture supplies the folder and a fake
 * environment, so the variables of the machine play no part. Bad input is judged by the error
 * text, which must hold the field and its form but none of the listed values.
 */
#include "platform/common/game_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/io/data_paths.h"
#include "engine/testing/test_bed.h"

namespace Common {
namespace {

// Answers from a map the test fills, so a name that was not put there reads as unset.
class FakeEnvironment final : public engine::io::IEnvironment {
 public:
  std::optional<std::string> Variable(std::string_view name) const override {
    const auto it = variables.find(std::string(name));
    return it == variables.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::optional<std::string> AccountHome() const override { return std::nullopt; }
  std::map<std::string, std::string> variables;
};

class GameSettingsTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = dir.Path() / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned. Writing the same name again replaces the earlier text.
    std::ofstream(path) << text;
    return path;
  }
  engine::testing::TempDir dir;
  FakeEnvironment environment;
};

TEST_F(GameSettingsTest, ReadsTheKeyAndVector) {
  const auto file =
      Write("settings.json", R"({"IOEncryptionKey": "abcdefgh12345678", "IOVector": "12345678abcdefgh"})");
  GameSettings settings;
  ASSERT_TRUE(GameSettingsReader::Load(file, environment).TryUnwrap(settings));
  EXPECT_EQ(settings.ioEncryptionKey, "abcdefgh12345678");
  EXPECT_EQ(settings.ioVector, "12345678abcdefgh");
}

TEST_F(GameSettingsTest, TheEnvironmentNamesAnotherFile) {
  // Both files are valid but hold different values, so the key that comes back shows which file
  // was read.
  const auto shipped =
      Write("settings.json", R"({"IOEncryptionKey": "abcdefgh12345678", "IOVector": "12345678abcdefgh"})");
  const auto own = Write("own.json", R"({"IOEncryptionKey": "ownkeyzz01234567", "IOVector": "01234567ownvectr"})");
  // The name is spelled out instead of taken from kEnvironmentVariable, so changing the constant's
  // text fails here.
  environment.variables["VELMORA_SETTINGS"] = own.string();
  GameSettings settings;
  ASSERT_TRUE(GameSettingsReader::Load(shipped, environment).TryUnwrap(settings));
  EXPECT_EQ(settings.ioEncryptionKey, "ownkeyzz01234567");
}

TEST_F(GameSettingsTest, AFaultNamesTheFieldAndItsFormButNeverAValue) {
  constexpr const char* kKeyForm = "8 lower-case letters then 8 digits";
  constexpr const char* kVectorForm = "8 digits then 8 lower-case letters";
  // The rows fail by length, by character class, by a missing field or by a wrong type.
  // "1234567abcdefghé" has 16 characters but 17 bytes in UTF-8, so the size check rejects it. With
  // the two values swapped, the key is the one reported because it is checked first.
  const struct {
    const char* text;
    const char* field;
    const char* form;
  } cases[] = {
      {R"({"IOEncryptionKey": "short-secret", "IOVector": "12345678abcdefgh"})", "IOEncryptionKey", kKeyForm},
      // Sixteen letters and digits in any order were once taken.
      {R"({"IOEncryptionKey": "kW4oWp8TN3wfVQor", "IOVector": "12345678abcdefgh"})", "IOEncryptionKey", kKeyForm},
      {R"({"IOEncryptionKey": "abcdEFGH12345678", "IOVector": "12345678abcdefgh"})", "IOEncryptionKey", kKeyForm},
      {R"({"IOEncryptionKey": "abcdefgh123456789", "IOVector": "12345678abcdefgh"})", "IOEncryptionKey", kKeyForm},
      // Each value in the other's field.
      {R"({"IOEncryptionKey": "12345678abcdefgh", "IOVector": "abcdefgh12345678"})", "IOEncryptionKey", kKeyForm},
      {R"({"IOEncryptionKey": "abcdefgh12345678", "IOVector": "abcdefgh12345678"})", "IOVector", kVectorForm},
      {R"({"IOEncryptionKey": "abcdefgh12345678", "IOVector": "1234567abcdefghé"})", "IOVector", kVectorForm},
      {R"({"IOEncryptionKey": "abcdefgh12345678", "IOVector": "12345678abcdefg"})", "IOVector", kVectorForm},
      {R"({"IOEncryptionKey": "abcdefgh12345678"})", "IOVector", kVectorForm},
      {R"({"IOEncryptionKey": 12, "IOVector": "12345678abcdefgh"})", "IOEncryptionKey", kKeyForm},
  };
  for (const auto& c : cases) {
    const auto result = GameSettingsReader::Read(Write("bad.json", c.text));
    ASSERT_TRUE(result.IsErr()) << c.text;
    const std::string error = result.UnsafeGetErr();
    EXPECT_NE(error.find(std::string("\"") + c.field + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.form), std::string::npos) << error;
    // Fragments such as "abcdefgh" are searched for too, so an error that quotes part of a value
    // also fails.
    for (const char* secret : {"short-secret", "kW0gWn6GZ9rzXIqy", "abcdEFGH", "abcdefgh", "12345678", "abcdefg"}) {
      EXPECT_EQ(error.find(secret), std::string::npos) << error;
    }
  }
  // An unclosed brace and an absent file must both end in an error result, not in an exception.
  EXPECT_TRUE(GameSettingsReader::Read(Write("broken.json", "{")).IsErr());
  EXPECT_TRUE(GameSettingsReader::Read(dir.Path() / "missing.json").IsErr());
}

// Guards the settings file itself rather than the reader: an edit that breaks a secret's form or
// empties an address fails here.
TEST(GameSettings, TheShippedFileIsValidAndNamesEveryAddress) {
  GameSettings settings;
  ASSERT_TRUE(
      GameSettingsReader::Read(engine::io::SourceAssetsFolder() / GameSettingsReader::kFileName).TryUnwrap(settings));
  EXPECT_TRUE(settings.storePageUrl.starts_with("https://")) << settings.storePageUrl;
  EXPECT_NE(settings.supportEmail.find('@'), std::string::npos);
  for (const std::string* host : {&settings.privacySiteHost, &settings.shareLinkHost}) {
    EXPECT_FALSE(host->empty());
    EXPECT_EQ(host->find('/'), std::string::npos) << *host;
  }
  EXPECT_FALSE(settings.applicationVersion.empty());
}

TEST_F(GameSettingsTest, TheAddressesAreOptionalButMustBeTexts) {
  GameSettings settings;
  ASSERT_TRUE(GameSettingsReader::Read(Write("plain.json", R"({"IOEncryptionKey": "abcdefgh12345678",
                                                               "IOVector": "12345678abcdefgh"})"))
                  .TryUnwrap(settings));
  EXPECT_EQ(settings.storePageUrl, "");
  EXPECT_EQ(settings.applicationVersion, "");
  // Key and vector are valid here, so the reader gets past the required fields and rejects the
  // number 7.
  const auto wrong = GameSettingsReader::Read(Write("wrong.json", R"({"IOEncryptionKey": "abcdefgh12345678",
                                                                     "IOVector": "12345678abcdefgh", "SupportEmail": 7})"));
  ASSERT_TRUE(wrong.IsErr());
  EXPECT_NE(wrong.UnsafeGetErr().find("\"SupportEmail\""), std::string::npos) << wrong.UnsafeGetErr();
}

}  // namespace
}  // namespace Common
