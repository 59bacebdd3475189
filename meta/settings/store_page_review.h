// Stand-in: Linux has no store in-app review, so its launch opens the store page.
#pragma once
/// The desktop's store review: the request always succeeds at the next
/// dispatch; each launch opens the store page through the URL opener (which
/// refuses anything but http, https and mailto) and answers success at the
/// next dispatch, or StoreNotFound when the build has no store page.

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/sdk/store_review.h"
#include "meta/settings/settings_links.h"
#include "platform/net/open_url_service.h"

namespace engine::core {
class FrameLoop;
}

namespace Lettora::Scripts::Runtime::Settings {

class StorePageReview final : public engine::sdk::IStoreReview {
 public:
  using Inject = engine::di::Deps<engine::core::FrameLoop, Common::Web::IOpenUrlService, SettingsLinks>;
  using Interfaces = engine::di::Interfaces<engine::sdk::IStoreReview>;

  StorePageReview(std::shared_ptr<engine::core::FrameLoop> loop, std::shared_ptr<Common::Web::IOpenUrlService> opener,
                  std::shared_ptr<SettingsLinks> links);

  void RequestReviewFlow(std::function<void(const engine::sdk::ReviewFlowRequest&)> done) override;
  void LaunchReviewFlow(const engine::sdk::ReviewInfo& info, std::function<void(engine::sdk::ReviewError)> done) override;

 private:
  std::shared_ptr<engine::core::FrameLoop> loop_;
  engine::sdk::MainThreadAnswers answers_;
  std::shared_ptr<Common::Web::IOpenUrlService> opener_;
  std::shared_ptr<SettingsLinks> links_;
};

}  // namespace Lettora::Scripts::Runtime::Settings
