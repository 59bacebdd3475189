/*
 * Checks reading, setting, resetting and cycle detection on the three asset kinds, then the
 * installer and the JSON builder. The in-memory tests fill assets through two helpers, one of
 * which also enables the asset; unions and switches are filled by hand and must be enabled by the
 * test itself. Sub-assets are shared pointers, so a test can act through the outer asset and look
 * at the inner one. The JSON tests serve documents from a map in the fixture, without a loader.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/io/json_parse.h"
#include "platform/config/common_config.h"
#include "platform/config/composite_configs.h"
#include "platform/config/config_asset_json.h"
#include "platform/config/global_config_installer.h"
#include "platform/config/key_errors.h"

namespace Brovik::Config {
namespace {

using engine::core::ScopedLogCapture;
using nlohmann::json;

/// An entry authored with every field set, as an author's asset carries them.
KeyValueValueUnion Entry(std::string key, std::string text, int32_t number = 0,
                         ValueTypeEnum type = ValueTypeEnum::stringValue) {
  // The float and flag are never at their empty values, so a test can tell a cleared field from
  // one that was kept.
  auto value = std::make_shared<ValueUnion>();
  value->stringValue = std::move(text);
  value->intValue = number;
  value->floatValue = 1.5f;
  value->boolValue = true;
  value->valueType = type;
  return {std::move(key), std::move(value)};
}

// Enabling happens inside the helper, so a repeated key throws from this call. The function shares
// its name with the scope in Common::KeyNotFoundException; that still compiles because name lookup
// before :: ignores functions.
std::shared_ptr<CommonConfigScriptableObject> Common(std::string name, std::vector<KeyValueValueUnion> entries) {
  auto asset = std::make_shared<CommonConfigScriptableObject>(std::move(name));
  asset->UnionParameters() = std::move(entries);
  asset->OnEnable();
  return asset;
}

TEST(CommonConfigScriptableObject, ResolvesPlaceholdersRecursively) {
  // Reading a replaces {b} with the resolved text of b, where each {c} gives 1: x{b}y becomes
  // x1-1y. Using c twice in a row is no cycle, since the first read of it has ended before the
  // second begins.
  auto asset = Common(
      "c", {Entry("a", "x{b}y"), Entry("b", "{c}-{c}"), Entry("c", "1"), Entry("e", "<{}>{{c}"), Entry("", "empty")});
  EXPECT_EQ(asset->GetString("a"), "x1-1y");
  EXPECT_EQ(asset->GetString("b"), "1-1");
  // Empty braces name the empty key; a brace inside a match starts the match afresh.
  EXPECT_EQ(asset->GetString("e"), "<empty>{1");
}

TEST(CommonConfigScriptableObject, RefusesARepeatedKeyWhenEnabled) {
  EXPECT_THROW(Common("c", {Entry("k", "x"), Entry("k", "y")}), ConfigAssetException);
}

TEST(CommonConfigScriptableObject, APlaceholderForAMissingKeyRaisesKeyNotFound) {
  auto asset = Common("c", {Entry("a", "x{missing}y")});
  // The key a itself exists; the error comes from the placeholder inside its text, while the next
  // line asks for an absent key directly.
  EXPECT_THROW(asset->GetString("a"), Common::KeyNotFoundException);
  EXPECT_THROW(asset->GetInt("missing"), Common::KeyNotFoundException);
  EXPECT_FALSE(asset->HasKey("missing"));
}

TEST(CommonConfigScriptableObject, APlaceholderCycleRaisesAnErrorNamingTheChain) {
  auto asset = Common("texts", {Entry("a", "{b}"), Entry("b", "x{c}"), Entry("c", "{a}"), Entry("self", "{self}")});
  try {
    (void)asset->GetString("a");
    FAIL() << "no cycle error";
  } catch (const ConfigCycleException& error) {
    // The first pair is repeated at the end of the chain, so the text shows where the loop closes.
    // Each step carries the asset name as well as the key, because a chain may cross assets.
    EXPECT_NE(
        std::string(error.what()).find("'texts' key 'a' -> 'texts' key 'b' -> 'texts' key 'c' -> 'texts' key 'a'"),
        std::string::npos)
        << error.what();
  }
  // A key that names itself is the shortest cycle, caught on the second visit to the same pair.
  EXPECT_THROW(asset->GetString("self"), ConfigCycleException);
  // The failed read leaves nothing behind: a sound key still reads.
  asset->SetString("ok", "fine");
  EXPECT_EQ(asset->GetString("ok"), "fine");
}

TEST(CommonConfigScriptableObject, ReadsOtherFieldsAsStoredWhateverTheType) {
  auto asset = Common("c", {Entry("k", "text", 7, ValueTypeEnum::stringValue)});
  // The entry is typed as text, yet the integer getter returns the stored 7 without converting or
  // refusing.
  EXPECT_EQ(asset->GetInt("k"), 7);
  EXPECT_TRUE(asset->GetBoolean("k"));
  // The text type keeps only the text: 7 becomes 0, true becomes false and 1.5 becomes 0. The
  // getters show this without the asset being enabled again.
  asset->ClearUnused();
  EXPECT_EQ(asset->GetInt("k"), 0);
  EXPECT_FALSE(asset->GetBoolean("k"));
  EXPECT_EQ(asset->GetFloat("k"), 0.0f);
  EXPECT_EQ(asset->GetString("k"), "text");
  // ClearUnused works on the authored entries themselves.
  EXPECT_EQ(asset->UnionParameters()[0].value->intValue, 0);
}

TEST(CommonConfigScriptableObject, ResetRestoresTheAuthoredValueOfThatType) {
  ScopedLogCapture log;
  auto asset = Common("c", {Entry("k", "text", 3, ValueTypeEnum::intValue)});
  // The set value takes the place of the whole entry in the map, so the text reads as empty
  // afterwards instead of raising an error.
  asset->SetInt("k", 5);
  EXPECT_EQ(asset->GetInt("k"), 5);
  EXPECT_EQ(asset->GetString("k"), "");  // a set keeps only its own field
  asset->ResetInt("k");
  EXPECT_EQ(asset->GetInt("k"), 3);
  EXPECT_EQ(asset->GetString("k"), "");  // the reset copies only that field

  // A key created by a set has no authored value to return to, so the reset leaves 9 in place and
  // logs the key.
  asset->SetInt("new", 9);
  asset->ResetInt("new");
  EXPECT_EQ(asset->GetInt("new"), 9);
  EXPECT_TRUE(log->Contains("Trying to reset key : new but it was not found !"));

  // Unlike the reset of one type, this brings back the whole authored entry, including the text
  // that the earlier set had hidden.
  asset->ResetAll();
  EXPECT_EQ(asset->GetString("k"), "text");
  EXPECT_EQ(asset->GetInt("new"), 9);  // only Set added it: it stays
}

TEST(UnionConfigScriptableObject, TheFirstHolderAnswersAndEveryHolderResets) {
  auto first = Common("first", {Entry("k", "one", 1, ValueTypeEnum::intValue)});
  auto second = Common("second", {Entry("k", "two", 2, ValueTypeEnum::intValue), Entry("only", "2nd")});
  auto both = std::make_shared<UnionConfigScriptableObject>("union");
  both->Subconfigs() = {first, second};
  both->OnEnable();

  EXPECT_EQ(both->GetString("k"), "one");
  EXPECT_EQ(both->GetString("only"), "2nd");
  // Writing goes to the first holder alone: first changes from 1 to 10 while second keeps 2.
  both->SetInt("k", 10);
  EXPECT_EQ(first->GetInt("k"), 10);
  EXPECT_EQ(second->GetInt("k"), 2);
  // Second is changed directly so that the reset has something to undo in both assets: 10 goes
  // back to 1 and 20 to 2.
  second->SetInt("k", 20);
  both->ResetInt("k");
  EXPECT_EQ(first->GetInt("k"), 1);
  EXPECT_EQ(second->GetInt("k"), 2);
}

TEST(UnionConfigScriptableObject, AKeyNoAssetHoldsRaisesItsOwnMessage) {
  // The trailing underscore is needed because union is a keyword.
  auto union_ = std::make_shared<UnionConfigScriptableObject>("union");
  union_->Subconfigs() = {Common("a", {Entry("x", "1")})};
  union_->OnEnable();
  try {
    (void)union_->GetString("k");
    FAIL() << "no error";
  } catch (const Common::KeyNotFoundException& error) {
    // The whole text is compared, so the spaces around the colon are part of what callers can rely
    // on.
    EXPECT_STREQ(error.what(), "Key : k not found");
  }
  EXPECT_FALSE(union_->HasKey("k"));
  union_->ResetString("k");  // nothing happens, nothing is logged
}

TEST(UnionConfigScriptableObject, PlaceholdersResolveWithinTheirOwnAsset) {
  auto first = Common("first", {Entry("a", "x{b}")});
  auto second = Common("second", {Entry("b", "sibling")});
  auto union_ = std::make_shared<UnionConfigScriptableObject>("union");
  union_->Subconfigs() = {first, second};
  union_->OnEnable();
  // First holds a and so answers, but {b} is then sought in first alone; the b in second is not
  // consulted.
  EXPECT_THROW(union_->GetString("a"), Common::KeyNotFoundException);
}

TEST(UnionConfigScriptableObject, AUnionThatHoldsItselfRaisesACycleError) {
  auto union_ = std::make_shared<UnionConfigScriptableObject>("loop");
  // The empty asset comes first, so the search for any key moves on to the union itself. Enabling
  // does not follow the loop; only the lookup raises the error.
  union_->Subconfigs() = {Common("a", {}), union_};
  union_->OnEnable();
  EXPECT_THROW((void)union_->HasKey("k"), ConfigCycleException);
  union_->Subconfigs().clear();  // breaks the ownership cycle of the test itself
}

TEST(SwitchBetweenConfigScriptableObject, AnswersFromTheCurrentBundleIdOnly) {
  ScopedLogCapture log;
  auto a = Common("a", {Entry("k", "A", 1, ValueTypeEnum::stringValue)});
  auto b = Common("b", {Entry("k", "B", 2, ValueTypeEnum::stringValue)});
  auto c = Common("c", {Entry("k", "C")});
  SwitchBetweenConfigScriptableObject switch_("switch");
  switch_.Subconfigs({{"com.a", a}, {"com.b", b}, {"com.c", c}});
  // The current id is chosen after the list is set and before enabling. The later change to
  // com.none takes effect without enabling again.
  switch_.CurrentbundleId("com.b");
  switch_.OnEnable();

  EXPECT_EQ(switch_.GetString("k"), "B");
  EXPECT_EQ(switch_.GetInt("k"), 2);
  // The write reaches b alone, which the test confirms by reading the inner assets directly.
  switch_.SetBoolToFalse("k");
  EXPECT_FALSE(b->GetBoolean("k"));
  EXPECT_TRUE(a->GetBoolean("k"));

  // Two things happen: the list shrinks from three entries to the current one, and b, typed as
  // text, loses its integer 2. The dropped a is left as it was, with its 1.
  switch_.ClearUnused();
  ASSERT_EQ(switch_.Subconfigs().size(), 1u);
  EXPECT_EQ(switch_.Subconfigs()[0].bundleID, "com.b");
  EXPECT_EQ(b->GetInt("k"), 0);
  EXPECT_EQ(a->GetInt("k"), 1);

  switch_.CurrentbundleId("com.none");
  EXPECT_THROW(switch_.GetString("k"), Common::KeyNotFoundException);
  // With no matching id there is nothing to keep by, so the call logs and leaves the remaining
  // entry in the list.
  switch_.ClearUnused();
  EXPECT_TRUE(log->Contains("No Bundle Id Matches currentbundleId !"));
  EXPECT_EQ(switch_.Subconfigs().size(), 1u);
}

TEST(SwitchBetweenConfigScriptableObject, RefusesARepeatedBundleId) {
  SwitchBetweenConfigScriptableObject switch_("switch");
  switch_.Subconfigs({{"com.a", Common("a", {})}, {"com.a", Common("b", {})}});
  // Setting the list accepts the repeated id; the refusal comes when the lookup map is built.
  EXPECT_THROW(switch_.OnEnable(), ConfigAssetException);
}

TEST(AbstractConfigScriptableObject, GetObjectCastsOrRaisesInvalidCast) {
  auto target = Common("target", {});
  auto asset = Common("c", {});
  asset->SetObject("ref", target);
  // A null reference is a stored value, not a missing key, so reading it gives null whatever type
  // is asked for.
  asset->SetObject("none", nullptr);
  EXPECT_EQ(asset->GetObject<CommonConfigScriptableObject>("ref"), target);
  EXPECT_EQ(asset->GetObject<UnionConfigScriptableObject>("none"), nullptr);
  EXPECT_THROW(asset->GetObject<UnionConfigScriptableObject>("ref"), InvalidCastException);
}

TEST(GlobalConfigInstallerSO, EveryoneAskingForTheConfigurationGetsTheChosenAsset) {
  auto chosen = Common("chosen", {Entry("app_token", "abc")});
  auto container = engine::di::Container::Create();
  container->Install<GlobalConfigInstallerSO>(std::shared_ptr<AbstractConfigScriptableObject>(chosen));
  container->Start();
  // Compares pointers, so the container must hand out the very asset that was chosen and not a
  // copy.
  EXPECT_EQ(container->Resolve<AbstractConfigScriptableObject>(), chosen);
  EXPECT_EQ(container->Resolve<AbstractConfigScriptableObject>()->GetString("app_token"), "abc");
  container->Dispose();
}

class ConfigAssetJsonTest : public ::testing::Test {
 protected:
  std::shared_ptr<AbstractConfigScriptableObject> Build(const std::string& key) {
    // Null stands for an absent document, which the builder turns into its not-found error. The
    // pointer leads into the fixture's map, so documents stay unchanged during a build.
    return BuildConfigAsset(key, [this](std::string_view wanted) -> const json* {
      const auto it = documents.find(std::string(wanted));
      return it == documents.end() ? nullptr : &it->second;
    });
  }
  std::map<std::string, json> documents;
};

TEST_F(ConfigAssetJsonTest, BuildsNestedAssetsAndSharesAReferencedOne) {
  documents["common"] = engine::io::ParseJson(R"({"type": "CommonConfigScriptableObject", "unionParameters": [
      {"key": "id", "value": {"stringValue": "app-{env}", "valueType": 0}},
      {"key": "env", "value": {"stringValue": "prod"}},
      {"key": "n", "value": {"intValue": 4, "valueType": 1}},
      {"key": "self", "value": {"objectValue": "other", "valueType": 4}}]})");
  documents["other"] = engine::io::ParseJson(R"({"type": "CommonConfigScriptableObject", "unionParameters": []})");
  // The empty asset is listed first, so each key read through the root has to fall through to
  // common.
  documents["union"] = engine::io::ParseJson(R"({"type": "UnionConfigScriptableObject", "subconfigs": ["other", "common"]})");
  documents["root"] = engine::io::ParseJson(R"({"type": "SwitchBetweenConfigScriptableObject", "currentbundleId": "com.x",
      "subconfigs": [{"bundleID": "com.x", "config": "union"}, {"bundleID": "com.y", "config": "other"}]})");

  const auto root = Build("root");
  EXPECT_EQ(root->GetString("id"), "app-prod");
  EXPECT_EQ(root->GetInt("n"), 4);
  const auto unionAsset = std::dynamic_pointer_cast<UnionConfigScriptableObject>(
      std::dynamic_pointer_cast<SwitchBetweenConfigScriptableObject>(root)->Subconfigs()[0].config);
  ASSERT_NE(unionAsset, nullptr);
  // The key other is reached from the union, from common and from the root's second bundle id.
  // Equal pointers show that the first two got one shared asset.
  EXPECT_EQ(root->GetObject("self"), unionAsset->Subconfigs()[0]);
}

TEST_F(ConfigAssetJsonTest, AssetsThatReferToEachOtherRaiseAnErrorNamingTheCycle) {
  documents["a"] = engine::io::ParseJson(R"({"type": "UnionConfigScriptableObject", "subconfigs": ["b"]})");
  // The way back runs through a different kind of asset, so the cycle is found by key while
  // building, before either asset is enabled or read.
  documents["b"] = engine::io::ParseJson(R"({"type": "SwitchBetweenConfigScriptableObject", "currentbundleId": "x",
      "subconfigs": [{"bundleID": "x", "config": "a"}]})");
  try {
    (void)Build("a");
    FAIL() << "no cycle error";
  } catch (const ConfigCycleException& error) {
    EXPECT_NE(std::string(error.what()).find("a -> b -> a"), std::string::npos) << error.what();
  }
}

TEST_F(ConfigAssetJsonTest, RefusesBadDocumentsNamingTheAsset) {
  documents["unknown"] = engine::io::ParseJson(R"({"type": "Other"})");
  documents["badvalue"] = engine::io::ParseJson(R"({"type": "CommonConfigScriptableObject",
      "unionParameters": [{"key": "k", "value": {"intValue": "seven"}}]})");
  // Here 9 is a valid 32-bit number and gets past the integer read, then fails the check for 0 to
  // 4.
  documents["badtype"] = engine::io::ParseJson(R"({"type": "CommonConfigScriptableObject",
      "unionParameters": [{"key": "k", "value": {"valueType": 9}}]})");
  documents["dangling"] = engine::io::ParseJson(R"({"type": "UnionConfigScriptableObject", "subconfigs": ["missing"]})");
  // Numbers beyond 32 bits or with a fraction are refused, not cast.
  documents["hugevalue"] = engine::io::ParseJson(R"({"type": "CommonConfigScriptableObject",
      "unionParameters": [{"key": "k", "value": {"intValue": 1e10, "valueType": 1}}]})");
  // The number is 2^32 + 1: cut to 32 bits it would become 1 and pass as a valid type, so it has
  // to be refused before any narrowing.
  documents["widetype"] = engine::io::ParseJson(R"({"type": "CommonConfigScriptableObject",
      "unionParameters": [{"key": "k", "value": {"valueType": 4294967297}}]})");
  // Each build starts with a fresh builder, so a failure on one key has no effect on the next. For
  // dangling, the quoted name is that of the absent asset, not of the one referring to it.
  for (const char* key : {"unknown", "badvalue", "badtype", "dangling", "hugevalue", "widetype"}) {
    try {
      (void)Build(key);
      ADD_FAILURE() << key << " was accepted";
    } catch (const ConfigAssetException& error) {
      EXPECT_NE(std::string(error.what()).find('\''), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace Brovik::Config
