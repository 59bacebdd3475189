/*
 * Registers the bindings for consent, the safe area, the popup queue and the tracking prompts; no
 * popup is shown from here. The rows hand over to installers, except where they bind a controller
 * or adapter directly. Popup code learns the last clicked level through a small adapter that
 * forwards to the level menu's controller, so it does not depend on that menu's own interface.
 */
#include "app/root/main_scene_rows.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/levels/level_menu.h"
#include "shared/levels/level_config_data.h"
#include "meta/popups/streams/velmora_popup_installer.h"
#include "monetisation/consent/gdpr.h"
#include "monetisation/consent/tracking_authorization.h"
#include "monetisation/consent/tracking_prepopup.h"
#include "ui/widgets/safearea/safe_area.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

// The function does not hide the namespace of the same name, because a name before :: is looked up
// only among namespaces and types.
void Gdpr(Container& c, M) { c.Install<Gdpr::GdprInstaller>(); }
void SafeArea(Container& c, M) {
  Common::BindingExtensions::BindController<Common::Component::SafeAreaProviderController>(c);
  // The room kept for the banner follows the banner controller's stream (row 13).
  if (!c.HasBinding<Common::Component::IBannerVisibilityStream>()) {
    // Tested when this row runs, so a row that binds the real stream must come earlier, or this
    // fallback is registered as well.
    c.BindInterfacesTo<Common::Component::NoBannerVisibilityStream>().AsSingle();
  }
}
namespace {

/// The level menu's last clicked level, as the popup router and presenter read it.
class LevelClicksForPopups final : public Popups::Streams::ILastClickedLevelSource<Levels::LevelConfigData> {
 public:
  using Clicks = Levels::ILevelClickedController<Levels::LevelConfigData>;
  using Inject = engine::di::Deps<engine::di::Lazy<Clicks>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::ILastClickedLevelSource<Levels::LevelConfigData>>;
  explicit LevelClicksForPopups(engine::di::LazyRef<Clicks> levels) : levels(std::move(levels)) {}

  const engine::rx::IReadOnlyReactiveProperty<Levels::LevelClickedInfo<Levels::LevelConfigData>>& LastClickedLevel()
      const override {
    // Reached through the lazy reference on each read, not in the constructor, so the adapter can
    // be built before the level menu's controller. The property returned stays the controller's
    // own.
    return levels.Get()->LastClickedLevel();
  }

 private:
  engine::di::LazyRef<Clicks> levels;
};

}  // namespace

void PopupQueue(Container& c, M) {
  c.BindInterfacesTo<LevelClicksForPopups>().AsSingle();
  c.Install<Popups::VelmoraPopupInstaller<float, Levels::LevelConfigData>>();
}
void TrackingPrePopup(Container& c, M) { c.Install<Common::iOSATTPopup::Runtime::iOSATTPrePopupInstaller>(); }
void TrackingPopup(Container& c, M) { c.Install<Common::iOSATTPopup::Runtime::iOSATTPopupInstaller>(); }

}  // namespace Lettora::Scripts::Runtime::Root::Rows
