#include "board/parts/board_parts.h"

#include <stdexcept>

#include "board/bonus_buttons/in_game_button_bonus.h"
#include "board/checkpoint/level_checkpoint.h"
#include "board/dictionary/words_dictionary_service.h"
#include "engine/core/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/sdk/analytics.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

BoardPartsStack StackBoardParts(const BoardPartsDependencies& deps) {
  BoardPartsStack stack;
  auto localization = deps.localizationManager;

  // 1. The grid building.
  auto generation = stack.generation = std::make_shared<GenerationLevelParts>(GenerationLevelParts::Dependencies{
      deps.config, deps.preferences, [localization] { return localization->GetLanguage(); }, deps.performance});
  generation->SetLocalise([localization](const std::string& key, const std::vector<std::string>& parameters) {
    return localization->Get(key, "", parameters);
  });
  generation->SetFormatDate([localization](const engine::core::DateTime& day) { return localization->GetDate(day); });

  // 2. The checkpoint around it, with the found words it writes.
  std::function<void()> reportDiskFull;
  if (auto logger = deps.eventLogger) reportDiskFull = [logger] { logger->ReportDiskFull(); };
  // Written on a thread of its own: the sync of a checkpoint after each move would cost frames.
  std::function<void(std::function<void()>)> toGameThread;
  if (deps.loop) {
    // The scene's handle on the loop does not own it; the writer ends with these parts, finishing its queue
    // on the way, while the host's loop is still there.
    engine::core::FrameLoop* loop = deps.loop.get();
    toGameThread = [loop](std::function<void()> work) { loop->Post(std::move(work)); };
  }
  auto checkpoint = std::make_shared<LevelCheckpoint>(LevelCheckpoint::Dependencies{
      deps.io, std::make_shared<Brovik::Utils::Runtime::FileSystemStorageBridge>(deps.paths->PersistentDataPath()),
      deps.analytics, std::move(reportDiskFull), deps.performance, std::make_shared<Common::IO::BackgroundWriter>(deps.io),
      std::move(toGameThread)});
  auto foundWords = std::make_shared<FoundWords>(FoundWords::Dependencies{
      checkpoint, deps.localizationManager,
      [generation](DataOrientedLetterSolverScript& b) { generation->UpdateProgressOfStarGainFromBonusWord(b); }});
  auto found = stack.found = std::make_shared<FoundLevelParts>(
      generation,
      FoundLevelParts::Dependencies{
          foundWords, checkpoint, [generation] { return generation->IsGenerating(); },
          [generation](DataOrientedLetterSolverScript& b) { generation->SetHeaderTexts(b); }});

  // 3. The swipes; a stuck grid is re-laid through the checkpoint's step, a new bonus word recorded by the stars.
  std::function<std::string(const LevelConfiguration&)> latticeType;
  if (auto getter = deps.latticeType) {
    latticeType = [getter](const LevelConfiguration& level) { return (*getter)(level.get()); };
  }
  stack.swipes = std::make_shared<SwipeLevelParts>(
      found, SwipePlay::Dependencies{
                 deps.dictionary, deps.preferences,
                 [localization](const std::string& key) { return localization->Get(key, ""); },
                 [found](DataOrientedLetterSolverScript& b) { found->RegenerateWithoutRestart(b); },
                 [generation] { return generation->IsGenerating(); }, {}, foundWords,
                 [generation](DataOrientedLetterSolverScript& b, const std::string& word) {
                   generation->Stars().AddBonusWordFoundToHashSetAndNotifyIt(b, word, true, true);
                 },
                 std::move(latticeType), deps.tips, deps.hand});

  // 4. The hints, priced from the same configuration and the board's timed discounts.
  stack.hints = std::make_shared<HintLevelParts>(
      stack.swipes,
      HintLevelParts::Dependencies{deps.config, deps.balances, deps.transactions, nullptr, foundWords, {}});
  // Weak: the hints hold the grid building through the swipes.
  std::weak_ptr<HintLevelParts> hints = stack.hints;
  generation->SetShuffleRelaid([hints](DataOrientedLetterSolverScript& b, bool moved) {
    if (auto h = hints.lock()) h->ConsumeShuffle(b, moved);
  });

  // 5. The bottom row. No gift sound: the board has no audio source for it yet.
  stack.bottom = std::make_shared<BottomButtonsLevelParts>(
      stack.hints, BottomButtonsLevelParts::Dependencies{
                       deps.transactions, deps.tips, deps.promptActionButton,
                       [localization](const std::string& key, const std::string& fallback) {
                         return localization->Get(key, fallback);
                       },
                       {}});

  // 6. The crescent moons, which keep a resumed level's marks.
  stack.moons = std::make_shared<CrescentMoonsLevelParts>(
      stack.bottom, CrescentMoonsLevelParts::Dependencies{[found] { return found->Resumed(); }, nullptr, {}});
  return stack;
}

