// The options' badge follows the language tutorial's options flag, and a late
// listener (the burger button's badge) hears the last value at once.

#include "meta/languages/options_picto.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::Localization {
namespace {
namespace options_picto_test {

using Flags = Popups::ShouldShowGameLanguageSplashTutorialProperty;

class TutorialFlags final : public Popups::IGameLanguageTutorialController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Flags>& ShouldShowTutorial() const override { return flags; }
  engine::tasks::Task<bool> ShowTutorialIfNeededTask(engine::tasks::CancellationToken) override { co_return false; }
  engine::rx::ReactiveProperty<Flags> flags{Flags{}};
};

TEST(OptionsPicto, ShowsOnTheOptionsEntryWhileTheTutorialRaisesItsOptionsFlag) {
  engine::testing::TestBed bed;
  auto tutorial = std::make_shared<TutorialFlags>();
  engine::scene::GameObject* picto = nullptr;
  engine::di::Container* container = nullptr;
  bed.Load(
      [&](engine::scene::SceneBuilder& b) {
        picto = &b.Object("Picto");
        picto->SetActive(true);  // the controller decides from the first value
        b.Bind("BurgerMenu/OptionsButton/Picto", *picto);
      },
      [&](engine::di::Container& c) {
        container = &c;
        c.Bind<Popups::IGameLanguageTutorialController>().FromInstance(tutorial);
        Common::BindingExtensions::BindStream<OptionsPictoVisibleStream>(c);
        Common::BindingExtensions::BindController<OptionPictoController>(c);
      });
  bed.RunFrames(1);
  EXPECT_FALSE(picto->ActiveSelf()) << "no flag at start";

  const struct {
    Flags flags;
    bool shown;
  } steps[] = {
      {{false, true, true}, true},    // an unoffered device language: the tip is due, the badge with it
      {{false, true, false}, false},  // the options menu opened
      {{true, true, true}, true},     // raised again after the tip played
      {{true, false, false}, false},
  };
  for (const auto& step : steps) {
    tutorial->flags.SetValue(step.flags);
    EXPECT_EQ(picto->ActiveSelf(), step.shown) << step.flags.HasBeenPlayed << step.flags.OptionsPicto;
  }

  tutorial->flags.SetValue({false, true, true});
  std::vector<bool> late;
  auto stream = container->Resolve<Common::IObservable<InGame::OptionsMenuPictoVisible>>();
  auto subscription =
      stream->AsObservable().Subscribe([&late](const InGame::OptionsMenuPictoVisible& v) { late.push_back(v.Visible); });
  EXPECT_EQ(late, std::vector<bool>{true});
  subscription.Dispose();
}

}  // namespace options_picto_test
}  // namespace
}  // namespace Lettora::Scripts::Runtime::Localization
