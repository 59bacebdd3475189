#pragma once
/// One collection's live state, merged at load with its save file and
/// rewritten whole after every change; the increment of one fragment; the
/// debug panel's direct writes.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "foundations/result/result.h"
#include "meta/collections/collection_model.h"

namespace Common::IO {
class IIoService;
}

namespace Brovik::Multi::Collections {

/// The error of an increment on a completed item.
class CollectionIncrementCompletedItemException final : public std::runtime_error {
 public:
  CollectionIncrementCompletedItemException() : std::runtime_error("") {}
};

using CollectionVoidResult = Brovik::Common::VoidResult<std::exception_ptr>;
using CollectionItemResult = Brovik::Common::Result<CollectionItemInfo, std::exception_ptr>;

class CollectionService {
 public:
  /// `savePath` is the full path of the save file.
  CollectionService(std::shared_ptr<::Common::IO::IIoService> io, std::filesystem::path savePath);

  /// Merges the save with `config` (a missing file starts from it; a damaged
  /// one is kept as "<file>.bak" with one log line and the collection starts
  /// from it), then rewrites the file; the write's result.
  CollectionVoidResult Load(const CollectionInfo& config);
  bool IsLoaded() const { return cache.has_value(); }
  /// The live state; throws std::logic_error before Load.
  const CollectionInfo& GetCollection() const;
  const CollectionCategoryInfo& GetCategory(int32_t categoryIndex) const;
  CollectionItemInfo GetCategoryItem(int32_t categoryIndex, int32_t itemIndex) const;
  /// Adds one fragment; the item after the change (-1 when it completed). A
  /// completed item gives CollectionIncrementCompletedItemException; an index
  /// outside the lists is an error too.
  CollectionItemResult IncrementItem(int32_t categoryIndex, int32_t itemIndex);

  // The debug panel's writes, outside the increment rules; each saves.
  CollectionVoidResult ResetCollectionSave(const CollectionInfo& config);
  CollectionVoidResult ResetCollectionCategoryItemsDefault(int32_t categoryIndex, const CollectionInfo& config);
  CollectionVoidResult SetCollectionCategoryComplete(int32_t categoryIndex);
  CollectionVoidResult SetCollectionCategoryVisibility(int32_t categoryIndex, bool visibility);
  CollectionVoidResult SetCollectionCategoryItemProgress(int32_t categoryIndex, int32_t itemIndex, int32_t progress);

  const std::filesystem::path& SavePath() const { return savePath; }

 private:
  CollectionItemInfo& LiveItem(int32_t categoryIndex, int32_t itemIndex);
  CollectionCategoryInfo& LiveCategory(int32_t categoryIndex);
  CollectionVoidResult Save();
  template <class Change>
  CollectionVoidResult ChangeAndSave(Change&& change);

  std::shared_ptr<::Common::IO::IIoService> io;
  std::filesystem::path savePath;
  std::optional<CollectionInfo> cache;
};

}  // namespace Brovik::Multi::Collections
