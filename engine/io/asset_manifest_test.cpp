/*
 * Exercises manifest parsing on literal JSON, then loading and merging on real files in a
 * temporary folder, and finally the manifest in the source assets folder. The parsing tests need
 * no files, because Parse resolves paths without looking at the disk.
 */
#include "engine/io/asset_manifest.h"

#include <gtest/gtest.h>

#include "engine/io/data_paths.h"
#include "engine/io/files.h"
#include "engine/testing/test_bed.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

// Covers one entry of each kind. The "./" in the ShopConfig path must vanish from the resolved
// path, and the lookup of "localization" in lower case must miss.
TEST(AssetManifest, ResolvesEntriesAgainstItsFolder) {
  auto manifest = AssetManifest::Parse(R"({
      "Localization": {"file": "text/localization.csv", "kind": "text"},
      "ShopConfig": {"file": "./config/shop.json", "kind": "json"},
      "Bitwise_Dictionary_en_US": {"file": "dict/en_US.bin", "kind": "binary"}
    })",
                                       "/pkg/assets");
  ASSERT_TRUE(manifest) << manifest.Error().message;
  EXPECT_EQ(manifest.Value().Size(), 3u);
  const AssetEntry* shop = manifest.Value().Find("ShopConfig");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->file, fs::path("/pkg/assets/config/shop.json"));
  EXPECT_EQ(shop->kind, AssetKind::Json);
  EXPECT_EQ(manifest.Value().Find("Localization")->kind, AssetKind::Text);
  EXPECT_EQ(manifest.Value().Find("Bitwise_Dictionary_en_US")->kind, AssetKind::Binary);
  EXPECT_EQ(manifest.Value().Find("localization"), nullptr) << "keys are exact";
}

TEST(AssetManifest, RefusesEntriesThatLeaveTheFolderOrAreMalformed) {
  struct Case {
    const char* json;
    // Part of the expected message; it shows that the entry failed for the intended reason and not
    // at an earlier check.
    const char* mentions;
  };
  // The path cases include "a/..", which would resolve to the folder itself yet is refused for its
  // ".." part. The last three cases fail on the shape of the entry, the shape of the document and
  // the JSON syntax.
  const Case cases[] = {
      {R"({"K": {"file": "/etc/passwd", "kind": "text"}})", "outside its folder"},
      {R"({"K": {"file": "../secrets.json", "kind": "json"}})", "outside its folder"},
      {R"({"K": {"file": "a/../../b.bin", "kind": "binary"}})", "outside its folder"},
      {R"({"K": {"file": "a/..", "kind": "binary"}})", "outside its folder"},
      {R"({"K": {"file": "", "kind": "text"}})", "outside its folder"},
      {R"({"K": {"file": "a.txt", "kind": "csv"}})", "unknown kind"},
      {R"({"K": {"file": "a.txt"}})", "\"kind\""},
      {R"({"K": {"kind": "text"}})", "\"file\""},
      {R"({"K": {"file": 3, "kind": "text"}})", "\"file\""},
      {R"({"K": "a.txt"})", "not an object"},
      {R"(["a.txt"])", "not a JSON object"},
      {R"({"K": )", "not valid JSON"},
  };
  for (const Case& c : cases) {
    auto manifest = AssetManifest::Parse(c.json, "/pkg");
    ASSERT_FALSE(manifest) << c.json;
    EXPECT_EQ(manifest.Error().kind, IoErrorKind::InvalidData) << c.json;
    EXPECT_NE(manifest.Error().message.find(c.mentions), std::string::npos) << manifest.Error().message;
  }
}

TEST(AssetManifest, LoadAllMergesManifestsAndRefusesAKeyNamedTwice) {
  engine::testing::TempDir dir;
  fs::create_directories(dir.Path() / "built");
  // The text starts with a UTF-8 byte order mark, which Load has to strip before parsing.
  ASSERT_TRUE(WriteTextFileAtomically(dir.Path() / "manifest.json",
                                      "\xEF\xBB\xBF{\"A\": {\"file\": \"a.txt\", \"kind\": \"text\"}}"));
  ASSERT_TRUE(WriteTextFileAtomically(dir.Path() / "built/manifest.json", R"({"B": {"file": "b.bin", "kind": "binary"}})"));
  ASSERT_TRUE(WriteTextFileAtomically(dir.Path() / "built/again.json", R"({"A": {"file": "a2.txt", "kind": "text"}})"));

  auto all = AssetManifest::LoadAll({dir.Path() / "manifest.json", dir.Path() / "built/manifest.json"});
  ASSERT_TRUE(all) << all.Error().message;
  // Keys come back in the map's sorted order, so the comparison does not depend on the order of
  // the files.
  EXPECT_EQ(all.Value().Keys(), (std::vector<std::string>{"A", "B"}));
  // B resolves against "built", the folder of its own manifest, not against the folder of the
  // first one.
  EXPECT_EQ(all.Value().Find("B")->file, (dir.Path() / "built/b.bin").lexically_normal());

  // Both manifests are valid alone; the clash on A appears only when they are merged.
  auto clash = AssetManifest::LoadAll({dir.Path() / "manifest.json", dir.Path() / "built/again.json"});
  ASSERT_FALSE(clash);
  EXPECT_NE(clash.Error().message.find("'A'"), std::string::npos);
  // The folder exists and only the file is missing, so the kind is NotFound and not
  // FolderNotFound.
  EXPECT_EQ(AssetManifest::Load(dir.Path() / "none.json").Error().kind, IoErrorKind::NotFound);
}

// Guards the shipped data rather than the code: an entry whose file was moved or deleted fails
// here, with its key in the output.
TEST(AssetManifest, TheGamesManifestIsValidAndEveryFileExists) {
  auto manifest = AssetManifest::Load(SourceAssetsFolder() / "manifest.json");
  ASSERT_TRUE(manifest) << manifest.Error().message;
  for (const std::string& key : manifest.Value().Keys()) {
    EXPECT_TRUE(FileExists(manifest.Value().Find(key)->file)) << key;
  }
}

}  // namespace
}  // namespace engine::io
