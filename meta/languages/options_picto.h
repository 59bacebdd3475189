#pragma once
/// The options' badge on the burger menu's options entry: it leads the player
/// to the language choice while the language tutorial's options flag is up
/// (raised on a device in none of the game's languages, cleared once the
/// options menu opens). The stream also feeds the burger button's own badge.

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "game/ingame/burger_menu_neighbours.h"
#include "meta/popups/language_tutorial.h"

namespace Lettora::Scripts::Runtime::Localization {

class OptionsPictoVisibleStream final : public Common::AbstractReplayLastStream<InGame::OptionsMenuPictoVisible> {
 public:
  using Inject = engine::di::Deps<Popups::IGameLanguageTutorialController>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<InGame::OptionsMenuPictoVisible>>;

  explicit OptionsPictoVisibleStream(std::shared_ptr<Popups::IGameLanguageTutorialController> tutorial)
      : tutorial(std::move(tutorial)) {}

 protected:
  engine::rx::Observable<InGame::OptionsMenuPictoVisible> Describe() override;

 private:
  std::shared_ptr<Popups::IGameLanguageTutorialController> tutorial;
};

class OptionPictoController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"BurgerMenu/OptionsButton/Picto", engine::scene::GameObject>,
                                  Common::IObservable<InGame::OptionsMenuPictoVisible>>;

  OptionPictoController(std::shared_ptr<engine::scene::GameObject> picto,
                        std::shared_ptr<Common::IObservable<InGame::OptionsMenuPictoVisible>> visible)
      : picto(picto.get()), visible(std::move(visible)) {}

 protected:
  void InitializeController() override;

 private:
  // The container's handle does not own the badge; the scene does.
  engine::scene::Ref<engine::scene::GameObject> picto;
  std::shared_ptr<Common::IObservable<InGame::OptionsMenuPictoVisible>> visible;
};

}  // namespace Lettora::Scripts::Runtime::Localization
