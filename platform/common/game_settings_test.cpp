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
    std::ofstream(path) << text;
    return path;
  }
  engine::testing::TempDir dir;
  FakeEnvironment environment;
};

TEST_F(GameSettingsTest, ReadsTheKeyAndVector) {
  const auto file =
      Write("settings.json", R"({"IOEncryptionKey": "abcdEFGH12345678", "IOVector": "0123456789abcdef"})");
  GameSettings settings;
  ASSERT_TRUE(GameSettingsReader::Load(file, environment).TryUnwrap(settings));
  EXPECT_EQ(settings.ioEncryptionKey, "abcdEFGH12345678");
  EXPECT_EQ(settings.ioVector, "0123456789abcdef");
}

TEST_F(GameSettingsTest, TheEnvironmentNamesAnotherFile) {
  const auto shipped =
      Write("settings.json", R"({"IOEncryptionKey": "abcdEFGH12345678", "IOVector": "0123456789abcdef"})");
  const auto own = Write("own.json", R"({"IOEncryptionKey": "OwnKey0123456789", "IOVector": "OwnVector0123456"})");
  environment.variables["VELMORA_SETTINGS"] = own.string();
  GameSettings settings;
  ASSERT_TRUE(GameSettingsReader::Load(shipped, environment).TryUnwrap(settings));
  EXPECT_EQ(settings.ioEncryptionKey, "OwnKey0123456789");
}

TEST_F(GameSettingsTest, AFaultNamesTheFieldButNeverAValue) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"IOEncryptionKey": "short-secret", "IOVector": "0123456789abcdef"})", "IOEncryptionKey"},
      {R"({"IOEncryptionKey": "abcdEFGH12345678", "IOVector": "0123456789abcdé"})", "IOVector"},
      {R"({"IOEncryptionKey": "abcdEFGH12345678"})", "IOVector"},
      {R"({"IOEncryptionKey": 12, "IOVector": "0123456789abcdef"})", "IOEncryptionKey"},
  };
  for (const auto& c : cases) {
    const auto result = GameSettingsReader::Read(Write("bad.json", c.text));
    ASSERT_TRUE(result.IsErr()) << c.text;
    const std::string error = result.UnsafeGetErr();
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    for (const char* secret : {"short-secret", "abcdEFGH12345678", "0123456789abcd"}) {
      EXPECT_EQ(error.find(secret), std::string::npos) << error;
    }
  }
  EXPECT_TRUE(GameSettingsReader::Read(Write("broken.json", "{")).IsErr());
  EXPECT_TRUE(GameSettingsReader::Read(dir.Path() / "missing.json").IsErr());
}

TEST(GameSettings, TheShippedFileIsValid) {
  EXPECT_TRUE(GameSettingsReader::Read(engine::io::SourceAssetsFolder() / GameSettingsReader::kFileName).IsOk());
}

}  // namespace
}  // namespace Common
