#pragma once
/// What the player is told, once a run, about the game's own files: the
/// preferences could not be read and start afresh, they cannot be kept after
/// this run, or progress could not be saved. Raised by whoever meets the fault
/// (the boot for the preferences, the save writers); the notice popup shows
/// each one. Main thread only.

#include <cstdint>
#include <set>
#include <string_view>

#include "engine/rx/replay_subject.h"
#include "foundations/streams/observable_contract.h"

namespace User {

enum class StorageNotice : int32_t {
  PreferencesReset = 0,    ///< the damaged preferences were kept aside; fresh ones are used
  PreferencesNotKept = 1,  ///< the preferences live in memory: nothing will be kept
  ProgressNotSaved = 2,    ///< a save file could not be written
};

/// The localisation key of the notice's text.
constexpr std::string_view TextKeyOf(StorageNotice notice) {
  switch (notice) {
    case StorageNotice::PreferencesReset: return "StorageNotice_PreferencesReset";
    case StorageNotice::PreferencesNotKept: return "StorageNotice_PreferencesNotKept";
    case StorageNotice::ProgressNotSaved: return "StorageNotice_ProgressNotSaved";
  }
  return "StorageNotice_ProgressNotSaved";
}

class StorageNotices final : public virtual Common::IObservable<StorageNotice> {
 public:
  /// True the first time `notice` is raised in this run; a repeat is dropped.
  bool Raise(StorageNotice notice) {
    if (!raised.insert(notice).second) return false;
    subject.OnNext(notice);
    return true;
  }
  bool WasRaised(StorageNotice notice) const { return raised.contains(notice); }

  /// Every notice raised so far, then each later one.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<StorageNotice> observer) override {
    return subject.AsObservable().SubscribeObserver(std::move(observer));
  }

 private:
  std::set<StorageNotice> raised;
  engine::rx::ReplaySubject<StorageNotice> subject;
};

}  // namespace User
