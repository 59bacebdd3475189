#pragma once
/// Preferences held in memory, for tests and for a run whose preferences file
/// cannot be written (preferences_recovery.h): what Save made durable is kept apart
/// from the live values, so a test can tell "set" from "set and saved" and can
/// simulate a restart. Sets and saves can be made to fail on demand.

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/io/preferences.h"

namespace engine::io {

class MemoryPreferences final : public IPreferences {
 public:
  using Values = std::map<std::string, PreferenceValue, std::less<>>;

  MemoryPreferences() = default;
  /// Starts as if `saved` had been stored by an earlier run.
  explicit MemoryPreferences(Values saved);

  /// While on, every Set fails (IoErrorKind::NoSpace, as a full store would) and changes nothing.
  void SetFailSets(bool fail);
  /// While on, every Save fails (IoErrorKind::Failed) and makes nothing durable.
  void SetFailSaves(bool fail);

  /// What a restart would find: the values as of the last successful Save.
  Values SavedValues() const;
  /// The live values, saved or not.
  Values LiveValues() const;
  /// Successful saves so far.
  int SaveCount() const;
  /// Forgets everything not saved, as a crash and restart would.
  void SimulateRestart();

 protected:
  std::optional<PreferenceValue> DoFind(std::string_view key) const override;
  IoStatus DoSet(std::string_view key, PreferenceValue value) override;
  void DoDelete(std::string_view key) override;
  void DoDeleteAll() override;
  IoStatus DoSave() override;

 private:
  mutable std::mutex mutex_;
  Values live_;
  Values saved_;
  bool failSets_ = false;
  bool failSaves_ = false;
  int saveCount_ = 0;
};

}  // namespace engine::io
