/*
 * Runs the block's controller in a small built scene, with hand-made sources for the season
 * answer, the menu state and the visibility signal. BlockBed wires these together and initialises
 * the controller; a test sets the season fields, calls Prepare, then sends signals through menu
 * and shown while moving the test bed's clock. Results are read back from the scene objects as
 * figure name, alpha, particle state and texts.
 */
#include "game/lexical_iq/lexical_iq_end_game_block.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/rx/subject.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/tasks/waits.h"
#include "engine/testing/test_bed.h"
#include "meta/quiz/quiz_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::LexicalIQ {
namespace lexical_iq_end_game_block_test {

using ClientBundle::BundleResult;
using ClientBundle::ClientBundleError;
using ClientBundle::GetCurrentSeasonInfoError;
using engine::core::TimeSpan;
using ::Transitions::MenuType;

/// The season's answer, at once: a remaining time, or none.
class BlockSeasons final : public ClientBundle::IClientBundleConfigurationService {
 public:
  using Remaining = BundleResult<TimeSpan, GetCurrentSeasonInfoError>;
  // The block asks for the remaining time and not for this, so a fixed error is enough to satisfy
  // the interface.
  engine::tasks::Task<BundleResult<ClientBundle::GetCurrentSeasonInfoResult, GetCurrentSeasonInfoError>> SafeGetCurrentSeasonInfoAsync(
      ClientBundle::LeaderboardType, engine::tasks::CancellationToken) override {
    co_return BundleResult<ClientBundle::GetCurrentSeasonInfoResult, GetCurrentSeasonInfoError>::Err(
        ClientBundleError<GetCurrentSeasonInfoError>::Create(GetCurrentSeasonInfoError::NoActivePeriod));
  }
  engine::tasks::Task<Remaining> SafeGetCurrentPeriodRemainingTimeAsync(ClientBundle::LeaderboardType,
                                                                       engine::tasks::CancellationToken token) override {
    // Checked before the remaining time, so a stalled season stays silent even when a time is set.
    // The wait takes the token, which the controller cancels once its own limit has passed.
    if (stalls) co_await engine::tasks::Never(token);
    if (remaining) co_return Remaining::Ok(*remaining);
    co_return Remaining::Err(ClientBundleError<GetCurrentSeasonInfoError>::Create(GetCurrentSeasonInfoError::NoActivePeriod));
  }
  // Empty means that no period is active: the answer is then an error and the controller chooses a
  // template instead of the cup.
  std::optional<TimeSpan> remaining;
  bool stalls = false;
};

// Starts with the end-of-level menu on screen, so a prepared figure stays until a test calls Show
// with another menu.
class BlockMenuState final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  // Puts the same menu in both menu fields, so the previous one does not remain in the state and
  // count as visible.
  void Show(MenuType menu) { state.SetValue({menu, menu, ::Transitions::TransitionState::Done, false}); }
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{
      ::Transitions::MenuState{MenuType::EndGameMenu, MenuType::EndGameMenu, ::Transitions::TransitionState::Done, false}};
};

// Gives tests a subject to push visibility signals into, while the controller sees just the
// observable contract.
class BlockShown final : public Common::IObservable<LexicalIQEndGameBrainyShown> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<LexicalIQEndGameBrainyShown> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<LexicalIQEndGameBrainyShown> subject;
};

// The root's name tells the tests which prefab was used. The sprites sit on two children, so the
// controller has to search below the root to find them.
std::shared_ptr<const engine::scene::Prefab> Figure(std::string name) {
  return std::make_shared<engine::scene::Prefab>(name, false, [](engine::scene::SceneBuilder& b, engine::scene::GameObject& root) {
    b.Object("Body", &root).AddComponent<engine::scene::SpriteRenderer>();
    b.Object("Face", &root).AddComponent<engine::scene::SpriteRenderer>();
  });
}

