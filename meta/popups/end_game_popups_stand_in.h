// Stand-in: leaves out the rating request (never due).
#pragma once

#include "engine/di/inject.h"
#include "meta/popups/end_game_popups.h"

namespace Lettora::Scripts::Runtime::Popups {

// Serves both rating interfaces from one object: every level index gets false and Open does
// nothing, so a flow that asks first carries on without a rating popup.
class NoRatingRequestDue final : public IRateApplicationPopupShouldBeShownController, public IRateTheGamePopupController {
 public:
  using Interfaces = engine::di::Interfaces<IRateApplicationPopupShouldBeShownController, IRateTheGamePopupController>;
  bool ShouldBeShown(int32_t) override { return false; }
  void Open(PopupType) override {}
};

}  // namespace Lettora::Scripts::Runtime::Popups
