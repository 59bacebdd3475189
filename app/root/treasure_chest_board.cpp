#include "app/root/treasure_chest_board.h"

#include "engine/rx/select.h"

namespace Lettora::Scripts::Runtime::Root {

using TreasureChest::ChestButtonsReason;
using TreasureChest::ChestButtonsState;

engine::rx::Observable<int32_t> TreasureChestBoardLink::GridTreasureAmount() const {
  const Common::IObservable<Proto::GridGeneratedInfo>& grids = board->Streams();
  return grids.AsObservable() | engine::rx::Select([](const Proto::GridGeneratedInfo& info) { return info.TreasureAmount; });
}

void TreasureChestBoardLink::InitializeController() {
  auto* receiver = board->Refs().signalReceiver.Get();
  if (!receiver) return;
  const auto& s = board->Refs().signals;
  auto notice = [this, receiver](const Proto::BoardSignalAssets::Asset& signal, ChestButtonsState state,
                                 ChestButtonsReason reason) {
    if (!signal) return;
    Disposable.Add(receiver->OnSignal(*signal).Subscribe([this, state, reason](engine::rx::Unit) {
      notices.OnNext({state, reason});
    }));
  };
  notice(s.EnterTimelineShowBonusButtonsStartSignal, ChestButtonsState::Showing, ChestButtonsReason::EnteringGame);
  notice(s.ShowInGameBonusesAfterPopupStartSignal, ChestButtonsState::Showing, ChestButtonsReason::EnteringGame);
  notice(s.ResetInGameButtonsPositionStartSignal, ChestButtonsState::Hiding, ChestButtonsReason::LeavingGameMenu);
  notice(s.ExitTimelineHideBonusButtonsStartSignal, ChestButtonsState::Hiding, ChestButtonsReason::LeavingGameMenu);
  notice(s.HideInGameBonusesBeforePopupStartSignal, ChestButtonsState::Hiding, ChestButtonsReason::LeavingGameMenu);
  if (s.ShowTreasureChestCompletedSignal) {
    Disposable.Add(receiver->OnSignal(*s.ShowTreasureChestCompletedSignal).Subscribe([this](engine::rx::Unit) {
      showCompleted.OnNext({});
    }));
  }
}

void TreasureChestBoardLink::PlayShowChest() {
  if (auto* root = chest ? &chest->GetGameObject() : nullptr) root->SetActive(true);
  if (auto* director = board->Refs().showTreasureChestDirector.Get()) {
    director->Play();
  } else {
    showCompleted.OnNext({});  // no timeline to wait for
  }
}

void TreasureChestBoardLink::PlayHideChest() {
  if (auto* root = chest ? &chest->GetGameObject() : nullptr) root->SetActive(false);
  if (auto* director = board->Refs().hideTreasureChestDirector.Get()) director->Play();
}

}  // namespace Lettora::Scripts::Runtime::Root