BoardLevelPartsController::BoardLevelPartsController(
    std::shared_ptr<BoardScript> board, std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
    std::shared_ptr<engine::io::IPreferences> preferences,
    std::shared_ptr<Board::ISwitchingWordsDictionaryService> dictionary,
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<::Common::IO::IIoService> io, std::shared_ptr<::User::ConfigPaths> paths,
    std::shared_ptr<engine::sdk::IAnalytics> analytics,
    std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances,
    std::shared_ptr<Currencies::ICurrenciesBalanceController> transactions,
    std::shared_ptr<Currencies::ICurrencyUpdateStream> balanceUpdates,
    std::shared_ptr<Common::Component::Runtime::IButton> promptActionButton,
    std::shared_ptr<Analytics::IEventLogger> eventLogger, std::shared_ptr<LatticeTypeGetter> latticeType,
    std::shared_ptr<engine::scene::Text> coinBalance, std::shared_ptr<Foreground::ITutorialService> tips,
    std::shared_ptr<Foreground::ForegroundBasicHandAnimatorController> hand)
    : board(std::move(board)),
      deps{std::move(config),       std::move(preferences),  std::move(dictionary), std::move(localizationManager),
           std::move(io),           std::move(paths),        std::move(analytics),  std::move(performance),
           std::move(balances),     std::move(transactions),
           std::move(promptActionButton), std::move(eventLogger), std::move(latticeType),
           nullptr, std::move(tips), std::move(hand)},
      balanceUpdates(std::move(balanceUpdates)),
      coinBalance(coinBalance.get()) {}

void BoardLevelPartsController::Initialize() {
  deps.loop = board->GetServices().loop;
  stack = StackBoardParts(deps);
  board->SetLevelParts(stack.Outermost());
  BindCoinBalance();
}

void BoardLevelPartsController::BindCoinBalance() {
  using Currencies::CurrencyType;
  auto show = [this](int32_t amount) {
    if (auto* text = coinBalance.Get()) text->SetText(std::to_string(amount));
  };
  // Not loaded yet, the balances have no value to read: their first update writes it.
  try {
    show(deps.balances->CurrencyCurrentValue(CurrencyType::Coins).Value());
  } catch (const std::logic_error&) {
  }
  if (!balanceUpdates) return;
  coinBalanceUpdates = balanceUpdates->AsObservable().Subscribe([show](const Currencies::CurrencyUpdate& update) {
    if (update.Type == CurrencyType::Coins) show(update.FinalAmount);
  });
}

void BoardLevelPartsController::Dispose() { coinBalanceUpdates.Dispose(); }

namespace {

InGameButtonBonus* BonusOf(const std::shared_ptr<Common::Component::Runtime::IButton>& button) {
  auto* component = dynamic_cast<engine::scene::Component*>(button.get());
  return component ? component->GetGameObject().GetComponent<InGameButtonBonus>() : nullptr;
}

BonusButtonCount* CountOf(const std::shared_ptr<Common::Component::Runtime::IButton>& button) {
  auto* bonus = BonusOf(button);
  return bonus ? &bonus->count : nullptr;
}

}  // namespace

BoardBonusButtons::BoardBonusButtons(std::shared_ptr<DataOrientedLetterSolverScript> boardScript,
                                     std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                                     std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances,
                                     std::shared_ptr<Currencies::ICurrencyUpdateStream> balanceUpdates,
                                     std::shared_ptr<TimedDiscounts::ITimedDiscountStatusProperties> discounts,
                                     std::shared_ptr<Common::Component::Runtime::IButton> bonusWordsButton) {
  DataOrientedLetterSolverScript& board = *boardScript;
  using Currencies::CurrencyType;
  BonusButtonController::Dependencies buttons;
  buttons.revealWord.inGame = CountOf(board.Refs().hintShowAvailableWord);
  buttons.revealLetter.inGame = CountOf(board.Refs().hintShowStartLetter);
  buttons.shuffle.inGame = CountOf(board.Refs().hintShuffleLeftLetters);
  // The scene's components take the changes themselves, with their timelines.
  buttons.revealWord.inGameButton = BonusOf(board.Refs().hintShowAvailableWord);
  buttons.revealLetter.inGameButton = BonusOf(board.Refs().hintShowStartLetter);
  buttons.shuffle.inGameButton = BonusOf(board.Refs().hintShuffleLeftLetters);
  if (!bonusWordsButton) bonusWordsButton = board.GetServices().bonusWordsFeedbackButtonScript;
  buttons.showBonusWordPopup = BonusOf(bonusWordsButton);
  buttons.loadGameLevelStream = board.GetServices().loadGameLevelStream;
  // The shop's purchase popup and the reward animation are not in the scene yet.
  // From the container, as the bonus-words button: the board script may not hold its services yet.
  buttons.discounts = std::move(discounts);
  buttons.userBonusUpdateStream = std::move(balanceUpdates);
  buttons.configValuesService = std::move(config);
  controller = std::make_shared<BonusButtonController>(buttons);
  // The balances may have loaded before the container made this: start from what they hold now. Not loaded
  // yet, they have no value to read, and their first updates will set the badges.
  const struct {
    BonusButtonCount* count;
    CurrencyType type;
    int32_t price;
  } start[] = {
      {buttons.revealWord.inGame, CurrencyType::BonusRevealWord, controller->GetRevealWordCurrencyCost()},
      {buttons.revealLetter.inGame, CurrencyType::BonusHint, controller->GetRevealLetterCurrencyCost()},
      {buttons.shuffle.inGame, CurrencyType::BonusShuffle, controller->GetShuffleCurrentCost()},
  };
  for (const auto& button : start) {
    if (!button.count) continue;
    try {
      button.count->Init(button.price, balances->CurrencyCurrentValue(button.type).Value(), false);
    } catch (const std::logic_error&) {
    }
  }
}

}  // namespace Lettora::Scripts::Runtime::Proto
