/*
 * Each incoming signal becomes one step of analytics work. The language controller answers a
 * start-up request by writing the language to two sinks and then announcing that it has finished.
 * The tag controller waits for the tagging signal, and only then attaches one handler to each of
 * three board streams. Two of those handlers share lastGrid: TagGrid writes it and TagAutoShuffle
 * reads it, so a reshuffle can be given its index and lattice type only after a grid for the same
 * level has arrived.
 */
#include "telemetry/tagging/game/lettora_tags.h"

#include <limits>

#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/scheduler.h"
#include "engine/sdk/analytics.h"
#include "telemetry/tagging/firebase_tags.h"

namespace Lettora::Scripts::Runtime::Firebase::Controllers {

using Common::FirebaseTag::FirebaseTagHelper;

std::optional<std::string> MoveStatusName(Proto::MoveStatusType status) {
  switch (status) {
    case Proto::MoveStatusType::ValidPlay: return "ValidPlay";
    case Proto::MoveStatusType::WrongWord: return "WrongWord";
    case Proto::MoveStatusType::BonusWord: return "BonusWord";
    case Proto::MoveStatusType::AlreadyPlayed: return "AlreadyPlayed";
    case Proto::MoveStatusType::BonusWordAlreadyPlayed: return "BonusWordAlreadyPlayed";
  }
  // An enum can hold a number that matches no case, for instance after a cast. TagUserPlay turns
  // the empty result into an empty status text.
  return std::nullopt;
}

std::optional<std::string> MoveDirectionName(Proto::MoveDirectionType direction) {
  switch (direction) {
    case Proto::MoveDirectionType::Leftward: return "Leftward";
    case Proto::MoveDirectionType::Rightward: return "Rightward";
    case Proto::MoveDirectionType::Upward: return "Upward";
    case Proto::MoveDirectionType::Downward: return "Downward";
    case Proto::MoveDirectionType::SingleLetter: return "SingleLetter";
  }
  // A direction of 9 matches no case and ends here. Unlike the status, TagUserPlay then sends the
  // parameter with no string value at all.
  return std::nullopt;
}

engine::rx::Disposable LettoraCustomUserPropertyController::SubscribeObserver(
    engine::rx::ObserverPtr<Startup::CustomLettoraFirebaseTagInitializedInfo> observer) {
  // OnNext runs wherever the request was handled, so the hop to the main thread is added here,
  // separately for each subscriber.
  return (subject.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler)).SubscribeObserver(std::move(observer));
}

void LettoraCustomUserPropertyController::InitializeController() {
  Disposable.Add(wantToInitializeCustomLettoraFirebaseTagStream->Subscribe(
      [this](const Startup::WantToInitializeCustomLettoraFirebaseTagInfo&) {
        // Read once per request, so both sinks get the same text even if the setting changes
        // between the two calls.
        const std::string language = localizationHelperService->GetLanguageFromPlayerPrefOrPhoneSettings();
        eventLogger->SetGameLanguage(language);
        analytics->SetUserProperty("game_language", language);
        // Must stay last: whoever receives this answer may rely on both language calls having been
        // made.
        subject.OnNext(Startup::CustomLettoraFirebaseTagInitializedInfo{});
      }));
}

