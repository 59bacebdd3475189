#pragma once
/// The level list's member definitions, over a game's types: included by the
/// library of each game that instantiates the list (level_list.cpp for the
/// shipped game).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/levels/category_rules.h"
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/over_drag.h"

namespace Lettora::Scripts::Runtime::Levels {

namespace LevelListDetail {

using engine::core::Color;

inline Color Blend(const Color& from, const Color& to, float g) {
  return {from.r * (1 - g) + to.r * g, from.g * (1 - g) + to.g * g, from.b * (1 - g) + to.b * g,
          from.a * (1 - g) + to.a * g};
}

/// The id read as a decimal integer and written back ("007" names sprite "7").
inline std::string SpriteName(const std::string& id) {
  int64_t value = 0;
  const char* end = id.data() + id.size();
  const auto [ptr, error] = std::from_chars(id.data(), end, value);
  // An id that is not a decimal number names its sprite as written.
  if (error != std::errc() || ptr != end) return id;
  return std::to_string(value);
}

inline void SetInstantLook(Components::LevelListItemReceiver& receiver, LevelListItemVisualState state) {
  switch (state) {
    case LevelListItemVisualState::Completed: return receiver.CompletedInstantSet();
    case LevelListItemVisualState::RewardedAdLocked: return receiver.RewardedAdLockedInstantSet();
    case LevelListItemVisualState::RequiredCompletedLevelsLocked: return receiver.RequiredCompletedLevelLockedInstantSet();
    case LevelListItemVisualState::Unlocked: break;
  }
  receiver.UnlockedInstantSet();
}

}  // namespace LevelListDetail

// ---------------------------------------------------------------------------
// LevelListItemExposer

template <class TGame>
BasicLevelListItemExposer<TGame>::BasicLevelListItemExposer(std::shared_ptr<const Context> context, LevelListItemAnimator animator)
    : context(std::move(context)), animator(std::move(animator)) {
  if (!this->animator.ListItemAcReceiver || !this->animator.ListItemAcDispatcher) {
    throw std::invalid_argument("A level list item needs its animator's receiver and dispatcher");
  }
  Components::LevelListItemDispatcher& states = *this->animator.ListItemAcDispatcher;
  // An unlock or completion plays from its state's entry until the look it leads to is entered.
  const struct {
    engine::rx::Subject<engine::rx::Unit>* entered;
    bool playing;
  } looks[] = {
      {&states.BaseLayerCompleteEnterSubject, true},
      {&states.BaseLayerRewardedAdUnlockEnterSubject, true},
      {&states.BaseLayerRequiredCompletedLevelUnlockEnterSubject, true},
      {&states.BaseLayerCategoryUnlockEnterSubject, true},
      {&states.BaseLayerCompletedEnterSubject, false},
      {&states.BaseLayerUnlockedEnterSubject, false},
  };
  for (const auto& look : looks) {
    stateSubscriptions.Add(look.entered->Subscribe([this, playing = look.playing](const engine::rx::Unit&) {
      if (this->context->playingAnimation) this->context->playingAnimation->Dispatch(playing);
    }));
  }
}

template <class TGame>
BasicLevelListItemExposer<TGame>::~BasicLevelListItemExposer() {
  stateSubscriptions.Dispose();
  pendingRemoval.Kill();
}

template <class TGame>
void BasicLevelListItemExposer<TGame>::Init(CategoryRef category, LevelRef level, int32_t completedLevels, bool completed,
                                std::shared_ptr<PendingAnimations> animations) {
  catConf = std::move(category);
  levelConf = std::move(level);
  levelAnimations = std::move(animations);
  UpdateColors();
  if (!levelConf) return;
  const bool playAnimation = HasPendingAnimation();
  LevelListDetail::SetInstantLook(*animator.ListItemAcReceiver, GetInitialState(levelConf->Id(), completed, playAnimation, catConf));
  const auto& localization = *context->localization;
  if (completedLevels < levelConf->RequiredCompletedLevels()) {
    LockText = localization.Get("Level_List_Item_Locked_Required_Completed_Levels", "Complete {0}/{1}",
                                {std::to_string(completedLevels), std::to_string(levelConf->RequiredCompletedLevels())});
  }
  if (levelConf->RequireAdDisplay()) LockText = localization.Get("Level_List_Item_Free", "GRATUIT");
  ImageSprite = LevelListDetail::SpriteName(levelConf->Id());
  CategoryImageSprite = catConf ? LevelListDetail::SpriteName(catConf->Id()) : std::string();
  LevelNumberText = levelConf->Id();
}

template <class TGame>
bool BasicLevelListItemExposer<TGame>::HasPendingAnimation() const {
  return levelAnimations && levelConf && levelAnimations->count(levelConf->Id()) > 0;
}

template <class TGame>
LevelListItemVisualState BasicLevelListItemExposer<TGame>::GetInitialState(const std::string& levelId, bool completed, bool playAnimation,
                                                               const CategoryRef& category) const {
  // A pending animation starts from the look before it: the animation leads to the new one.
  if (completed) return playAnimation ? LevelListItemVisualState::Unlocked : LevelListItemVisualState::Completed;
  if (category && !category->ShopProductId().empty()) return LevelListItemVisualState::Unlocked;
  const bool requireAd = levelConf && levelConf->RequireAdDisplay();
  const bool requireLevels = levelConf && levelConf->RequiredCompletedLevels() >= 1;
  if (!requireAd && !requireLevels) return LevelListItemVisualState::Unlocked;
  if (!playAnimation && context->unlockedLevels && context->unlockedLevels->HasUnlockedContent(levelId)) {
    return LevelListItemVisualState::Unlocked;
  }
  return requireAd ? LevelListItemVisualState::RewardedAdLocked : LevelListItemVisualState::RequiredCompletedLevelsLocked;
}

template <class TGame>
void BasicLevelListItemExposer<TGame>::UpdateColors() {
  if (!catConf) return;
  const float g = GreyScale;
  BackgroundColor = LevelListDetail::Blend(Controllers::CategoryColorAt(context->categoryAltColors, catConf->Index()), BackgroundLockedColor, g);
  LevelNumberColor = LevelListDetail::Blend(Controllers::CategoryColorAt(context->categoryColors, catConf->Index()), LevelNumberLockedColor, g);
}

template <class TGame>
void BasicLevelListItemExposer<TGame>::Tick() {
  if (GreyScale == previousGreyScale) return;
  UpdateColors();
  previousGreyScale = GreyScale;
}

template <class TGame>
void BasicLevelListItemExposer<TGame>::PlayAnimations() {
  if (!HasPendingAnimation()) return;
  const std::string id = levelConf->Id();
  switch (levelAnimations->at(id)) {
    case AnimationType::LevelUnlockRewardedAd:
      animator.ListItemAcReceiver->RewardedAdUnlockSet();
      if (context->lightVibration) context->lightVibration->Vibrate();
      Components::PlaySound(animator.SoundWhenUnlock);
      break;
    case AnimationType::LevelUnlockCompletedRequiredLevels:
      animator.ListItemAcReceiver->RequiredCompletedLevelUnlockSet();
      Components::PlaySound(animator.SoundWhenUnlock);
      break;
    case AnimationType::LevelCompleted:
      animator.ListItemAcReceiver->CompleteSet();
      Components::PlaySound(animator.SoundWhenComplete);
      break;
    default:
      throw std::out_of_range("Level list item: no level animation of kind " +
                              std::to_string(static_cast<int32_t>(levelAnimations->at(id))));
  }
  pendingRemoval.Kill();
  if (!context->tweens) return;
  pendingRemoval = context->tweens->CreateSequence();
  pendingRemoval.AppendInterval(0.5).AppendCallback([animations = levelAnimations, id] { animations->erase(id); }).Play();
}

template <class TGame>
void BasicLevelListItemExposer<TGame>::Reset() {
  levelConf = nullptr;
  ImageSprite.clear();
  levelAnimations = nullptr;
  pendingRemoval.Kill();
}

template <class TGame>
void BasicLevelListItemExposer<TGame>::OnButtonClick() {
  animator.ListItemAcReceiver->FeedbackPressedSet();
  Components::PlaySound(animator.SoundWhenClick);
}

// ---------------------------------------------------------------------------
// TwoLevelsListItemExposer

template <class TGame>
typename BasicTwoLevelsListItemExposer<TGame>::ItemType& BasicTwoLevelsListItemExposer<TGame>::Item(size_t side) {
  if (!items[side]) items[side] = std::make_unique<ItemType>(context, ItemAnimators[side]);
  return *items[side];
}

template <class TGame>
void BasicTwoLevelsListItemExposer<TGame>::Init(const std::array<LevelRef, 2>& levels, const User::IUserSaveData<float>& userSaveData,
                                    std::shared_ptr<PendingAnimations> levelAnimations, const CategoryRef& category) {
  Item(0).Reset();
  Item(1).Reset();
  for (size_t side = 0; side < 2; ++side) {
    if (!levels[side]) continue;
    const bool completed = levelService && levelService->IsLevelCompleted(*levels[side]);
    Item(side).Init(category, levels[side], userSaveData.NbLevels(), completed, levelAnimations);
  }
}

// ---------------------------------------------------------------------------
// LevelListConfiguration

template <class TGame>
void BasicLevelListConfiguration<TGame>::Construct(
    std::shared_ptr<LevelService> levelService_,
    std::shared_ptr<::Common::Vibrations::Runtime::ISimpleLightVibrationStream> lightVibration_,
    std::shared_ptr<SaveProperty> currentUserSave_, std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState_,
    std::shared_ptr<Gallery> categoryController_, std::shared_ptr<typename TGame::Popups> popupStates_,
    std::shared_ptr<Clicks> levelClicks_,
    std::shared_ptr<Animations::Entities::IListItemAnimationsController> listItemAnimations_,
    std::shared_ptr<Context> itemContext_) {
  levelService = std::move(levelService_);
  lightVibration = std::move(lightVibration_);
  currentUserSave = std::move(currentUserSave_);
  menuState = std::move(menuState_);
  categoryController = std::move(categoryController_);
  popupStates = std::move(popupStates_);
  levelClicks = std::move(levelClicks_);
  listItemAnimations = std::move(listItemAnimations_);
  itemContext = std::move(itemContext_);
}

template <class TGame>
bool BasicLevelListConfiguration<TGame>::SplashMenuOpen() const {
  return menuState && GalleryShown(menuState->CurrentMenuState().Value());
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::Start() {
  if (ShowHideDispatcher) {
    disposables.Add(ShowHideDispatcher->BaseLayerHiddenEnterSubject.Subscribe([this](const engine::rx::Unit&) {
      Enabled.SetValue(false);
      ManualDragEnabled.SetValue(false);
    }));
  }
  if (listItemAnimations) {
    disposables.Add(listItemAnimations->AnimationRequests().Subscribe(
        [this](const Animations::Entities::ListItemAnimationRequest& request) {
          switch (request.Type) {
            case AnimationType::LevelUnlockRewardedAd:
            case AnimationType::LevelCompleted:
              (*levelAnimations)[request.Id] = request.Type;
              break;
            case AnimationType::DisplayLevelListLeftToRight:
            case AnimationType::DisplayLevelListRightToLeft: {
              // Shown at the next pass of the show/hide animator through its hidden state.
              displayRequestWait.Dispose();
              if (!ShowHideDispatcher) break;
              auto done = std::make_shared<bool>(false);
              displayRequestWait = ShowHideDispatcher->BaseLayerDummyTransitionHiddenEnterSubject.Subscribe(
                  [this, done, kind = request.Type](const engine::rx::Unit&) {
                    if (*done) return;
                    *done = true;
                    DisplayShowAnimation(kind);
                  });
              break;
            }
            case AnimationType::HideLevelListLeftToRight:
            case AnimationType::HideLevelListRightToLeft:
              HideMenuAnimation(request.Type);
              break;
            case AnimationType::CategoryCompleted:
              categoryAnimations[request.Id] = request.Type;
              break;
            default:
              break;
          }
        }));
  }
  if (menuState) {
    disposables.Add(menuState->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) {
      if (GalleryShown(state) && categoryController &&
          categoryController->CurrentCategory().Value().HasValue()) {
        RefreshItems();
        PlayAnimations();
        ManualDragEnabled.SetValue(true);
      } else {
        ManualDragEnabled.SetValue(false);
      }
    }));
  }
  if (popupStates) {
    disposables.Add(popupStates->Subscribe([this](const typename TGame::PopupStateValue& state) {
      ManualDragEnabled.SetValueAndForceNotify(state.TransitionState == ::Popups::PopupTransitionState::Closed);
    }));
  }
  StartElementIndex.SetValue(0);
  ListLinearDrag.SetValue(1);
  ListGeometricDrag.SetValue(0.999f);
  ListScrollThreshold.SetValue(9);
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::Update() {
  using Plugins::RxInfiniteListV3::Orientation;
  if (!FlipsOrientationOnRightShift || !this->GetScene().Manager().GetInput().GetKeyDown(engine::scene::KeyCode::RightShift)) return;
  ListReactiveOrientation.SetValue(ListReactiveOrientation.Value() == Orientation::Downwards ? Orientation::Upwards
                                                                                             : Orientation::Downwards);
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::OnDestroy() {
  disposables.Dispose();
  displayRequestWait.Dispose();
  for (auto& [row, subscriptions] : rowListening) {
    for (auto& subscription : subscriptions) subscription.Dispose();
  }
  rowListening.clear();
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::CancelClickListening(Row& row) {
  auto it = rowListening.find(&row);
  if (it == rowListening.end()) return;
  std::vector<engine::rx::Disposable> subscriptions = std::move(it->second);
  rowListening.erase(it);
  for (auto& subscription : subscriptions) subscription.Dispose();
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::RefreshVisualElement(int index, Row& row, Reason reason) {
  const auto current = categoryController ? categoryController->CurrentCategory().Value() : typename Gallery::OptionalCategory{};
  if (!current.HasValue() || !current.Value()) {
    // No category: one hidden row that ends the list both ways, so the list stays sound.
    row.isFirst = row.isLast = true;
    row.size = ITEM_HEIGHT;
    row.GetGameObject().SetActive(false);
    CancelClickListening(row);
    return;
  }
  const CategoryRef& category = current.Value();
  const auto& levels = category->Levels();
  const int n = static_cast<int>(levels.size());
  const int last = static_cast<int>(std::ceil(n * 0.5 - 1));
  row.isFirst = index == 0;
  // An empty category still ends the list at its first row, so scrolling stops there.
  row.isLast = index == std::max(last, 0);
  row.size = ITEM_HEIGHT;
  const bool showReason = reason == Reason::Show || reason == Reason::ShowInstant || reason == Reason::ManualRefresh;
  if (!showReason || index < 0 || index > last) {
    row.GetGameObject().SetActive(false);
    CancelClickListening(row);
    visualElements.erase(std::remove(visualElements.begin(), visualElements.end(), &row), visualElements.end());
    return;
  }
  row.GetGameObject().SetActive(true);
  row.context = itemContext;
  row.levelService = levelService;
  const size_t left = static_cast<size_t>(index) * 2;
  const std::array<LevelRef, 2> pair{levels[left], left + 1 < levels.size() ? levels[left + 1] : nullptr};
  row.Item(1).Active = pair[1] != nullptr;
  const auto& save = currentUserSave->Value().UserSaveData;
  if (!save) throw std::logic_error("Level list: no current player save");
  row.Init(pair, *save, levelAnimations, category);
  // A refresh of a live row listens anew rather than twice.
  CancelClickListening(row);
  rowListening[&row];
  for (size_t side = 0; side < 2; ++side) {
    if (pair[side]) ListenToItem(row, row.Item(side));
  }
  if (SplashMenuOpen()) {
    PlayAnimation(row);
  } else if (std::find(visualElements.begin(), visualElements.end(), &row) == visualElements.end()) {
    visualElements.push_back(&row);
  }
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::ListenToItem(Row& row, ItemType& item) {
  auto& subscriptions = rowListening[&row];
  const LevelRef level = item.LevelConf();
  const CategoryRef category = item.Category();
  if (item.HasPendingAnimation()) {
    subscriptions.push_back(item.States().BaseLayerCompletedEnterSubject.Subscribe([this, category](const engine::rx::Unit&) {
      if (!category) return;
      auto it = categoryAnimations.find(category->Id());
      if (it == categoryAnimations.end()) return;
      if (it->second == AnimationType::CategoryCompleted) {
        if (LevelMenuAnimator) LevelMenuAnimator->CompleteCategorySet();
        if (lightVibration) lightVibration->Vibrate();
      }
      categoryAnimations.erase(it);
    }));
  }
  subscriptions.push_back(item.States().FeedbackLayerPressedOverEnterSubject.Subscribe([this, level](const engine::rx::Unit&) {
    if (!level) return;
    levelClicks->LastRawClickedLevel().SetValueAndForceNotify(level);
    if (!levelService->IsLevelPlayable(*level)) return;
    // No further click until the rows are refreshed.
    std::vector<Row*> live;
    for (const auto& entry : rowListening) live.push_back(entry.first);
    for (Row* r : live) CancelClickListening(*r);
  }));
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::PlayAnimation(Row& row) {
  row.Item(0).PlayAnimations();
  if (row.Item(1).Active) row.Item(1).PlayAnimations();
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::PlayAnimations() {
  const std::vector<Row*> rows = visualElements;
  for (Row* row : rows) PlayAnimation(*row);
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::ShowFadeIn() {
  isActive.SetValue(true);
  Enabled.SetValue(true);
  ManualDragEnabled.SetValue(true);
  PlayAnimations();
  if (ShowHideReceiver) ShowHideReceiver->ShowFadeInSet();
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::HideFadeOut() {
  isActive.SetValue(false);
  if (ShowHideReceiver) ShowHideReceiver->HideFadeOutSet();
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::RefreshItems() {
  ListApplyOnAllListElementsIntentSubject.OnNext([this](const std::vector<Plugins::RxInfiniteListV3::IndexedVisual<Row>>& rows) {
    for (const auto& row : rows) RefreshVisualElement(row.Index, *row.VisualElement, Reason::ManualRefresh);
  });
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::DisplayShowAnimation(AnimationType kind) {
  Enabled.SetValue(false);
  ManualDragEnabled.SetValue(false);
  if (ShowHideReceiver) {
    if (kind == AnimationType::DisplayLevelListRightToLeft) ShowHideReceiver->ShowRightToLeftSet();
    if (kind == AnimationType::DisplayLevelListLeftToRight) ShowHideReceiver->ShowLeftToRightSet();
  }
  Enabled.SetValue(true);
  ManualDragEnabled.SetValue(true);
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::HideMenuAnimation(AnimationType kind) {
  if (!ShowHideReceiver) return;
  if (kind == AnimationType::HideLevelListRightToLeft) ShowHideReceiver->HideRightToLeftSet();
  if (kind == AnimationType::HideLevelListLeftToRight) ShowHideReceiver->HideLeftToRightSet();
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::SetSelectedLevel() {
  const auto current = categoryController->CurrentCategory().Value();
  if (!current.HasValue() || !current.Value()) throw std::invalid_argument("CurrentCategory");
  const auto& levels = current.Value()->Levels();
  const LevelRef& clicked = levelClicks->LastClickedLevel().Value().LevelConfiguration;
  const bool inCategory = clicked && std::any_of(levels.begin(), levels.end(), [&](const LevelRef& level) {
                            return level && level->Id() == clicked->Id();
                          });
  if (!inCategory || levels.empty()) {
    StartElementIndex.SetValue(0);
    return;
  }
  StartElementIndex.SetValue(std::max(0, (clicked->LevelIndex() - levels.front()->LevelIndex()) / 2 - 1));
}

template <class TGame>
void BasicLevelListConfiguration<TGame>::HandleOverDragEvent(float overDrag) {
  if (!itemContext || !itemContext->tweens) return;
  Components::HandleOverDrag(*itemContext->tweens, OverDragTop.Get(), OverDragBottom.Get(), overDrag);
}

template <class TGame>
BasicLevelListController<TGame>::BasicLevelListController(std::shared_ptr<Configuration> configuration_, std::shared_ptr<LevelMenuExposer> header_,
                                         std::shared_ptr<::Localization::ILocalizationManager> localization_,
                                         std::shared_ptr<SaveProperty> currentUserSave_,
                                         std::shared_ptr<Gallery> categoryController_,
                                         std::shared_ptr<LevelMenuHeaderProgressionAnimationScript> progression_,
                                         std::shared_ptr<NewLevelCompleted> newLevelCompleted_,
                                         std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState_)
    : configuration(std::move(configuration_)),
      header(std::move(header_)),
      localization(std::move(localization_)),
      currentUserSave(std::move(currentUserSave_)),
      categoryController(std::move(categoryController_)),
      progression(std::move(progression_)),
      newLevelCompleted(std::move(newLevelCompleted_)),
      menuState(std::move(menuState_)) {}

template <class TGame>
int32_t BasicLevelListController<TGame>::Completed(const CategoryRef& category) const {
  const auto& save = currentUserSave->Value().UserSaveData;
  return save ? Helpers::CategoryHelper::GetCategoryCompletedLevels(*category, *save) : 0;
}

template <class TGame>
void BasicLevelListController<TGame>::SetData(const CategoryRef& category) {
  header->CategoryName = localization->Get(category->LocalizationKeyName());
  const int32_t completed = Completed(category);
  const size_t count = category->Levels().size();
  header->ProgressionText =
      localization->Get("Level_List_Completion", "{0}/{1}", {std::to_string(completed), std::to_string(count)});
  float fraction = count == 0 ? 0.0f : static_cast<float>(completed) / static_cast<float>(count);
  if (auto it = animations.find(category->Id()); it != animations.end()) fraction = it->second;
  header->ProgressionbarScale = {fraction, 1, 1};
}

template <class TGame>
void BasicLevelListController<TGame>::Animate(const CategoryRef& category) {
  auto it = animations.find(category->Id());
  if (it == animations.end()) return;
  header->ProgressionbarScale.x = it->second;
  const size_t count = category->Levels().size();
  progression->Animate(count == 0 ? 0.0f : static_cast<float>(Completed(category)) / static_cast<float>(count));
  animations.erase(it);
}

template <class TGame>
void BasicLevelListController<TGame>::InitializeController() {
  Disposable.Add(newLevelCompleted->Subscribe([this](const ::Transitions::EndGameResult<typename TGame::LevelData, float>& result) {
    const auto& config = configuration->Value();
    if (!config || !result.CompletedLevel || !config->ContainsCategory(result.CompletedLevel->CategoryId())) return;
    const CategoryRef category = config->GetCategoryConfiguration(result.CompletedLevel->CategoryId());
    const size_t count = category->Levels().size();
    if (count == 0) return;
    const float step = 1.0f / static_cast<float>(count);
    auto it = animations.find(category->Id());
    if (it != animations.end()) {
      it->second -= step;
    } else {
      animations[category->Id()] = static_cast<float>(Completed(category) - 1) * step;
    }
  }));
  Disposable.Add(categoryController->CurrentCategory().Subscribe([this](const typename Gallery::OptionalCategory& category) {
    if (!category.HasValue() || !category.Value()) return;
    if (!GalleryShown(menuState->CurrentMenuState().Value())) return;
    SetData(category.Value());
    Animate(category.Value());
  }));
}

}  // namespace Lettora::Scripts::Runtime::Levels
