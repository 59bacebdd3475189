#pragma once
/// The category gallery's list: one item per playable category over the
/// recycling infinite list. Clicking an item enters the category: the item
/// glides to the top as the level view's header, the others vanish, the
/// gallery header slides away, the level list fades in and the carousel
/// comes onto the new header. The back button or the back key reverses it.
/// While a category is entered a sideways swipe changes the header item to
/// the neighbouring category.
///
/// Index
///   CategoryListItemExposer      one category
///   CategoryListConfiguration    the list's items, clicks, enter and return, drag

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "shared/saves/user_save_data.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_manager.h"
#include "game/levels/category_controller.h"
#include "game/levels/gallery/category_carousel.h"
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/list_item_animations.h"
#include "game/levels/level_menu.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/lists/infinite/infinite_list_contracts.h"

namespace Lettora::Scripts::Runtime::Levels::Components {

/// One category of the list; also the level view's header once entered.
/// Written over a game's types (`LevelListGame`), as the level list is.
template <class TGame>
class BasicCategoryListItemExposer final : public engine::scene::Behaviour, public Plugins::RxInfiniteListV3::IVisualElementExposer {
 public:
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
  bool IsFirst() const override { return isFirst; }
  bool IsLast() const override { return isLast; }
  float Size() const override { return size; }

  /// What every item reads: texts, colours (one per category, at Index - 1) and tweens.
  struct Context {
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::vector<engine::core::Color> categoryColors;
    std::vector<engine::core::Color> categoryAltColors;
    engine::tween::TweenManager* tweens = nullptr;
  };

