#pragma once
/// A configured level and a category of levels, generic over the game's level
/// payload (TLevelConfigData) and category payload (TCategoryConfigData).
///
/// Built once per load and not changed afterwards, except the category ring
/// (PreviousCategory / NextCategory), which the loader closes while building.
/// The payload is immutable and shared: a generated or re-dated level refers
/// to the very payload object of the level it was made from.
///
/// The categories of a configuration live in one ring object
/// (CategoryConfiguration::MakeRing); every handle of a category shares that
/// object's ownership, so a category kept after its configuration is freed
/// still leads to its neighbours. The links themselves own nothing: no cycle.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"
#include "platform/config/key_errors.h"

namespace Common::LevelConfig {

enum class LevelType : int32_t { Classic = 0, DailyPuzzle = 1 };

template <class TLevelConfigData>
class ILevelConfiguration {
 public:
  using Payload = std::shared_ptr<const TLevelConfigData>;
  virtual ~ILevelConfiguration() = default;

  /// Classic: the 1-based position in play order. Daily: the date's digits yyyyMMdd as a number.
  virtual int32_t LevelIndex() const = 0;
  virtual const std::string& Id() const = 0;
  /// Empty for a daily level.
  virtual const std::string& CategoryId() const = 0;
  virtual const Payload& LevelConfigData() const = 0;
  virtual LevelConfig::LevelType LevelType() const = 0;
  virtual bool IsVirtual() const = 0;
  virtual bool RequireAdDisplay() const = 0;
  virtual int32_t RequiredCompletedLevels() const = 0;
  virtual bool Premium() const = 0;
  /// The daily level's day; for a classic level the day the configuration was loaded.
  virtual const engine::core::DateTime& Date() const = 0;
  virtual int32_t DailyIndex() const = 0;
  /// Same id; false for an absent level.
  virtual bool Equals(const ILevelConfiguration* other) const = 0;
  /// A new level with this one's fields but `newDate` and `dailyIndex`, keeping this one's LevelIndex.
  virtual std::shared_ptr<ILevelConfiguration> CopyWithNewDate(const engine::core::DateTime& newDate,
                                                               int32_t dailyIndex) const = 0;
};

template <class TLevelConfigData>
class LevelConfiguration final : public ILevelConfiguration<TLevelConfigData> {
 public:
  using Payload = typename ILevelConfiguration<TLevelConfigData>::Payload;

  LevelConfiguration(int32_t levelIndex, std::string id, std::string categoryId, LevelConfig::LevelType levelType,
                     engine::core::DateTime date, int32_t dailyIndex, bool isVirtual, Payload levelConfigData,
                     bool requireAdDisplay, int32_t requiredCompletedLevels, bool premium)
      : id_(std::move(id)),
        categoryId_(std::move(categoryId)),
        requireAdDisplay_(requireAdDisplay),
        requiredCompletedLevels_(requiredCompletedLevels),
        premium_(premium),
        isVirtual_(isVirtual),
        levelConfigData_(std::move(levelConfigData)),
        levelType_(levelType),
        date_(date),
        dailyIndex_(dailyIndex),
        classicLevelIndex_(levelIndex) {}

  int32_t LevelIndex() const override {
    if (levelType_ == LevelConfig::LevelType::Classic) return classicLevelIndex_;
    return date_.Year() * 10000 + date_.Month() * 100 + date_.Day();
  }
  void LevelIndex(int32_t value) { classicLevelIndex_ = value; }
  const std::string& Id() const override { return id_; }
  void Id(std::string value) { id_ = std::move(value); }
  const std::string& CategoryId() const override { return categoryId_; }
  void CategoryId(std::string value) { categoryId_ = std::move(value); }
  const Payload& LevelConfigData() const override { return levelConfigData_; }
  void LevelConfigData(Payload value) { levelConfigData_ = std::move(value); }
  LevelConfig::LevelType LevelType() const override { return levelType_; }
  bool IsVirtual() const override { return isVirtual_; }
  bool RequireAdDisplay() const override { return requireAdDisplay_; }
  int32_t RequiredCompletedLevels() const override { return requiredCompletedLevels_; }
  bool Premium() const override { return premium_; }
  const engine::core::DateTime& Date() const override { return date_; }
  int32_t DailyIndex() const override { return dailyIndex_; }

  bool Equals(const ILevelConfiguration<TLevelConfigData>* other) const override {
    return other != nullptr && other->Id() == id_;
  }

  std::shared_ptr<ILevelConfiguration<TLevelConfigData>> CopyWithNewDate(const engine::core::DateTime& newDate,
                                                                         int32_t dailyIndex) const override {
    return std::make_shared<LevelConfiguration>(LevelIndex(), id_, categoryId_, levelType_, newDate, dailyIndex,
                                                isVirtual_, levelConfigData_, requireAdDisplay_,
                                                requiredCompletedLevels_, premium_);
  }

 private:
  std::string id_;
  std::string categoryId_;
  bool requireAdDisplay_;
  int32_t requiredCompletedLevels_;
  bool premium_;
  bool isVirtual_;
  Payload levelConfigData_;
  LevelConfig::LevelType levelType_;
  engine::core::DateTime date_;
  int32_t dailyIndex_;
  int32_t classicLevelIndex_;
};

template <class TLevelConfigData, class TCategoryConfigData>
class ICategoryConfiguration {
 public:
  using Level = std::shared_ptr<ILevelConfiguration<TLevelConfigData>>;
  using Category = std::shared_ptr<ICategoryConfiguration>;
  virtual ~ICategoryConfiguration() = default;

