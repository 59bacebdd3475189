// Stand-in: leaves out the reward animations' list-item requests; no unlock, completion or swipe animation is ever asked for.
#pragma once

#include "engine/di/inject.h"
#include "engine/rx/basic_sources.h"
#include "game/levels/gallery/list_item_animations.h"

namespace Lettora::Scripts::Runtime::Animations::Entities {

class NoListItemAnimations final : public IListItemAnimationsController {
 public:
  using Interfaces = engine::di::Interfaces<IListItemAnimationsController>;
  engine::rx::Observable<ListItemAnimationRequest> AnimationRequests() const override {
    return engine::rx::Never<ListItemAnimationRequest>();
  }
  void ShowCarousel() override {}
};

}  // namespace Lettora::Scripts::Runtime::Animations::Entities
