/*
 * Groups themes into category rows and fills the recycled row objects the list hands over. Start
 * builds the rows and subscribes to the menu state and to three sources of change. The list then
 * calls RefreshVisualElement, which picks a row by index and passes it to SetThemes, and that
 * gives each theme to the menu controller. Later changes take the shorter path through
 * UpdateShownRows, which sends the themes already held by the items again without regrouping.
 * Construct has to run before Start, which uses all the injected objects except the menu states
 * without a null check.
 */
#include "meta/themes/theme_list.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/skip.h"
#include "engine/scene/game_object.h"

namespace Lettora::Scripts::Runtime::Themes {

namespace RxList = Plugins::RxInfiniteListV3;

// Compares each theme only with the last row, so equal categories must arrive side by side, which
// is what ThemesInMenuOrder is relied on for. Categories 1, 1, 2 give two rows of two and one
// themes; 1, 2, 1 would give three rows. An empty list gives no rows.
ThemeListData::ThemeListData(const std::vector<ColorsAndBackGround>& themes) {
  for (const ColorsAndBackGround& theme : ThemesInMenuOrder(themes)) {
    if (rows.empty() || rows.back().first != theme.ThemeCategory) rows.push_back({theme.ThemeCategory, {}});
    rows.back().second.push_back(theme);
  }
}

const ThemeListData::Row& ThemeListData::GetRowItems(int rowIndex) const {
  // A negative index throws as well. The check has to precede the cast, which would turn -1 into a
  // huge unsigned index.
  if (rowIndex < 0 || rowIndex >= RowCount()) throw std::out_of_range("Row index out of range in Theme List Data");
  return rows[static_cast<size_t>(rowIndex)];
}

void ThemeRowListItemExposer::SetThemes(const ThemeListData::Row& row, ThemesMenuController& menu) {
  const auto& [category, themes] = row;
  // Checked before any item is touched, so a row that is too long throws and leaves the items as
  // they were.
  if (themes.size() > items.size()) {
    throw std::logic_error("More data than exposers " + std::to_string(themes.size()) + " > " + std::to_string(items.size()) +
                           " Category " + std::to_string(static_cast<int32_t>(category)));
  }
  for (size_t i = 0; i < items.size(); ++i) {
    ThemeListItemExposer* item = items[i];
    if (!item) continue;
    // With 3 themes and 5 items, items 0 to 2 are switched on and 3 and 4 off. Both directions
    // matter because a row object is reused: an item hidden for a short category must come back
    // for a longer one.
    item->GetGameObject().SetActive(i < themes.size());
    if (i >= themes.size()) continue;
    menu.ListenTo(*item);
    menu.SetData(*item, themes[i]);
  }
}

void ThemeRowListItemExposer::UpdateLock(ThemesMenuController& menu) {
  for (ThemeListItemExposer* item : items) {
    // Items that SetThemes switched off are passed over, as they have no theme in the present
    // category.
    if (item && item->GetGameObject().ActiveSelf()) menu.SetData(*item, item->currentTheme);
  }
}

void ThemeListItemConfiguration::Construct(std::shared_ptr<ThemesMenuController> menuController,
                                           std::shared_ptr<ThemeController> themeController,
                                           std::shared_ptr<ThemeUnlockedController> unlocked,
                                           std::shared_ptr<IThemeSaveServices> themeSave,
                                           std::shared_ptr<::Transitions::ICurrentMenuStateController> states) {
  menu = std::move(menuController);
  themes = std::move(themeController);
  unlocks = std::move(unlocked);
  save = std::move(themeSave);
  menuStates = std::move(states);
}

// The callbacks capture this, so they must be cut off before the object goes away.
ThemeListItemConfiguration::~ThemeListItemConfiguration() { subscriptions.Dispose(); }

// Replaces the whole object, so references obtained earlier from Data() or GetRowItems() no longer
// hold after this call.
void ThemeListItemConfiguration::Rebuild() { data = std::make_unique<ThemeListData>(menu->ActiveThemes()); }

void ThemeListItemConfiguration::Start() {
  // The rows must exist before Enabled can turn true, because RefreshVisualElement only logs an
  // error while there is no data.
  Rebuild();
  StartElementIndex.SetValue(0);
  ManualDragEnabled.SetValue(true);
  ListLinearDrag.SetValue(1);
  ListGeometricDrag.SetValue(0.999f);
  // Runs only while the themes menu is the current one; without a menu flow (a test) it runs at once.
  if (menuStates) {
    subscriptions.Add(menuStates->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& state) {
      const bool shown = state.Current == ::Transitions::MenuType::ThemeMenu;
      // Regroups only on the change from off to on, and before Enabled is set, so whatever reacts
      // to it finds the new rows. Further states of the same open menu leave the rows alone.
      if (shown && !Enabled.Value()) Rebuild();
      Enabled.SetValue(shown);
    }));
  } else {
    Enabled.SetValue(true);
  }
  // A lock or the choice can move with the save, the unlocked themes and the chosen theme.
  subscriptions.Add((save->CurrentSave().AsObservable() | engine::rx::Skip(1))
                        .Subscribe([this](const RewardedVideoThemeSave&) { UpdateShownRows(); }));
  // Skip(1) drops the first value of the stream, so only what follows it refreshes the rows.
  subscriptions.Add((unlocks->UnlockedThemes().AsObservable() | engine::rx::Skip(1))
                        .Subscribe([this](const std::vector<ColorsAndBackGround>&) { UpdateShownRows(); }));
  subscriptions.Add((themes->CurrentTheme().AsObservable() | engine::rx::Skip(1))
                        .Subscribe([this](const std::optional<ColorsAndBackGround>&) { UpdateShownRows(); }));
}

void ThemeListItemConfiguration::UpdateShownRows() {
  // Changes that come while the list is off are ignored here; with a menu flow, the rows are built
  // anew when the menu is next shown.
  if (!Enabled.Value()) return;
  ThemesMenuController* controller = menu.get();
  ListApplyOnAllListElementsIntentSubject.OnNext(
      [controller](const std::vector<RxList::IndexedVisual<ThemeRowListItemExposer>>& rows) {
        for (const auto& row : rows) row.VisualElement->UpdateLock(*controller);
      });
}

void ThemeListItemConfiguration::RefreshVisualElement(int index, ThemeRowListItemExposer& row, RxList::RefreshReason reason) {
  if (!data) {
    engine::core::Log::Error("ThemeListItemConfiguration - currentListData = null");
    return;
  }
  row.isFirst = index == 0;
  // With 4 rows, index 3 is the last; a single row is both first and last.
  row.isLast = index == data->RowCount() - 1;
  const bool shows = reason == RxList::RefreshReason::Show || reason == RxList::RefreshReason::ShowInstant ||
                     reason == RxList::RefreshReason::ManualRefresh;
  // An index outside the rows hides the element instead of reaching the throw in GetRowItems, and
  // so does any reason not listed above.
  if (shows && index >= 0 && index < data->RowCount()) {
    row.GetGameObject().SetActive(true);
    row.SetThemes(data->GetRowItems(index), *menu);
  } else {
    row.GetGameObject().SetActive(false);
  }
}

}  // namespace Lettora::Scripts::Runtime::Themes
