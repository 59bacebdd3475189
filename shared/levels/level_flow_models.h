#pragma once
/// The level-flow vocabulary of the transition library: the level handed to
/// the in-game menu, the outcome of a finished level, the contracts the game
/// implements (the end trigger, the result, the save rules) and the stream
/// contracts of the play intents and of the level flow. Generic over the
/// game's level types: TLevelConfigData (level payload), TLevelResultData
/// (what a finished level yields), TLevelSaveData (what a record keeps).

#include <cstdint>
#include <memory>
#include <utility>

#include "shared/user/user_contracts.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "platform/config/level_configuration.h"

namespace Transitions {

template <class TLevelConfigData>
using LevelConfigurationPtr = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>>;

/// The level to play and its record in the player save when it was loaded.
template <class TLevelConfigData, class TLevelSaveData>
struct LoadedLevelData {
  LevelConfigurationPtr<TLevelConfigData> LevelConfiguration;
  /// Empty when the player never saved this level.
  Common::Optional<std::shared_ptr<User::ILevelSaveData<TLevelSaveData>>> LevelSaveData;

  bool operator==(const LoadedLevelData&) const = default;
};

/// The outcome of one level.
template <class TLevelConfigData, class TLevelResultData>
struct EndGameResult {
  EndGameResult() = default;
  EndGameResult(User::UserLevelStatus userLevelStatus, LevelConfigurationPtr<TLevelConfigData> completedLevel,
                TLevelResultData resultData, int32_t score)
      : CompletedLevel(std::move(completedLevel)),
        UserLevelStatus(userLevelStatus),
        ResultData(std::move(resultData)),
        Score(score) {}

  LevelConfigurationPtr<TLevelConfigData> CompletedLevel;
  User::UserLevelStatus UserLevelStatus = User::UserLevelStatus::Started;
  TLevelResultData ResultData{};
  int32_t Score = 0;

  bool operator==(const EndGameResult&) const = default;
};

struct EndGameStatusHelper {
  /// Win1Star to WinPerfect (1 to 4); any other value, known or not, is no win.
  static constexpr bool IsWinningStatus(User::UserLevelStatus status) {
    const auto value = static_cast<int32_t>(status);
    return value >= 1 && value <= 4;
  }
};

/// Computes the result of a level that has just ended (the board).
template <class TLevelConfigData, class TLevelResultData>
class IGameService {
 public:
  virtual ~IGameService() = default;
  virtual EndGameResult<TLevelConfigData, TLevelResultData> ComputeGameResult(
      const LevelConfigurationPtr<TLevelConfigData>& currentLevel) = 0;
};

/// The configuration of each level that has just ended (the board).
template <class TLevelConfigData>
class IEndGameTriggerStream : public virtual Common::IObservable<LevelConfigurationPtr<TLevelConfigData>> {};

/// A level whose last word the board has just recorded: the win is kept at
/// once, before the end-of-level animation, so a kill during it loses nothing.
template <class TLevelConfigData>
struct LevelWon {
  LevelConfigurationPtr<TLevelConfigData> Level;
};

/// One `LevelWon` per level won (the board).
template <class TLevelConfigData>
class ILevelWonStream : public virtual Common::IObservable<LevelWon<TLevelConfigData>> {};

/// The game's rule by which a player save keeps a level result.
template <class TLevelResultData, class TLevelSaveData>
class ISaveService {
 public:
  virtual ~ISaveService() = default;
  virtual TLevelSaveData ConvertToSaveData(const TLevelResultData& result) = 0;
  /// True when `newSave` should replace `oldSave`.
  virtual bool ReplaceSaveData(const TLevelSaveData& oldSave, const TLevelSaveData& newSave) = 0;
};

// ---- play intents, in the order LoadGameLevelStream merges them

template <class TLevelConfigData>
class IWantToGoToInGameFromSplashMenuStream
    : public virtual Common::IObservable<LevelConfigurationPtr<TLevelConfigData>> {};
template <class TLevelConfigData>
class IWantToGoToInGameFromLeaderboardMenuStream
    : public virtual Common::IObservable<LevelConfigurationPtr<TLevelConfigData>> {};
template <class TLevelConfigData>
class IWantToRetryLastCompletedLevelStream
    : public virtual Common::IObservable<LevelConfigurationPtr<TLevelConfigData>> {};
template <class TLevelConfigData>
class IWantToRetryCurrentLevelStream : public virtual Common::IObservable<LevelConfigurationPtr<TLevelConfigData>> {};
template <class TLevelConfigData>
class IWantToPlayNextLevelStream : public virtual Common::IObservable<LevelConfigurationPtr<TLevelConfigData>> {};
template <class TLevelConfigData>
class IWantToPlaySelectedLevelStream : public virtual Common::IObservable<LevelConfigurationPtr<TLevelConfigData>> {};
template <class TLevelConfigData>
class IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream
    : public virtual Common::IObservable<LevelConfigurationPtr<TLevelConfigData>> {};

// ---- the level flow

/// The level to play, when the in-game menu starts opening.
template <class TLevelConfigData, class TLevelSaveData>
class ILoadGameLevelStream : public virtual Common::IObservable<LoadedLevelData<TLevelConfigData, TLevelSaveData>> {};
/// The configuration of the level being played; replayed to late subscribers.
template <class TLevelConfigData>
class ICurrentLevelStream : public virtual Common::IObservable<LevelConfigurationPtr<TLevelConfigData>> {};
/// The level to resume, at each click of the pause menu's Resume button.
template <class TLevelConfigData, class TLevelSaveData>
class IWantToResumeInGameStream
    : public virtual Common::IObservable<LoadedLevelData<TLevelConfigData, TLevelSaveData>> {};
/// The result of every finished level.
template <class TLevelConfigData, class TLevelResultData>
class IGameCompletedStream : public virtual Common::IObservable<EndGameResult<TLevelConfigData, TLevelResultData>> {};
/// The result of every first win of a level.
template <class TLevelConfigData, class TLevelResultData>
class INewLevelCompletedStream
    : public virtual Common::IObservable<EndGameResult<TLevelConfigData, TLevelResultData>> {};

}  // namespace Transitions