void LettoraCustomTagController::InitializeController() {
  Disposable.Add(firebaseInitializedInfoStream->Subscribe([this](const Startup::FirebaseTagInitializedInfo&) {
    // Groups the three board subscriptions so that they end together. It is shared because the
    // closure handed to listening outlives this call and has to keep the group alive.
    auto held = std::make_shared<engine::rx::CompositeDisposable>();
    held->Add(userPlayOccurredInfoStream->Subscribe([this](const Proto::UserPlayOccurredInfo& info) { TagUserPlay(info); }));
    held->Add(autoShuffleOccurredInfoStream->Subscribe(
        [this](const Proto::AutoShuffleOccurredInfo& info) { TagAutoShuffle(info); }));
    held->Add(gridGeneratedInfoStream->Subscribe([this](const Proto::GridGeneratedInfo& info) { TagGrid(info); }));
    // Setting a serial disposable disposes what it held before. A second tagging signal therefore
    // replaces the earlier three subscriptions, and a swipe is still tagged once, not twice.
    listening.Set(engine::rx::Disposable::Create([held] { held->Dispose(); }));
  }));
  // The board subscriptions live in listening, not in Disposable, so this link is what ends them
  // along with the controller.
  Disposable.Add(engine::rx::Disposable::Create([this] { listening.Dispose(); }));
}

void LettoraCustomTagController::TagUserPlay(const Proto::UserPlayOccurredInfo& info) {
  // Filled field by field so that StringValue can stay unset for a direction without a name, which
  // is different from sending an empty text.
  Analytics::NameValue direction;
  direction.Name = "move_direction";
  if (auto name = MoveDirectionName(info.MoveDirection)) direction.StringValue = *name;
  auto list = parameterListPool->Get(std::move(direction), Analytics::NameValue("embedded", int64_t{info.Embedded ? 1 : 0}));
  // The logger gets a bare pointer to a list that goes back to the pool on return, so it must
  // finish with the list during the call. A level id of "12_loop_2" is sent as "12".
  eventLogger->UserPlay(FirebaseTagHelper::StripLoopPostFixFromLevelId(info.LevelId), info.LevelIndex, info.LatticeType,
                        MoveStatusName(info.MoveStatus).value_or(""), info.Word, list.get());
  parameterListPool->FreeItem(std::move(list));
}

void LettoraCustomTagController::TagAutoShuffle(const Proto::AutoShuffleOccurredInfo& info) {
  // Compares the full ids, loop suffix included. A grid for "7_loop_1" does not serve a reshuffle
  // of "7_loop_2", although both are sent as "7".
  const bool known = info.LevelId == lastGrid.LevelId;
  auto list = parameterListPool->Get(Analytics::NameValue("level_index", int64_t{known ? lastGrid.LevelIndex : 0}),
                                     Analytics::NameValue("level_id", FirebaseTagHelper::StripLoopPostFixFromLevelId(info.LevelId)),
                                     Analytics::NameValue("lattice_type", known ? lastGrid.LatticeType : std::string{}));
  eventLogger->CustomEvent("auto_shuffle", false, list.get());
  parameterListPool->FreeItem(std::move(list));
}

namespace {
// Clamps instead of casting, since a bare cast would wrap: 70000 would become 4464 and -1 would
// become 65535. Here they give 65535 and 0.
uint16_t Side(int32_t cells) {
  if (cells < 0) return 0;
  return cells > std::numeric_limits<uint16_t>::max() ? std::numeric_limits<uint16_t>::max() : static_cast<uint16_t>(cells);
}
}  // namespace

void LettoraCustomTagController::TagGrid(const Proto::GridGeneratedInfo& info) {
  // Keeps the grid with its unstripped LevelId, because TagAutoShuffle compares against the id as
  // the board sends it.
  lastGrid = info;
  // A seed past the signed range is sent as its two's-complement bit pattern rather than failing.
  const auto seed = static_cast<int32_t>(info.Seed);
  eventLogger->GridGenerated(FirebaseTagHelper::StripLoopPostFixFromLevelId(info.LevelId), info.LevelIndex,
                             info.LatticeType, info.Shuffled, info.LoadedFromSave, Side(info.GridWidth),
                             Side(info.GridHeight), info.GridColumnStandardDeviation, info.LetterCountStandardDeviation,
                             info.GridColumnMean, info.LetterCountMean, info.GameZoneRatio,
                             info.CoinBalanceAtGeneration, seed, nullptr);
}

}  // namespace Lettora::Scripts::Runtime::Firebase::Controllers
