// The star multiplier offer's tip: due from the configured level until its
// preference is written, whatever value it holds.
#include "game/ingame/ad_free_star_multiplier_tutorial.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"
#include "shared/saves/user_save_data.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace ad_free_star_multiplier_tutorial_test {

// Joins the stream contract to a pushable source, so a case can deliver a save by hand or none at
// all.
class TipSaves final : public ::User::ILastUserSaveDataStream<float>,
                       public PlatformTestKit::SignalSource<std::shared_ptr<::User::IUserSaveData<float>>> {};
// Answers 30 for whichever integer key is asked, which sets the tip's minimum level; the other
// getters only complete the interface.
class TipConfig final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  int32_t GetIntValue(std::string_view) const override { return 30; }
  bool GetBoolValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view) const override { return true; }
  std::string GetStringValue(std::string_view) const override { return {}; }
  bool HasStringValue(std::string_view) const override { return false; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
};

// Walks through both sides of the minimum and both stored values, with a new bed, controller and
// save source for each case so that no preference carries over. The last two rows differ only in
// the stored number and expect the same answer, because the key's presence decides and not its
// value.
TEST(AdFreeStarMultiplierTip, DueFromTheMinimumLevelUntilItsPreferenceExists) {
  struct Case {
    const char* name;
    int32_t maxLevelCompleted;  // negative: no save yet
    const int* stored;          // null: no preference
    bool due;
  };
  // Named variables, because the table holds their addresses and needs null to mean that nothing
  // was stored.
  const int no = 0;
  const int yes = 1;
  const Case cases[] = {
      {"no save yet", -1, nullptr, false},
      {"level 29", 29, nullptr, false},
      {"level 30", 30, nullptr, true},
      {"level 30, written true", 30, &yes, false},
      {"level 30, written false", 30, &no, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestBed bed;
    // Stored before the controller exists, as if an earlier session had written it.
    if (c.stored) bed.Preferences()->SetInt(AdFreeStarMultiplierTutorialController::kShownKey, *c.stored);
    auto saves = std::make_shared<TipSaves>();
    auto tip = std::make_shared<AdFreeStarMultiplierTutorialController>(saves, bed.Preferences(), std::make_shared<TipConfig>());
    // Subscribes to the saves, so it comes before the push below.
    tip->Initialize();
    // With -1 nothing is pushed and the level stays 0, under the minimum of 30.
    if (c.maxLevelCompleted >= 0) {
      saves->Push(std::make_shared<::User::UserSaveData<float>>(::User::UserSaveData<float>::Dictionary{}, std::string(),
                                                                c.maxLevelCompleted));
    }
    EXPECT_EQ(tip->ShouldShowTutorial(), c.due);
    // Only the level 30 row without a preference gets here; writing the key must turn the answer
    // to false at once.
    if (c.due) {
      tip->SetTutorialShown(true);
      EXPECT_FALSE(tip->ShouldShowTutorial()) << "shown once";
    }
    tip->Dispose();
  }
}

}  // namespace ad_free_star_multiplier_tutorial_test
}  // namespace Lettora::Scripts::Runtime::InGame
