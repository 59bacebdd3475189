#include "game/levels/gallery/level_menu_views.h"

#include <utility>

#include "engine/scene/game_object.h"

namespace Lettora::Scripts::Runtime::Levels::Components {

namespace {

struct Step {
  std::string_view passing;  ///< the animation's own state, entered first (empty: none)
  std::string_view rest;     ///< the state it leads to
};

const std::map<std::string_view, Step>& Steps() {
  static const std::map<std::string_view, Step> kSteps = {
      {"UnlockedInstant", {"", "Unlocked"}},
      {"CompletedInstant", {"", "Completed"}},
      {"RewardedAdLockedInstant", {"", "RewardedAdLocked"}},
      {"RequiredCompletedLevelLockedInstant", {"", "RequiredCompletedLevelLocked"}},
      {"Complete", {"Complete", "Completed"}},
      {"RewardedAdUnlock", {"RewardedAdUnlock", "Unlocked"}},
      {"RequiredCompletedLevelUnlock", {"RequiredCompletedLevelUnlock", "Unlocked"}},
      {"FeedbackPressed", {"", "PressedOver"}},
      {"ShowFadeIn", {"", "Shown"}},
      {"ShowLeftToRight", {"DummyShownTransition", "Shown"}},
      {"ShowRightToLeft", {"DummyShownTransition", "Shown"}},
      {"HideFadeOut", {"", "Hidden"}},
      {"HideLeftToRight", {"HideLeftToRight", "Hidden"}},
      {"HideRightToLeft", {"HideRightToLeft", "Hidden"}},
      {"CompleteCategory", {"CompleteCategory", "CategoryCompleted"}},
  };
  return kSteps;
}

}  // namespace

void InstantAnimatorPort::SetTrigger(std::string_view parameter) {
  const auto it = Steps().find(parameter);
  if (it == Steps().end()) return;
  const Step& step = it->second;
  // A press is a layer of its own: the item keeps its look.
  if (step.rest != "PressedOver") look = std::string(step.rest);
  if (!step.passing.empty()) states.OnNext(std::string(step.passing));
  states.OnNext(std::string(step.rest));
}

}  // namespace Lettora::Scripts::Runtime::Levels::Components

namespace Lettora::Scripts::Runtime::Levels {

namespace {

bool Locked(const std::string& look) { return look == "RewardedAdLocked" || look == "RequiredCompletedLevelLocked"; }

}  // namespace

void LevelListItemView::Start() {
  if (auto* b = button.Get()) {
    click = b->OnClick().Subscribe([this](engine::rx::Unit) {
      TwoLevelsListItemExposer* r = row.Get();
      if (r && r->HasItem(side) && r->Item(side).LevelConf()) r->Item(side).OnButtonClick();
    });
  }
}

void LevelListItemView::LateUpdate() {
  TwoLevelsListItemExposer* r = row.Get();
  const bool shown = r && r->HasItem(side) && r->Item(side).Active && r->Item(side).LevelConf();
  if (auto* object = item.Get()) object->SetActive(shown);
  if (auto* t = number.Get()) t->SetText(shown ? r->Item(side).LevelNumberText : std::string());
  std::string look;
  if (shown) {
    LevelListItemExposer& item = r->Item(side);
    if (const auto* port = dynamic_cast<const Components::InstantAnimatorPort*>(&item.Animator())) look = port->Look();
    item.GreyScale = Locked(look) ? 1.0f : 0.0f;
    item.Tick();
    if (auto* g = background.Get()) g->SetColor(item.BackgroundColor);
    if (auto* t = number.Get()) t->SetColor(item.LevelNumberColor);
  }
  if (auto* t = lock.Get()) t->SetText(shown && Locked(look) ? r->Item(side).LockText : std::string());
  if (auto* mark = completedMark.Get()) mark->SetActive(shown && look == "Completed");
}

void LevelMenuHeaderView::LateUpdate() {
  if (!header) return;
  if (auto* t = categoryName.Get()) t->SetText(header->CategoryName);
  if (auto* t = progression.Get()) t->SetText(header->ProgressionText);
  if (auto* b = bar.Get()) b->SetLocalScale(header->ProgressionbarScale);
}

void LevelMenuGalleryController::InitializeController() {
  using ::Transitions::MenuType;
  Disposable.Add(deps.menuStates->Subscribe([this](const ::Transitions::MenuState& state) {
    if (state.IsOpen(MenuType::LevelMenu)) {
      Show();
    } else if (shown && !state.IsVisible(MenuType::LevelMenu)) {
      shown = false;
      deps.levelList->HideFadeOut();
    }
  }));
  Disposable.Add(deps.categories->CurrentCategory().Subscribe([this](const GalleryController::OptionalCategory& category) {
    if (!shown || !category.HasValue() || !category.Value()) return;
    deps.header->SetData(category.Value());
    deps.levelList->RefreshItems();
  }));
  Disposable.Add(deps.previous->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
    if (shown) deps.categories->SetPreviousCategoryToCurrent();
  }));
  Disposable.Add(deps.next->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
    if (shown) deps.categories->SetNextCategoryToCurrent();
  }));
}

void LevelMenuGalleryController::Show() {
  shown = true;
  GalleryController& categories = *deps.categories;
  auto current = categories.CurrentCategory().Value();
  if (!current.HasValue() || !current.Value()) {
    const auto& playable = categories.PlayableCategories().Value();
    if (!playable || playable->empty()) return;
    // Setting it refreshes the list and the header through the subscription above.
    categories.SetCurrentCategory(playable->front());
  } else {
    deps.header->SetData(current.Value());
    deps.levelList->RefreshItems();
  }
  deps.levelList->SetSelectedLevel();
  deps.levelList->ShowFadeIn();
}

}  // namespace Lettora::Scripts::Runtime::Levels
