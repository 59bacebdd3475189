#pragma once
/// An unlocked content set: which items of one kind the player unlocked and
/// how, kept in memory and, once the set has a name, mirrored whole to
/// "unlocked-<name>.json" after every change (written atomically). A file
/// that exists but cannot be read is kept as "<file>.bak" with one log line,
/// and the set starts empty. TContent is an empty marker that tells the
/// sets apart in the container. Main thread only; every call is synchronous.

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/optional/optional.h"
#include "meta/unlocks/unlocked_contents_json.h"
#include "platform/io/io_service.h"
#include "shared/saves/config_paths.h"
#include "shared/saves/save_files.h"

namespace UnlockableContents {

template <class TContent>
class IUnlockableContentService {
 public:
  virtual ~IUnlockableContentService() = default;
  /// Gives the set its file and loads it.
  virtual void Initialize(const std::string& name) = 0;
  virtual bool HasUnlockedContent(const std::string& id) const = 0;
  /// False, with nothing written, when the id is already in the set (whatever the source).
  virtual bool UnlockContent(const std::string& id, UnlockSource source) = 0;
  /// Adds the ids not in the set yet, the first of repeated ones, and writes
  /// once; false when none was added.
  virtual bool BatchUnlockContent(const std::vector<std::string>& ids, UnlockSource source) = 0;
  virtual void Clear() = 0;
  virtual void RemoveBySource(UnlockSource source) = 0;
  virtual void RemoveBySourceAndId(UnlockSource source, const std::string& id) = 0;
  virtual Common::Optional<UnlockableContent> GetContent(const std::string& id) const = 0;
  /// The last item unlocked (the empty record before any), kept by Clear and removals.
  virtual const engine::rx::IReadOnlyReactiveProperty<UnlockableContent>& LastUnlockedContent() const = 0;
};

template <class TContent>
class AbstractUnlockableContentService : public IUnlockableContentService<TContent> {
 public:
  using Inject = engine::di::Deps<Common::IO::IIoService, User::ConfigPaths>;
  using Interfaces = engine::di::Interfaces<IUnlockableContentService<TContent>>;
  AbstractUnlockableContentService(std::shared_ptr<Common::IO::IIoService> ioService,
                                   std::shared_ptr<User::ConfigPaths> paths)
      : ioService(std::move(ioService)), paths(std::move(paths)) {}
  /// A set that can never have a file.
  AbstractUnlockableContentService() = default;

  void Initialize(const std::string& name) override {
    if (!ioService || !paths) {
      engine::core::Log::Error("The unlocked content set \"" + name + "\" has no file service: kept in memory only");
      return;
    }
    path = paths->PersistentDataPath() / ("unlocked-" + name + ".json");
    Load();
  }
  bool HasUnlockedContent(const std::string& id) const override { return contents.contains(id); }
  bool UnlockContent(const std::string& id, UnlockSource source) override {
    if (contents.contains(id)) return false;
    const UnlockableContent record(id, source);
    contents.emplace(id, record);
    Save();
    lastUnlockedContent.SetValue(record);
    return true;
  }
  bool BatchUnlockContent(const std::vector<std::string>& ids, UnlockSource source) override {
    bool added = false;
    for (const std::string& id : ids) {
      if (contents.contains(id)) continue;
      const UnlockableContent record(id, source);
      contents.emplace(id, record);
      lastUnlockedContent.SetValue(record);
      added = true;
    }
    if (added) Save();
    return added;
  }
  void Clear() override {
    contents.clear();
    Save();
  }
  void RemoveBySource(UnlockSource source) override {
    std::erase_if(contents, [source](const auto& entry) { return entry.second.Source == source; });
    Save();
  }
  void RemoveBySourceAndId(UnlockSource source, const std::string& id) override {
    std::erase_if(contents, [source, &id](const auto& entry) {
      return entry.second.Source == source && entry.second.Id == id;
    });
    Save();
  }
  Common::Optional<UnlockableContent> GetContent(const std::string& id) const override {
    const auto found = contents.find(id);
    if (found == contents.end()) return {};
    return Common::Optionals::Of(found->second);
  }
  const engine::rx::IReadOnlyReactiveProperty<UnlockableContent>& LastUnlockedContent() const override {
    return lastUnlockedContent;
  }

 private:
  void Load() {
    const auto read = ioService->SafeReadText(*path, false);
    std::string text;
    if (!read.TryUnwrap(text)) {
      std::exception_ptr failure;
      read.TryGetErr(failure);
      User::KeepUnreadableSaveFile(*ioService, "unlocked contents", *path, failure);
      return;
    }
    try {
      contents = ParseUnlockedContents(text);
    } catch (const std::exception&) {
      User::KeepUnreadableSaveFile(*ioService, "unlocked contents", *path, std::current_exception());
    }
  }
  /// A set without a name lives in memory only.
  void Save() {
    if (!path) return;
    std::exception_ptr failure;
    if (ioService->SafeWriteText(*path, SerializeUnlockedContents(contents), false).TryGetErr(failure)) {
      engine::core::Log::Exception(failure);
    }
  }

  std::shared_ptr<Common::IO::IIoService> ioService;
  std::shared_ptr<User::ConfigPaths> paths;
  std::optional<std::filesystem::path> path;
  UnlockedContents contents;
  engine::rx::ReactiveProperty<UnlockableContent> lastUnlockedContent;
};

}  // namespace UnlockableContents
