/*
 * Keeps one collection in memory and writes the whole of it to the save file after a change. Load
 * must come first, because it fills the cache that the getters and writers go through. Writers
 * reach into that cache by checked position, alter it and then call Save; errors thrown on the way
 * come back as a result instead of escaping.
 */
#include "meta/collections/collection_service.h"

#include <limits>
#include <string>
#include <utility>

#include "meta/collections/collection_json.h"
#include "platform/io/io_service.h"
#include "shared/saves/save_files.h"

namespace Brovik::Multi::Collections {

CollectionService::CollectionService(std::shared_ptr<::Common::IO::IIoService> io, std::filesystem::path savePath)
    : io(std::move(io)), savePath(std::move(savePath)) {}

CollectionVoidResult CollectionService::Load(const CollectionInfo& config) {
  std::exception_ptr error;
  std::string text;
  const auto read = io->SafeReadText(savePath, false);
  if (read.TryUnwrap(text)) {
    try {
      // The cache is assigned only once both parsing and merging have succeeded; a throw from
      // either leads to the configuration below.
      cache = CollectionJson::Merge(CollectionJson::ParseSave(text), config);
    } catch (const std::exception&) {
      error = std::current_exception();
    }
  } else {
    read.TryGetErr(error);
  }
  if (error) {
    // Silent for a missing file; a damaged one is kept for a look before the rewrite below.
    ::User::KeepUnreadableSaveFile(*io, "Collections", savePath, error);
    cache = config;
  }
  // Runs after a successful merge too, so the file takes on categories and completions that came
  // from the configuration.
  return Save();
}

const CollectionInfo& CollectionService::GetCollection() const {
  if (!cache) throw std::logic_error("the collection at " + savePath.string() + " is read before its load");
  return *cache;
}

const CollectionCategoryInfo& CollectionService::GetCategory(int32_t categoryIndex) const {
  return GetCollection().GetCategory(categoryIndex);
}

CollectionItemInfo CollectionService::GetCategoryItem(int32_t categoryIndex, int32_t itemIndex) const {
  return GetCategory(categoryIndex).GetItem(itemIndex);
}

CollectionCategoryInfo& CollectionService::LiveCategory(int32_t categoryIndex) {
  // The cast is legal because the object referred to sits in the non-const `cache` and this method
  // is itself non-const. It reuses the load and range checks of the const getters.
  return const_cast<CollectionCategoryInfo&>(GetCategory(categoryIndex));
}

CollectionItemInfo& CollectionService::LiveItem(int32_t categoryIndex, int32_t itemIndex) {
  return const_cast<CollectionItemInfo&>(LiveCategory(categoryIndex).GetItem(itemIndex));
}

CollectionVoidResult CollectionService::Save() {
  return io->SafeSerializeToStringAndWriteDataToFile(GetCollection(), &CollectionJson::ToSaveJson, savePath, false);
}

template <class Change>
CollectionVoidResult CollectionService::ChangeAndSave(Change&& change) {
  try {
    // A bad index or a missing load throws in here, and then nothing is written.
    change();
  } catch (const std::exception&) {
    return CollectionVoidResult::Err(std::current_exception());
  }
  return Save();
}

CollectionItemResult CollectionService::IncrementItem(int32_t categoryIndex, int32_t itemIndex) {
  try {
    CollectionItemInfo& item = LiveItem(categoryIndex, itemIndex);
    // Has to come before the arithmetic: the marker -1 plus 1 is 0, which would restart a finished
    // item.
    if (item.IsCompleted()) throw CollectionIncrementCompletedItemException();
    // Targets can exceed the int32_t range, so a count may reach this limit while still below its
    // target, and one more step would overflow.
    if (item.Progress == std::numeric_limits<int32_t>::max())
      throw std::overflow_error("item " + std::to_string(itemIndex) + " of category " + std::to_string(categoryIndex) +
                                " holds the largest count");
    // At or past the target completes: a target of 0, or a count the debug panel
    // set past it, would otherwise count on for ever.
    if (static_cast<int64_t>(item.Progress) + 1 >= static_cast<int64_t>(item.Target)) {
      // With a target of 4, a count of 2 becomes 3, and a count of 3 becomes the marker; the value
      // 4 is never stored here.
      item.Progress = kCompletedProgress;
    } else {
      ++item.Progress;
    }
    std::exception_ptr error;
    if (Save().TryGetErr(error)) return CollectionItemResult::Err(error);
    return CollectionItemResult::Ok(GetCategoryItem(categoryIndex, itemIndex));
  } catch (const std::exception&) {
    return CollectionItemResult::Err(std::current_exception());
  }
}

CollectionVoidResult CollectionService::ResetCollectionSave(const CollectionInfo& config) {
  // With the file gone, Load finds nothing to merge and begins from `config`.
  io->SafeDeleteFile(savePath);
  return Load(config);
}

CollectionVoidResult CollectionService::ResetCollectionCategoryItemsDefault(int32_t categoryIndex,
                                                                            const CollectionInfo& config) {
  // Both categories are looked up before the loop, so an index unknown to either throws with no
  // count changed. Flags and targets stay as they are.
  return ChangeAndSave([&] {
    CollectionCategoryInfo& category = LiveCategory(categoryIndex);
    const CollectionCategoryInfo& configured = config.GetCategory(categoryIndex);
    for (size_t i = 0; i < category.Items.size() && i < configured.Items.size(); ++i)
      category.Items[i].Progress = configured.Items[i].Progress;
  });
}

CollectionVoidResult CollectionService::SetCollectionCategoryComplete(int32_t categoryIndex) {
  return ChangeAndSave([&] {
    for (CollectionItemInfo& item : LiveCategory(categoryIndex).Items) item.Progress = kCompletedProgress;
  });
}

// Hiding a category that the configuration shows lasts until the next Load, where Merge ORs the
// two flags.
CollectionVoidResult CollectionService::SetCollectionCategoryVisibility(int32_t categoryIndex, bool visibility) {
  return ChangeAndSave([&] { LiveCategory(categoryIndex).IsVisible = visibility; });
}

// The value is stored without comparing it to the target. A count such as 9 of 5 completes at the
// next increment, or when Merge meets it at the next load.
CollectionVoidResult CollectionService::SetCollectionCategoryItemProgress(int32_t categoryIndex, int32_t itemIndex,
                                                                          int32_t progress) {
  return ChangeAndSave([&] { LiveItem(categoryIndex, itemIndex).Progress = progress; });
}

}  // namespace Brovik::Multi::Collections
