#pragma once
/// The board's state, in four groups that the board component
/// (DataOrientedLetterSolverScript) owns. Each group is read through a const
/// accessor and changed only through its `Mutable...` one, so every write
/// names what it changes:
///
/// | group       | what                                                        | read       | changed through  |
/// |-------------|-------------------------------------------------------------|------------|------------------|
/// | `BoardLevel`| the level played and what is found of it                    | `Level()`  | `MutableLevel()` |
/// | `BoardGrid` | the letters as laid out: cells, found-words display, sizes  | `Grid()`   | `MutableGrid()`  |
/// | `BoardPlay` | what is in flight: waits, selection, playable words, tutorials, prompt, automatic play | `Play()` | `MutablePlay()` |
/// | `BoardRefs` | the scene's objects and authored values                     | `Refs()`   | `MutableRefs()`, by the scene that builds the board |
///
/// Which part reads and changes which group: docs/layers/board-parts.md.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/cell/letter_exposer.h"
#include "board/generator/grid_types.h"
#include "board/state/board_level_types.h"
#include "engine/core/math.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The signal assets of the board's timelines, made once by the scene.
struct BoardSignalAssets {
  using Asset = std::shared_ptr<const engine::scene::SignalAsset>;
  Asset EnterLevelUIAnimationStartSignal, EnterLevelFirstTimeUIAnimationDoneSignal, EnterLevelUIAnimationDoneSignal,
      ExitLevelUIAnimationDoneSignal, MustUpdateCurrentLevelStarCountSignal, AddStarFromBonusAnimationCompleteSignal,
      EnterTimelineShowBonusButtonsStartSignal, ExitTimelineHideBonusButtonsStartSignal,
      ShowTreasureChestCompletedSignal, HideTreasureChestCompletedSignal, ResetInGameButtonsPositionStartSignal,
      HideInGameBonusesBeforePopupStartSignal, ShowInGameBonusesAfterPopupStartSignal;
  static BoardSignalAssets Make();
};

/// The level played and what is found of it: reset at each level start.
struct BoardLevel {
  int32_t currentLevel = 0;
  LevelConfiguration currentLevelConfiguration;
  /// The level's words; the grid's words still to find and their ids in `managedWords`.
  std::vector<std::string> managedWords;
  std::vector<std::string> currentGridWords;
  std::vector<int32_t> currentGridIds;
  std::set<std::string> wordsFound;
  std::set<std::string> bonusWordsFound;
  int32_t currentGridStarsGainFromBonusWords = 0;
  int32_t currentGridBonusWordsAlreadyConsumedForStarGainCount = 0;
  engine::rx::ReactiveProperty<int32_t> currentLevelLevelStarsFound{0};
  int32_t coinsToFind = 0;
  int32_t coinsFound = 0;
  uint32_t currentSeed = 0;
  /// The tutorial level's words in the order it asks for them, and their ids.
  std::vector<std::string> tutorialGridWordsOrdered;
  std::vector<int32_t> tutorialGridWordsOrderedIndexes;
  bool loadedFromDisk = false;
  std::filesystem::path currentLevelSavePath;
  bool firstEnterLevel = false;
  bool firstStarWon = false;
  float previousBonusProgressToNextStar = 0;
};

/// The letters as laid out: the grid's cells, the found-words display and their sizes.
struct BoardGrid {
  /// The found-words display's letters, each word's length and first letter, and the grid's placements.
  std::vector<char16_t> words;
  std::vector<int32_t> wordsLength;
  std::vector<int32_t> wordsStartIndex;
  std::vector<IdOrientationAndDirection> wordsUsedIndices;
  /// Each word's line and column in the found-words display.
  std::map<std::string, int32_t> lineDic;
  std::map<std::string, int32_t> columnDic;
  /// The grid's cells, x + y × actualWidth; the found-words display's, by line.
  std::vector<engine::scene::Ref<LetterExposer>> chars;
  std::vector<std::vector<engine::scene::Ref<LetterExposer>>> charsFound;
  std::vector<engine::scene::Ref<engine::scene::GameObject>> wordFoundCompleteExposers;
  float currentGameZoneRatio = 0;
  int32_t gridWidth = 0, gridHeight = 0, actualWidth = 0, actualHeight = 0;
  float letterRatio = 1;
  float preLoadFromSaveOrthographicSize = 0;
  engine::core::Vector3 preLoadTargetCameraTransformPos{};
};

