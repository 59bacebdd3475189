#pragma once
/// The click interceptor over the interface while a full-screen ad runs: from
/// a show request until its result, a rectangle of the foreground takes every
/// touch, so nothing below can be pressed before the ad's own card is up or
/// after it is gone and before its result has come.

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/abstract_controller.h"
#include "shared/ads/ad_contracts.h"

namespace AdsPackageToTemplateWrapper {

class AdClickInterceptorController final : public Common::AbstractController {
 public:
  using Inject =
      engine::di::Deps<IRunningAdController, engine::di::Id<"Foreground/AdClickInterceptorRoot", engine::scene::GameObject>>;
  AdClickInterceptorController(std::shared_ptr<IRunningAdController> running,
                               std::shared_ptr<engine::scene::GameObject> interceptor)
      : running_(std::move(running)), interceptor_(std::move(interceptor)) {}

 protected:
  void InitializeController() override {
    running_->IsPlayingAd()
        .Subscribe([this](bool playing) { interceptor_->SetActive(playing); })
        .AddTo(Disposable);
  }

 private:
  std::shared_ptr<IRunningAdController> running_;
  std::shared_ptr<engine::scene::GameObject> interceptor_;
};

}  // namespace AdsPackageToTemplateWrapper
