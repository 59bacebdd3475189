/*
 * Runs the binding functions against real containers and checks which contracts resolve, how many
 * instances exist and when they are made. A hot stream and a controller that subscribes to it
 * share one journal, which records construction, set-up, description and disposal in order. The
 * later tests bind plain types through the contract forms, a ready-made object through
 * BindExposer, and the validator through its installer. Each container is started before anything
 * is resolved and disposed at the end.
 */
#include "foundations/controllers/binding_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/rx/basic_sources.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/validation.h"
#include "foundations/streams/hot_streams.h"

namespace Common {
namespace {

struct Journal {
  std::vector<std::string> lines;
};

// Virtual inheritance lets a class that also gets IObservable<int> virtually through another base
// hold just one such base.
class IScoreStream : public virtual IObservable<int> {};

class ScoreStream final : public AbstractHotStream<int>, public IScoreStream {
 public:
  using Inject = engine::di::Deps<Journal>;
  using Interfaces = engine::di::Interfaces<IScoreStream>;
  explicit ScoreStream(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {
    journal_->lines.push_back("stream made");
  }

 protected:
  // Writes its line when the stream asks for its source, not at construction, so the journal tells
  // the two moments apart. The source gives 3 as soon as it is subscribed to.
  engine::rx::Observable<int> Describe() override {
    journal_->lines.push_back("stream described");
    return engine::rx::Return(3);
  }

 private:
  std::shared_ptr<Journal> journal_;
};

class IScoreBoard {
 public:
  virtual ~IScoreBoard() = default;
  virtual int Score() const = 0;
};

// Takes the stream by its interface, since BindStream does not bind the class. The score stays 0
// until the stream delivers a value.
class ScoreController final : public AbstractController, public IScoreBoard {
 public:
  using Inject = engine::di::Deps<Journal, IScoreStream>;
  using Interfaces = engine::di::Interfaces<IScoreBoard>;
  ScoreController(std::shared_ptr<Journal> journal, std::shared_ptr<IScoreStream> scores)
      : journal_(std::move(journal)), scores_(std::move(scores)) {}
  int Score() const override { return score_; }
  void Dispose() override {
    // Written before the base clean-up, so the line comes ahead of the end of the subscription.
    journal_->lines.push_back("controller disposed");
    AbstractController::Dispose();
  }

 protected:
  void InitializeController() override {
    journal_->lines.push_back("controller initialised");
    Disposable.Add(scores_->Subscribe([this](int score) { score_ = score; }));
  }

 private:
  std::shared_ptr<Journal> journal_;
  std::shared_ptr<IScoreStream> scores_;
  int score_ = 0;
};

// Binds the test's own journal object, so what the container's objects write can be read by the
// test.
std::shared_ptr<engine::di::Container> NewContainer(const std::shared_ptr<Journal>& journal) {
  auto container = engine::di::Container::Create();
  container->Bind<Journal>().FromInstance(journal);
  return container;
}

TEST(BindingExtensions, ControllersAndStreamsAreMadeAtStartAndInitialisedAndDisposed) {
  auto journal = std::make_shared<Journal>();
  auto container = NewContainer(journal);
  // Bound first, the controller is initialised first: its set-up is the stream's
  // first subscription, so the stream is described then and the value its
  // source gives at once reaches the controller.
  BindingExtensions::BindController<ScoreController>(*container);
  BindingExtensions::BindStream<ScoreStream>(*container);
  container->Start();

  // The controller needs the stream in its constructor, so the stream is made first even though it
  // was bound second. The description comes last because it waits for the subscription in the
  // controller's set-up.
  EXPECT_EQ(journal->lines,
            (std::vector<std::string>{"stream made", "controller initialised", "stream described"}));
  // The 3 arrived during Start, inside the controller's Subscribe call.
  EXPECT_EQ(container->Resolve<ScoreController>()->Score(), 3);
  EXPECT_EQ(container->Resolve<IScoreBoard>(), container->Resolve<ScoreController>());  // one instance

  container->Dispose();
  // The stream writes nothing when it is disposed, so the controller's line is the last one
  // wherever the stream comes in the order.
  EXPECT_EQ(journal->lines.back(), "controller disposed");
}

TEST(BindingExtensions, AStreamIsReachedOnlyByItsInterfacesAControllerAlsoByItsClass) {
  auto journal = std::make_shared<Journal>();
  auto container = NewContainer(journal);
  BindingExtensions::BindStream<ScoreStream>(*container);
  BindingExtensions::BindController<ScoreController>(*container);
  container->Start();
  EXPECT_NE(container->TryResolve<IScoreStream>(), nullptr);
  // ScoreStream names only IScoreStream in its Interfaces, so asking for the class finds no
  // binding and gives null.
  EXPECT_EQ(container->TryResolve<ScoreStream>(), nullptr);
  EXPECT_NE(container->TryResolve<ScoreController>(), nullptr);
  container->Dispose();
}

// The virtual destructor makes the type polymorphic, which the dynamic_cast to Both below
// requires.
struct IFirst {
  virtual ~IFirst() = default;
};
struct ISecond {
  virtual ~ISecond() = default;
};
struct Both final : IFirst, ISecond {
  Both() { ++made; }
  static inline int made = 0;
};

TEST(BindingExtensions, TheContractFormsServeEveryContractWithOneInstanceMadeAtStart) {
  // The counter is static and outlives a single run of the test, so it is set back before
  // counting.
  Both::made = 0;
  auto container = engine::di::Container::Create();
  // The last type is the concrete one and those before it are the contracts.
  BindingExtensions::Bind<IFirst, ISecond, Both>(*container);
  container->Start();
  EXPECT_EQ(Both::made, 1);  // non-lazy: made with nobody asking
  // The two interfaces are separate bases of Both with different addresses, so both pointers are
  // cast back to Both before they are compared.
  EXPECT_EQ(dynamic_cast<Both*>(container->Resolve<IFirst>().get()),
            dynamic_cast<Both*>(container->Resolve<ISecond>().get()));
  EXPECT_EQ(container->TryResolve<Both>(), nullptr);
  container->Dispose();

  auto listed = engine::di::Container::Create();
  // Only the listed contract is bound, so IFirst does not resolve even though Both derives from
  // it.
  BindingExtensions::Bind<Both>(*listed, Contracts<ISecond>{});
  listed->Start();
  EXPECT_NE(listed->TryResolve<ISecond>(), nullptr);
  EXPECT_EQ(listed->TryResolve<IFirst>(), nullptr);
  listed->Dispose();
}

TEST(BindingExtensions, BindExposerServesTheGivenObject) {
  struct MenuExposer {
    int id = 7;
  };
  auto exposer = std::make_shared<MenuExposer>();
  auto container = engine::di::Container::Create();
  BindingExtensions::BindExposer<MenuExposer>(*container, exposer);
  container->Start();
  // Compares pointers, so the container must hand back the very object it was given and not an
  // equal copy.
  EXPECT_EQ(container->Resolve<MenuExposer>(), exposer);
  container->Dispose();
}

TEST(ValidatableComponentInstaller, BindsTheValidatorAndValidationPasses) {
  auto container = engine::di::Container::Create();
  container->Install<ValidatableComponentInstaller>();
  // Validation is asked for before Start, on the bindings alone.
  EXPECT_TRUE(container->Validate().Ok());
  container->Start();
  EXPECT_NE(container->TryResolve<ValidatableComponentValidator>(), nullptr);
  container->Dispose();
}

}  // namespace
}  // namespace Common
