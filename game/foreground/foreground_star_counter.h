/*
 * Declares the scene parts of the counter and the controller that fills them. The controller takes
 * the balance, the number format and the loading signal from injected services, and its
 * subscriptions start in InitializeController, so building the object alone writes nothing to the
 * scene.
 */
#pragma once
/// The star counter of the foreground: the player's Stars balance in the
/// language's number format, from the end of loading on.

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/localisation/localization_manager.h"
#include "shared/currencies/currency_type.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::Foreground {

class ForegroundStarCounterExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::RectTransform> Root;
  // May be empty: UpdateStars then returns without writing.
  engine::scene::Ref<engine::scene::Text> CounterText;
};

class ForegroundStarCounterController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Currencies::ICurrenciesCurrentValueController,
                                  engine::di::Id<"Foreground/StarCounter", ForegroundStarCounterExposer>,
                                  ::Localization::ILocalizationManager, Loading::ILoadingCompletedStream>;
  // The parameters stand in the same order as the types in Inject, so a new dependency has to be
  // added in both places.
  ForegroundStarCounterController(std::shared_ptr<Currencies::ICurrenciesCurrentValueController> currencies,
                                  std::shared_ptr<ForegroundStarCounterExposer> exposer,
                                  std::shared_ptr<::Localization::ILocalizationManager> localization,
                                  std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted)
      : currencies(std::move(currencies)),
        exposer(std::move(exposer)),
        localization(std::move(localization)),
        loadingCompleted(std::move(loadingCompleted)) {}

  // Writes the current balance at once and does not look at `started`, so a call before loading
  // completes already replaces the scene's text.
  void UpdateStars();

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Currencies::ICurrenciesCurrentValueController> currencies;
  std::shared_ptr<ForegroundStarCounterExposer> exposer;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted;
  // Set on the first loading signal and not cleared again, which keeps the balance subscription to
  // one for this object's life.
  bool started = false;
};

}  // namespace Lettora::Scripts::Runtime::Foreground
