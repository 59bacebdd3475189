// The level reset from the options' button to a fresh grid, on the board's
// real scene objects with the checkpoint over the bed's data folder.
#include "board/reset/reinit_current_level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "board/found/found_test_kit.h"
#include "board/testing/scripted_player.h"

namespace Lettora::Scripts::Runtime::ReinitCurrentLevel {
namespace {

using Proto::GamePopup;
using Proto::foundkit::FoundBed;
using Proto::foundkit::MakeLevel;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;

// Wires the reset streams by hand around a playable board. Member order matters: the callback
// given to `t` fills `deletions`, which therefore has to be declared first, and `asks` is built
// from `button`.
struct ResetBed {
  std::shared_ptr<WantToDeleteCurrentSaveDataStream> deletions;
  FoundBed t{Proto::foundkit::FoundBedOptions{
      nullptr, nullptr, [this](std::shared_ptr<Proto::foundkit::PopupQueue> popups) {
        deletions = std::make_shared<WantToDeleteCurrentSaveDataStream>(popups);
        return deletions;
      }}};
  std::shared_ptr<Proto::foundkit::TapButton> button = std::make_shared<Proto::foundkit::TapButton>();
  std::shared_ptr<WantToShowAskConfirmationDeleteCurrentLevelSaveStream> asks =
      std::make_shared<WantToShowAskConfirmationDeleteCurrentLevelSaveStream>(button);
  std::shared_ptr<WantToShowConfirmDeleteCurrentSaveDataStream> confirms;
  std::shared_ptr<ReinitPopupRequests> requests;
  int asked = 0, confirmed = 0;
  std::vector<GamePopup> requested;  ///< the popups asked of the router
  engine::rx::CompositeDisposable listening;

