/*
 * Turns two event streams into gallery state that views observe through reactive properties. A
 * loading-completed signal rebuilds the ring of playable categories from the configuration, and a
 * loaded level moves the current category to its own. The step methods look the current category
 * up in that ring and write its neighbour back through SetCurrentCategory, which also records the
 * category being left. Nothing is subscribed until InitializeController runs, and before the first
 * rebuild the ring counts as empty.
 */
#pragma once
/// The category gallery's shared state: the category it shows, the one before
/// it, and the playable categories in ring order from the category of Index 1,
/// with wrap-around steps to the next and previous one. Also the gallery
/// header's progress figures and the category colour lookup.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/types.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "game/levels/category_rules.h"
#include "platform/config/game_configuration_streams.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::Levels::Controllers {

template <class TLevelConfigData, class TCategoryConfigData>
class ICategoryController {
 public:
  using Category = std::shared_ptr<Common::LevelConfig::ICategoryConfiguration<TLevelConfigData, TCategoryConfigData>>;
  using OptionalCategory = Common::Optional<Category>;
  using CategoryList = std::shared_ptr<const std::vector<OptionalCategory>>;
  virtual ~ICategoryController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<OptionalCategory>& CurrentCategory() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<OptionalCategory>& PreviousCategory() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<Category>& CompletedCategory() const = 0;
  /// Null until the first rebuild.
  virtual const engine::rx::IReadOnlyReactiveProperty<CategoryList>& PlayableCategories() const = 0;
  /// The categories that carry a shop product, in ring order; empty until the first rebuild.
  virtual const std::vector<Category>& CategoriesToBuy() const = 0;
  // Gates the two step methods only: SetCurrentCategory and a loaded level still change the
  // current category while this is false.
  virtual bool UpdateEnabled() const = 0;
  virtual void UpdateEnabled(bool value) = 0;
  virtual void SetCurrentCategory(OptionalCategory category) = 0;
  virtual void SetCompletedCategory(Category category) = 0;
  virtual void SetNextCategoryToCurrent() = 0;
  virtual void SetPreviousCategoryToCurrent() = 0;
  // A pure query that leaves the current category as it is. The result is empty when there is no
  // playable category.
  virtual OptionalCategory GetNextPlayableCategory(const OptionalCategory& category) const = 0;
  virtual OptionalCategory GetPreviousPlayableCategory(const OptionalCategory& category) const = 0;
};

