/*
 * Runs the real collections, stream and controller over a test asset loader and a save folder. A
 * test pushes the start-up request, runs frames until the assets have loaded, and then reads the
 * answer count and the services. Two tests cover the loading step, one with good configurations
 * and one with an unusable one; the last checks the lookup of collection names and needs no
 * loading.
 */
#include "meta/collections/collections_loading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "platform/testing/platform_test_kit.h"
#include "shared/saves/saves_test_kit.h"

namespace collections_loading_test {

using namespace Brovik::Multi::Collections;

// Members are built in declaration order, and the order counts: the loader takes the loop of
// saves, the collections take its paths and io, and the controller takes the four pointers above
// it.
struct LoadingBed {
  User::testkit::SaveBed saves;
  std::shared_ptr<PlatformTestKit::SignalSource<Startup::WantToInitializeCollectionConfigs>> requests =
      std::make_shared<PlatformTestKit::SignalSource<Startup::WantToInitializeCollectionConfigs>>();
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets =
      std::make_shared<PlatformTestKit::FrameAssetLoader>(saves.bed.Loop());
  std::shared_ptr<GameCollections> collections = std::make_shared<GameCollections>(saves.paths, saves.io);
  std::shared_ptr<CollectionConfigsInitializedStream> loaded = std::make_shared<CollectionConfigsInitializedStream>();
  CollectionsLoadingController controller{requests, assets, collections, loaded};
  int answers = 0;
  // Whether both saves were on disk when the answer came.
  bool savesWrittenFirst = false;
  // The callback captures this, so a bed has to stay where it was built.
  engine::rx::Disposable watch = loaded->Subscribe([this](const Startup::CollectionConfigsInitializedInfo&) {
    ++answers;
    // The disk is checked inside the callback, because a check after the frames have run could not
    // tell whether the saves came before or after the answer.
    savesWrittenFirst = saves.Exists("AvatarCollection.json") && saves.Exists("ImageCollection.json");
  });

  LoadingBed() {
    saves.bed.Log();
    // One avatar category with two items, and below it one image category with one item; the first
    // test counts the two and reads the name "Pets".
    assets->Put("AvatarCollectionConfig", R"({"c":[{"cid":"Default","ci":0,"iv":true,"iu":true,"c":[{"t":4},{"t":4}]}]})");
    assets->Put("ImageCollectionConfig", R"({"c":[{"cid":"Pets","ci":0,"c":[{"t":5}]}]})");
    controller.Initialize();
  }
  ~LoadingBed() { controller.Dispose(); }
};

TEST(CollectionsLoading, AFirstStartWritesBothSavesBeforeItAnswers) {
  LoadingBed b;
  b.requests->Push();
  EXPECT_EQ(b.answers, 0) << "the assets load on the frame loop";
  b.saves.bed.RunFrames(2);
  EXPECT_EQ(b.answers, 1);
  EXPECT_TRUE(b.savesWrittenFirst);
  EXPECT_EQ(b.collections->Service(CollectionType::Avatar)->GetCategory(0).Items.size(), 2u);
  EXPECT_EQ(b.collections->Service(CollectionType::Image)->GetCategory(0).Identifier, "Pets");
  // The success path has to give both handles back as well.
  EXPECT_TRUE(b.assets->AllReleased());
}

TEST(CollectionsLoading, AConfigurationThatCannotBeReadLeavesItsCollectionEmptyAndTheGameStarts) {
  // Two ways to fail that end in the same handler: an asset that does not load, and one that loads
  // but whose JSON breaks off after the opening bracket.
  for (const bool missing : {true, false}) {
    LoadingBed b;
    if (missing) {
      b.assets->FailWith("ImageCollectionConfig", "no such asset");
    } else {
      b.assets->Put("ImageCollectionConfig", "{\"c\":[");
    }
    b.requests->Push();
    b.saves.bed.RunFrames(2);
    EXPECT_EQ(b.answers, 1) << missing;
    EXPECT_TRUE(b.collections->Service(CollectionType::Image)->GetCollection().Categories.empty()) << missing;
    // The avatar entry keeps its one category, which shows that a failure stays with its own
    // collection.
    EXPECT_EQ(b.collections->Service(CollectionType::Avatar)->GetCollection().Categories.size(), 1u) << missing;
    // Exactly one error is expected, the one for the image configuration; the empty collection
    // that follows must not log another.
    EXPECT_EQ(b.saves.bed.Log().Count(engine::core::LogLevel::Error), 1u) << missing;
  }
}

TEST(CollectionNames, KeysJoinTheTypeAndTheIdentifier) {
  User::testkit::SaveBed saves;
  // Both keys end in the same identifier with different texts, so only the type can decide which
  // one is returned.
  saves.localization->LoadFromString(
      "en_US", "Key,en_US,fr_FR,de_DE,it_IT,english\nImage_Collection_Pets,Pets!,,,,\nAvatar_Collection_Pets,Animals,,,,\n");
  const CollectionLocalizationService names(saves.localization);
  EXPECT_EQ(names.GetCollectionName(CollectionType::Image, "Pets"), "Pets!");
  EXPECT_EQ(names.GetCollectionName(CollectionType::Avatar, "Pets"), "Animals");
  // The value 2 matches neither case, so the call runs past the switch to the throw.
  EXPECT_THROW(names.GetCollectionName(static_cast<CollectionType>(2), "Pets"), std::out_of_range);
}

}  // namespace collections_loading_test
