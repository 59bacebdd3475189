/*
 * Registers the menus around the board: level list, burger menu, home screen, lexical IQ, rewards
 * and quiz. Small adapters carry data between features that do not know each other's types. Most
 * turn one feature's stream or service into the interface another expects, and several hold their
 * source lazily, so it is resolved on first use and not while the container is still building. A
 * subscription therefore runs from the consumer through the adapter to the source, and values come
 * back converted.
 */
#include <memory>
#include <string>

#include "app/root/main_scene_rows.h"
#include "app/root/timed_discount_popup_routing.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/home/splash_menu_button_looks.h"
#include "game/home/splash_menu_installer.h"
#include "game/ingame/burger_menu_controller.h"
#include "game/ingame/loading_menu_controller.h"
#include "game/lexical_iq/lexical_iq_controllers.h"
#include "game/lexical_iq/lexical_iq_end_game_block.h"
#include "game/lexical_iq/lexical_iq_popup.h"
#include "game/lexical_iq/splash_menu_lexical_iq_block.h"
#include "shared/levels/level_config_data.h"
#include "game/levels/category_controller.h"
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/level_list_installer.h"
#include "game/levels/gallery/level_menu_views.h"
#include "game/levels/gallery/list_item_animations_controller.h"
#include "game/levels/level_menu.h"
#include "meta/settings/contact_help_share.h"
#include "platform/device_services/vibrations.h"
#include "ui/lists/infinite/infinite_list_installer.h"
#include "meta/economy/currencies/currencies_game_installer.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/rewards/animation/animation_rewards_installer.h"
#include "meta/rewards/animation/animation_rewards_neighbours.h"
#include "meta/quiz/quiz_installer.h"
#include "game/levels/end_game_menu_signals.h"
#include "meta/quiz/quiz_flow_inputs.h"
#include "meta/quiz/list/quiz_list_popup.h"
#include "meta/quiz/quiz_feature.h"
#include "meta/quiz/quiz_menu_installer.h"
#include "game/daily/daily_puzzle_menu_installer.h"
#include "meta/rewards/rewardables.h"
#include "meta/rewards/rewards_installers.h"
#include "meta/unlocks/unlockable_content_sets.h"
#include "platform/config/default_config_values_service.h"
#include "engine/core/log.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/start_with.h"
#include "meta/progress/achievements/achievements_controller.h"
#include "game/levels/end/end_game_signals.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_services.h"
#include "shared/config_values/default_config_keys.h"
#include "shared/saves/user_save_data.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

using Levels::CategoryConfigurationData;
using Levels::LevelConfigData;