/// The block's scene and controller over a statistics pipeline that has published nothing (an IQ of 0), with the
/// built-in unlock level.
struct BlockBed {
  // The order matters: loading the scene fills exposer, and the controller built afterwards takes
  // that pointer along with the other parts.
  BlockBed() {
    // A table with a heading and no rows makes lookups fall back to the English texts passed in by
    // the controller, which are the ones the tests compare.
    localization->LoadFromString("en_US", "Key,en_US\n");
    bed.Load([this](engine::scene::SceneBuilder& b) {
      engine::scene::GameObject& root = b.Object("LexicalIQ");
      auto& block = root.AddComponent<LexicalIQEndGameExposer>();
      block.brainyContainer = &b.Object("BrainyContainer", &root).GetTransform();
      block.brainyParticleContainer = &b.Object("Particles", &root);
      block.lexicalIQLockContainer = &b.Object("Lock", &root).GetTransform();
      block.lexicalIQLockText = &b.Object("LockText", &root).AddComponent<engine::scene::Text>();
      block.iqContainer = &b.Object("IQ", &root).GetTransform();
      block.iqText = &b.Object("IQText", &root).AddComponent<engine::scene::Text>();
      block.brainyDefault = Figure("Default");
      block.brainyCup = Figure("Cup");
      block.brainyTemplates = {Figure("Thinking"), Figure("Reading")};
      // Shares ownership of the scene object while pointing at the component inside it, so the
      // component stays valid as long as this pointer is held.
      exposer = std::shared_ptr<LexicalIQEndGameExposer>(block.SharedObject(), &block);
    });
    // Never started: it reads nothing and publishes its empty value.
    statistics = std::make_shared<LexicalIQCurrentIQStatisticsValuesController>(nullptr, nullptr, bed.SharedClocks());
    block = std::make_shared<LexicalIQEndGameMenuContainerController>(
        statistics, localization, std::make_shared<::Quiz::Runtime::testkit::IntValues>(), menu, shown, exposer, seasons,
        bed.SharedTweens());
    // Needed before a test sends signals: the constructor stores the parts, and the subscriptions
    // are made here.
    block->Initialize();
  }
  // Runs before the members are destroyed, so the controller lets go of its subscriptions while
  // their sources and the scene still exist.
  ~BlockBed() { block->Dispose(); }

  // The limit given to RunUntil has to leave room for the one-second season wait, which the silent
  // case uses in full. A failed ASSERT_TRUE leaves this helper, not the test that called it.
  void Prepare(int32_t level) {
    auto preparing = block->PrepareLexicalIQ(level, {});
    ASSERT_TRUE(bed.RunUntil([&] { return preparing.IsCompleted(); }, 120));
  }
  // The dash for no figure matches none of the expected names, so a missing figure fails the name
  // check without a null access.
  std::string FigureName() const { return block->CurrentBrainy() ? block->CurrentBrainy()->Name() : "-"; }
  // Needs a current figure. Reading the first sprite is enough because the controller writes one
  // alpha to all of them.
  float Alpha() const {
    std::vector<engine::scene::SpriteRenderer*> found;
    block->CurrentBrainy()->GetComponentsInChildren(found, true);
    return found.front()->GetColor().a;
  }
  bool Particles() const { return exposer->brainyParticleContainer->ActiveSelf(); }

  // Declared first because the localization initialiser below takes its clocks, and so that it is
  // destroyed last.
  engine::testing::TestBed bed;
  std::shared_ptr<LexicalIQEndGameExposer> exposer;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
      bed.SharedClocks());
  std::shared_ptr<BlockSeasons> seasons = std::make_shared<BlockSeasons>();
  std::shared_ptr<BlockMenuState> menu = std::make_shared<BlockMenuState>();
  std::shared_ptr<BlockShown> shown = std::make_shared<BlockShown>();
  std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics;
  std::shared_ptr<LexicalIQEndGameMenuContainerController> block;
};


