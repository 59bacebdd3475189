/*
 * Grants avatar fragments and records what each grant changed. A grant draws an open avatar from
 * the categories a filter lets through, increments it in the shared CollectionService, sends an
 * analytics tag and, on completion, raises the persisted new-avatar flag. Single, bulk and
 * complete-then-spread grants share one increment step, so a fragment counts once that step
 * succeeds and a later error does not take it back. Failures travel as Result errors, while the
 * category type lookup throws.
 */
#include "meta/collections/avatar_collection.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/preferences.h"

namespace Brovik::Multi::Collections {

namespace {

// Exact, case-sensitive match: "birds" is not found in a list that holds "Birds".
bool In(const std::vector<std::string>& list, const std::string& identifier) {
  return std::find(list.begin(), list.end(), identifier) != list.end();
}

int32_t ItemsOf(const CollectionInfo& collection, const CollectionDrawHelper::CategoryFilter& filter) {
  int32_t count = 0;
  for (const CollectionCategoryInfo& category : collection.Categories)
    if (filter(category)) count += static_cast<int32_t>(category.Items.size());
  return count;
}

template <class TResult>
TResult ErrorOf(const std::string& message) {
  return TResult::Err(std::make_exception_ptr(std::runtime_error(message)));
}

}  // namespace

// Built on the first call and then returned by reference, so the list is usable whatever the order
// in which other files initialise their statics.
const std::vector<std::string>& AvatarCategoryTypeHelper::DefaultIdentifiers() {
  static const std::vector<std::string> kList{"Default"};
  return kList;
}
const std::vector<std::string>& AvatarCategoryTypeHelper::EventIdentifiers() {
  static const std::vector<std::string> kList{"Halloween", "Christmas", "NewYear"};
  return kList;
}
const std::vector<std::string>& AvatarCategoryTypeHelper::SpecialIdentifiers() {
  static const std::vector<std::string> kList{"Pets", "Dinosaurs", "Sports", "Fishes", "Birds"};
  return kList;
}
const std::vector<std::string>& AvatarCategoryTypeHelper::TrophyIdentifiers() {
  static const std::vector<std::string> kList{"Zodiac"};
  return kList;
}

bool AvatarCategoryTypeHelper::TrophyCategoryFilter(const CollectionCategoryInfo& category) {
  return In(TrophyIdentifiers(), category.Identifier) &&
         CollectionDrawHelper::VisibleUnlockedIncompleteCategoryFilter(category);
}
// An identifier in no list counts as common, and so does Default. Together with the trophy filter
// this splits the unlocked, visible, incomplete categories in two with no overlap.
bool AvatarCategoryTypeHelper::CommonCategoryFilter(const CollectionCategoryInfo& category) {
  return !In(TrophyIdentifiers(), category.Identifier) &&
         CollectionDrawHelper::VisibleUnlockedIncompleteCategoryFilter(category);
}
bool AvatarCategoryTypeHelper::DefaultCategoryFiler(const CollectionCategoryInfo& category) {
  return In(DefaultIdentifiers(), category.Identifier) &&
         CollectionDrawHelper::VisibleUnlockedIncompleteCategoryFilter(category);
}

// The four lists share no identifier, so the order of the checks does not affect the answer. A new
// category needs an entry in one of them before it can be typed here.
CatergoryType AvatarCategoryTypeHelper::CollectionGetCategoryType(const std::string& identifier) {
  if (In(DefaultIdentifiers(), identifier)) return CatergoryType::Default;
  if (In(TrophyIdentifiers(), identifier)) return CatergoryType::Trophy;
  if (In(EventIdentifiers(), identifier)) return CatergoryType::Events;
  if (In(SpecialIdentifiers(), identifier)) return CatergoryType::Special;
  throw std::invalid_argument("Not a valid categroy Type " + identifier);
}

bool AvatarSetNewAvatarUnlockService::GetNewAvatarUnlocked(const engine::io::IPreferences& preferences) {
  return preferences.GetInt(kKey, 0) != 0;
}

void AvatarSetNewAvatarUnlockService::SetNewAvatarUnlocked(engine::io::IPreferences& preferences, bool value) {
  preferences.SetInt(kKey, value ? 1 : 0);
  preferences.Save();
}

// An empty random falls back to DeviceRandom. Inside the parentheses the names mean the
// parameters, which hide the members of the same name, so the test looks at the argument before it
// is moved.
AvatarFragmentDrawService::AvatarFragmentDrawService(std::shared_ptr<CollectionService> collection,
                                                     std::shared_ptr<engine::io::IPreferences> preferences,
                                                     CollectionUnitTagSink tags, RandomUpTo random)
    : collection(std::move(collection)),
      preferences(std::move(preferences)),
      tags(std::move(tags)),
      random(random ? std::move(random) : CollectionDrawHelper::DeviceRandom()) {}

// Tests completion itself, so a filter that lets finished categories through still gives the right
// answer. With no categories the result is false.
bool AvatarFragmentDrawService::CanDraw(const CollectionDrawHelper::CategoryFilter& categoryFilter) const {
  const auto& categories = collection->GetCollection().Categories;
  return std::any_of(categories.begin(), categories.end(), [&](const CollectionCategoryInfo& category) {
    return categoryFilter(category) && !category.IsCompleted();
  });
}

// Turns exceptions from the draw into an Err, so callers need no try block for them; one not
// derived from std::exception still escapes. Nothing is incremented here.
AvatarFragmentResult AvatarFragmentDrawService::DrawFragment(const CollectionDrawHelper::CategoryFilter& categoryFilter,
                                                             const CollectionDrawHelper::ItemFilter& itemFilter) const {
  try {
    const auto drawn = CollectionDrawHelper::DrawItem(collection->GetCollection(), categoryFilter, itemFilter,
                                                      &CollectionDrawHelper::EvenWeightsItems, random);
    collection->GetCategory(drawn.first);
    return AvatarFragmentResult::Ok(drawn);
  } catch (const std::exception&) {
    return AvatarFragmentResult::Err(std::current_exception());
  }
}

// The increment comes first, and a failure returns before a tag is sent or the flag is touched.
// fragmentToGet does not change how much is added; it is only handed on to the tag.
CollectionItemResult AvatarFragmentDrawService::IncrementItem(int32_t categoryIndex, int32_t itemIndex,
                                                              int32_t fragmentToGet,
                                                              CollectionIncrementReason incrementReason) {
  const CollectionItemResult result = collection->IncrementItem(categoryIndex, itemIndex);
  CollectionItemInfo item;
  if (!result.TryUnwrap(item)) return result;
  const CollectionInfo& whole = collection->GetCollection();
  const CollectionCategoryInfo& category = whole.GetCategory(categoryIndex);
  // Counted after the increment: the fragment that completes the last trophy is no trophy any more.
  const int32_t total = ItemsOf(whole, [](const CollectionCategoryInfo&) { return true; });
  const int32_t shown = ItemsOf(whole, [](const CollectionCategoryInfo& c) { return c.IsUnlocked && c.IsVisible; });
  // With 3 Default, 2 Zodiac and 5 Pets avatars, all shown and unfinished, total and shown are
  // both 10, so the tag gets 10 - 3 = 7 and 10 - 3 - 2 = 5. Both filters reject a completed
  // category, whose avatars then count as 0 here.
  const int32_t defaults = ItemsOf(whole, &AvatarCategoryTypeHelper::DefaultCategoryFiler);
  const int32_t trophies = ItemsOf(whole, &AvatarCategoryTypeHelper::TrophyCategoryFilter);
  const std::string name =
      (AvatarCategoryTypeHelper::TrophyCategoryFilter(category) ? "Trophy." : "Special.") + category.Identifier;
  CollectionAnalyticService::SendCollectionUnitTag(
      tags, CollectionType::Avatar, incrementReason, CollectionAnalyticService::GetTagKey(category.Identifier, itemIndex),
      itemIndex, name, static_cast<int32_t>(category.Items.size()), item.Progress, total - defaults,
      shown - defaults - trophies, fragmentToGet);
  if (item.IsCompleted()) AvatarSetNewAvatarUnlockService::SetNewAvatarUnlocked(*preferences, true);
  return result;
}

// One draw followed by one increment of the avatar drawn. The default item filter keeps finished
// avatars out of the draw.
AvatarFragmentResult AvatarFragmentDrawService::GetFragmentAndIncrement(
    const CollectionDrawHelper::CategoryFilter& categoryFilter, int32_t fragmentToGet,
    CollectionIncrementReason incrementReason) {
  AvatarFragment drawn;
  const AvatarFragmentResult draw = DrawFragment(categoryFilter);
  if (!draw.TryUnwrap(drawn)) return draw;
  std::exception_ptr error;
  if (IncrementItem(drawn.first, drawn.second, fragmentToGet, incrementReason).TryGetErr(error))
    return AvatarFragmentResult::Err(error);
  return AvatarFragmentResult::Ok(drawn);
}

AvatarFragmentsResult AvatarFragmentDrawService::SafeGetFragmentsAndIncrement(
    int32_t fragmentToGet, const CollectionDrawHelper::CategoryFilter& categoryFilter,
    CollectionIncrementReason incrementReason) {
  std::vector<AvatarFragment> granted;
  for (int32_t pass = 0; pass < fragmentToGet; ++pass) {
    // Asked again on each pass, because the previous fragment may have completed the last open
    // category. A skipped pass adds nothing and shows up as a shortfall below.
    if (!CanDraw(categoryFilter)) continue;
    AvatarFragment fragment;
    std::exception_ptr error;
    const AvatarFragmentResult one = GetFragmentAndIncrement(categoryFilter, fragmentToGet, incrementReason);
    if (one.TryGetErr(error)) {
      engine::core::Log::Exception(error);
    } else if (one.TryUnwrap(fragment)) {
      granted.push_back(fragment);
    }
  }
  // A request for 0 succeeds with an empty list, while a negative one runs no pass and ends as an
  // error. The error carries the number granted, not the list.
  if (static_cast<int64_t>(granted.size()) == fragmentToGet) return AvatarFragmentsResult::Ok(std::move(granted));
  return ErrorOf<AvatarFragmentsResult>("[LeaderboardMenuController] did not get the right amount of element (" +
                                        std::to_string(granted.size()) + " elements) for animation element still rewarded");
}

AvatarFragmentResult AvatarFragmentDrawService::SafeGetItemToComplete(
    const CollectionDrawHelper::CategoryFilter& categoryFilter, const CollectionDrawHelper::ItemFilter& itemFilter) {
  if (!CanDraw(&AvatarCategoryTypeHelper::CommonCategoryFilter))
    return ErrorOf<AvatarFragmentResult>("Try to get item when collection is completed");
  // First finds the lowest progress among the eligible avatars, then draws among those at that
  // value. With progress 1, 0 and 0, least becomes 0 and the pick falls on the second or third.
  bool any = false;
  int32_t least = std::numeric_limits<int32_t>::max();
  for (const CollectionCategoryInfo& category : collection->GetCollection().Categories) {
    if (!categoryFilter(category)) continue;
    for (const CollectionItemInfo& item : category.Items) {
      if (!itemFilter(item)) continue;
      any = true;
      least = std::min(least, item.Progress);
    }
  }
  if (!any) return ErrorOf<AvatarFragmentResult>("no avatar to complete passes the filters");
  return DrawFragment(categoryFilter, [least](const CollectionItemInfo& item) { return item.Progress == least; });
}

AvatarFragmentsResult AvatarFragmentDrawService::SafeGetFragmentsAndIncrement(
    int32_t itemToComplete, int32_t fragmentToGet, const CollectionDrawHelper::CategoryFilter& categoryFilter,
    CollectionIncrementReason incrementReason) {
  std::vector<AvatarFragment> granted;
  std::exception_ptr error;
  for (int32_t done = 0; done < itemToComplete; ++done) {
    AvatarFragment avatar;
    // Chosen anew each round, because the avatar completed in the last one no longer passes the
    // item filter.
    const AvatarFragmentResult pick = SafeGetItemToComplete(categoryFilter, &CollectionDrawHelper::NotCompletedItemFilter);
    if (pick.TryGetErr(error)) return AvatarFragmentsResult::Err(error);
    pick.TryUnwrap(avatar);
    // Adds fragments one by one until the avatar is complete, so its pair appears in granted once
    // per fragment: four times for a target of 4 starting at 0.
    for (bool completed = false; !completed;) {
      CollectionItemInfo item;
      const CollectionItemResult one = IncrementItem(avatar.first, avatar.second, fragmentToGet, incrementReason);
      if (one.TryGetErr(error)) return AvatarFragmentsResult::Err(error);
      one.TryUnwrap(item);
      granted.push_back(avatar);
      completed = item.IsCompleted();
    }
  }
  const int64_t n = static_cast<int64_t>(granted.size());
  if (n > fragmentToGet)
    return ErrorOf<AvatarFragmentsResult>("Not enough fragment given to complete needed number of item");
  if (n == fragmentToGet) return AvatarFragmentsResult::Ok(std::move(granted));
  std::vector<AvatarFragment> rest;
  // Spreads what is left: 6 asked with 4 used leaves 2, and 2 is also the fragmentToGet its tags
  // receive. If the spread falls short, its error counts only its own fragments.
  const AvatarFragmentsResult spread =
      SafeGetFragmentsAndIncrement(fragmentToGet - static_cast<int32_t>(n), categoryFilter, incrementReason);
  if (spread.TryGetErr(error)) return AvatarFragmentsResult::Err(error);
  spread.TryUnwrap(rest);
  granted.insert(granted.end(), rest.begin(), rest.end());
  return AvatarFragmentsResult::Ok(std::move(granted));
}

AvatarFragmentsResult AvatarFragmentDrawService::SafeGetCommonFragmentsAndIncrement(
    int32_t fragmentToGet, CollectionIncrementReason incrementReason) {
  return SafeGetFragmentsAndIncrement(fragmentToGet, &AvatarCategoryTypeHelper::CommonCategoryFilter, incrementReason);
}

AvatarFragmentsResult AvatarFragmentDrawService::SafeGetTrophyFragmentsAndIncrement(
    int32_t fragmentToGet, CollectionIncrementReason incrementReason) {
  return SafeGetFragmentsAndIncrement(fragmentToGet, &AvatarCategoryTypeHelper::TrophyCategoryFilter, incrementReason);
}

}  // namespace Brovik::Multi::Collections
