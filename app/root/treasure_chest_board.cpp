#include "app/root/treasure_chest_board.h"

#include "engine/rx/every_update.h"
#include "engine/rx/select.h"

namespace Lettora::Scripts::Runtime::Root {

using TreasureChest::ChestDisplayNotice;

engine::rx::Observable<int32_t> TreasureChestBoardLink::GridTreasureAmount() const {
  const Common::IObservable<Proto::GridGeneratedInfo>& grids = board->Streams();
  return grids.AsObservable() | engine::rx::Select([](const Proto::GridGeneratedInfo& info) { return info.TreasureAmount; });
}

void TreasureChestBoardLink::InitializeController() {
  if (tooltips && menus) {
    Disposable.Add(menus->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& state) {
      tooltips->SetActive(state.Current == ::Transitions::MenuType::InGameMenu);
    }));
  }
  if (tipBox && scheduler && clocks) {
    Disposable.Add(engine::rx::EveryLateUpdate(*scheduler).Subscribe([this](int64_t) {
      if (TipBoxOnScreen()) tipLastShown = clocks->UnscaledTime();
    }));
  }
  auto* receiver = board->Refs().signalReceiver.Get();
  if (!receiver) return;
  const auto& s = board->Refs().signals;
  auto notice = [this, receiver](const Proto::BoardSignalAssets::Asset& signal, ChestDisplayNotice what) {
    if (!signal) return;
    Disposable.Add(receiver->OnSignal(*signal).Subscribe([this, what](engine::rx::Unit) { notices.OnNext(what); }));
  };
  // The board's timelines show its bonus buttons on entering a level and after a popup, and hide them
  // on leaving the level, at its end and before a popup: all of these are menu or popup moves.
  notice(s.EnterTimelineShowBonusButtonsStartSignal, ChestDisplayNotice::Showing);
  notice(s.ShowInGameBonusesAfterPopupStartSignal, ChestDisplayNotice::Showing);
  notice(s.ResetInGameButtonsPositionStartSignal, ChestDisplayNotice::Hiding);
  notice(s.ExitTimelineHideBonusButtonsStartSignal, ChestDisplayNotice::Hiding);
  notice(s.HideInGameBonusesBeforePopupStartSignal, ChestDisplayNotice::Hiding);
  if (s.ShowTreasureChestCompletedSignal) {
    Disposable.Add(receiver->OnSignal(*s.ShowTreasureChestCompletedSignal).Subscribe([this](engine::rx::Unit) {
      showCompleted.OnNext({});
    }));
  }
  // The hide timeline at a level's end holds the board as the bonus star's does, until it is over.
  if (s.HideTreasureChestCompletedSignal) {
    Disposable.Add(receiver->OnSignal(*s.HideTreasureChestCompletedSignal).Subscribe([this](engine::rx::Unit) {
      board->InformAddStarFromBonusTimeLineFullCompleted();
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

bool TreasureChestBoardLink::TipBoxOnScreen() const {
  const auto* root = tipBox ? tipBox->Root.Get() : nullptr;
  return root && root->GetGameObject().ActiveInHierarchy();
}

bool TreasureChestBoardLink::TipBoxShown() const {
  return TipBoxOnScreen() || (clocks && clocks->UnscaledTime() - tipLastShown < kPauseAfterTipSeconds);
}

}  // namespace Lettora::Scripts::Runtime::Root
