/*
 * Turns board, level and currency events into sound effects. InitializeController makes all the
 * subscriptions; plays go to OnPlay, which picks a sound by move status, while the bar, level and
 * coin handlers play theirs directly. OnFrame compares the selection's length with the one kept
 * from the previous frame, the only state that changes between calls.
 */
#include "app/root/board_sounds.h"

#include "engine/rx/every_update.h"
#include "platform/sound/sfx_controller.h"

namespace Lettora::Scripts::Runtime::Root {

BoardSoundsController::BoardSoundsController(
    std::shared_ptr<Audio::AudioSignalsExposer> sounds, std::shared_ptr<Common::IObservable<Proto::UserPlayOccurredInfo>> plays,
    std::shared_ptr<Common::IObservable<Proto::BonusWordBarCompletedSignal>> barCompleted,
    std::shared_ptr<::Transitions::ILevelWonStream<Levels::LevelConfigData>> levelWon,
    std::shared_ptr<Currencies::ICurrencyUpdateStream> currencies, std::shared_ptr<Proto::DataOrientedLetterSolverScript> board,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : sounds(std::move(sounds)),
      plays(std::move(plays)),
      barCompleted(std::move(barCompleted)),
      levelWon(std::move(levelWon)),
      currencies(std::move(currencies)),
      board(std::move(board)),
      scheduler(std::move(scheduler)) {}

// The handlers capture this, so each subscription is put in Disposable and must not outlive the
// controller.
void BoardSoundsController::InitializeController() {
  using Audio::SFXController;
  plays->Subscribe([this](const Proto::UserPlayOccurredInfo& play) { OnPlay(play); }).AddTo(Disposable);
  barCompleted->Subscribe([this](const Proto::BonusWordBarCompletedSignal&) {
    SFXController::PlayAudioSource(sounds->BonusWordBarCompleteSound);
  }).AddTo(Disposable);
  levelWon->Subscribe([this](const ::Transitions::LevelWon<Levels::LevelConfigData>&) {
    SFXController::PlayAudioSource(sounds->EndGridAudioSource);
  }).AddTo(Disposable);
  currencies->Subscribe([this](const Currencies::CurrencyUpdate& update) {
    using Reason = Currencies::CurrencyUpdateReason;
    // Balances read from the save at start are not earnings.
    const bool loaded = update.Reason == Reason::Initialize || update.Reason == Reason::InitializeByTransferringFromOldPlayerPref ||
                        update.Reason == Reason::Loading;
    // Only coin gains sound: +25 from a reward plays, while -25 or a +25 with reason Loading stays
    // silent. AddCoins is tested here because Play is called on it directly.
    if (update.Type == Currencies::CurrencyType::Coins && update.Amount > 0 && !loaded && sounds->AddCoins) {
      sounds->AddCoins->Play();
    }
  }).AddTo(Disposable);
  // The board tells no stream of its selection; its length is read once a frame.
  engine::rx::EveryUpdate(*scheduler).Subscribe([this](int64_t) { OnFrame(); }).AddTo(Disposable);
}

void BoardSoundsController::OnPlay(const Proto::UserPlayOccurredInfo& play) {
  using Move = Proto::MoveStatusType;
  using Audio::SFXController;
  switch (play.MoveStatus) {
    case Move::ValidPlay: SFXController::PlayAudioSource(sounds->WordFound); break;
    case Move::WrongWord:
      // A single tapped letter is no word to refuse.
      if (play.MoveDirection != Proto::MoveDirectionType::SingleLetter) SFXController::PlayAudioSource(sounds->InvalidWordSound);
      // Stands outside the condition, so a single letter ends here in silence instead of falling
      // into the bonus-word sound.
      break;
    case Move::BonusWord: SFXController::PlayAudioSource(sounds->BonusWordFoundSound); break;
    case Move::AlreadyPlayed:
    case Move::BonusWordAlreadyPlayed: SFXController::PlayAudioSource(sounds->WordAlreadyFound); break;
  }
}

void BoardSoundsController::OnFrame() {
  const size_t now = board->Play().exposersSelected.size();
  // Only growth sounds, with the new length passed on: lengths 1, 2, 2, 1 over four frames play
  // for 1 and 2. Going from 1 to 3 within one frame plays once, for 3.
  if (now > selectedLetters) sounds->PlaySelectedLetter(static_cast<int>(now));
  // Stored on shrinking too; otherwise, after a four-letter word is released, the next word would
  // be silent up to its fifth letter.
  selectedLetters = now;
}

}  // namespace Lettora::Scripts::Runtime::Root
