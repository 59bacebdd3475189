// The shipped game's end of a level walked in a window at each of the layout
// sizes and held to the layout rules (boot/program/layout_check.h): the reward
// flight's layer over the end-of-level card when the level completes a step of
// the star bar, the card with its Next button and countdown, the offers that
// follow the card's closing (the present box, then the ad removal), the x2's
// tip and the rating request after level 9, and past level 30 the star
// booster's tip, its offer and the card with every button it shows then. A
// screenshot of each in the build folder (layout-<screen>-<size>.png), and the
// default size's in the gallery when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/sqlite_preferences.h"
#include "boot/program/window_test_kit.h"

namespace ShippedEndLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The stored star balance; the packaged bar's first step completes at 5 stars.
constexpr const char* kStarsKey = "currency_5";
constexpr int kFirstStepStars = 5;

class EndLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  fs::path Data() const { return folder_ / "data"; }
  /// A first launch on a save that has won levels 1 to `won`, with no interstitial after Next (so that what follows
  /// the card comes at once), the next level played to its end-of-level menu.
  void PlayTheLevelAfter(int won) {
    WinLevelsUpTo(won);
    std::ofstream(Data() / "test_ads.txt") << "interstitial = nofill\n";
    LaunchLaidOutIntoALevel(GetParam());
    if (HasFatalFailure()) return;
    PlayTheLevel(won + 1);
  }
  /// The layout as it stands once `ready` holds of it, or none after `wait`.
  std::string LaidOutOnce(const std::function<bool(const LayoutCheck::Layout&)>& ready, std::chrono::milliseconds wait) {
    std::string text;
    WaitFor(
        [&] {
          text = LayoutText();
          return ready(LayoutCheck::ParseLayout(text));
        },
        wait);
    return ready(LayoutCheck::ParseLayout(text)) ? text : std::string();
  }
  /// The end-of-level card waiting on its Next button, fully faded in, with no popup or layer over it.
  static bool CardWaits(const LayoutCheck::Layout& layout) {
    const auto over = [&](const std::string& canvas) {
      return std::any_of(layout.drawn.begin(), layout.drawn.end(), [&](const LayoutCheck::Drawn& d) {
        return d.kind == "text" && d.alpha > 0.99 && d.Root() == canvas;
      });
    };
    return TextShown(layout, "/NextLevelButton/") && !over("AnimationRewards") && !over("Popup");
  }
  /// Next on the card, clicked until the card has gone (the countdown may end it first).
  void LeaveTheCard() {
    ASSERT_TRUE(ClickNamedUntil("NextLevelButton", [&] { return !CardWaits(Layout()); }, 30s, "EndGameMenu"))
        << LayoutText() << Log();
  }
  /// The popup whose root (under the popup canvas's animation root) is named `popup`, open at full strength.
  bool PopupOpen(const std::string& popup) const {
    return TextShown(Layout(), "Popup/AnimationRoot/" + popup + "/");
  }
};