  using CategoryRef = typename TGame::Category;
  void Init(CategoryRef category, std::shared_ptr<::User::IUserSaveData<float>> userSaveData);
  void UpdateProgressBar();
  /// Slides the new category's picture and colour in (0.7 s); leftToRight brings it from the left.
  void ChangeCategory(CategoryRef category, bool leftToRight);
  const CategoryRef& CategoryConfiguration() const { return configuration; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsPlayingAnimation() const { return isPlayingAnimation; }

  bool isFirst = false;
  bool isLast = false;
  float size = 0;
  std::shared_ptr<const Context> context;
  /// The item's animator, its sound (optional), and its two buttons' clicks.
  engine::scene::Ref<CategoryListItemReceiver> AnimatorReceiver;
  engine::scene::Ref<CategoryListItemDispatcher> AnimatorDispatcher;
  engine::scene::Ref<engine::scene::AudioSource> SoundWhenBecomingHeader;
  engine::rx::Subject<engine::rx::Unit> SelectCategoryButtonClicks;
  engine::rx::Subject<engine::rx::Unit> BackButtonClicks;
  bool BackButtonActive = false;
  /// The opacity of the item's own group.
  float Alpha = 1;

  std::string CategoryName;
  std::string CategoryImageCount;
  std::string CategoryCompletion;
  std::string CategoryCompletionWhenHeader;
  std::string CategoryImageSprite;
  engine::core::Color BackgroundColor{};
  engine::core::Color TriangleColor{};
  engine::core::Color FillColor{};
  engine::core::Vector3 ProgressBarScale{0, 1, 1};
  engine::core::Vector3 ProgressBarWhenHeaderScale{0, 1, 1};
  engine::core::Color ProgressBarWhenHeaderColor{};
  engine::core::Color CompletionWhenHeaderTextColor{};
  engine::core::Color DefaultProgressBarColorWhenHeader{1, 1, 1, 1};
  engine::core::Color DefaultProgressBarTextColorWhenHeader{1, 1, 1, 1};
  /// The picture's container: its anchored position and width.
  engine::core::Vector2 CategoryImageContainerPosition{};
  float CategoryImageContainerWidth = 300;
  /// The shown and the incoming picture: anchored x, opacity, active.
  float CategoryImageX = 0;
  float CategoryImageAlpha = 1;
  engine::core::Vector2 CategoryImage2Position{};
  float CategoryImage2Alpha = 0;
  bool CategoryImage2Active = false;
  std::string CategoryImage2Sprite;
  /// The horizontal anchors (min; max is min + 1) of the shown and the incoming colour fill.
  float FillImageAnchorX = 1;
  float FillImage2AnchorX = 0;
  bool FillImage2Active = false;
  engine::core::Color FillImage2Color{};

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  CategoryRef configuration;
  std::shared_ptr<::User::IUserSaveData<float>> userSave;
  engine::rx::ReactiveProperty<bool> isPlayingAnimation{false};
  engine::rx::Disposable soundSubscription;
  engine::tween::Sequence changeSequence;
};

/// What the category list reaches.
template <class TGame>
struct BasicCategoryListDependencies {
  using Item = BasicCategoryListItemExposer<TGame>;
  std::shared_ptr<const AnimationsDuration> durations;
  std::shared_ptr<WantToHideGalleryAllCategoriesHeaderStream> hideHeader;
  std::shared_ptr<WantToShowGalleryAllCategoriesHeaderStream> showHeader;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
  std::shared_ptr<::Transitions::IWantToBackStream> backKey;
  std::shared_ptr<SaveProperty> currentUserSave;
  std::shared_ptr<typename TGame::Popups> popupStates;
  std::shared_ptr<::Popups::IPopupController<typename TGame::PopupKind>> popups;
  std::shared_ptr<typename TGame::Gallery> categoryController;
  std::shared_ptr<BasicCategoryCarouselExposer<typename TGame::Gallery>> carousel;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  BasicLevelListConfiguration<TGame>* levelList = nullptr;
  /// The opacity of the whole category list.
  engine::scene::CanvasGroup* listFade = nullptr;
  std::shared_ptr<Animations::Entities::IListItemAnimationsController> listItemAnimations;
  std::shared_ptr<ISplashMenuStateController> splashState;
  std::shared_ptr<::Common::Vibrations::Runtime::ISimpleLightVibrationStream> lightVibration;
  std::shared_ptr<const typename Item::Context> itemContext;
  engine::tween::TweenManager* tweens = nullptr;
  /// The menu the gallery stands on: its clicks and back key count only while it is open.
  ::Transitions::MenuType galleryMenu = ::Transitions::MenuType::SplashMenu;
};

template <class TGame>
class BasicCategoryListConfiguration final
    : public Plugins::RxInfiniteListV3::MonoInfiniteListConfiguration<BasicCategoryListItemExposer<TGame>> {
  using Base = Plugins::RxInfiniteListV3::MonoInfiniteListConfiguration<BasicCategoryListItemExposer<TGame>>;

 public:
  using Item = BasicCategoryListItemExposer<TGame>;
  using Wiring = BasicCategoryListDependencies<TGame>;
  using Base::Container;
  using Base::Enabled;
  using Base::ListApplyOnAllListElementsIntentSubject;
  using Base::ListGeometricDrag;
  using Base::ListLinearDrag;
  using Base::ListReactiveOrientation;
  using Base::ManualDragEnabled;
  using Base::SoftDisabled;
  using Base::StartElementIndex;
  using Reason = Plugins::RxInfiniteListV3::RefreshReason;
  static constexpr float ITEM_WIDTH = 350;
  static constexpr float ITEM_HEIGHT = 138;

  // The engine takes a component's update flags as it is added: the flag is read in Update() instead.
  BasicCategoryListConfiguration() { this->ReceiveUpdates(engine::scene::Behaviour::kUpdate); }
  void Construct(Wiring dependencies) { deps = std::move(dependencies); }

  /// Scene fields: where the entered item goes, and the over-scroll markers.
  engine::scene::Ref<engine::scene::RectTransform> DuplicateRoot;
  engine::scene::Ref<engine::scene::Transform> OverDragTop;
  engine::scene::Ref<engine::scene::Transform> OverDragBottom;
  /// A development aid, as on the level list: right Shift flips the list's direction. Read when the list starts.
  bool FlipsOrientationOnRightShift = false;

  const engine::rx::IReadOnlyReactiveProperty<bool>& IsPlayingHeaderAnimation() const { return isPlayingHeaderAnimation; }
  void SelectCategoryAndDisplayLevelList(Item& item);
  void ReturnToCategoryList();
  void SetDefaultWidth(Item& item);
  Item* SelectedItem() const { return selectedItem; }
  /// A category is entered and no return has started.
  bool CategoryEntered() const { return !returnToCategoryListSequences.has_value(); }

  void RefreshVisualElement(int index, Item& item, Reason reason) override;
  void InformItemEvent(int, Item&, Plugins::RxInfiniteListV3::ItemEventInformation) override {}
  void HandleDragEvent(bool) override {}
  void HandleOverDragEvent(float overDrag) override;

  engine::rx::Subject<Item*> ClickOnCategory;
  engine::rx::Subject<engine::rx::Unit> ClickOnBackButton;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Listening {
    engine::rx::Disposable select;
    engine::rx::Disposable back;
  };
  void CancelClickListening(Item& item);
  bool SplashMenuDone() const;

  Wiring deps;
  engine::rx::CompositeDisposable disposables;
  std::unordered_map<Item*, Listening> listening;
  engine::rx::Disposable selectedItemListening;
  Item* selectedItem = nullptr;
  engine::rx::ReactiveProperty<bool> isPlayingHeaderAnimation{false};
  engine::tween::Sequence selectCategoryAnimationSequence;
  bool hasSelectSequence = false;
  std::optional<std::vector<engine::tween::Sequence>> returnToCategoryListSequences{std::in_place};
};

using CategoryListItemExposer = BasicCategoryListItemExposer<ShippedLevelListGame>;
using CategoryListDependencies = BasicCategoryListDependencies<ShippedLevelListGame>;
using CategoryListConfiguration = BasicCategoryListConfiguration<ShippedLevelListGame>;
extern template class BasicCategoryListItemExposer<ShippedLevelListGame>;
extern template class BasicCategoryListConfiguration<ShippedLevelListGame>;

}  // namespace Lettora::Scripts::Runtime::Levels::Components
