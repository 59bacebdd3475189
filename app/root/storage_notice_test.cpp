// The notices about the game's files in the composed game: each is told once,
// in the popup of the notices, after the start-up (never in front of the consent
// popup), with its own text, and its OK button closes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/root/start_bed.h"
#include "engine/io/files.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

using ::Popups::PopupTransitionState;
using User::StorageNotice;

struct NoticeView {
  StartBed& game;
  const ::Popups::PopupState<Popups::PopupType>& Popup() const {
    return game.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>()->CurrentPopupState().Value();
  }
  bool Opens() {
    return game.bed.RunUntil(
        [&] {
          return Popup().CustomInfo == Popups::PopupType::StorageNotice &&
                 Popup().TransitionState == PopupTransitionState::Opened;
        },
        600);
  }
  /// The text the player reads, of the one label shown.
  std::string Shown() const {
    std::string shown;
    for (const char* name : {"PreferencesReset", "PreferencesNotKept", "ProgressNotSaved"}) {
      auto label = game.Scene()->Resolve<engine::scene::GameObject>(std::string("Popup/StorageNotice/") + name);
      if (label->ActiveInHierarchy()) shown += label->GetComponent<engine::scene::Text>()->GetText();
    }
    return shown;
  }
  void Close() {
    game.Tap("Popup/StorageNotice/OkButton");
    ASSERT_TRUE(game.bed.RunUntil([&] { return Popup().TransitionState == PopupTransitionState::Closed; }, 600));
    game.bed.RunFrames(120);
    EXPECT_EQ(Popup().TransitionState, PopupTransitionState::Closed) << "told once";
  }
};

TEST(StorageNotice, PreferencesKeptAsideAreToldOnceAfterTheConsentAndBeforeTheFirstLevel) {
  auto notices = std::make_shared<User::StorageNotices>();
  notices->Raise(StorageNotice::PreferencesReset);
  StartBed game(engine::sdk::SystemLanguage::English, {}, nullptr, notices);
  NoticeView view{game};
  ASSERT_TRUE(game.bed.RunUntil([&] { return game.Report().stepsAnswered == 6; }, 1200));
  EXPECT_NE(view.Popup().CustomInfo, Popups::PopupType::StorageNotice) << "the consent popup comes first";
  game.AcceptConsent();
  ASSERT_TRUE(view.Opens());
  EXPECT_EQ(view.Shown(), "Your settings could not be read and start afresh.\nA copy of the old file was kept.");
  view.Close();
  EXPECT_TRUE(game.ReachesMenu("InGameMenu") && game.LevelReady(1)) << "the game goes on once the player has read it";
}

// The win is saved with the level's last word: a failed write is told then, and
// the end-of-level menu follows once the player has read it.
TEST(StorageNotice, ASaveThatCannotBeWrittenIsToldOnceWhenTheLevelIsWon) {
  StartBed game;
  ASSERT_TRUE(game.FirstLevelReady());
  NoticeView view{game};
  {
    engine::io::ScopedWriteFault full(game.bed.DataFolder() / "userSaveData-en_US.json", engine::io::WriteStage::Write,
                                      engine::io::IoErrorKind::NoSpace);
    ASSERT_TRUE(game.Player().PlayAllWords());
    ASSERT_TRUE(view.Opens());
    EXPECT_GT(full.Hits(), 0);
  }
  EXPECT_EQ(view.Shown(), "Your progress could not be saved.\nFree some space: the game will try again.");
  view.Close();
  EXPECT_TRUE(game.ReachesMenu("EndGameMenu"));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
