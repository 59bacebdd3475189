// The sample's quiz list on its real composition: the home screen's button
// opens it with every quiz as a tile, four to a line; a new quiz is unlocked
// for 50 Diamonds at a tap (not with fewer), a started one opens in the quiz
// menu, and Complete there leads home, where the list opens again with the
// quiz finished and no longer tappable.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sample/app/sample_launch_test_kit.h"
#include "sample/features/quiz_list/quiz_list_popup.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace SampleGame::Scripts::Root::QuizListTests {
namespace {

using Popups::Entities::PopupType;
using ::Popups::PopupTransitionState;
using Launch = LaunchTesting::SampleLaunch;
using Runtime::Quiz::QuizListConfiguration;
using Runtime::Quiz::QuizListItemExposer;

QuizListItemExposer* Tile(QuizListConfiguration& list, int quiz) {
  const auto& lines = list.VisualElements();
  const auto line = lines.find((quiz - 1) / 4);
  return line == lines.end() ? nullptr : line->second->Items[static_cast<size_t>((quiz - 1) % 4)];
}

TEST(SampleQuizList, ANewQuizIsUnlockedForFiftyDiamondsAndAStartedOneOpensInTheQuizMenu) {
  Launch launch;
  launch.Home();
  auto& list = launch.Object<QuizListConfiguration>("Popups/QuizList");
  launch.Tap("SplashMenu/QuizListButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::QuizList, PopupTransitionState::Opened));
  ASSERT_TRUE(launch.bed.RunUntil([&] { return Tile(list, 1) != nullptr; }, 120)) << "the list fills once the popup shows";
  EXPECT_GT(list.Lines(), 0);
  auto* first = Tile(list, 1);
  EXPECT_EQ(first->QuizIdText->GetText(), "1");
  EXPECT_TRUE(first->PayFakeButton->ActiveSelf());

  ASSERT_EQ(launch.Diamonds(), 20) << "the welcome pack and the first mission's reward";
  launch.Tap(*first->Button.Get());
  launch.bed.RunFrames(5);
  EXPECT_EQ(launch.Diamonds(), 20) << "fewer than fifty: nothing paid";
  EXPECT_TRUE(first->PayFakeButton->ActiveSelf());

  launch.Scene()->Resolve<Currencies::IBalances>()->TryTransaction(Currencies::CurrencyType::Diamonds,
                                                                     Currencies::CurrencyUpdateReason::DebugPanel, 30);
  launch.Tap(*first->Button.Get());
  launch.bed.RunFrames(5);
  EXPECT_EQ(launch.Diamonds(), 0) << "exactly fifty unlocks it";
  EXPECT_TRUE(first->PlayFakeButton->ActiveSelf());
  EXPECT_FALSE(first->PayFakeButton->ActiveSelf());

  launch.Tap(*first->Button.Get());
  ASSERT_TRUE(launch.Reaches("QuizMenu")) << launch.boot->Report().menu;
  EXPECT_TRUE(launch.PopupIs(PopupType::QuizList, PopupTransitionState::Closed));
  auto complete = launch.Scene()->Resolve<Common::Component::Runtime::IButton>("QuizMenu/CompleteButon");
  auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(complete.get());
  ASSERT_NE(wrapper, nullptr);
  launch.bed.RunFrames(120);
  launch.Tap(*wrapper->Button.Get());
  ASSERT_TRUE(launch.PopupIs(PopupType::QuizList, PopupTransitionState::Opened, 2000)) << "home again, the list opens again";
  ASSERT_TRUE(launch.bed.RunUntil([&] { return Tile(list, 1) != nullptr && !Tile(list, 1)->Button->Interactable(); }, 120));
  EXPECT_FALSE(Tile(list, 1)->PlayFakeButton->ActiveSelf());
  launch.Tap("Popup/CloseButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::QuizList, PopupTransitionState::Closed));
}

}  // namespace
}  // namespace SampleGame::Scripts::Root::QuizListTests
