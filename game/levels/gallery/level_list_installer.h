#pragma once
/// The level list's bindings that both games make alike, over a game's types:
/// the header with its bar animation and controller, what every item reads
/// (with the colours of the game's category colours asset), and the list on
/// the level menu with its stepping arrows. A game binds its list item
/// animations controller between the two calls.
#include <memory>
#include <string>

#include "engine/di/container.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/level_menu_views.h"
#include "platform/device_services/vibrations.h"
#include "platform/localisation/localization_manager.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace Lettora::Scripts::Runtime::Levels {

template <class TGame, class TCategoryColours>
void BindLevelListHeaderAndItems(engine::di::Container& c) {
  c.Bind<LevelMenuExposer>().AsSingle();
  c.Bind<LevelMenuHeaderProgressionAnimationScript>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<LevelMenuHeaderProgressionAnimationScript>(*context.Resolve<engine::tween::TweenManager>(),
                                                                           *context.Resolve<LevelMenuExposer>());
      })
      .AsSingle();
  Common::BindingExtensions::BindController<BasicLevelListController<TGame>>(c);
  c.Bind<BasicLevelListItemContext<TGame>>()
      .FromMethod([](const engine::di::InjectContext& context) {
        auto itemContext = std::make_shared<BasicLevelListItemContext<TGame>>();
        itemContext->localization = context.Resolve<::Localization::ILocalizationManager>();
        itemContext->lightVibration = context.Resolve<::Common::Vibrations::Runtime::ISimpleLightVibrationStream>();
        itemContext->unlockedLevels = context.Resolve<UnlockableContents::IUnlockableContentService<UnlockableLevel>>();
        itemContext->playingAnimation = context.Resolve<IPlayingLevelListItemAnimationSetter>();
        itemContext->levelClicks = context.Resolve<typename TGame::Clicks>();
        itemContext->tweens = context.Resolve<engine::tween::TweenManager>().get();
        const auto colours = context.Resolve<TCategoryColours>();
        itemContext->categoryColors = colours->CategoryColors;
        itemContext->categoryAltColors = colours->CategoryAltColors;
        return itemContext;
      })
      .AsSingle();
}

template <class TGame>
void BindLevelListOnLevelMenu(engine::di::Container& c) {
  c.Install<Plugins::RxInfiniteListV3::InfiniteListV3Installer<BasicTwoLevelsListItemExposer<TGame>>>(std::string("Splash/LevelList"));
  Common::BindingExtensions::BindController<BasicLevelMenuGalleryController<TGame>>(c);
}

}  // namespace Lettora::Scripts::Runtime::Levels
