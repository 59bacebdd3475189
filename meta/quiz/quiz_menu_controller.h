#pragma once
/// The shipped game's quiz screen: set up on the flow's Starting status,
/// opened by the menu flow, then run by QuizMenuMachine through the jingle
/// and its countdown, the questions with their three shuffled answers, the
/// anecdotes, the wrong-answer choices (leave, try again after a rewarded
/// ad, continue for coins) and the reward drawn from "QuizRewards" unless
/// the quiz was won before. Each transition state shows its end look at
/// once and completes after its animation's length; the timers die with the
/// screen's close. At Closed it reports the end and asks to go on where the
/// flow said.

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/di/inject.h"
#include "engine/io/assets.h"
#include "engine/rx/disposable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_flow.h"
#include "meta/quiz/quiz_menu_machine.h"
#include "meta/quiz/quiz_menu_signals.h"
#include "meta/quiz/quiz_menu_view.h"
#include "meta/quiz/quiz_services.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "platform/config/config_values.h"
#include "platform/device_services/neighbour_contracts.h"
#include "platform/localisation/localization_manager.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"
#include "shared/currencies/currency_type.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Quiz {

class QuizMenuController final : public Common::AbstractController,
                                 public virtual Common::IObservable<WantToHideQuizMenu<Levels::LevelConfigData>>,
                                 public virtual Common::IObservable<TimedDiscountRewardFromQuiz>,
                                 public virtual Common::IObservable<UserQuizStartedInfo>,
                                 public virtual Common::IObservable<UserQuizEndedInfo>,
                                 public virtual Common::IObservable<UserQuestionStartedInfo>,
                                 public virtual Common::IObservable<UserQuestionEndedInfo>,
                                 public virtual Common::IObservable<QuizEnded>,
                                 public virtual Common::IObservable<::Quiz::Runtime::QuizStarted> {
 public:
  using Hide = WantToHideQuizMenu<Levels::LevelConfigData>;
  using RewardedSource = Ads::RewardedAdSourceType;
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  // Animation lengths: each transition state completes after its own.
  static constexpr double kOpeningSeconds = 1.0;
  static constexpr double kStartQuizSeconds = 0.4;
  static constexpr double kAnswerSeconds = 1.05;
  static constexpr double kNextQuestionSeconds = 0.9;
  static constexpr double kAnecdoteSeconds = 0.65;
  static constexpr double kTryAgainSeconds = 0.4;
  static constexpr double kContinueSeconds = 0.6;
  static constexpr double kRewardSeconds = 0.8;

  struct Dependencies {
    engine::di::Id<"QuizMenu", QuizMenuExposer> exposer;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<::Quiz::Runtime::IQuizProgressionService> progression;
    // Lazy: the save listens to this screen's start and end.
    engine::di::Lazy<::Quiz::Runtime::ICurrentQuizSaveController> save;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
    std::shared_ptr<Common::IObservable<::Quiz::Runtime::WantToInitializeQuizConfiguration>> wantToInitialize;
    std::shared_ptr<engine::io::IAssetLoader> assets;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<PopupStates> popupStates;
    std::shared_ptr<QuizFlowController> flow;
    std::shared_ptr<AdsPackageToTemplateWrapper::IRewardedVideoPlayer<RewardedSource>> rewardedPlayer;
    std::shared_ptr<Common::Application::IAdRewardedResultStream<RewardedSource>> rewardedResults;
    engine::di::Optional<AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController> rewardedReady;
    std::shared_ptr<Currencies::ICurrenciesBalanceController> balances;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> currentValues;
    std::shared_ptr<Currencies::ICurrencyUpdateStream> currencyUpdates;
    std::shared_ptr<::Rewardables::IRewardablesController> rewardables;
    engine::di::Optional<Common::IObservable<QuizDiscountStarted>> discountsStarted;
    std::shared_ptr<Animations::IAnimationRewardsController> animations;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Optional<engine::core::IRandom> random;
  };
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<Hide>, Common::IObservable<TimedDiscountRewardFromQuiz>,
                             Common::IObservable<UserQuizStartedInfo>, Common::IObservable<UserQuizEndedInfo>,
                             Common::IObservable<UserQuestionStartedInfo>, Common::IObservable<UserQuestionEndedInfo>,
                             Common::IObservable<QuizEnded>, Common::IObservable<::Quiz::Runtime::QuizStarted>>;

  explicit QuizMenuController(Dependencies deps);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Hide> o) override { return hides.SubscribeObserver(std::move(o)); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TimedDiscountRewardFromQuiz> o) override {
    return discounts.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<UserQuizStartedInfo> o) override {
    return quizStartedInfo.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<UserQuizEndedInfo> o) override {
    return quizEndedInfo.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<UserQuestionStartedInfo> o) override {
    return questionStartedInfo.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<UserQuestionEndedInfo> o) override {
    return questionEndedInfo.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<QuizEnded> o) override { return ended.SubscribeObserver(std::move(o)); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Quiz::Runtime::QuizStarted> o) override {
    return started.SubscribeObserver(std::move(o));
  }

  const QuizMenuMachine& Machine() const { return machine; }
  /// The answer index shown on each button.
  const std::array<int32_t, 3>& ButtonToAnswer() const { return buttonToAnswer; }
  int32_t CorrectButton() const { return correctButtonIndex; }
  /// The drawable rewards of "QuizRewards", in table order.
  size_t RewardCount() const { return rewards.size(); }

 protected:
  void InitializeController() override;

 private:
  /// One drawable reward: for a currency A is its type and B its amount, for a timed discount A its kind and B its minutes.
  struct Reward {
    ::Rewardables::RewardablePtr Rewardable;
    int32_t Type = 0;
    int32_t Percent = 0;
    int32_t A = 0;
    int32_t B = 0;
  };

  void Raise(QuizMenuEvent event) { machine.HandleTransitionEvent(event); }
  /// Raises `event` after `seconds`, unless the screen closes or another wait replaces this one.
  void After(double seconds, QuizMenuEvent event);
  void OnState(QuizMenuState state);
  void SetUp(const QuizFlowStatus& status);
  void SetUpQuestion(bool shuffle);
  void ShowQuestion(std::string_view insert, int32_t button);
  void ResetScreen();
  void SetButtons(QuizAnswerButtonState chosen, QuizAnswerButtonState others);
  void NextOrEnd();
  void Answer(int32_t button);
  void PayToContinue();
  void DrawAndGrant();
  void PlayRewardAnimation();
  void Close();
  /// Where the screen leads: the flow's next menu and level.
  Hide GoingOn() const;
  engine::tasks::Task<> LoadRewards(engine::tasks::CancellationToken token);
  void QuestionEnded(UserQuestionEndedInfoStatus status);
  bool AlreadyRewarded() const;
  int32_t IntValue(std::string_view key, int32_t fallback) const;
  std::string QuizId() const;
  const ::Quiz::Runtime::QuizEntry& Entry() const { return quizEntries[static_cast<size_t>(currentQuizEntryIndex)]; }

  Dependencies own;
  engine::core::DefaultRandom fallbackRandom{static_cast<int32_t>(std::random_device{}())};
  QuizMenuMachine machine;
  engine::rx::SerialDisposable pending;
  ::Transitions::MenuType nextMenu = ::Transitions::MenuType::InGameMenu;
  Common::Optional<QuizLevel> nextLevel;
  std::array<int32_t, 3> buttonToAnswer{0, 1, 2};
  std::vector<::Quiz::Runtime::QuizEntry> quizEntries;
  int32_t currentQuizEntryIndex = 0;
  int32_t correctButtonIndex = 0;
  int32_t lastButtonClickedIndex = 0;
  int32_t currentQuizIndex = -1;
  std::vector<Reward> rewards;
  Common::Optional<size_t> drawn;
  engine::rx::Subject<Hide> hides;
  engine::rx::Subject<TimedDiscountRewardFromQuiz> discounts;
  engine::rx::Subject<UserQuizStartedInfo> quizStartedInfo;
  engine::rx::Subject<UserQuizEndedInfo> quizEndedInfo;
  engine::rx::Subject<UserQuestionStartedInfo> questionStartedInfo;
  engine::rx::Subject<UserQuestionEndedInfo> questionEndedInfo;
  engine::rx::Subject<QuizEnded> ended;
  engine::rx::Subject<::Quiz::Runtime::QuizStarted> started;
};

}  // namespace Lettora::Scripts::Runtime::Quiz
