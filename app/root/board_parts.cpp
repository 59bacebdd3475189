#include "app/root/board_parts.h"

#include <stdexcept>

#include "board/bonus_buttons/in_game_button_bonus.h"
#include "board/checkpoint/level_checkpoint.h"
#include "board/dictionary/words_dictionary_service.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/sdk/analytics.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Root {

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
    std::shared_ptr<engine::scene::GameObject> promptRoot, std::shared_ptr<engine::scene::Text> promptText,
    std::shared_ptr<Common::Component::Runtime::IButton> promptButton,
    std::shared_ptr<Common::Component::Runtime::IButton> promptActionButton)
    : board(std::move(board)),
      config(std::move(config)),
      preferences(std::move(preferences)),
      dictionary(std::move(dictionary)),
      localizationManager(std::move(localizationManager)),
      io(std::move(io)),
      paths(std::move(paths)),
      analytics(std::move(analytics)),
      performance(std::move(performance)),
      balances(std::move(balances)),
      transactions(std::move(transactions)),
      balanceUpdates(std::move(balanceUpdates)),
      promptRoot(std::move(promptRoot)),
      promptText(std::move(promptText)),
      promptButton(std::move(promptButton)),
      promptActionButton(std::move(promptActionButton)) {}

void BoardLevelPartsController::Initialize() {
  using namespace Proto;
  auto localization = localizationManager;
  generation = std::make_shared<GenerationLevelParts>(GenerationLevelParts::Dependencies{
      config, preferences, [localization] { return localization->GetLanguage(); }});
  generation->SetLocalise([localization](const std::string& key, const std::vector<std::string>& parameters) {
    return localization->Get(key, "", parameters);
  });
  auto checkpoint = std::make_shared<LevelCheckpoint>(LevelCheckpoint::Dependencies{
      // The disk-full event goes through the event logger, which is not built yet.
      io, std::make_shared<Brovik::Utils::Runtime::FileSystemStorageBridge>(paths->PersistentDataPath()), analytics, {},
      performance});
  auto generationParts = generation;
  auto foundWords = std::make_shared<FoundWords>(FoundWords::Dependencies{
      checkpoint, localizationManager,
      [generationParts](DataOrientedLetterSolverScript& b) { generationParts->UpdateProgressOfStarGainFromBonusWord(b); }});
  found = std::make_shared<FoundLevelParts>(
      generation, FoundLevelParts::Dependencies{foundWords, checkpoint, [generationParts] { return generationParts->IsGenerating(); }});
  auto foundParts = found;
  swipes = std::make_shared<SwipeLevelParts>(
      found, SwipePlay::Dependencies{
                 dictionary, preferences,
                 [localization](const std::string& key) { return localization->Get(key, ""); },
                 [foundParts](DataOrientedLetterSolverScript& b) { foundParts->RegenerateWithoutRestart(b); },
                 [generationParts] { return generationParts->IsGenerating(); }, {}, foundWords});
  // The prices the hint buttons show, from the same configuration; the board's own discounts until the
  // timed discounts are in the scene.
  hints = std::make_shared<HintLevelParts>(
      swipes, HintLevelParts::Dependencies{config, balances, transactions, nullptr, foundWords, {}});
  // Weak: the hints hold the grid building through the swipes.
  std::weak_ptr<HintLevelParts> hintParts = hints;
  generation->SetShuffleRelaid([hintParts](DataOrientedLetterSolverScript& b, bool moved) {
    if (auto h = hintParts.lock()) h->ConsumeShuffle(b, moved);
  });
  // No gift sound: the board has no audio source for it yet.
  bottom = std::make_shared<BottomButtonsLevelParts>(
      hints, BottomButtonsLevelParts::Dependencies{
                 // From the objects themselves: the container's handles on scene objects do not own them, so a
                 // reference made from such a handle would read as already gone.
                 transactions, promptRoot.get(), promptText.get(), promptButton, promptActionButton,
                 [localization](const std::string& key, const std::string& fallback) {
                   return localization->Get(key, fallback);
                 },
                 {}});
  moons = std::make_shared<CrescentMoonsLevelParts>(
      bottom, CrescentMoonsLevelParts::Dependencies{[foundParts] { return foundParts->Resumed(); }, nullptr, {}});
  board->SetLevelParts(moons);
  BindBonusButtons();
}

namespace {

Proto::InGameButtonBonus* BonusOf(const std::shared_ptr<Common::Component::Runtime::IButton>& button) {
  auto* component = dynamic_cast<engine::scene::Component*>(button.get());
  return component ? component->GetGameObject().GetComponent<Proto::InGameButtonBonus>() : nullptr;
}

Proto::BonusButtonCount* CountOf(const std::shared_ptr<Common::Component::Runtime::IButton>& button) {
  auto* bonus = BonusOf(button);
  return bonus ? &bonus->count : nullptr;
}

}  // namespace

void BoardLevelPartsController::BindBonusButtons() {
  using Currencies::CurrencyType;
  Proto::BonusButtonController::Dependencies deps;
  deps.revealWord.inGame = CountOf(board->hintShowAvailableWord);
  deps.revealLetter.inGame = CountOf(board->hintShowStartLetter);
  deps.shuffle.inGame = CountOf(board->hintShuffleLeftLetters);
  // The scene's components take the changes themselves, with their timelines.
  deps.revealWord.inGameButton = BonusOf(board->hintShowAvailableWord);
  deps.revealLetter.inGameButton = BonusOf(board->hintShowStartLetter);
  deps.shuffle.inGameButton = BonusOf(board->hintShuffleLeftLetters);
  deps.showBonusWordPopup = BonusOf(board->GetServices().bonusWordsFeedbackButtonScript);
  deps.loadGameLevelStream = board->GetServices().loadGameLevelStream;
  // The shop's purchase popup, the reward animation and the timed discounts are not in the scene yet.
  deps.userBonusUpdateStream = balanceUpdates;
  deps.configValuesService = config;
  bonusButtons = std::make_shared<Proto::BonusButtonController>(deps);
  // The balances may have loaded before the board was plugged: start from what they hold now. Not loaded
  // yet, they have no value to read, and their first updates will set the badges.
  const struct {
    Proto::BonusButtonCount* count;
    CurrencyType type;
    int32_t price;
  } start[] = {
      {deps.revealWord.inGame, CurrencyType::BonusRevealWord, bonusButtons->GetRevealWordCurrencyCost()},
      {deps.revealLetter.inGame, CurrencyType::BonusHint, bonusButtons->GetRevealLetterCurrencyCost()},
      {deps.shuffle.inGame, CurrencyType::BonusShuffle, bonusButtons->GetShuffleCurrentCost()},
  };
  for (const auto& button : start) {
    if (!button.count) continue;
    try {
      button.count->Init(button.price, balances->CurrencyCurrentValue(button.type).Value(), false);
    } catch (const std::logic_error&) {
    }
  }
  bonusButtons->Initialize();
}

void BoardLevelPartsController::Dispose() {
  if (bonusButtons) bonusButtons->Dispose();
}

}  // namespace Lettora::Scripts::Runtime::Root
