// Leaving a level: each way out becomes one leave signal with the level being
// played, only while the level is open and the board takes an action.

#include "app/navigation/leave_level_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/navigation/navigation_test_kit.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace {

using namespace Transitions::testkit;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;

// A board whose answer a test sets by hand. The two members are independent: changing allowed
// leaves the property at true, which is enough here because the stream under test asks
// IsActionAllowed.
class Board final : public Proto::IInGameAsyncActionAllowedService {
 public:
  bool IsActionAllowed() const override { return allowed; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& ActionAllowed() const override { return property; }
  bool allowed = true;
  engine::rx::ReactiveProperty<bool> property{true};
};

// A stream wired to fakes, with the in-game menu open and level L7 being played. A test only has
// to change what differs.
struct LeaveBed {
  LeaveBed() {
    // The confirmation popup and the popup controller are not named, so both stay empty and each
    // kept request leaves at once. The null theme button covers a scene without it.
    stream = std::make_shared<WantToBackFromInGameMenuStream>(WantToBackFromInGameMenuStream::Dependencies{
        .backKey = backKey,
        .homeButton = home,
        .headerBox = box,
        .backFromDailyPuzzle = daily,
        .themeUnlockButton = nullptr,
        .menuState = menu,
        .actionAllowed = board,
        .currentLevel = level});
    // A missing level is recorded as "none", so it shows up as a failed comparison and not as a
    // crash.
    subscription = stream->Subscribe([this](const WantToBackFromInGameMenuStream::Left& left) {
      left_.push_back(left.LevelConfiguration ? left.LevelConfiguration->Id() : "none");
    });
    menu->Set(MenuType::SplashMenu, MenuType::InGameMenu);
    level->Push(MakeLevel(7, "L7"));
  }
  // The callback writes to left_, which is declared last and so destroyed first. Disposing here
  // stops it before that happens.
  ~LeaveBed() { subscription.Dispose(); }

  std::shared_ptr<PushStream<::Transitions::IWantToBackStream>> backKey =
      std::make_shared<PushStream<::Transitions::IWantToBackStream>>();
  std::shared_ptr<FakeButton> home = std::make_shared<FakeButton>();
  std::shared_ptr<FakeButton> box = std::make_shared<FakeButton>();
  std::shared_ptr<Signal<Proto::WantToBackFromDailyPuzzleSignal>> daily =
      std::make_shared<Signal<Proto::WantToBackFromDailyPuzzleSignal>>();
  std::shared_ptr<MenuStates> menu = std::make_shared<MenuStates>();
  std::shared_ptr<Board> board = std::make_shared<Board>();
  std::shared_ptr<PushStream<::Transitions::ICurrentLevelStream<Levels::LevelConfigData>>> level =
      std::make_shared<PushStream<::Transitions::ICurrentLevelStream<Levels::LevelConfigData>>>(true);
  std::shared_ptr<WantToBackFromInGameMenuStream> stream;
  engine::rx::Disposable subscription;
  std::vector<std::string> left_;
};

TEST(LeaveLevel, EachWayOutLeavesTheLevelBeingPlayed) {
  struct Case {
    const char* name;
    void (*act)(LeaveBed&);
  };
  const Case cases[] = {
      {"back key", [](LeaveBed& b) { b.backKey->Push({}); }},
      {"home button", [](LeaveBed& b) { b.home->Click(); }},
      {"header box", [](LeaveBed& b) { b.box->Click(); }},
      {"timed daily level", [](LeaveBed& b) { b.daily->Push({}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case, so a signal from an earlier row cannot be counted again.
    LeaveBed b;
    c.act(b);
    // Comparing the whole list also catches a request that leaves twice.
    EXPECT_EQ(b.left_, std::vector<std::string>{"L7"});
  }
}

TEST(LeaveLevel, NothingLeavesUnlessTheLevelIsOpenAndTheBoardTakesAnAction) {
  struct Case {
    const char* name;
    MenuType current;
    TransitionState transition;
    bool boardAllows;
  };
  // Each row breaks one condition. In "level still opening" the right menu is current but its
  // transition is not done; in "board busy" only the board refuses.
  const Case cases[] = {
      {"pause menu open", MenuType::PauseMenu, TransitionState::Done, true},
      {"level still opening", MenuType::InGameMenu, TransitionState::Opening, true},
      {"end of level", MenuType::EndGameMenu, TransitionState::Done, true},
      {"board busy", MenuType::InGameMenu, TransitionState::Done, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LeaveBed b;
    b.menu->Set(MenuType::InGameMenu, c.current, c.transition);
    b.board->allowed = c.boardAllows;
    // Two ways out are tried per row, as the filter must hold for the merged requests and not for
    // one source.
    b.backKey->Push({});
    b.home->Click();
    EXPECT_TRUE(b.left_.empty());
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::InGame
