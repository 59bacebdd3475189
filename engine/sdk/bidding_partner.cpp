/*
 * Answers bid requests from a preset outcome. A callback waits in pending_ under its id until the
 * posted answer claims it.
 */
#include "engine/sdk/bidding_partner.h"

#include <utility>

namespace engine::sdk {

int RecordingBiddingPartner::RequestBid(const PartnerBidRequest& request,
                                        std::function<void(const PartnerBidResult&)> done) {
  const int id = nextId_++;
  requests_.push_back(request);
  pending_.emplace(id, std::move(done));
  if (outcome_ == Outcome::NeverAnswers) return id;
  PartnerBidResult result{outcome_ == Outcome::Bids,
                          outcome_ == Outcome::Bids ? "bid:" + request.slotId : "error:no bid for " + request.slotId};
  answers_.Post([this, id, result = std::move(result)] {
    const auto it = pending_.find(id);
    if (it == pending_.end()) return;  // cancelled meanwhile
    // Taken out before it runs, so the id is no longer pending if the callback calls back into
    // this object.
    auto done = std::move(it->second);
    pending_.erase(it);
    done(result);
  });
  return id;
}

}  // namespace engine::sdk
