/*
 * Grants each review request and opens the store page at launch; both callbacks are posted, so
 * neither runs inside the call that takes it.
 */
#include "meta/settings/store_page_review.h"

#include <utility>

#include "engine/core/frame_loop.h"

namespace Lettora::Scripts::Runtime::Settings {

// answers_ is built from *loop_, not from the moved-from parameter, which works because loop_ is
// declared before it.
StorePageReview::StorePageReview(std::shared_ptr<engine::core::FrameLoop> loop,
                                 std::shared_ptr<Common::Web::IOpenUrlService> opener, std::shared_ptr<SettingsLinks> links)
    : loop_(std::move(loop)), answers_(*loop_), opener_(std::move(opener)), links_(std::move(links)) {}

void StorePageReview::RequestReviewFlow(std::function<void(const engine::sdk::ReviewFlowRequest&)> done) {
  answers_.Post([done = std::move(done)] {
    done(engine::sdk::ReviewFlowRequest{engine::sdk::ReviewError::None, engine::sdk::ReviewInfo{"store-page"}});
  });
}

void StorePageReview::LaunchReviewFlow(const engine::sdk::ReviewInfo&, std::function<void(engine::sdk::ReviewError)> done) {
  // Read once, so the posted answer matches what was done here even if the address changes
  // meanwhile.
  const bool hasPage = !links_->storePageUrl.empty();
  if (hasPage) opener_->OpenUrl(links_->storePageUrl);
  answers_.Post([done = std::move(done), hasPage] {
    done(hasPage ? engine::sdk::ReviewError::None : engine::sdk::ReviewError::StoreNotFound);
  });
}

}  // namespace Lettora::Scripts::Runtime::Settings
