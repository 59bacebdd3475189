// The sample's menu rules that need no scene: which animation each pair of
// menus gets, and when the rating request is due.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/rx/reactive_property.h"
#include "foundations/streams/subject_stream.h"
#include "sample/menus/animator_set_up.h"
#include "sample/menus/popup_type.h"
#include "sample/menus/rating.h"

namespace SampleGame::Scripts {
namespace {

using ::Transitions::MenuType;
using Transitions::AnimationFor;
using Transitions::TransitionAnimation;

// The animation depends on the ordered pair, not on the destination alone: SplashMenu is entered
// RightToLeft from OptionMenu but LeftToRight from ShopMenu. An empty optional means the pair has
// no animation, which is not the same as Fade.
TEST(MenuAnimatorSetUp, EachPairGetsItsAnimationAndOtherPairsNone) {
  struct Case {
    MenuType previous, requested;
    std::optional<TransitionAnimation> animation;
  };
  const Case cases[] = {
      {MenuType::SplashMenu, MenuType::ShopMenu, TransitionAnimation::RightToLeft},
      {MenuType::ShopMenu, MenuType::SplashMenu, TransitionAnimation::LeftToRight},
      {MenuType::OptionMenu, MenuType::SplashMenu, TransitionAnimation::RightToLeft},
      {MenuType::ThemeMenu, MenuType::ShopMenu, TransitionAnimation::LeftToRight},
      {MenuType::LoadingMenu, MenuType::SplashMenu, TransitionAnimation::Fade},
      {MenuType::InGameMenu, MenuType::EndGameMenu, TransitionAnimation::Fade},
      // Back home from a level, the pause, the level list or the end of a level: the menus keep what they had.
      {MenuType::InGameMenu, MenuType::SplashMenu, std::nullopt},
      {MenuType::PauseMenu, MenuType::SplashMenu, std::nullopt},
      {MenuType::LevelMenu, MenuType::SplashMenu, std::nullopt},
      {MenuType::EndGameMenu, MenuType::SplashMenu, std::nullopt},
      {MenuType::SplashMenu, MenuType::SplashMenu, std::nullopt},
  };
  for (const Case& c : cases) {
    // One expectation serves all the rows, so the trace is what names the pair in a failure
    // message.
    SCOPED_TRACE(::Transitions::ToString(c.previous) + " to " + ::Transitions::ToString(c.requested));
    EXPECT_EQ(AnimationFor(c.previous, c.requested), c.animation);
  }
}

TEST(SamplePopupType, NamesItsKindsAndNumbersTheRest) {
  EXPECT_EQ(ToString(Popups::Entities::PopupType::GDPR), "GDPR");
  EXPECT_EQ(ToString(Popups::Entities::PopupType::ProfileError), "ProfileError");
  // The cast makes a value that has no name; ToString is expected to fall back to its decimal
  // number rather than to an empty text.
  EXPECT_EQ(ToString(static_cast<Popups::Entities::PopupType>(31)), "31");
}

// Serves two integers from memory. The getters of the other types throw, so a rule that began to
// read one of them would fail the test instead of running on an invented value.
class IntValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  // The map is keyed by std::string with the default comparator, so the view is copied into a
  // string for the lookup; a key that is not in the map throws std::out_of_range.
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  std::string GetStringValue(std::string_view) const override { throw std::logic_error("not read"); }
  int64_t GetLongValue(std::string_view) const override { throw std::logic_error("not read"); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { throw std::logic_error("not read"); }
  double GetFloatValue(std::string_view) const override { throw std::logic_error("not read"); }
  bool GetBoolValue(std::string_view) const override { throw std::logic_error("not read"); }
  // The rating cases below rest on these two numbers: a first request from 10 finished games, then
  // another 20 games after a refusal.
  std::map<std::string, int32_t> ints{{"rate_application_min_end_game_count", 10}, {"rate_application_reminder_frequency", 20}};
};

// Keeps each preference in a property of its own and hands it out by reference, so what a test
// sets through the shared pointer is what the controller reads.
class Account final : public ::User::IUserAccountAndPreferencesController {
 public:
  template <class T>
  using P = engine::rx::ReactiveProperty<T>;
  P<::User::UserAccount>& UserAccount() override { return userAccount; }
  P<::User::MusicToggled>& MusicToggled() override { return music; }
  P<::User::SoundEffectsToggled>& SoundEffectsToggled() override { return sfx; }
  P<::User::VibrationsToggled>& VibrationsToggled() override { return vibrations; }
  P<::User::ConsecutiveEndGameDays>& ConsecutiveEndGameDays() override { return endGameDays; }
  P<::User::GdprConsentType>& GdprConsentType() override { return consent; }
  P<::User::TotalSessionsCompleted>& TotalSessionsCompleted() override { return sessions; }
  P<::User::RateApplicationClicked>& RateApplicationClicked() override { return rateClicked; }
  P<::User::RateApplicationLastSubmittedSession>& RateApplicationLastSubmittedSession() override { return rateSession; }
  P<::User::DailyRewardNotificationsToggled>& DailyRewardNotificationsToggled() override { return reminders; }
  P<::User::TotalLoadingCompleted>& TotalLoadingCompleted() override { return loadings; }
  P<::User::TotalDaysConnected>& TotalDaysConnected() override { return totalDays; }
  P<::User::ConsecutiveDaysConnected>& ConsecutiveDaysConnected() override { return consecutiveDays; }

