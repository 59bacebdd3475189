// Stand-in: leaves out the prize wheel button and the lexical IQ block: refresh does nothing, no tip is due and no button of theirs is ever clicked, unless a test sets it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/home/splash_menu_button_services.h"
#include "platform/config/game_configuration_streams.h"
#include "shared/levels/level_config_data.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

namespace standin {
/// A click a test can give; the wait never ends otherwise.
struct Clicks {
  engine::tasks::Task<> Next(engine::tasks::CancellationToken token) {
    co_await engine::tasks::FirstValue(clicks.AsObservable(), token);
  }
  void Click() { clicks.OnNext(engine::rx::Unit{}); }
  engine::rx::Subject<engine::rx::Unit> clicks;
};
/// A tip, popup or purchase that the player ends a frame later.
inline engine::tasks::Task<> OneFrame(engine::tasks::CancellationToken token) {
  co_await engine::tasks::NextFrame(token);
}
}  // namespace standin

class SplashMenuDailyRewardButtonServiceStandIn final : public ISplashMenuDailyRewardButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuDailyRewardButtonService>;
  void Refresh() override { ++refreshes; }
  bool IsEligible() const override { return eligible; }
  bool IsFreeSpinAvailable() const override { return freeSpin; }
  bool ShouldShowTutorial() const override { return tutorialDue; }
  engine::tasks::Task<> ShowTutorial(engine::tasks::CancellationToken token) override {
    tutorialDue = false;
    ++tutorials;
    return standin::OneFrame(token);
  }
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override { return button.Next(token); }
  bool eligible = false;
  bool freeSpin = false;
  bool tutorialDue = false;
  int refreshes = 0;
  int tutorials = 0;
  standin::Clicks button;
};

class SplashMenuLexicalIQContainerServiceStandIn final : public ISplashMenuLexicalIQContainerService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuLexicalIQContainerService>;
  void UpdateContainer() override { ++updates; }
  int updates = 0;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
