#pragma once
/// The themes menu's list on the recycling list: one row per theme category,
/// categories in the order of their values, each row's themes by level (list
/// order kept among equal levels). The rows are filled as the list shows
/// them; the list runs only while the themes menu is the current menu, and
/// the rows on screen re-read their locks whenever the theme save, the
/// unlocked themes or the chosen theme change.

#include <memory>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "meta/themes/themes_menu.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/lists/infinite/infinite_list_contracts.h"

namespace Lettora::Scripts::Runtime::Themes {

/// The rows of the list: each a category and its themes in menu order.
class ThemeListData {
 public:
  using Row = std::pair<ThemeCategory, std::vector<ColorsAndBackGround>>;
  explicit ThemeListData(const std::vector<ColorsAndBackGround>& themes);
  int RowCount() const { return static_cast<int>(rows.size()); }
  /// Raises std::out_of_range "Row index out of range in Theme List Data" past the last row.
  const Row& GetRowItems(int rowIndex) const;

 private:
  std::vector<Row> rows;
};

/// One row of the list: as many theme items as the largest category has themes.
class ThemeRowListItemExposer final : public engine::scene::Behaviour,
                                      public Plugins::RxInfiniteListV3::IVisualElementExposer {
 public:
  static constexpr float kSize = 360;
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
  bool IsFirst() const override { return isFirst; }
  bool IsLast() const override { return isLast; }
  float Size() const override { return kSize; }
  /// Fills the first items with `row`'s themes and hides the rest; more themes than items is an error.
  void SetThemes(const ThemeListData::Row& row, ThemesMenuController& menu);
  void UpdateLock(ThemesMenuController& menu);

  std::vector<ThemeListItemExposer*> items;
  bool isFirst = false;
  bool isLast = false;
};

class ThemeListItemConfiguration final
    : public Plugins::RxInfiniteListV3::MonoInfiniteListConfiguration<ThemeRowListItemExposer> {
 public:
  using Inject = engine::di::Deps<ThemesMenuController, ThemeController, ThemeUnlockedController, IThemeSaveServices,
                                  engine::di::Optional<::Transitions::ICurrentMenuStateController>>;
  void Construct(std::shared_ptr<ThemesMenuController> menu, std::shared_ptr<ThemeController> themes,
                 std::shared_ptr<ThemeUnlockedController> unlocks, std::shared_ptr<IThemeSaveServices> save,
                 std::shared_ptr<::Transitions::ICurrentMenuStateController> menuStates);
  ~ThemeListItemConfiguration() override;

  void RefreshVisualElement(int index, ThemeRowListItemExposer& row,
                            Plugins::RxInfiniteListV3::RefreshReason reason) override;
  void InformItemEvent(int, ThemeRowListItemExposer&, Plugins::RxInfiniteListV3::ItemEventInformation) override {}
  void HandleDragEvent(bool) override {}
  void HandleOverDragEvent(float) override {}

  /// The rows, rebuilt from the active theme list.
  const ThemeListData& Data() const { return *data; }
  void Start() override;

 private:
  void Rebuild();
  void UpdateShownRows();

  std::shared_ptr<ThemesMenuController> menu;
  std::shared_ptr<ThemeController> themes;
  std::shared_ptr<ThemeUnlockedController> unlocks;
  std::shared_ptr<IThemeSaveServices> save;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menuStates;
  std::unique_ptr<ThemeListData> data;
  engine::rx::CompositeDisposable subscriptions;
};

}  // namespace Lettora::Scripts::Runtime::Themes