 private:
  P<::User::UserAccount> userAccount;
  P<::User::MusicToggled> music;
  P<::User::SoundEffectsToggled> sfx;
  P<::User::VibrationsToggled> vibrations;
  P<::User::ConsecutiveEndGameDays> endGameDays;
  P<::User::GdprConsentType> consent;
  P<::User::TotalSessionsCompleted> sessions;
  P<::User::RateApplicationClicked> rateClicked;
  P<::User::RateApplicationLastSubmittedSession> rateSession;
  P<::User::DailyRewardNotificationsToggled> reminders;
  P<::User::TotalLoadingCompleted> loadings;
  P<::User::TotalDaysConnected> totalDays;
  P<::User::ConsecutiveDaysConnected> consecutiveDays;
};

// Lets a test decide when the configuration counts as ready, by calling OnNext itself.
class ConfigReady final : public Common::SubjectStream<::DefaultConfig::Runtime::ConfigValuesInitializedInfo> {};

// Members are built in declaration order and the controller takes the stream and the account, so
// it must stay declared after them. It is initialized and disposed with the bed, which gives each
// case a controller with no past.
struct RatingBed {
  std::shared_ptr<ConfigReady> ready = std::make_shared<ConfigReady>();
  std::shared_ptr<Account> account = std::make_shared<Account>();
  std::shared_ptr<RateApplication::RateApplicationPopupShouldBeShownController> due =
      std::make_shared<RateApplication::RateApplicationPopupShouldBeShownController>(ready, std::make_shared<IntValues>(), account);
  RatingBed() { due->Initialize(); }
  ~RatingBed() { due->Dispose(); }
  void Finished(int games) { account->TotalSessionsCompleted().SetValue({games}); }
};

TEST(RatingRequest, IsDueFromTheMinimumThenEveryFrequencyAfterARefusalAndNeverAfterAnAcceptance) {
  struct Case {
    bool accepted;
    int answeredAt;  // 0: never answered
    int finished;
    bool due;
  };
  // With the minimum at 10, 9 games are too few and 10 are enough. A refusal at 12 moves the next
  // request to 12 + 20 = 32, hence false at 31 and true at 32. An acceptance wins over both
  // counts, even at 100 games.
  const Case cases[] = {
      {false, 0, 9, false}, {false, 0, 10, true},  {false, 12, 31, false},
      {false, 12, 32, true}, {true, 12, 40, false}, {true, 0, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.answeredAt) + " answered, " + std::to_string(c.finished) + " finished");
    RatingBed bed;
    // The answer goes in first and the finished count last, because the flag is worked out again
    // when the count changes; an answer written after the count would not show in IsDue.
    bed.account->RateApplicationClicked().SetValue({c.accepted});
    bed.account->RateApplicationLastSubmittedSession().SetValue({c.answeredAt});
    bed.ready->OnNext({});
    bed.Finished(c.finished);
    EXPECT_EQ(bed.due->IsDue(), c.due);
  }
}

TEST(RatingRequest, WaitsForTheConfigurationAndChangesOnlyWithTheFinishedCount) {
  RatingBed bed;
  // 15 is already above the minimum of 10, so the configuration is the one thing that holds the
  // request back here.
  bed.Finished(15);
  EXPECT_FALSE(bed.due->IsDue()) << "the values are not ready yet";
  bed.ready->OnNext({});
  EXPECT_TRUE(bed.due->IsDue()) << "the current count is read once they are";
  // A refusal is kept at the current count; the flag follows at the next level end.
  bed.account->RateApplicationLastSubmittedSession().SetValue({15});
  // The flag keeps its earlier value, since writing the refusal does not work it out again.
  EXPECT_TRUE(bed.due->IsDue());
  bed.Finished(16);
  // The refusal at 15 puts the next request at 15 + 20 = 35, so 16 is too early.
  EXPECT_FALSE(bed.due->IsDue());
}

}  // namespace
}  // namespace SampleGame::Scripts
