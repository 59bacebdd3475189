#pragma once
/// Keeping the interface inside the screen's safe area (the part not hidden by
/// notches, rounded corners and gesture bars).
///
/// SafeZoneScript fits one rectangle (a menu's content root) to the safe area,
/// rescales the canvas so the content keeps its size, masks what falls
/// outside, and leaves 60 canvas units free at the bottom while the banner ad
/// shows. SafeZoneMarginsScript stretches four rectangles over the unsafe
/// margins. Both poll the provider once per Update and lay out only when the
/// safe area (or, for SafeZoneScript, the banner) changed.
///
/// | frame | SafeZoneScript                                                     |
/// |-------|--------------------------------------------------------------------|
/// | N     | Awake: the root canvas is found; Start: the provider is checked     |
/// |       | (or made), the scaler's authored reference resolution kept and the  |
/// |       | banner stream subscribed                                            |
/// | N     | Update: the mask follows "safe area != whole screen"; a new safe   |
/// |       | area sets anchors, reference resolution and the banner room         |
/// | K     | the banner stream says shown / hidden: the next Update lays out     |
/// |       | again, even with the same safe area                                 |

#include <memory>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"

namespace Common::Component {

/// True while the banner ad is shown, false while it is not; a new subscriber
/// receives the last value at once.
class IBannerVisibilityStream : public virtual Common::IObservable<bool> {};

/// The banner of a game without banner ads: every subscriber hears false once.
class NoBannerVisibilityStream final : public IBannerVisibilityStream {
 public:
  using Interfaces = engine::di::Interfaces<IBannerVisibilityStream>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<bool> observer) override;
};

class ISafeAreaProvider {
 public:
  virtual ~ISafeAreaProvider() = default;
  /// Screen pixels, origin at the bottom left.
  virtual engine::core::Rect SafeArea() const = 0;
};

/// The device's safe area as the screen reports it.
class SafeAreaProviderController final : public AbstractController, public ISafeAreaProvider {
 public:
  using Inject = engine::di::Deps<engine::scene::SceneManager>;
  using Interfaces = engine::di::Interfaces<ISafeAreaProvider>;
  explicit SafeAreaProviderController(std::shared_ptr<engine::scene::SceneManager> scenes) : scenes_(std::move(scenes)) {}

  engine::core::Rect SafeArea() const override;

 protected:
  void InitializeController() override {}

 private:
  std::shared_ptr<engine::scene::SceneManager> scenes_;
};

/// A provider over a screen the caller keeps alive (a component built
/// without injection uses its scene's screen).
class ScreenSafeAreaProvider final : public ISafeAreaProvider {
 public:
  explicit ScreenSafeAreaProvider(const engine::scene::Screen& screen) : screen_(&screen) {}
  engine::core::Rect SafeArea() const override { return screen_->SafeArea(); }

 private:
  const engine::scene::Screen* screen_;
};

class SafeZoneScript : public engine::scene::Behaviour {
 public:
  SafeZoneScript() { ReceiveUpdates(kUpdate); }
  using Inject = engine::di::Deps<engine::di::Optional<ISafeAreaProvider>, engine::di::Optional<IBannerVisibilityStream>>;
  /// Both are required unless `withoutInjection`; checked when the component starts.
  void Construct(std::shared_ptr<ISafeAreaProvider> provider, std::shared_ptr<IBannerVisibilityStream> banner);

  /// Canvas units kept free for the banner.
  static constexpr float BannerMinSize = 60;

  // Scene settings.
  engine::scene::Ref<engine::scene::RectTransform> rectTransform;
  engine::scene::Ref<engine::scene::RectMask2D> rectMask2D;
  engine::scene::Ref<engine::scene::CanvasScaler> canvasScaler;
  /// True: the component reads the screen itself and ignores the banner.
  bool withoutInjection = false;

  engine::scene::Canvas* RootCanvas() const { return rootCanvas.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { bannerSubscription.Dispose(); }

 private:
  void Apply(engine::core::Rect area);

  std::shared_ptr<ISafeAreaProvider> safeAreaProvider;
  std::shared_ptr<IBannerVisibilityStream> bannerVisibilityStream;
  engine::scene::Ref<engine::scene::Canvas> rootCanvas;
  engine::core::Rect lastSafeArea{};
  engine::core::Vector2 originalReferenceResolution{};
  bool bannerIsVisible = false;
  engine::rx::Disposable bannerSubscription;
};

class SafeZoneMarginsScript : public engine::scene::Behaviour {
 public:
  SafeZoneMarginsScript() { ReceiveUpdates(kUpdate); }
  using Inject = engine::di::Deps<engine::di::Optional<ISafeAreaProvider>>;
  /// Required unless `withoutInjection`; checked when the component starts.
  void Construct(std::shared_ptr<ISafeAreaProvider> provider) { safeAreaProvider = std::move(provider); }

  // Scene settings, all required.
  engine::scene::Ref<engine::scene::RectTransform> topRectTransform;
  engine::scene::Ref<engine::scene::RectTransform> bottomRectTransform;
  engine::scene::Ref<engine::scene::RectTransform> leftRectTransform;
  engine::scene::Ref<engine::scene::RectTransform> rightRectTransform;
  bool withoutInjection = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<ISafeAreaProvider> safeAreaProvider;
  engine::core::Rect lastSafeArea{};
};

/// The safe-area components every menu's scene carries: its content root
/// fitted to the safe area (masked outside it, its canvas rescaled) and four
/// empty rectangles, "SafeZoneMargins/Top", "/Bottom", "/Left" and "/Right",
/// stretched over the unsafe edges for the menu to paint if it wants.
struct MenuSafeZone {
  SafeZoneScript* zone = nullptr;
  SafeZoneMarginsScript* margins = nullptr;
};
/// `content` is a child of `canvas`'s object. Without injection the components
/// read the screen themselves and the banner is never followed.
MenuSafeZone AddMenuSafeZone(engine::scene::SceneBuilder& b, engine::scene::Canvas& canvas,
                             engine::scene::GameObject& content, bool withoutInjection = false);

}  // namespace Common::Component