// Levels 9 and 10 lie on either side of the default unlock level, so the cases pin down the
// boundary itself.
TEST(LexicalIQEndGameBlock, BelowTheUnlockLevelALockTextElseTheIQWithItsFigure) {
  struct Case {
    const char* name;
    int32_t level;
    std::optional<TimeSpan> remaining;
    bool stalls;
    bool locked;
    engine::core::Vector3 scale;
    engine::core::Vector3 position;
    // A set, because the template is drawn at random and either name is correct.
    std::set<std::string> figures;
  };
  for (const Case& c : {
           // A period is running here too, which shows that the lock takes precedence over the
           // cup.
           Case{"level 9", 9, TimeSpan::FromSecondsExact(60), false, true, {14, 14, 14}, {10, -20, 0}, {"Default"}},
           Case{"level 10 in a leaderboard period", 10, TimeSpan::FromSecondsExact(60), false, false, {12, 12, 12}, {8, -10, 0}, {"Cup"}},
           Case{"level 10 with no period", 10, std::nullopt, false, false, {12, 12, 12}, {8, -10, 0}, {"Thinking", "Reading"}},
           // A season service that never answers must not hold the end-of-level menu.
           Case{"level 10 with a silent season service", 10, TimeSpan::FromSecondsExact(60), true, false, {12, 12, 12}, {8, -10, 0},
                {"Thinking", "Reading"}},
       }) {
    // A new bed for each case keeps the figure, texts and active flags of one case out of the
    // next.
    BlockBed s;
    s.seasons->remaining = c.remaining;
    s.seasons->stalls = c.stalls;
    s.Prepare(c.level);
    const LexicalIQEndGameExposer& block = *s.exposer;
    EXPECT_EQ(block.lexicalIQLockContainer->GetGameObject().ActiveSelf(), c.locked) << c.name;
    EXPECT_EQ(block.iqContainer->GetGameObject().ActiveSelf(), !c.locked) << c.name;
    if (c.locked) {
      // Names level 10 although level 9 was played, since the text carries the unlock level.
      EXPECT_EQ(block.lexicalIQLockText->GetText(), "*Clear level 10 to get an evaluation of your lexical IQ!*") << c.name;
    } else {
      EXPECT_EQ(block.iqText->GetText(), "*IQ 0*") << c.name;
    }
    EXPECT_EQ(block.brainyContainer->LocalScale(), c.scale) << c.name;
    EXPECT_EQ(block.brainyContainer->LocalPosition(), c.position) << c.name;
    EXPECT_TRUE(c.figures.count(s.FigureName())) << c.name << ": " << s.FigureName();
  }
}

TEST(LexicalIQEndGameBlock, TheFigureFadesUnderPopupsAndGoesWithTheMenu) {
  BlockBed s;
  // Before any figure a visibility signal changes nothing.
  s.shown->subject.OnNext({false});
  // Level 12 is unlocked and no remaining time is set, so the figure is one of the templates.
  s.Prepare(12);
  ASSERT_NE(s.block->CurrentBrainy(), nullptr);
  EXPECT_FALSE(s.Particles());

  s.shown->subject.OnNext({false});
  // Half of the 0.5 second fade, so the alpha must lie strictly between its two ends.
  s.bed.Advance(engine::core::Seconds(0.25));
  EXPECT_GT(s.Alpha(), 0.0f);
  EXPECT_LT(s.Alpha(), 1.0f);
  // Brings the total to 0.55 seconds, just past the end of the fade.
  s.bed.Advance(engine::core::Seconds(0.3));
  EXPECT_EQ(s.Alpha(), 0.0f);
  EXPECT_FALSE(s.Particles());

  // A new signal mid-fade: the fade jumps to its end, the next one runs the whole way.
  s.shown->subject.OnNext({true});
  s.bed.Advance(engine::core::Seconds(0.1));
  EXPECT_FALSE(s.Particles()) << "the particles come after the fade in";
  // The fade in has now had 0.6 seconds, enough to finish and let the particles follow.
  s.bed.Advance(engine::core::Seconds(0.5));
  EXPECT_EQ(s.Alpha(), 1.0f);
  EXPECT_TRUE(s.Particles());

  // The menu leaves the screen: the figure goes, and later signals are ignored.
  s.menu->Show(MenuType::SplashMenu);
  EXPECT_EQ(s.block->CurrentBrainy(), nullptr);
  EXPECT_FALSE(s.Particles());
  s.shown->subject.OnNext({true});
  // Longer than a whole fade, so particles wrongly started by the last signal would have appeared
  // by now.
  s.bed.Advance(engine::core::Seconds(0.6));
  EXPECT_FALSE(s.Particles());
}

}  // namespace lexical_iq_end_game_block_test
}  // namespace Lettora::Scripts::Runtime::LexicalIQ
