#pragma once
/// The level menu's level list: the levels of the current category, two per
/// row, over the recycling infinite list, under a header with the category's
/// name, its completion count and a progress bar.
///
/// Each item shows its level's number, picture, the category's colours and
/// its state (playable, completed, locked until an ad, locked until enough
/// levels are completed), plays the pending unlock or completion animation
/// and reports clicks to the level click holder.
///
/// The classes are written once over a game's types (`LevelListGame`): the
/// shipped game instantiates them in level_list.cpp, the sample game in its
/// own library from level_list_impl.h.
///
/// Index
///   LevelListItemExposer                one level
///   TwoLevelsListItemExposer            one row of the list
///   LevelListConfiguration              the list's rows, clicks, animations, drag
///   LevelMenuExposer, LevelListController, LevelMenuHeaderProgressionAnimationScript  the header

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "shared/saves/user_save_data.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/levels/category_controller.h"
#include "game/levels/gallery/list_item_animations.h"
#include "shared/levels/level_config_data.h"
#include "game/levels/level_menu.h"
#include "game/levels/level_service.h"
#include "shared/popups/popup_type.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/device_services/vibrations.h"
#include "platform/localisation/localization_manager.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/lists/infinite/infinite_list_contracts.h"

namespace Lettora::Scripts::Runtime::Levels {

using LevelPtr = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<LevelConfigData>>;
using GalleryController = Controllers::ICategoryController<LevelConfigData, CategoryConfigurationData>;
using CategoryPtr = GalleryController::Category;
using Animations::Entities::AnimationType;
/// Level or category id to the animation waiting to be played for it.
using PendingAnimations = std::map<std::string, AnimationType>;
using SaveProperty = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
using PopupStates = ::Common::IObservable<::Popups::PopupState<Popups::PopupType>>;

/// The types one game's level list is written over: its level and category
/// payloads, its level rules (`IsLevelPlayable`, `IsLevelCompleted` of a
/// level) and its popup kinds.
template <class TLevelConfigData, class TCategoryConfigData, class TLevelService, class TPopupType>
struct LevelListGame {
  using LevelData = TLevelConfigData;
  using CategoryData = TCategoryConfigData;
  using LevelService = TLevelService;
  using Level = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>>;
  using Gallery = Controllers::ICategoryController<TLevelConfigData, TCategoryConfigData>;
  using Category = typename Gallery::Category;
  using Clicks = ILevelClickedController<TLevelConfigData>;
  using Popups = ::Common::IObservable<::Popups::PopupState<TPopupType>>;
  using PopupStateValue = ::Popups::PopupState<TPopupType>;
  using PopupKind = TPopupType;
};
using ShippedLevelListGame = LevelListGame<LevelConfigData, CategoryConfigurationData, ILevelService, Popups::PopupType>;

/// The level list is on screen: on the level menu, or on the home screen
/// where a gallery may live too.
bool GalleryShown(const ::Transitions::MenuState& state);

/// What every item of one level list reads.
template <class TGame>
struct BasicLevelListItemContext {
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<::Common::Vibrations::Runtime::ISimpleLightVibrationStream> lightVibration;
  std::shared_ptr<UnlockableContents::IUnlockableContentService<UnlockableLevel>> unlockedLevels;
  std::shared_ptr<IPlayingLevelListItemAnimationSetter> playingAnimation;
  std::shared_ptr<typename TGame::Clicks> levelClicks;
  engine::tween::TweenManager* tweens = nullptr;
  /// One colour per category, at the category's Index - 1.
  std::vector<engine::core::Color> categoryColors;
  std::vector<engine::core::Color> categoryAltColors;
};
using LevelListItemContext = BasicLevelListItemContext<ShippedLevelListGame>;

/// One level item's animator from the scene: the receiver and dispatcher of
/// its LevelListItem controller (both required) and its sounds (each optional).
struct LevelListItemAnimator {
  engine::scene::Ref<Components::LevelListItemReceiver> ListItemAcReceiver;
  engine::scene::Ref<Components::LevelListItemDispatcher> ListItemAcDispatcher;
  engine::scene::Ref<engine::scene::AudioSource> SoundWhenClick;
  engine::scene::Ref<engine::scene::AudioSource> SoundWhenComplete;
  engine::scene::Ref<engine::scene::AudioSource> SoundWhenUnlock;
};

/// One level of a row.
template <class TGame>
class BasicLevelListItemExposer {
 public:
  using LevelRef = typename TGame::Level;
  using CategoryRef = typename TGame::Category;
  using Context = BasicLevelListItemContext<TGame>;
  /// Without its receiver or dispatcher throws std::invalid_argument.
  BasicLevelListItemExposer(std::shared_ptr<const Context> context, LevelListItemAnimator animator);
  ~BasicLevelListItemExposer();
  BasicLevelListItemExposer(const BasicLevelListItemExposer&) = delete;
  BasicLevelListItemExposer& operator=(const BasicLevelListItemExposer&) = delete;