template <class TLevelConfigData, class TCategoryConfigData, class TLevelSaveData>
class CategoryController final : public Common::AbstractController,
                                 public ICategoryController<TLevelConfigData, TCategoryConfigData> {
  using Base = ICategoryController<TLevelConfigData, TCategoryConfigData>;

 public:
  using typename Base::Category;
  using typename Base::CategoryList;
  using typename Base::OptionalCategory;
  using LevelLoads = ::Transitions::ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>;
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>;
  using LoadingCompleted = ::Loading::ILoadingCompletedStream;
  /// No particular category.
  static inline const OptionalCategory AllCategories{};

  using Inject = engine::di::Deps<LevelLoads, Configuration, ICategoryService, LoadingCompleted>;
  using Interfaces = engine::di::Interfaces<Base>;

  CategoryController(std::shared_ptr<LevelLoads> levelLoads, std::shared_ptr<Configuration> configuration,
                     std::shared_ptr<ICategoryService> categoryService, std::shared_ptr<LoadingCompleted> loadingCompleted)
      : levelLoads(std::move(levelLoads)),
        configuration(std::move(configuration)),
        categoryService(std::move(categoryService)),
        loadingCompleted(std::move(loadingCompleted)) {}

  const engine::rx::IReadOnlyReactiveProperty<OptionalCategory>& CurrentCategory() const override { return current; }
  const engine::rx::IReadOnlyReactiveProperty<OptionalCategory>& PreviousCategory() const override { return previous; }
  const engine::rx::IReadOnlyReactiveProperty<Category>& CompletedCategory() const override { return completed; }
  const engine::rx::IReadOnlyReactiveProperty<CategoryList>& PlayableCategories() const override { return playable; }
  const std::vector<Category>& CategoriesToBuy() const override { return categoriesToBuy; }
  bool UpdateEnabled() const override { return updateEnabled; }
  void UpdateEnabled(bool value) override { updateEnabled = value; }

  void SetCurrentCategory(OptionalCategory category) override {
    // The old value is saved before it is overwritten, so a subscriber of the current category
    // already reads the matching previous one. Setting animals while animals is current leaves
    // both properties at animals.
    previous.SetValue(current.Value());
    current.SetValue(std::move(category));
  }
  void SetCompletedCategory(Category category) override { completed.SetValue(std::move(category)); }
  void SetNextCategoryToCurrent() override {
    if (updateEnabled) SetCurrentCategory(GetNextPlayableCategory(current.Value()));
  }
  void SetPreviousCategoryToCurrent() override {
    if (updateEnabled) SetCurrentCategory(GetPreviousPlayableCategory(current.Value()));
  }
  OptionalCategory GetNextPlayableCategory(const OptionalCategory& category) const override {
    const auto& list = List();
    if (list.empty()) return AllCategories;
    // PositionOf gives -1 for AllCategories or an unlisted category, so the sum is 0 and the step
    // lands on the first entry. In a ring of three, position 2 gives 3, which is out of range and
    // wraps to entry 0.
    const size_t next = static_cast<size_t>(PositionOf(list, category) + 1);
    return next < list.size() ? list[next] : list[0];
  }
  OptionalCategory GetPreviousPlayableCategory(const OptionalCategory& category) const override {
    const auto& list = List();
    if (list.empty()) return AllCategories;
    // Signed arithmetic keeps results below zero recognisable: position 0 gives -1 and an unlisted
    // category gives -2, and both wrap to the last entry, 2 in a ring of three.
    int64_t previousIndex = PositionOf(list, category) - 1;
    if (previousIndex < 0) previousIndex = static_cast<int64_t>(list.size()) - 1;
    return list[static_cast<size_t>(previousIndex)];
  }

 protected:
  void InitializeController() override {
    updateEnabled = true;
    // Both callbacks capture this, so their subscriptions go into Disposable and must not outlive
    // the controller. A changed configuration or playability reaches the ring at the next loading
    // signal, not before.
    Disposable.Add(loadingCompleted->Subscribe([this](engine::rx::Unit) { RebuildPlayableCategories(); }));
    Disposable.Add(levelLoads->Subscribe([this](const ::Transitions::LoadedLevelData<TLevelConfigData, TLevelSaveData>& loaded) {
      const auto& config = configuration->Value();
      if (!config || !loaded.LevelConfiguration) return;
      const std::string& id = loaded.LevelConfiguration->CategoryId();
      // A level of no configured category (the daily puzzle's) keeps the current one.
      if (!config->ContainsCategory(id)) return;
      // Writes current directly instead of calling SetCurrentCategory, so previous keeps its value
      // and updateEnabled is not consulted.
      current.SetValue(OptionalCategory(config->GetCategoryConfiguration(id), true));
    }));
  }

 private:
  // Lets the step methods treat a ring not built yet like an empty one. The reference points into
  // the list that playable holds, so it must not be kept across a rebuild.
  const std::vector<OptionalCategory>& List() const {
    static const std::vector<OptionalCategory> none;
    return playable.Value() ? *playable.Value() : none;
  }
  static int64_t PositionOf(const std::vector<OptionalCategory>& list, const OptionalCategory& category) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == category) return static_cast<int64_t>(i);
    return -1;
  }
  // Collects both lists in locals and stores them after the walk, so the early returns leave the
  // results of the last completed rebuild in place.
  void RebuildPlayableCategories() {
    const auto& config = configuration->Value();
    if (!config) return;
    Category first;
    // There is no break: should several entries have Index 1, the last one becomes the start.
    for (const auto& entry : config->CategoryConfigurations())
      if (entry.second && entry.second->Index() == 1) first = entry.second;
    if (!first) {
      engine::core::Log::Error("No category of index 1: the playable categories are not rebuilt");
      return;
    }
    auto list = std::make_shared<std::vector<OptionalCategory>>();
    std::vector<Category> toBuy;
    const size_t count = config->CategoryConfigurations().size();
    Category category = first;
    // The ring is walked at most once around: a ring that never closes stops there.
    for (size_t step = 0; category && step < count; ++step) {
      // Playability filters this list alone; a shop product puts a category in toBuy whether or
      // not it is playable.
      if (categoryService->IsCategoryPlayable(category->Id())) list->push_back(OptionalCategory(category, true));
      if (!category->ShopProductId().empty()) toBuy.push_back(category);
      category = category->NextCategory();
      // The usual end of the walk. With animals, food and travel, the successor of travel is
      // animals again, so the loop leaves after three entries. A null successor ends it through
      // the loop condition.
      if (category && category->Index() == 1) break;
    }
    // The list is a fresh allocation each time, so the property receives a new pointer and
    // notifies even when the contents are unchanged.
    playable.SetValue(std::move(list));
    categoriesToBuy = std::move(toBuy);
  }

  std::shared_ptr<LevelLoads> levelLoads;
  std::shared_ptr<Configuration> configuration;
  std::shared_ptr<ICategoryService> categoryService;
  std::shared_ptr<LoadingCompleted> loadingCompleted;
  engine::rx::ReactiveProperty<OptionalCategory> current{AllCategories};
  engine::rx::ReactiveProperty<OptionalCategory> previous{AllCategories};
  engine::rx::ReactiveProperty<Category> completed{nullptr};
  // Null means no rebuild yet; an empty list means a rebuild found nothing playable.
  engine::rx::ReactiveProperty<CategoryList> playable{nullptr};
  std::vector<Category> categoriesToBuy;
  // False until InitializeController, so steps requested earlier are ignored.
  bool updateEnabled = false;
};

/// The gallery header's figures: the bar's horizontal scale (done / total,
/// not clamped; 0 when no playable category holds a level) and its text.
struct GalleryProgress {
  float scale = 0;
  std::string text;
};
inline GalleryProgress MakeGalleryProgress(int32_t done, int32_t total) {
  // Both operands are cast before dividing, since 12 / 30 in integers would be 0 instead of 0.4.
  // The text keeps the raw figures even for a zero total, such as 4/0.
  return {total == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(total),
          std::to_string(done) + "/" + std::to_string(total)};
}

/// The colour of the category at `index` (1-based); the default colour, with
/// an error line, when the asset holds no colour for it.
inline engine::core::Color CategoryColorAt(const std::vector<engine::core::Color>& colors, int32_t index) {
  // The lower bound is tested before the cast, because a negative index would become a huge
  // unsigned value. With two colours, index 2 reads element 1, while 0 and 3 fall through to the
  // default.
  if (index >= 1 && static_cast<size_t>(index) <= colors.size()) return colors[static_cast<size_t>(index) - 1];
  engine::core::Log::Error("No category colour for index " + std::to_string(index));
  return engine::core::Color{};
}

}  // namespace Lettora::Scripts::Runtime::Levels::Controllers