/// What is in flight during play: the waits the busy tests read, the selection,
/// the playable words, the tutorials, the bottom prompt and automatic play.
struct BoardPlay {
  bool loadingNextLevel = false;
  bool loadingNextLevelPreviousValue = false;
  /// Consume animations still to end; `incrementWaitingForConsumption` ends one.
  int32_t waitingForConsumption = 0;
  std::function<void()> incrementWaitingForConsumption;
  int32_t waitingForCoinConsumption = 0;
  bool waitingForShuffleConsumption = false;
  bool waitingForStarBonusFullConsumption = false;
  int32_t waitingForBlueDotsConsumption = 0;
  bool tutorialGamePlayEnabled = false;
  bool mustShowEmbeddedTutorial = false;
  int32_t embeddedTutorialWordId = -1;
  enum class BottomBoniiTutorialDisplayState : int32_t {
    Closed = 0,
    PendingOpening = 1,
    Opened = 2,
    PendingClosing = 3
  };
  BottomBoniiTutorialDisplayState bottomBoniiTutorialDisplayState = BottomBoniiTutorialDisplayState::Closed;
  bool automaticGamePlayEnabled = false;
  int32_t automaticGamePlayModeCurrentLetter = -1;
  float automaticGamePlayModeLastSelectedLetterDate = -3.4028235e38f;
  float automaticGamePlayDelayBetweenLettersInSeconds = 0.07f;
  bool wantToTriggerRevealWord = false;
  /// The words that can be swiped now (indices into the grid's words) and their cells.
  std::vector<int32_t> nextSolvableWordsIds;
  std::vector<engine::scene::Ref<LetterExposer>> exposersSelected;
  std::vector<LetterExposer*> previouslyHintedExposers;
  std::vector<std::vector<engine::scene::Ref<LetterExposer>>> nextSolvableWordsExposer;
  bool inGameBonusHiddenWithPopup = false;
};

/// The scene's objects and authored values: set by the scene that builds the board, before it initialises.
struct BoardRefs {
  engine::scene::Ref<engine::scene::Camera> targetCamera;
  engine::scene::Ref<engine::scene::Camera> bonusRackCamera;
  std::shared_ptr<const engine::scene::Prefab> letterTemplate, wordCompleteTemplate, blueDotTemplate, coinTemplate;
  engine::scene::Ref<engine::scene::GameObject> charsContainer, charsFoundContainer, inGame3DCanvas;
  engine::scene::Ref<engine::scene::RectTransform> fullScreenZone, wordsZone, foundWordZone, dailyFoundWordZone,
      safePanelRect;
  engine::scene::Ref<engine::scene::SpriteRenderer> cellsFadeBackgroundSprite;
  engine::scene::Ref<engine::scene::Image> cellsFadeBackgroundBottomImage, cellsFadeBackgroundBottomImageBottomSafeArea;
  engine::scene::Ref<engine::scene::Text> levelNumberAndTheme, levelSubTheme, dailyPuzzleDay, bonusWordsFoundText,
      currentLevelStarsCountText, previewText, previewTextForeground;
  engine::scene::Ref<engine::scene::GameObject> dailyPuzzleDate;
  engine::scene::Ref<engine::scene::Image> previewTextBackground;
  std::shared_ptr<Common::Component::Runtime::IButton> hintShuffleLeftLetters, hintShowStartLetter,
      hintShowAvailableWord;
  engine::scene::Ref<engine::scene::Image> bonusWordsImage, bonusWordsImageGlow, bonusWordCountToNextStarImage;
  std::vector<engine::scene::Ref<engine::scene::Image>> activeColorImages;
  engine::scene::Ref<engine::scene::ParticleSystem> bonusWordCountToNextStarParticleSystem;
  float bonusWordCountToNextStarAnimationFillCircleTime = 0;
  engine::scene::Ref<engine::scene::PlayableDirector> firstEnterLevelDirector, enterLevelDirector,
      addStarFromBonusCompletionDirector, showInGameBonusDirector, hideInGameBonusDirector,
      addStartFromGridWordFoundDirector, firstStarWonDirector, congratulationsDirector, showTreasureChestDirector,
      hideTreasureChestDirector, exitGamePlayableDirector;
  engine::scene::Ref<engine::scene::SignalReceiver> signalReceiver;
  BoardSignalAssets signals;
  int32_t minWordLength = 0;
  int32_t maxSelectedLetterCount = 0;
  float startLevelAnimationLineDelay = 0;
  float charsFoundSpaceRelativeSpaceBetweenWords = 0;
  float charsFoundSpaceRelativeSpaceBetweenLines = 0;
  float charsDecrementDeltaForBestRatioDiscovery = 0;
  int32_t charsMaxIterationCountForBestRatioDiscovery = 0;
};

}  // namespace Lettora::Scripts::Runtime::Proto