  void Init(CategoryRef category, LevelRef level, int32_t completedLevels, bool completed,
            std::shared_ptr<PendingAnimations> levelAnimations);
  LevelListItemVisualState GetInitialState(const std::string& levelId, bool completed, bool playAnimation,
                                     const CategoryRef& category) const;
  /// Plays the level's pending animation, if any, and forgets it 0.5 s later.
  /// An animation kind that is not a level kind throws std::out_of_range.
  void PlayAnimations();
  void Reset();
  void UpdateColors();
  /// Once per frame: recolours when GreyScale moved.
  void Tick();
  /// A press on the item's button.
  void OnButtonClick();

  const LevelRef& LevelConf() const { return levelConf; }
  const CategoryRef& Category() const { return catConf; }
  const LevelListItemAnimator& Animator() const { return animator; }
  Components::LevelListItemDispatcher& States() const { return *animator.ListItemAcDispatcher; }
  bool HasPendingAnimation() const;

  bool Active = true;
  std::string LockText;
  std::string LevelNumberText;
  std::string ImageSprite;
  std::string CategoryImageSprite;
  engine::core::Color BackgroundColor{};
  engine::core::Color LevelNumberColor{};
  engine::core::Color BackgroundLockedColor{0.5f, 0.5f, 0.5f, 1};
  engine::core::Color LevelNumberLockedColor{0.3f, 0.3f, 0.3f, 1};
  /// Animated by the item's animator: 0 shows the category colours, 1 the locked ones.
  float GreyScale = 0;