namespace {

using namespace InGame;

// One of the end-of-level menu's signals, handed down to the lexical IQ, which sits below that menu.
template <class TFrom, class TTo, TTo (*Relayed)(const TFrom&)>
class LexicalIQEndGameRelay final : public Common::IObservable<TTo> {
 public:
  using Source = Common::IObservable<TFrom>;
  using Inject = engine::di::Deps<engine::di::Lazy<Source>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<TTo>>;
  // Only stores the lazy reference. Resolving the source here would demand the end-of-level menu
  // while the lexical IQ is being built.
  explicit LexicalIQEndGameRelay(engine::di::LazyRef<Source> source) : source(std::move(source)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TTo> observer) override {
    // Relayed is a template argument, so the conversion is fixed at compile time and each pair of
    // signals gets its own relay class. One signal in gives one signal out, with nothing stored or
    // replayed by the relay.
    return (source.Get()->AsObservable() | engine::rx::Select([](const TFrom& from) { return Relayed(from); }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  engine::di::LazyRef<Source> source;
};

// The request carries no data across; its arrival is the whole message.
LexicalIQ::WantToShowLexicalIQProfileFromEndGameRelay PopupRequest(const EndGame::WantToShowLexicalIQProfileFromEndGame&) {
  return {};
}
// Only the Visible flag is passed on, so true arrives as shown and false as hidden.
LexicalIQ::LexicalIQEndGameBrainyShown BrainyShown(const EndGame::LexicalIQEndGameBrainyVisibility& visibility) {
  return {visibility.Visible};
}
using LexicalIQPopupRequestRelay = LexicalIQEndGameRelay<EndGame::WantToShowLexicalIQProfileFromEndGame,
                                                         LexicalIQ::WantToShowLexicalIQProfileFromEndGameRelay, &PopupRequest>;
using LexicalIQBrainyRelay =
    LexicalIQEndGameRelay<EndGame::LexicalIQEndGameBrainyVisibility, LexicalIQ::LexicalIQEndGameBrainyShown, &BrainyShown>;

// Gives the burger menu the quiz's language answer through the menu's own interface. The service
// is a direct dependency, not a lazy one, so it must be resolvable when this adapter is built.
class QuizLanguageAvailability final : public IQuizLanguageAvailability {
 public:
  using Inject = engine::di::Deps<::Quiz::Runtime::IQuizAvailableService>;
  using Interfaces = engine::di::Interfaces<IQuizLanguageAvailability>;
  explicit QuizLanguageAvailability(std::shared_ptr<::Quiz::Runtime::IQuizAvailableService> quiz) : quiz(std::move(quiz)) {}
  // The optional is passed through as it is, so an empty answer stays distinct from a false one
  // and the caller has to handle three cases.
  Common::Optional<bool> QuizAvailableForLanguage() const override { return quiz->QuizAvailableForLanguage(); }

 private:
  std::shared_ptr<::Quiz::Runtime::IQuizAvailableService> quiz;
};

// The menu's sharing, help and contact entries are the options menu's settings actions; a failed one is
// thrown back so the menu logs it and stays open.
class SettingsBurgerEntries final : public INativeSharingController, public IFaqController, public IContactUsController {
 public:
  using Inject = engine::di::Deps<Settings::INativeSharingController, Settings::IFAQController, Settings::IContactUsController>;
  using Interfaces = engine::di::Interfaces<INativeSharingController, IFaqController, IContactUsController>;
  // All three settings controllers are direct dependencies, so the container must be able to
  // supply them before the burger menu's entries can exist.
  SettingsBurgerEntries(std::shared_ptr<Settings::INativeSharingController> sharing,
                        std::shared_ptr<Settings::IFAQController> faq, std::shared_ptr<Settings::IContactUsController> contact)
      : sharing(std::move(sharing)), faq(std::move(faq)), contact(std::move(contact)) {}
  // The settings action reports failure in its result, while the menu's interface returns void.
  // Rethrow turns the one into the other; dropping it would make a failed share look like a
  // success.
  void ShareGame() override { Rethrow(sharing->ShareGame()); }
  void OpenFAQ() override { Rethrow(faq->OpenFAQ()); }
  void SendContactEmail() override { Rethrow(contact->SendContactEmail()); }

 private:
  static void Rethrow(const Settings::ExceptionResult& result) {
    std::exception_ptr error;
    // TryGetErr is false for a result without an error. The second test skips a null exception
    // pointer, since std::rethrow_exception must not be given one.
    if (result.TryGetErr(error) && error) std::rethrow_exception(error);
  }
  std::shared_ptr<Settings::INativeSharingController> sharing;
  std::shared_ptr<Settings::IFAQController> faq;
  std::shared_ptr<Settings::IContactUsController> contact;
};

// The badge's achievements input: how many wait to be collected, at once and after each completion or collection.
class AchievementsWaitingBadgeInput final : public Common::IObservable<AchievementsWaitingToBeCollected> {
 public:
  using Controller = Achievements::AchievementsController;
  using Inject = engine::di::Deps<engine::di::Lazy<Controller>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<AchievementsWaitingToBeCollected>>;
  explicit AchievementsWaitingBadgeInput(engine::di::LazyRef<Controller> achievements)
      : achievements(std::move(achievements)) {}
  // Each subscriber gets its own merged stream and its own starting count. The count is always
  // read afresh from the book, never kept as a running total, so a missed signal cannot leave it
  // permanently wrong.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AchievementsWaitingToBeCollected> observer) override {
    // A plain pointer into the controller, captured by the lambda below. The controller must live
    // as long as any subscription made here.
    Achievements::AchievementsBook* book = &achievements.Get()->Book();
    // The parameter is generic and ignored, so the same lambda serves both signals, whatever they
    // carry, and the direct call below.
    auto waiting = [book](const auto&) {
      return AchievementsWaitingToBeCollected{static_cast<int>(book->AchievementsWaitingToBeCollected().size())};
    };
    // The 0 in waiting(0) is a dummy argument, not a count. That call runs while the stream is
    // being put together, so with 3 achievements waiting the subscriber first receives 3, and the
    // next completion or collection sends a new count. Without StartWith the badge would stay
    // unset until the first such signal.
    return (engine::rx::Merge(book->Completed.AsObservable() | engine::rx::Select(waiting),
                              book->CollectedSignal.AsObservable() | engine::rx::Select(waiting)) |
            engine::rx::StartWith(waiting(0)))
        .SubscribeObserver(std::move(observer));
  }

 private:
  engine::di::LazyRef<Controller> achievements;
};

/// The burger badge's quiz input: a started quiz can still be won. The save is reached lazily, as the
/// burger menu is built before the quiz.
class QuizBadgeInput final : public Common::IObservable<QuizPictoVisibility> {
 public:
  using Save = ::Quiz::Runtime::ICurrentQuizSaveController;
  using Inject = engine::di::Deps<engine::di::Lazy<Save>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<QuizPictoVisibility>>;
  explicit QuizBadgeInput(engine::di::LazyRef<Save> save) : save(std::move(save)) {}
  // The save controller is resolved at the first subscription, which is why the constructor can
  // run before the quiz row's objects exist.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<QuizPictoVisibility> observer) override {
    // HasQuizToWin is evaluated again for each save the property sends, so the badge follows
    // changes to the save without any state held here.
    return (save.Get()->CurrentSave().AsObservable() | engine::rx::Select([](const ::Quiz::Runtime::QuizSave& current) {
              return QuizPictoVisibility{Quiz::HasQuizToWin(current)};
            }))
        .SubscribeObserver(std::move(observer));
  }

 private:
  engine::di::LazyRef<Save> save;
};

/// The reward animation's view of the rewards built above it.
class RewardReader final : public Animations::IAnimationRewardReader {
 public:
  using Interfaces = engine::di::Interfaces<Animations::IAnimationRewardReader>;
  Common::Optional<Animations::ShownCurrency> AsCurrency(const ::Rewardables::IRewardable& reward) const override {
    // The pointer form of dynamic_cast yields null for another kind of reward instead of throwing,
    // so such a reward ends in the empty optional below. The currency type and the amount are
    // copied into the result, which stays valid after the reward is gone.
    if (const auto* currency = dynamic_cast<const Currencies::Currency*>(&reward)) {
      return Common::Optionals::Of(Animations::ShownCurrency{currency->GetCurrencyType(), currency->Amount()});
    }
    return Common::Optionals::Empty<Animations::ShownCurrency>();
  }
  Common::Optional<int32_t> TimedDiscountMinutes(const ::Rewardables::IRewardable& reward) const override {
    // Duration is passed on unconverted: a discount whose Duration is 30 gives 30. A reward of
    // another kind gives an empty optional, which is not the same as 0.
    if (const auto* discount = dynamic_cast<const Rewardables::TimedDiscount*>(&reward)) {
      return Common::Optionals::Of(discount->Duration);
    }
    return Common::Optionals::Empty<int32_t>();
  }
};

}  // namespace

// Installs the level menu first, then the category controller and the list shown on that menu.
void LevelMenu(Container& c, M) {
  using namespace Levels;
  using B = Common::BindingExtensions;
  c.Install<LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float>>();
  // The level list of the current category, on the level menu; the category list, its carousel and the
  // gallery header are not on screen yet: two arrows step through the categories instead.
  B::BindController<Controllers::CategoryController<LevelConfigData, CategoryConfigurationData, float>>(c);
  // ShippedLevelListGame is also the argument of the call that places the list on the menu. The
  // two must name the same type, or the list placed there would not match the header and items
  // bound here.
  BindLevelListHeaderAndItems<ShippedLevelListGame, Configuration::AllCategoryConfigurationScript>(c);
  B::BindController<Animations::Entities::ListItemAnimationsController>(c);
  BindLevelListOnLevelMenu<ShippedLevelListGame>(c);
}
// The alias starts from the global namespace, so it cannot be confused with this function or with
// another namespace of that name.
void LexicalIQ(Container& c, M) {
  namespace iq = ::Lettora::Scripts::Runtime::LexicalIQ;
  c.Install<iq::LexicalIQInstaller<LevelConfigData, float>>();
  c.Install<iq::LexicalIQPopupInstaller>();
  // This relay and the next carry the end-of-level menu's signals down to the lexical IQ. Each is
  // bound under its target signal's observable, so consumers never name the relay class.
  c.BindInterfacesTo<LexicalIQPopupRequestRelay>().AsSingle();
  c.BindInterfacesTo<LexicalIQBrainyRelay>().AsSingle();
  // Replaces the container service already bound for the splash menu, so this line must run after
  // that first binding to have the last word.
  c.Rebind<Menus::Splash::ISplashMenuLexicalIQContainerService>().To<iq::SplashMenuLexicalIQContainerService>().AsSingle();
}
// Binds four adapters, which supply the quiz's availability, the settings actions and two badge
// inputs, and then the menu that uses such inputs. A new badge source would need its own adapter
// here.
void BurgerMenu(Container& c, M) {
  c.BindInterfacesTo<QuizLanguageAvailability>().AsSingle();
  c.BindInterfacesTo<SettingsBurgerEntries>().AsSingle();
  c.BindInterfacesTo<AchievementsWaitingBadgeInput>().AsSingle();
  c.BindInterfacesTo<QuizBadgeInput>().AsSingle();
  c.Install<BurgerMenuInstaller>();
}
void LoadingMenu(Container& c, M) { c.Install<InGame::LoadingMenuInstaller>(); }
void HomeScreen(Container& c, M) {
  // Tells the splash menu which of its destinations exist. The flags are bound as a ready
  // instance, and a field left out of the braces would take its default, so a newly built menu has
  // to be switched on here.
  c.Bind<Menus::Splash::SplashMenuBuiltMenus>().FromInstance(std::make_shared<Menus::Splash::SplashMenuBuiltMenus>(
      Menus::Splash::SplashMenuBuiltMenus{.dailyPuzzle = true, .leaderboard = true, .profile = true}));
  c.Install<Menus::Splash::SplashMenuInstaller>();
  c.Install<DailyPuzzle::DailyPuzzleMenuInstaller>();
}
// The namespace Currencies is still found inside the function of that name, because functions are
// ignored when looking up a name before ::.
void Currencies(Container& c, M) { c.Install<Currencies::CurrenciesGameInstaller>(); }
void Rewardables(Container& c, M) {
  c.Install<Rewardables::GameRewardableInstaller>();
}
// Needs both the level and the category types, unlike the neighbouring rows, whose installers take
// no type arguments.
void UnlockedContents(Container& c, M) {
  c.Install<Levels::UnlockableContentInstaller<LevelConfigData, CategoryConfigurationData, float, float>>();
}
void EndGameRewardSteps(Container& c, M) { c.Install<EndGame::EndGameRewardInstaller>(); }
void RewardAnimation(Container& c, M) {
  c.Install<Animations::AnimationRewardsInstaller>();
  // Supplies the animation's reader from this level, where the concrete currency and discount
  // classes are known, so the animation itself can work with the plain reward interface.
  c.BindInterfacesTo<RewardReader>().AsSingle();
}
void QuizMenu(Container& c, M) {
  // A single instance under its interfaces. The Quiz row later binds the controller that hands the
  // discounts on, so this row comes first.
  c.BindInterfacesTo<QuizDiscountStarts>().AsSingle();
  c.Install<Quiz::QuizMenuInstaller<LevelConfigData>>();
  // The template argument makes the end-of-level menu's hide request the signal that the quiz flow
  // listens for, which keeps the quiz code free of that menu's types.
  Common::BindingExtensions::BindController<Quiz::QuizFlowInputs<EndGame::WantToHideEndGameMenu<LevelConfigData>>>(c);
  // The list is asked for from the home screen's burger menu; its choices start the flow above.
  c.Install<Quiz::QuizListPopupInstaller>();
  Common::BindingExtensions::BindController<Quiz::QuizTagController>(c);
  Common::BindingExtensions::BindController<Quiz::QuizFeatureController>(c);
  Common::BindingExtensions::BindController<Quiz::QuizButtonController>(c);
}
void Quiz(Container& c, M) {
  // The leading :: picks the global Quiz namespace. Without it the name would be searched from the
  // inside out and could land on the nearer Quiz namespace used by the quiz menu's row.
  c.Install<::Quiz::Runtime::QuizInstaller<float>>();
  // After the mission popup's row and the quiz menu's, whose discount rewards it hands on.
  Common::BindingExtensions::BindController<MissionAndQuizDiscountGrants>(c);
}
void QuizForLanguage(Container& c, M) {
  using Delegate = Configuration::QuizAvailableForLanguageDelegate;
  // Needs nothing from the container, hence the unnamed context. The callable is wrapped in a
  // shared pointer because the container hands out shared objects.
  c.Bind<Delegate>().FromMethod([](const engine::di::InjectContext&) {
    return std::make_shared<Delegate>(Configuration::MakeQuizAvailableForLanguage());
  }).AsSingle().NonLazy();
}
void QuizForLevel(Container& c, M) {
  using Delegate = Configuration::QuizAvailableForLevelDelegate;
  c.Bind<Delegate>().FromMethod([](const engine::di::InjectContext& context) {
    // The configuration service is resolved when the delegate is made, not on each question asked
    // of it. NonLazy brings that moment forward, so the service must already be resolvable when
    // the container builds its eager objects.
    return std::make_shared<Delegate>(Configuration::MakeQuizAvailableForLevel(
        context.Resolve<::DefaultConfig::Runtime::IConfigValuesService>()));
  }).AsSingle().NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
