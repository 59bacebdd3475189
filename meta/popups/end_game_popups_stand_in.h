// Stand-in: leaves out the rating request (never due) and the refresh of countdown texts (registrations kept, texts never written).
#pragma once

#include <algorithm>
#include <vector>

#include "engine/di/inject.h"
#include "meta/popups/end_game_popups.h"

namespace Lettora::Scripts::Runtime::Popups {

class NoRatingRequestDue final : public IRateApplicationPopupShouldBeShownController, public IRateTheGamePopupController {
 public:
  using Interfaces = engine::di::Interfaces<IRateApplicationPopupShouldBeShownController, IRateTheGamePopupController>;
  bool ShouldBeShown(int32_t) override { return false; }
  void Open(PopupType) override {}
};

class UnrefreshedRemainingTimeTexts final : public IRemainingTimeTextController {
 public:
  using Interfaces = engine::di::Interfaces<IRemainingTimeTextController>;
  RemainingTimeTextEntity ManageText(std::shared_ptr<engine::scene::Text> text, engine::core::DateTime endDate,
                                     std::string localizationKey, RemainingTimeTextFormat format) override {
    std::erase_if(managed, [&](const RemainingTimeTextEntity& e) { return e.Text == text; });
    managed.push_back({std::move(text), endDate, std::move(localizationKey), format});
    return managed.back();
  }
  void StopManagingText(const RemainingTimeTextEntity& registration) override {
    std::erase_if(managed, [&](const RemainingTimeTextEntity& e) { return e == registration; });
  }
  std::vector<RemainingTimeTextEntity> managed;
};

}  // namespace Lettora::Scripts::Runtime::Popups