  /// 1-based position in the asset.
  virtual int32_t Index() const = 0;
  virtual const std::string& Id() const = 0;
  /// "Category_" + Id + "_Name".
  virtual std::string LocalizationKeyName() const = 0;
  /// The store product that unlocks the category; empty when none.
  virtual const std::string& ShopProductId() const = 0;
  virtual int32_t SoftCurrencyCost() const = 0;
  virtual const std::shared_ptr<const TCategoryConfigData>& CategoryConfigData() const = 0;
  /// The category's levels in asset order.
  virtual std::vector<Level>& Levels() = 0;
  virtual const std::vector<Level>& Levels() const = 0;
  /// The ring of categories: the first one's previous is the last, the last one's next is the first.
  /// A link may only lead to a category of the same ring.
  virtual Category PreviousCategory() const = 0;
  virtual void PreviousCategory(const Category& category) = 0;
  virtual Category NextCategory() const = 0;
  virtual void NextCategory(const Category& category) = 0;
  virtual bool Equals(const ICategoryConfiguration* other) const = 0;
};

template <class TLevelConfigData, class TCategoryConfigData>
class CategoryConfiguration final : public ICategoryConfiguration<TLevelConfigData, TCategoryConfigData> {
  using Base = ICategoryConfiguration<TLevelConfigData, TCategoryConfigData>;

 public:
  using Level = typename Base::Level;
  using Category = typename Base::Category;

  /// A category outside any ring: no neighbours until MakeRing takes it.
  CategoryConfiguration(int32_t index, std::string id, int32_t softCurrencyCost,
                        std::shared_ptr<const TCategoryConfigData> categoryConfigData, std::vector<Level> levels,
                        std::string shopProductId)
      : index_(index),
        id_(std::move(id)),
        shopProductId_(std::move(shopProductId)),
        softCurrencyCost_(softCurrencyCost),
        categoryConfigData_(std::move(categoryConfigData)),
        levels_(std::move(levels)) {}
  // A copy would carry links into a ring that does not hold it.
  CategoryConfiguration(const CategoryConfiguration&) = delete;
  CategoryConfiguration& operator=(const CategoryConfiguration&) = delete;

  /// Takes the categories, in ring order, into one ring object and links each
  /// to its neighbours (a single category is its own). The handles come back
  /// in the same order; each keeps the whole ring alive.
  static std::vector<Category> MakeRing(std::vector<std::unique_ptr<CategoryConfiguration>> members) {
    auto ring = std::make_shared<std::vector<std::unique_ptr<CategoryConfiguration>>>(std::move(members));
    const size_t count = ring->size();
    std::vector<Category> handles;
    handles.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      if (!(*ring)[i]) throw std::invalid_argument("a category ring cannot hold an absent category");
    }
    for (size_t i = 0; i < count; ++i) {
      CategoryConfiguration& member = *(*ring)[i];
      member.ring_ = ring;
      member.previous_ = (*ring)[(i + count - 1) % count].get();
      member.next_ = (*ring)[(i + 1) % count].get();
      handles.emplace_back(ring, &member);
    }
    return handles;
  }

  int32_t Index() const override { return index_; }
  const std::string& Id() const override { return id_; }
  std::string LocalizationKeyName() const override { return "Category_" + id_ + "_Name"; }
  const std::string& ShopProductId() const override { return shopProductId_; }
  int32_t SoftCurrencyCost() const override { return softCurrencyCost_; }
  const std::shared_ptr<const TCategoryConfigData>& CategoryConfigData() const override { return categoryConfigData_; }
  std::vector<Level>& Levels() override { return levels_; }
  const std::vector<Level>& Levels() const override { return levels_; }
  /// Null outside a ring.
  Category PreviousCategory() const override { return HandleOf(previous_); }
  /// Relinks within the ring; a category of another ring (or none) raises InvalidOperationException.
  void PreviousCategory(const Category& category) override { previous_ = RingMember(category); }
  Category NextCategory() const override { return HandleOf(next_); }
  void NextCategory(const Category& category) override { next_ = RingMember(category); }
  bool Equals(const Base* other) const override { return other != nullptr && other->Id() == id_; }

 private:
  /// A neighbour's handle shares the ring's ownership, as the caller's handle does.
  Category HandleOf(CategoryConfiguration* neighbour) const {
    if (neighbour == nullptr) return nullptr;
    return Category(ring_.lock(), neighbour);
  }
  CategoryConfiguration* RingMember(const Category& category) const {
    auto* member = dynamic_cast<CategoryConfiguration*>(category.get());
    const bool sameRing = member != nullptr && !ring_.expired() && !ring_.owner_before(member->ring_) &&
                          !member->ring_.owner_before(ring_);
    if (!sameRing) {
      throw Common::InvalidOperationException("the category \"" + id_ +
                                              "\" can only be linked to a category of its own ring");
    }
    return member;
  }

  int32_t index_;
  std::string id_;
  std::string shopProductId_;
  int32_t softCurrencyCost_;
  std::shared_ptr<const TCategoryConfigData> categoryConfigData_;
  std::vector<Level> levels_;
  // The ring object that holds this category; weak, since it owns this category.
  std::weak_ptr<void> ring_;
  CategoryConfiguration* previous_ = nullptr;
  CategoryConfiguration* next_ = nullptr;
};

}  // namespace Common::LevelConfig
