// The game's own tags: its language step, and the board's signals as they
// reach the analytics client, only once the library's tagging step is done.
#include "telemetry/tagging/game/lettora_tags.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/analytics.h"
#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"
#include "telemetry/analytics/recording_event_logger.h"

namespace Lettora::Scripts::Runtime::Firebase::Controllers {
namespace lettora_tags_test {

using Analytics::NameValue;
using PlatformTestKit::SignalSource;

// Stands in for the localisation service with a fixed language. Only the first method matters to
// the controller; the others exist to satisfy the interface.
class Languages final : public ::Localization::ILocalizationHelperService {
 public:
  std::string GetLanguageFromPlayerPrefOrPhoneSettings() override { return "fr_FR"; }
  void SaveLanguagePlayerPref(std::string_view) override {}
  int32_t GetLanguageId(std::string_view) const override { return 0; }
  std::string GetLanguageName(int32_t) const override { return {}; }
};

// Wires a tag controller to hand-driven streams and a recording logger. Members are initialised in
// declaration order, so tags has to stay below the logger, pool and streams it is built from;
// moved above them, it would read pointers that are not yet set.
struct BoardRig {
  engine::testing::TestBed bed;
  std::shared_ptr<Analytics::RecordingEventLogger> logger = std::make_shared<Analytics::RecordingEventLogger>();
  std::shared_ptr<Analytics::ParameterListPool> pool = std::make_shared<Analytics::ParameterListPool>();
  std::shared_ptr<SignalSource<Startup::FirebaseTagInitializedInfo>> tagging =
      std::make_shared<SignalSource<Startup::FirebaseTagInitializedInfo>>(false);
  std::shared_ptr<SignalSource<Proto::UserPlayOccurredInfo>> plays = std::make_shared<SignalSource<Proto::UserPlayOccurredInfo>>(false);
  std::shared_ptr<SignalSource<Proto::AutoShuffleOccurredInfo>> shuffles =
      std::make_shared<SignalSource<Proto::AutoShuffleOccurredInfo>>(false);
  std::shared_ptr<SignalSource<Proto::GridGeneratedInfo>> grids = std::make_shared<SignalSource<Proto::GridGeneratedInfo>>(false);
  std::shared_ptr<LettoraCustomTagController> tags =
      std::make_shared<LettoraCustomTagController>(tagging, plays, shuffles, grids, logger, pool);
  // Leaves the controller waiting for the tagging signal. Each test pushes that signal itself, and
  // so chooses when the board begins to be heard.
  BoardRig() { tags->Initialize(); }
  // The destructor body runs before any member is destroyed, so the controller lets go of its
  // subscriptions while the streams and logger still exist.
  ~BoardRig() { tags->Dispose(); }
};

// Varies only the three fields the tests are about. The level id carries a loop suffix on purpose,
// so that a tagged swipe also shows the suffix being removed.
Proto::UserPlayOccurredInfo Swipe(Proto::MoveStatusType status, Proto::MoveDirectionType direction, bool embedded) {
  Proto::UserPlayOccurredInfo info;
  info.MoveStatus = status;
  info.MoveDirection = direction;
  info.LevelIndex = 12;
  info.LevelId = "12_loop_2";
  info.LatticeType = "normal";
  info.Word = "CHAT";
  info.Embedded = embedded;
  return info;
}

TEST(LettoraCustomUserProperty, TheLanguageStepSetsBothSinksThenAnswers) {
  engine::testing::TestBed bed;
  auto requests = std::make_shared<SignalSource<Startup::WantToInitializeCustomLettoraFirebaseTagInfo>>(false);
  auto logger = std::make_shared<Analytics::RecordingEventLogger>();
  auto analytics = std::make_shared<engine::sdk::RecordingAnalytics>(bed.Loop());
  auto step = std::make_shared<LettoraCustomUserPropertyController>(requests, std::make_shared<Languages>(), logger,
                                                                    analytics, bed.SharedRx());
  step->Initialize();
  int answers = 0;
  // Subscribed before the request is pushed, so this counts a live answer and does not exercise
  // the replay.
  auto watching = step->Subscribe([&](const Startup::CustomLettoraFirebaseTagInitializedInfo&) { ++answers; });
  requests->Push();
  // The answer is delivered through the main-thread scheduler, so frames have to run before the
  // count is checked.
  bed.RunFrames(2);
  EXPECT_EQ(answers, 1);
  ASSERT_EQ(logger->Of("SetGameLanguage").size(), 1u);
  EXPECT_EQ(logger->Of("SetGameLanguage")[0].arguments, std::vector<std::string>{"fr_FR"});
  EXPECT_EQ(analytics->UserProperty("game_language"), "fr_FR");
  step->Dispose();
}

TEST(LettoraCustomTag, NothingTheBoardSaysBeforeTheTaggingStepIsTagged) {
  BoardRig rig;
  rig.plays->Push(Swipe(Proto::MoveStatusType::ValidPlay, Proto::MoveDirectionType::Leftward, false));
  rig.grids->Push({});
  rig.shuffles->Push({"12"});
  // No handler is attached to the board streams yet, so none of the three pushes above leaves an
  // event behind.
  EXPECT_TRUE(rig.logger->Events().empty());
  rig.tagging->Push();
  rig.tagging->Push();  // a second arrival listens anew, not twice
  rig.plays->Push(Swipe(Proto::MoveStatusType::ValidPlay, Proto::MoveDirectionType::Leftward, false));
  // One event rules out two mistakes: tagging the early swipe belatedly, and keeping both sets of
  // subscriptions after the second tagging signal, which would record this swipe twice.
  EXPECT_EQ(rig.logger->Of("UserPlay").size(), 1u);
}

// One swipe and what the logger should record for it. An empty directionText means the
// move_direction parameter is still present but carries no string value.
struct SwipeCase {
  Proto::MoveStatusType status;
  Proto::MoveDirectionType direction;
  bool embedded;
  std::string statusText;
  std::optional<std::string> directionText;
  int64_t embeddedValue;
};

// Covers every status and direction that has a name. The last row casts 9 to a direction, to reach
// the path where no name is found.
TEST(LettoraCustomTag, EachSwipeIsTaggedWithItsStatusDirectionAndEmbedding) {
  const SwipeCase cases[] = {
      {Proto::MoveStatusType::BonusWord, Proto::MoveDirectionType::Upward, false, "BonusWord", "Upward", 0},
      {Proto::MoveStatusType::ValidPlay, Proto::MoveDirectionType::Rightward, true, "ValidPlay", "Rightward", 1},
      {Proto::MoveStatusType::WrongWord, Proto::MoveDirectionType::Downward, false, "WrongWord", "Downward", 0},
      {Proto::MoveStatusType::AlreadyPlayed, Proto::MoveDirectionType::Leftward, false, "AlreadyPlayed", "Leftward", 0},
      {Proto::MoveStatusType::BonusWordAlreadyPlayed, Proto::MoveDirectionType::SingleLetter, false,
       "BonusWordAlreadyPlayed", "SingleLetter", 0},
      {Proto::MoveStatusType::ValidPlay, static_cast<Proto::MoveDirectionType>(9), false, "ValidPlay", std::nullopt, 0},
  };
  for (const auto& row : cases) {
    // A fresh rig for each row keeps the counts independent: one recorded play, and a pool whose
    // single list can only be the one this swipe borrowed and returned.
    BoardRig rig;
    rig.tagging->Push();
    rig.plays->Push(Swipe(row.status, row.direction, row.embedded));
    const auto plays = rig.logger->Of("UserPlay");
    ASSERT_EQ(plays.size(), 1u);
    // The two "12" texts have different sources: the first is the level id "12_loop_2" without its
    // suffix, the second is the level index.
    EXPECT_EQ(plays[0].arguments, (std::vector<std::string>{"12", "12", "normal", row.statusText, "CHAT"}));
    NameValue direction;
    direction.Name = "move_direction";
    // Mirrors TagUserPlay: the value is set only when there is a name, so for the last row an
    // empty string in its place would not count as equal.
    if (row.directionText) direction.StringValue = *row.directionText;
    EXPECT_EQ(plays[0].parameters, (Analytics::ParameterList{direction, NameValue("embedded", row.embeddedValue)}))
        << row.statusText;
    EXPECT_EQ(rig.pool->Pooled(), 1u) << "the list went back to the pool";
  }
}

// Follows one grid into its own event and then into two reshuffles, one of the same level and one
// of a level that had no grid.
TEST(LettoraCustomTag, GridsAndReshufflesCarryTheirLevel) {
  BoardRig rig;
  rig.tagging->Push();
  Proto::GridGeneratedInfo grid;
  grid.LevelId = "7_loop_1";
  grid.LevelIndex = 7;
  grid.LatticeType = "daily_puzzle";
  grid.Shuffled = true;
  grid.GridWidth = 7;
  grid.GridHeight = 9;
  grid.GridColumnStandardDeviation = 0.5f;
  grid.LetterCountStandardDeviation = 1.25f;
  grid.GridColumnMean = 3;
  grid.LetterCountMean = 4;
  grid.GameZoneRatio = 0.75f;
  grid.CoinBalanceAtGeneration = 250;
  // Above the signed maximum of 2,147,483,647. As a signed 32-bit value it becomes 4,000,000,000 -
  // 4,294,967,296 = -294,967,296.
  grid.Seed = 4'000'000'000u;
  // Differs from every other value set on this grid, so finding "99" among the arguments would
  // point to this field.
  grid.TreasureAmount = 99;
  rig.grids->Push(grid);
  // The grid must be pushed first. This id equals the stored one, suffix included, so the index
  // and lattice type are found; "other" on the next line finds nothing.
  rig.shuffles->Push({"7_loop_1"});
  rig.shuffles->Push({"other"});

  const auto grids = rig.logger->Of("GridGenerated");
  ASSERT_EQ(grids.size(), 1u);
  const auto& args = grids[0].arguments;
  // An assertion rather than an expectation, because the checks below index up to args[13] and
  // slice the first seven.
  ASSERT_GE(args.size(), 14u);
  // These seven are the stripped id, index, lattice type, the shuffled and loaded-from-save flags,
  // width and height. The means, deviations and zone ratio follow at 7 to 11, then the coin
  // balance at 12 and the seed at 13.
  EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 7),
            (std::vector<std::string>{"7", "7", "daily_puzzle", "true", "false", "7", "9"}));
  EXPECT_EQ(args[12], "250");
  EXPECT_EQ(args[13], std::to_string(static_cast<int32_t>(4'000'000'000u))) << "a seed past the signed range wraps, never fails";
  for (const auto& arg : args) EXPECT_NE(arg, "99") << "the treasure amount is sent nowhere";

  const auto shuffles = rig.logger->Of("CustomEvent");
  ASSERT_EQ(shuffles.size(), 2u);
  EXPECT_EQ(shuffles[0].arguments, (std::vector<std::string>{"auto_shuffle", "false"}));
  // The reshuffle signal carried only its level id. The 7 and "daily_puzzle" were remembered from
  // the grid pushed before it.
  EXPECT_EQ(shuffles[0].parameters, (Analytics::ParameterList{NameValue("level_index", int64_t{7}), NameValue("level_id", "7"),
                                                              NameValue("lattice_type", "daily_puzzle")}));
  // The grid of level 7 is still stored at this point, yet none of it leaks into the event of
  // another level; only the id comes through.
  EXPECT_EQ(shuffles[1].parameters, (Analytics::ParameterList{NameValue("level_index", int64_t{0}), NameValue("level_id", "other"),
                                                              NameValue("lattice_type", "")}))
      << "a level with no grid yet has no index or lattice type";
}

}  // namespace lettora_tags_test
}  // namespace Lettora::Scripts::Runtime::Firebase::Controllers