  ResetBed() {
    // Waits for the constructor body because `deletions` is null until the callback has run during
    // the construction of `t`.
    confirms = std::make_shared<WantToShowConfirmDeleteCurrentSaveDataStream>(deletions);
    requests = std::make_shared<ReinitPopupRequests>(
        asks, engine::di::LazyRef<IWantToShowConfirmDeleteCurrentSaveDataStream>(
                  [this]() -> std::shared_ptr<void> { return confirms; }));
    // This subscription makes the requests resolve their lazy reference, so `confirms` must
    // already be set.
    listening.Add(requests->AsObservable().Subscribe(
        [this](const ::Popups::WantToShowPopup<GamePopup>& show) { requested.push_back(show.CustomInfo); }));
    listening.Add(asks->AsObservable().Subscribe([this](const auto&) { ++asked; }));
    listening.Add(confirms->AsObservable().Subscribe([this](const auto&) { ++confirmed; }));
  }
  // The callbacks capture this bed, so they are cut off before its members go.
  ~ResetBed() { listening.Dispose(); }
  void Popup(GamePopup kind, PopupTransitionState state, PopupClosingReason reason) {
    t.popups->state.SetValue(::Popups::PopupState<Proto::GamePopup>{reason, state, ::Transitions::MenuType::InGameMenu, kind});
  }
  // Plays the whole life of a popup, with the reason repeated on Closing and Closed as the filter
  // must cope with. A stream that reacted to both would show up as a count of 2.
  void Close(GamePopup kind, PopupClosingReason reason) {
    Popup(kind, PopupTransitionState::Opened, PopupClosingReason::NotClosedByUser);
    Popup(kind, PopupTransitionState::Closing, reason);
    Popup(kind, PopupTransitionState::Closed, reason);
  }
};

TEST(LevelReset, AcceptingTheAskedConfirmationDeletesTheCheckpointAndRestartsTheLevelOnAFreshGrid) {
  ResetBed r;
  ASSERT_TRUE(r.t.Start(MakeLevel(3, {"CAT", "DOG", "EMU"}), {"CAT", "DOG", "EMU"}));
  Proto::testing::ScriptedPlayer player(r.t.bed, r.t.Board());
  ASSERT_TRUE(player.SwipeWord("CAT"));
  ASSERT_TRUE(r.t.Settle());
  ASSERT_TRUE(std::filesystem::exists(r.t.CheckpointPath()));
  // Taken before the reset as the mark to compare with: only a larger count proves that a grid was
  // laid out again.
  const int laidOut = r.t.grid->laidOut;

  r.button->clicks.OnNext({});
  EXPECT_EQ(r.asked, 1);
  r.Close(GamePopup::ReinitSaveAskConfirm, PopupClosingReason::Accept);
  // No frame has run since the press, so the deletion, the confirmation and both popup requests
  // must all follow within the calls themselves.
  EXPECT_EQ(r.confirmed, 1);
  EXPECT_EQ(r.requested, (std::vector<GamePopup>{GamePopup::ReinitSaveAskConfirm, GamePopup::ReinitSaveConfirm}));
  EXPECT_FALSE(std::filesystem::exists(r.t.CheckpointPath()));
  // Both conditions are needed. The loading flag can still be false before the restart has begun,
  // so the flag alone could end the wait on the old grid.
  ASSERT_TRUE(
      r.t.bed.RunUntil([&] { return !r.t.Board().Play().loadingNextLevel && r.t.grid->laidOut > laidOut; }, 2000));
  // CAT was found before the reset, so an empty list with three words on the grid shows that the
  // progress was dropped and not loaded again.
  EXPECT_TRUE(r.t.Board().Level().wordsFound.empty());
  EXPECT_EQ(r.t.Board().Level().currentGridWords.size(), 3u);
  EXPECT_FALSE(r.t.foundParts->Resumed());
  r.t.bed.RunFrames(5);
  EXPECT_FALSE(std::filesystem::exists(r.t.CheckpointPath())) << "nothing is written until the next move";
  ASSERT_TRUE(player.SwipeWord("DOG"));
  ASSERT_TRUE(r.t.Settle());
  EXPECT_TRUE(std::filesystem::exists(r.t.CheckpointPath())) << "the next move writes it again";
}

// Covers both halves of the filter: the first three cases have the right popup with a wrong
// reason, the last two the right reason on a wrong popup.
TEST(LevelReset, OtherClosingsOrOtherPopupsDeleteNothingAndConfirmNothing) {
  struct Case {
    GamePopup kind;
    PopupClosingReason reason;
  };
  const Case cases[] = {
      {GamePopup::ReinitSaveAskConfirm, PopupClosingReason::Decline},
      {GamePopup::ReinitSaveAskConfirm, PopupClosingReason::Close},
      {GamePopup::ReinitSaveAskConfirm, PopupClosingReason::Back},
      {GamePopup::ReinitSaveConfirm, PopupClosingReason::Accept},
      {GamePopup::BonusWords, PopupClosingReason::Accept},
  };
  for (const auto& c : cases) {
    // Packs the case into one number for the failure message: a kind of value 3 with a reason of
    // value 2 would print 302.
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + static_cast<int>(c.reason));
    ResetBed r;
    ASSERT_TRUE(r.t.Start(MakeLevel(3, {"CAT", "DOG"}), {"CAT", "DOG"}));
    Proto::testing::ScriptedPlayer player(r.t.bed, r.t.Board());
    // Finding a word writes a checkpoint, without which the check that the file survives would
    // prove nothing.
    ASSERT_TRUE(player.SwipeWord("CAT"));
    ASSERT_TRUE(r.t.Settle());
    const int laidOut = r.t.grid->laidOut;
    r.Close(c.kind, c.reason);
    // Gives a restart that starts late some frames to show itself before the grid is checked.
    r.t.bed.RunFrames(5);
    EXPECT_EQ(r.confirmed, 0);
    // The button is never pressed here, so even the ask popup must be missing from the list.
    EXPECT_TRUE(r.requested.empty()) << "no confirmation popup";
    EXPECT_TRUE(std::filesystem::exists(r.t.CheckpointPath()));
    EXPECT_EQ(r.t.grid->laidOut, laidOut);
    EXPECT_EQ(r.t.Board().Level().wordsFound.size(), 1u);
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::ReinitCurrentLevel