// Level 1 from one star short of the bar's first step: the step's reward flies over the card, which then waits.
TEST_P(EndLayoutWalk, TheRewardFlightAndTheCard) {
  LaunchHeadlessOnce(Data());
  if (HasFatalFailure()) return;
  {
    auto preferences = engine::io::SqlitePreferences::Open(Data() / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    ASSERT_TRUE(preferences.Value()->SetInt(kStarsKey, kFirstStepStars - 1));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  LaunchLaidOutAtHome(GetParam());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();
  ASSERT_TRUE(ClickNamedUntil("PlayButton", [&] { return Has("To InGameMenu, state Done"); }, 40s, "SplashMenu"))
      << LayoutText() << Log();
  PlayTheLevel(1);
  if (HasFatalFailure()) return;

  // The layer's picture and ribbon stand still while its coins wait to fly: the layout is read as it shows them.
  const std::string flight = LaidOutOnce(
      [](const LayoutCheck::Layout& layout) {
        return Find(layout, "Band", "AnimationRewards") && Find(layout, "Picture", "AnimationRewards") &&
               TextShown(layout, "AnimationRewards/");
      },
      60s);
  ASSERT_FALSE(flight.empty()) << "no reward flight over the card\n" << LayoutText() << Log();
  CheckLaidOut("end-reward-flight", GetParam(), flight);

  const std::string card = LaidOutOnce(CardWaits, 60s);
  ASSERT_FALSE(card.empty()) << "the card never waited on Next\n" << LayoutText() << Log();
  CheckLaidOut("end-of-level", GetParam(), card);
  LeaveTheCard();
}

// Level 22 is the present box's first and the ad removal's second level: both follow the card, one after the other.
TEST_P(EndLayoutWalk, TheOffersThatFollowTheCard) {
  PlayTheLevelAfter(21);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(UntilTheCountdownRuns(Log().rfind("To EndGameMenu, state Done"))) << LayoutText() << Log();
  ASSERT_FALSE(LaidOutOnce(CardWaits, 60s).empty()) << "the card never waited on Next\n" << LayoutText() << Log();
  LeaveTheCard();
  if (HasFatalFailure()) return;

  ASSERT_TRUE(WaitFor([&] { return PopupOpen("ShopPresentBox"); }, 30s)) << "no present box\n" << LayoutText() << Log();
  CheckScreen("end-present-box", GetParam());
  const size_t since = Log().size();
  ASSERT_TRUE(WaitFor(
      [&] {
        if (PopupOpen("StopAds")) return true;
        if (PopupOpen("ShopPresentBox")) BackKey();
        return WaitFor([&] { return PopupOpen("StopAds"); }, 3s);
      },
      30s))
      << "no ad-removal offer after the present box\n" << LayoutText() << Log().substr(since);
  CheckScreen("end-ad-removal", GetParam());
}

// Level 9 is the rating request's first: its popup follows the card, after the x2's tip.
TEST_P(EndLayoutWalk, TheRatingPopupThatFollowsTheNinthLevel) {
  PlayTheLevelAfter(8);
  if (HasFatalFailure()) return;
  // The first end of a level with an advert ready tells of the x2, pointing at it: got it.
  const size_t card = Log().rfind("To EndGameMenu, state Done");
  ASSERT_TRUE(WaitFor([&] { return !Lines(Board(), "gotit").empty(); }, 60s)) << "no x2 tip\n" << LayoutText() << Log();
  CheckScreen("end-multiply-tip", GetParam());
  ASSERT_TRUE(UntilTheCountdownRuns(card)) << LayoutText() << Log();
  ASSERT_FALSE(LaidOutOnce(CardWaits, 60s).empty()) << "the card never waited on Next\n" << LayoutText() << Log();
  LeaveTheCard();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor([&] { return PopupOpen("RateApplication"); }, 30s)) << "no rating popup\n" << LayoutText() << Log();
  CheckScreen("rating-popup", GetParam());
}


// Past level 30 the card offers the star booster: its first tip points at the booster's button, whose click opens
// the offer.
TEST_P(EndLayoutWalk, TheStarBoosterOfferFromTheCard) {
  PlayTheLevelAfter(30);
  if (HasFatalFailure()) return;
  const size_t since = Log().rfind("To EndGameMenu, state Done");
  ASSERT_TRUE(WaitFor([&] { return LoggedSince(since, "Popup Oppened"); }, 60s)) << "no booster tip\n" << LayoutText() << Log();
  CheckScreen("end-booster-tip", GetParam());
  // The tip ends at the click that reaches the button: clicked until then, once, so no later click falls on the offer.
  const size_t tipShown = Log().find("Popup Oppened", since);
  ASSERT_TRUE(ClickNamedUntil("Icon", [&] { return LoggedSince(tipShown, "Popup Closed"); }, 30s, "BuyBooster/"))
      << "the tip never closed\n" << LayoutText() << Log().substr(since);
  ASSERT_TRUE(WaitFor([&] { return PopupOpen("AdFreeStarMultiplier"); }, 30s))
      << "no star booster offer\n" << LayoutText() << Log().substr(since);
  CheckScreen("star-multiplier", GetParam());
  // Left unbought, the card waits on Next again, the booster's button beside the ad's.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (PopupOpen("AdFreeStarMultiplier")) BackKey();
        return WaitFor([&] { return CardWaits(Layout()); }, 3s);
      },
      30s))
      << "the card did not come back\n" << LayoutText();
  // The offer and its dim faded out to the last (the window shows a frame or two behind the description).
  const auto faded = [](const LayoutCheck::Layout& layout) {
    return std::none_of(layout.drawn.begin(), layout.drawn.end(), [](const LayoutCheck::Drawn& d) {
      return d.alpha > 0.01 && (d.Root() == "Popup" || d.Root() == "PopupBackground");
    });
  };
  ASSERT_FALSE(LaidOutOnce(faded, 10s).empty()) << LayoutText();
  std::this_thread::sleep_for(1s);
  const std::string card = LaidOutOnce([&](const LayoutCheck::Layout& layout) { return CardWaits(layout) && faded(layout); }, 10s);
  ASSERT_FALSE(card.empty()) << LayoutText();
  CheckLaidOut("end-of-level-late", GetParam(), card);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EndLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedEndLayoutWalk
