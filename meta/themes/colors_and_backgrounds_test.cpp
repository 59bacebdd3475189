/*
 * Checks the classic theme list against the shipped assets. Each theme's key is followed from the
 * manifest entry to its sprite document and on to the picture file, and each step needs the one
 * before it to have succeeded. The folder comes from the environment, so the result depends on
 * where the test runs.
 */
#include "meta/themes/colors_and_backgrounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/asset_manifest.h"
#include "engine/io/json_parse.h"
#include "engine/scene/sprite.h"

namespace Lettora::Scripts::Runtime::Themes {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one are treated alike: both give "./assets", relative to the
// working directory.
fs::path AssetFolder() {
  const char* source = std::getenv("VELMORA_SOURCE_DIR");
  return fs::path(source && *source ? source : ".") / "assets";
}

// A file that cannot be opened reads as empty text, so callers see a failed parse or search rather
// than an exception.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The loading scene draws the current theme's background from its key: a
// key the manifest lacks, or a sprite without its picture, shows nothing.
TEST(ClassicColorsAndBackgrounds, EveryThemesBackgroundIsAPictureTheGameShips) {
  auto manifest = engine::io::AssetManifest::Load(AssetFolder() / "manifest.json");
  ASSERT_TRUE(manifest) << manifest.Error().message;
  const auto themes = ClassicColorsAndBackgrounds().ColorsAndBackGrounds;
  ASSERT_FALSE(themes.empty());
  std::set<std::string> textures;
  for (const ColorsAndBackGround& theme : themes) {
    const std::string& key = theme.BackgroundName;
    const engine::io::AssetEntry* entry = manifest.Value().Find(key);
    // ASSERT ends the whole test at the first such theme, because the lines below dereference the
    // entry; EXPECT lets the remaining checks go on.
    ASSERT_NE(entry, nullptr) << key << " is not in the asset manifest";
    EXPECT_EQ(entry->kind, engine::io::AssetKind::Json) << key;

    engine::scene::SpriteCatalog catalog;
    engine::scene::SpriteRef sprite;
    const auto document = engine::io::ParseJsonOrDiscarded(ReadAll(entry->file));
    const auto status = catalog.AddFromDocument(key, document, &sprite);
    ASSERT_TRUE(status) << key << ": " << status.Error().message;
    ASSERT_NE(sprite, nullptr) << key << " is an atlas, not a sprite";
    EXPECT_GT(sprite->size.x, 0) << key;
    EXPECT_GT(sprite->size.y, 0) << key;

    const fs::path picture = AssetFolder() / sprite->texture;
    ASSERT_TRUE(fs::is_regular_file(picture)) << key << ": " << picture;
    EXPECT_NE(ReadAll(picture).find("<svg"), std::string::npos) << picture << " is not a vector picture";
    // insert reports false in `second` when the texture is already in the set, which is how a
    // repeated picture shows.
    EXPECT_TRUE(textures.insert(sprite->texture).second) << key << " shares its picture with another theme";
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Themes
