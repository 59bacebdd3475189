/*
 * Checks that the container built with the sample installer yields a player-save source that stays
 * silent. The resolved source is watched directly for values and endings, and is also plugged into
 * the chain that loads, merges and writes saves, so a stray emission would show up as a count or
 * as a file. Localization is pushed only after the writer is initialized, because that signal sets
 * the load going.
 */
#include "meta/progress/additional_save_data_stream.h"

#include <gtest/gtest.h>

#include "shared/saves/saves_test_kit.h"
#include "shared/saves/user_save_data_streams.h"
#include "engine/di/container.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::User {
namespace {

using Transitions::testkit::CategoryPayload;
using Transitions::testkit::Payload;
using Transitions::testkit::PushStream;

// Refuses every replacement, whatever the two values are; the stream needs a rule object to be
// built, and no level ends in this test.
class KeepFirst final : public Transitions::ISaveService<float, float> {
 public:
  float ConvertToSaveData(const float& result) override { return result; }
  bool ReplaceSaveData(const float&, const float&) override { return false; }
};

TEST(SampleGameUserInstaller, BindsASourceThatNeverProducesAPlayerSave) {
  ::User::testkit::SaveBed bed;
  auto container = engine::di::Container::Create();
  container->Install<SampleGameUserInstaller<Payload, float>>();
  container->Start();
  const auto additional = container->Resolve<::User::IAdditionalSaveDataStream<float>>();

  int values = 0;
  int ends = 0;
  // Failure and completion share one counter, so a single zero at the end rules out both.
  auto seen = additional->Subscribe([&](const ::User::UserSaveDataPtr<float>&) { ++values; },
                                    [&](std::exception_ptr) { ++ends; }, [&] { ++ends; });

  // With the user library's save stream: only its own sources write the file.
  auto localized = std::make_shared<PushStream<Common::IObservable<::Localization::LocalizationInitializedInfo>>>(true);
  auto configuration = std::make_shared<Transitions::testkit::GameConfigurationProperty>();
  configuration->Set(Transitions::testkit::MakeGameConfiguration(3));
  auto loaded = std::make_shared<::User::UserSaveDataStreamFromJson<float>>(bed.io, localized, bed.localization, bed.paths);
  auto toSave = std::make_shared<::User::UserSaveDataToSaveStream<Payload, CategoryPayload, float, float>>(
      std::make_shared<KeepFirst>(), loaded, additional,
      std::make_shared<PushStream<Transitions::IGameCompletedStream<Payload, float>>>(),
      std::make_shared<PushStream<::User::IDebugPanelLastCompletedLevelIdStream>>(), configuration);
  ::User::UserSaveDataController<Payload, CategoryPayload, float> writer(toSave, bed.io, configuration, bed.paths);
  writer.Initialize();
  localized->Push({});
  // Gives the load and anything it sets off frames to run in before the folder is checked.
  bed.bed.RunFrames(30);

  EXPECT_EQ(values, 0);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(bed.Listing(), "");
  writer.Dispose();
  container->Dispose();
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::User