 private:
  std::shared_ptr<const Context> context;
  LevelListItemAnimator animator;
  engine::rx::CompositeDisposable stateSubscriptions;
  engine::tween::Sequence pendingRemoval;
  float previousGreyScale = 0;
  LevelRef levelConf;
  CategoryRef catConf;
  std::shared_ptr<PendingAnimations> levelAnimations;
};

/// One row: two level items, left then right; the right one may be inactive.
template <class TGame>
class BasicTwoLevelsListItemExposer final : public engine::scene::Behaviour,
                                            public Plugins::RxInfiniteListV3::IVisualElementExposer {
 public:
  using LevelRef = typename TGame::Level;
  using CategoryRef = typename TGame::Category;
  using ItemType = BasicLevelListItemExposer<TGame>;
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
  bool IsFirst() const override { return isFirst; }
  bool IsLast() const override { return isLast; }
  float Size() const override { return size; }

  /// The scene's two item animators, left then right.
  std::array<LevelListItemAnimator, 2> ItemAnimators;

  void Init(const std::array<LevelRef, 2>& levels, const ::User::IUserSaveData<float>& userSaveData,
            std::shared_ptr<PendingAnimations> levelAnimations, const CategoryRef& category);
  /// Built on first use with the list's context.
  ItemType& Item(size_t side);
  bool HasItem(size_t side) const { return items[side] != nullptr; }

  bool isFirst = false;
  bool isLast = false;
  float size = 0;
  std::shared_ptr<const BasicLevelListItemContext<TGame>> context;
  std::shared_ptr<typename TGame::LevelService> levelService;

 private:
  std::array<std::unique_ptr<ItemType>, 2> items;
};

/// The level list's configuration of the recycling list.
template <class TGame>
class BasicLevelListConfiguration final
    : public Plugins::RxInfiniteListV3::MonoInfiniteListConfiguration<BasicTwoLevelsListItemExposer<TGame>> {
  using Base = Plugins::RxInfiniteListV3::MonoInfiniteListConfiguration<BasicTwoLevelsListItemExposer<TGame>>;

 public:
  static constexpr float ITEM_HEIGHT = 180;
  using Row = BasicTwoLevelsListItemExposer<TGame>;
  using ItemType = BasicLevelListItemExposer<TGame>;
  using LevelRef = typename TGame::Level;
  using CategoryRef = typename TGame::Category;
  using Gallery = typename TGame::Gallery;
  using Clicks = typename TGame::Clicks;
  using LevelService = typename TGame::LevelService;
  using Context = BasicLevelListItemContext<TGame>;
  using Reason = Plugins::RxInfiniteListV3::RefreshReason;
  using Inject = engine::di::Deps<LevelService, ::Common::Vibrations::Runtime::ISimpleLightVibrationStream, SaveProperty,
                                  ::Transitions::ICurrentMenuStateController, Gallery, typename TGame::Popups, Clicks,
                                  Animations::Entities::IListItemAnimationsController, Context>;
  using Base::Enabled;
  using Base::ListApplyOnAllListElementsIntentSubject;
  using Base::ListGeometricDrag;
  using Base::ListLinearDrag;
  using Base::ListReactiveOrientation;
  using Base::ListScrollThreshold;
  using Base::ManualDragEnabled;
  using Base::StartElementIndex;

  // The engine takes a component's update flags as it is added: the flag is read in Update() instead.
  BasicLevelListConfiguration() { this->ReceiveUpdates(engine::scene::Behaviour::kUpdate); }

  void Construct(std::shared_ptr<LevelService> levelService,
                 std::shared_ptr<::Common::Vibrations::Runtime::ISimpleLightVibrationStream> lightVibration,
                 std::shared_ptr<SaveProperty> currentUserSave,
                 std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState,
                 std::shared_ptr<Gallery> categoryController, std::shared_ptr<typename TGame::Popups> popupStates,
                 std::shared_ptr<Clicks> levelClicks,
                 std::shared_ptr<Animations::Entities::IListItemAnimationsController> listItemAnimations,
                 std::shared_ptr<Context> itemContext);

  /// Scene fields: the level menu's animator (CompleteCategory), the list's
  /// show/hide animator, and the over-scroll markers.
  engine::scene::Ref<Components::ListLevelMenuReceiver> LevelMenuAnimator;
  engine::scene::Ref<Components::ShowHideLeftRightReceiver> ShowHideReceiver;
  engine::scene::Ref<Components::ShowHideLeftRightDispatcher> ShowHideDispatcher;
  engine::scene::Ref<engine::scene::Transform> OverDragTop;
  engine::scene::Ref<engine::scene::Transform> OverDragBottom;
  /// A development aid of the sample game: each press of right Shift flips the
  /// list between downwards and upwards (upwards, the list asks for negative
  /// rows, which it hides). Read when the list starts.
  bool FlipsOrientationOnRightShift = false;

  const engine::rx::IReadOnlyReactiveProperty<bool>& IsDragging() const { return isDragging; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsActive() const { return isActive; }

  void ShowFadeIn();
  void HideFadeOut();
  void RefreshItems();
  void PlayAnimations();
  void PlayAnimation(Row& row);
  void DisplayShowAnimation(AnimationType kind);
  void HideMenuAnimation(AnimationType kind);
  /// Starts the list on the row before the clicked level's row. Without a
  /// current category throws std::invalid_argument naming "CurrentCategory".
  void SetSelectedLevel();

  void RefreshVisualElement(int index, Row& row, Reason reason) override;
  void InformItemEvent(int, Row&, Plugins::RxInfiniteListV3::ItemEventInformation) override {}
  void HandleDragEvent(bool dragging) override { isDragging.SetValue(dragging); }
  void HandleOverDragEvent(float overDrag) override;

  const PendingAnimations& LevelAnimations() const { return *levelAnimations; }
  const PendingAnimations& CategoryAnimations() const { return categoryAnimations; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CancelClickListening(Row& row);
  void ListenToItem(Row& row, ItemType& item);
  bool SplashMenuOpen() const;

  std::shared_ptr<LevelService> levelService;
  std::shared_ptr<::Common::Vibrations::Runtime::ISimpleLightVibrationStream> lightVibration;
  std::shared_ptr<SaveProperty> currentUserSave;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
  std::shared_ptr<Gallery> categoryController;
  std::shared_ptr<typename TGame::Popups> popupStates;
  std::shared_ptr<Clicks> levelClicks;
  std::shared_ptr<Animations::Entities::IListItemAnimationsController> listItemAnimations;
  std::shared_ptr<Context> itemContext;

  engine::rx::ReactiveProperty<bool> isDragging{false};
  engine::rx::ReactiveProperty<bool> isActive{false};
  engine::rx::CompositeDisposable disposables;
  engine::rx::Disposable displayRequestWait;
  /// What each row listens to; pushing the row into the click cancel ends it.
  std::unordered_map<Row*, std::vector<engine::rx::Disposable>> rowListening;
  std::shared_ptr<PendingAnimations> levelAnimations = std::make_shared<PendingAnimations>();
  PendingAnimations categoryAnimations;
  std::vector<Row*> visualElements;
};

/// The header's scene fields.
struct LevelMenuExposer {
  std::string CategoryName;
  std::string ProgressionText;
  /// The bar's scale: its horizontal part is the completed fraction.
  engine::core::Vector3 ProgressionbarScale{0, 1, 1};
};

/// Tweens the header bar's horizontal scale.
class LevelMenuHeaderProgressionAnimationScript {
 public:
  LevelMenuHeaderProgressionAnimationScript(engine::tween::TweenManager& tweens, LevelMenuExposer& header)
      : tweens(&tweens), header(&header) {}
  void Animate(float toPercent);
  float AnimationDuration = 0.5f;

 private:
  engine::tween::TweenManager* tweens;
  LevelMenuExposer* header;
};

/// Fills the header for the current category and animates its bar after a
/// first completion of one of its levels.
template <class TGame>
class BasicLevelListController final : public Common::AbstractController {
 public:
  using CategoryRef = typename TGame::Category;
  using Gallery = typename TGame::Gallery;
  using Configuration =
      Common::LevelConfig::IGameConfigurationReactiveProperty<typename TGame::LevelData, typename TGame::CategoryData>;
  using NewLevelCompleted = ::Transitions::INewLevelCompletedStream<typename TGame::LevelData, float>;
  using Inject = engine::di::Deps<Configuration, LevelMenuExposer, ::Localization::ILocalizationManager, SaveProperty,
                                  Gallery, LevelMenuHeaderProgressionAnimationScript, NewLevelCompleted,
                                  ::Transitions::ICurrentMenuStateController>;

  BasicLevelListController(std::shared_ptr<Configuration> configuration, std::shared_ptr<LevelMenuExposer> header,
                           std::shared_ptr<::Localization::ILocalizationManager> localization,
                           std::shared_ptr<SaveProperty> currentUserSave, std::shared_ptr<Gallery> categoryController,
                           std::shared_ptr<LevelMenuHeaderProgressionAnimationScript> progression,
                           std::shared_ptr<NewLevelCompleted> newLevelCompleted,
                           std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState);

  void SetData(const CategoryRef& category);
  void Animate(const CategoryRef& category);
  /// Category id to the fraction the next header animation starts from.
  const std::map<std::string, float>& Animations() const { return animations; }

 protected:
  void InitializeController() override;

 private:
  int32_t Completed(const CategoryRef& category) const;

  std::shared_ptr<Configuration> configuration;
  std::shared_ptr<LevelMenuExposer> header;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<SaveProperty> currentUserSave;
  std::shared_ptr<Gallery> categoryController;
  std::shared_ptr<LevelMenuHeaderProgressionAnimationScript> progression;
  std::shared_ptr<NewLevelCompleted> newLevelCompleted;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
  std::map<std::string, float> animations;
};

using LevelListItemExposer = BasicLevelListItemExposer<ShippedLevelListGame>;
using TwoLevelsListItemExposer = BasicTwoLevelsListItemExposer<ShippedLevelListGame>;
using LevelListConfiguration = BasicLevelListConfiguration<ShippedLevelListGame>;
using LevelListController = BasicLevelListController<ShippedLevelListGame>;
extern template class BasicLevelListItemExposer<ShippedLevelListGame>;
extern template class BasicTwoLevelsListItemExposer<ShippedLevelListGame>;
extern template class BasicLevelListConfiguration<ShippedLevelListGame>;
extern template class BasicLevelListController<ShippedLevelListGame>;

}  // namespace Lettora::Scripts::Runtime::Levels
