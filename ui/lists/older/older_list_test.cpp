// The older endless list, installed whole on a 400 × 500 mask (world units
// are screen pixels): the refill count and its guard, adding and removing at
// the ends, the element channels, a second refresh, and the scrolling: the
// one-second drag delay, the step limit, resistance and spring-back at the
// first item, a list that fits, the glide and a press that stops it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/prefab.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "ui/lists/older/top_down_infinite_rx_scroll_list_installer.h"

namespace Common::Component::InfiniteRxScrollList::Scripts {
namespace {

using engine::core::Vector2;
using engine::scene::testkit::InputSimulator;
using engine::testing::TestBed;

// The row description the tests push. The controller reads its start index and minimum size, then
// gives each row a Copy() with its own index, so `index` here is overwritten before a view sees
// it.
struct ItemInfo final : IIndexed, ICopyable<ItemInfo> {
  int32_t index = 0;
  int32_t start = 0;
  float minSize = 100;
  int32_t Index() const override { return index; }
  void SetIndex(int32_t value) override { index = value; }
  int32_t InitialStartIndex() const override { return start; }
  float MinElementSize() const override { return minSize; }
  ItemInfo Copy() const override { return *this; }
};

/// Rows 0 to `lastIndex` are the data; any other index is shown all the same.
class ElementView final : public engine::scene::Behaviour, public IPopable, public engine::di::IPoolable<ItemInfo> {
 public:
  engine::scene::RectTransform& RectTransform() override { return *GetRectTransform(); }
  // Compares with a shared number, so the list decides which row counts as last. The pool's
  // factory must set `lastIndex` before the first pop, because NotifyPop calls IsLast on each
  // element it is given.
  bool IsLast() const override { return index == *lastIndex; }
  bool IsFirst() const override { return index == 0; }
  int32_t Index() const override { return index; }
  void SetIndex(int32_t value) override { index = value; }
  // The pool hands over the copy made by SpawnAt. A view taken from the pool again gets its new
  // index here, before NotifyPop asks whether it is first or last.
  void OnSpawned(ItemInfo info) override {
    index = info.index;
    GetGameObject().SetActive(true);
  }
  void OnDespawned() override { GetGameObject().SetActive(false); }
  int32_t index = 0;
  std::shared_ptr<int> lastIndex;
};

// Separate from ItemInfo::minSize: the pop controller takes its size from the description, so a
// test that changes that one leaves this stream at 100.
struct MinSizes final : IMinElementSizeStream {
  engine::rx::BehaviorSubject<float> value{100};
  engine::rx::Observable<float> AsObservable() const override { return value.AsObservable(); }
};
// A plain subject keeps no value, so a refresh pushed before the controller subscribes in
// Initialize would be lost. The scene must be loaded first.
struct Refreshes final : IRefreshFromIndexStream<ItemInfo> {
  engine::rx::Subject<ItemInfo> value;
  engine::rx::Observable<ItemInfo> AsObservable() const override { return value.AsObservable(); }
};
struct Enables final : IInfiniteListEnabledStream {
  engine::rx::BehaviorSubject<bool> value{true};
  engine::rx::Observable<bool> AsObservable() const override { return value.AsObservable(); }
};

// The mask is 500 high and centred on y = 960, so its edges lie at 960 + 250 and 960 - 250.
constexpr float kMaskTop = 1210;
constexpr float kMaskBottom = 710;
const Vector2 kCentre{540, 960};

// Loads the scene, binds the streams that the tests drive, runs the installer, then resolves the
// controller and the four element channels for the tests to look into.
struct OlderList {
  // The default last index of 1000 lies far beyond the rows these tests reach (the highest start
  // is 50), so the end of the data plays no part unless a test passes a small number.
  explicit OlderList(TestBed& bed, int lastIndex = 1000) {
    using namespace engine::scene;
    *last = lastIndex;
    // The pivot is on the top edge, so an element's Position().y is its top. The controller relies
    // on this when it stacks rows: each new position is the neighbour's, shifted by one height.
    auto element = std::make_shared<Prefab>("Element", true, [](SceneBuilder&, GameObject& root) {
      UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {400, 100}}.ApplyTo(*root.GetRectTransform());
      root.AddComponent<ElementView>();
    });
    bed.Load(
        [&](SceneBuilder& b) {
          Camera& camera = b.AddCamera("Camera", {.orthographicSize = 960, .position = {540, 960, -10}});
          auto rootRect = [&](const char* name, Vector2 position, Vector2 size, Vector2 pivot) -> RectTransform& {
            RectTransform& rect = *b.GetScene().CreateUiObject(name).GetRectTransform();
            rect.SetPivot(pivot);
            rect.SetSizeDelta(size);
            rect.SetAnchoredPosition(position);
            return rect;
          };
          mask = &rootRect("Mask", {540, 960}, {400, 500}, {0.5f, 0.5f});
          // With its pivot at the top, the container's Position().y starts at exactly kMaskTop, so
          // tests read scroll travel as the difference from it. Its height of 500 is the H in the
          // refill count.
          container = &rootRect("Container", {540, kMaskTop}, {400, 500}, {0.5f, 1});
          b.Bind(kMaskId, *mask);
          b.Bind(kContainerId, *container);
          b.Bind(kCameraId, camera);
          // The detectors move with the container.
          for (const char* id : {kPopTopId, kPopBottomId, kDepopTopId, kDepopBottomId}) {
            // The starting place does not matter: each refresh moves the detectors to the end
            // elements through SetTopBounds and SetBottomBounds.
            GameObject& detector = b.Ui(id, container->GetGameObject(), UiRect::At({0, 0}, {1, 1}));
            b.Bind(id, *detector.GetRectTransform());
          }
        },
        [&](engine::di::Container& c) {
          // The controller waits for its next frame on this scheduler before it listens to the
          // detectors, so it has to be the one the bed's frames drive.
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
              bed.SharedRx());
          c.Bind<IRefreshFromIndexStream<ItemInfo>>().FromInstance(refreshes);
          c.Bind<IMinElementSizeStream>().FromInstance(minSizes);
          c.Bind<IInfiniteListEnabledStream>().FromInstance(enables);
          std::shared_ptr<int> shared = last;
          // The factory keeps the address of the member, not its value, so this OlderList must
          // stay where it is for as long as elements can be spawned.
          engine::scene::RectTransform** parent = &container;
          c.BindMemoryPool<ElementView, ItemInfo>(
              {}, std::function<std::shared_ptr<ElementView>(engine::di::Instantiator&)>(
                      [element, shared, parent](engine::di::Instantiator&) {
                        // Rows become children of the container, so moving the container carries
                        // them along and their world edges change with it.
                        auto& view = *engine::scene::Instantiate(*element, **parent).GetComponent<ElementView>();
                        view.lastIndex = shared;
                        return view.Shared<ElementView>();
                      }));
          c.Install<TopDownInfiniteRxScrollListInstaller<ItemInfo, ElementView>>();
          container_ = &c;
        });
    // The installer binds the controller by its own type too, as a single instance, so this is the
    // same object that receives the refreshes.
    controller = container_->Resolve<TopDownPopController<ItemInfo, ElementView>>();
    // The list's streams start listening in the first frames, before the user's first refresh.
    bed.RunFrames(2);
    poppedFirst = container_->Resolve<IPoppedFirstStream<ElementView>>();
    poppedLast = container_->Resolve<IPoppedLastStream<ElementView>>();
    depoppedFirst = container_->Resolve<IDepoppedFirstStream<ElementView>>();
    depoppedLast = container_->Resolve<IDepoppedLastStream<ElementView>>();
  }

  // The controller rebuilds inside OnNext, so the new rows can be checked as soon as this returns.
  // Only the detectors wait for the next frame.
  void Refresh(int32_t start, float minSize = 100) {
    ItemInfo info;
    info.start = start;
    info.minSize = minSize;
    refreshes->value.OnNext(info);
  }
  std::vector<int> Indices() const {
    std::vector<int> out;
    for (const auto& e : controller->activatedPopables) out.push_back(e->Index());
    return out;
  }
  // Needs at least one shown element, so call it after a refresh.
  engine::scene::RectTransform& Top() const { return controller->activatedPopables.front()->RectTransform(); }
  // Gives NAN when row 0 is not shown. Comparisons with NAN are false, so an expectation on the
  // result then fails instead of passing by chance.
  float FirstItemTop() const {
    for (const auto& e : controller->activatedPopables) {
      if (e->IsFirst()) return TopEdgeOf(e->RectTransform());
    }
    return NAN;
  }

  std::shared_ptr<int> last = std::make_shared<int>(1000);
  std::shared_ptr<Refreshes> refreshes = std::make_shared<Refreshes>();
  std::shared_ptr<MinSizes> minSizes = std::make_shared<MinSizes>();
  std::shared_ptr<Enables> enables = std::make_shared<Enables>();
  engine::scene::RectTransform* mask = nullptr;
  engine::scene::RectTransform* container = nullptr;
  engine::di::Container* container_ = nullptr;
  std::shared_ptr<TopDownPopController<ItemInfo, ElementView>> controller;
  std::shared_ptr<IPoppedFirstStream<ElementView>> poppedFirst;
  std::shared_ptr<IPoppedLastStream<ElementView>> poppedLast;
  std::shared_ptr<IDepoppedFirstStream<ElementView>> depoppedFirst;
  std::shared_ptr<IDepoppedLastStream<ElementView>> depoppedLast;
};

/// Each element's top touches the bottom of the one above it.
void ExpectContiguous(const OlderList& list) {
  const auto& shown = list.controller->activatedPopables;
  // Starts at the second element, so an empty list or a single row passes. The edges can only be
  // expected to meet because the rows here are equally high.
  for (size_t i = 1; i < shown.size(); ++i) {
    EXPECT_FLOAT_EQ(TopEdgeOf(shown[i]->RectTransform()), BottomEdgeOf(shown[i - 1]->RectTransform())) << i;
    EXPECT_EQ(shown[i]->Index(), shown[i - 1]->Index() + 1);
  }
}

TEST(TopDownPopController, ARefreshFillsTheContainerHeightOverTheMinimumSizePlusTwo) {
  struct Case {
    float minSize;
    size_t count;
    bool error;
  };
  // Rows are made while 500 / size + 2 > i. For 100 the bound is 7, giving i = 0 to 6; for 120 it
  // is about 6.17, which also lets i = 6 through. Sizes 0 and -5 become 1, giving 502.
  const Case cases[] = {{100, 7, false}, {120, 7, false}, {0, 502, true}, {-5, 502, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minSize);
    // A new bed for each case, so errors logged by one case are not counted in the next.
    TestBed bed;
    bed.Log();
    OlderList list(bed);
    list.Refresh(0, c.minSize);
    EXPECT_EQ(list.controller->activatedPopables.size(), c.count);
    EXPECT_EQ(list.Indices().front(), 0);
    EXPECT_EQ(bed.Log().Count(engine::core::LogLevel::Error), c.error ? 1u : 0u) << "a size of 0 or less is refused, 1 used";
  }
}

TEST(TopDownPopController, AddsAndRemovesAtBothEndsWithoutGaps) {
  TestBed bed;
  OlderList list(bed);
  list.Refresh(10);
  EXPECT_EQ(list.controller->minIndex, 10);
  EXPECT_EQ(list.Indices().front(), 10);
  EXPECT_FLOAT_EQ(TopEdgeOf(list.Top()), kMaskTop) << "the start element at the container's top";
  // The description supplies the minimum size and the fields to copy, but not the index: that
  // comes from minIndex, which goes from 10 to 9. Row 9's top lands at 1310, one height above row
  // 10.
  list.controller->PopTop(ItemInfo{});
  EXPECT_EQ(list.Indices().front(), 9);
  list.controller->PopBottom(ItemInfo{});
  EXPECT_EQ(list.Indices().back(), 17);
  ExpectContiguous(list);
  // Removing also moves minIndex and maxIndex back, which keeps them equal to the indices of the
  // end rows. A later pop would otherwise skip or repeat a row.
  list.controller->DepopTop(ItemInfo{});
  list.controller->DepopBottom(ItemInfo{});
  EXPECT_EQ(list.Indices(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));

  // Moving the container: the detectors keep about a maskful of elements.
  bed.RunFrames(2);
  // Each detector signal adds or removes one element, so the container moves less than a row per
  // frame. Ten steps of 40 make 400, four rows in all.
  for (int i = 0; i < 10; ++i) {
    const engine::core::Vector3 p = list.container->Position();
    list.container->SetPosition({p.x, p.y + 40, p.z});
    bed.RunFrames(1);
  }
  bed.RunFrames(3);
  ExpectContiguous(list);
  // After 400 units row 14's top is at the mask's top and rows 10 to 13 are above it. The check
  // asks for at least 10, 11 and 12 to be gone.
  EXPECT_GT(list.Indices().front(), 12) << "elements left at the top";
  EXPECT_LE(list.controller->activatedPopables.size(), 9u);
  // Row 16's bottom has risen from 510 to 910 and row 18's would sit exactly at 710, so this
  // strict check needs row 19 or later to have been added.
  EXPECT_LT(BottomEdgeOf(list.controller->activatedPopables.back()->RectTransform()), kMaskBottom) << "filled below";
}

TEST(TopDownPopController, TellsTheChannelsOfTheFirstAndLastElements) {
  TestBed bed;
  // Rows 0 to 6 are still made, but only row 0 answers yes to both IsFirst and IsLast, so one pop
  // must reach both channels.
  OlderList list(bed, /*lastIndex=*/0);
  int firsts = 0, lasts = 0, firstGone = 0, lastGone = 0;
  auto a = list.poppedFirst->AsObservable().Subscribe([&](const std::shared_ptr<ElementView>&) { ++firsts; });
  std::vector<bool> replayed;
  auto b = list.poppedLast->AsObservable().Subscribe([&](const std::shared_ptr<ElementView>& e) {
    replayed.push_back(e != nullptr);
    ++lasts;
  });
  EXPECT_EQ(replayed, (std::vector<bool>{false})) << "no element before the first push";
  auto c = list.depoppedFirst->AsObservable().Subscribe([&](const std::shared_ptr<ElementView>&) { ++firstGone; });
  auto d = list.depoppedLast->AsObservable().Subscribe([&](const std::shared_ptr<ElementView>&) { ++lastGone; });
  list.Refresh(0);
  EXPECT_EQ(firsts, 1) << "the only item is first and last";
  // One call is the empty replay on subscribing, the other is row 0 being popped.
  EXPECT_EQ(lasts, 2);
  list.controller->DepopTop(ItemInfo{});
  EXPECT_EQ(firstGone, 1);
  EXPECT_EQ(lastGone, 1);
  std::shared_ptr<ElementView> late;
  // The channel still holds row 0 although DepopTop has already returned it to the pool.
  auto e = list.poppedLast->AsObservable().Subscribe([&](const std::shared_ptr<ElementView>& v) { late = v; });
  EXPECT_NE(late, nullptr) << "a new subscriber gets the latest last element at once";
  int lateFirst = 0;
  auto f = list.poppedFirst->AsObservable().Subscribe([&](const std::shared_ptr<ElementView>&) { ++lateFirst; });
  EXPECT_EQ(lateFirst, 0) << "the other channels do not replay";
}

TEST(TopDownPopController, ASecondRefreshRebuildsAndListensOnlyFromTheNextFrame) {
  TestBed bed;
  OlderList list(bed);
  list.Refresh(0);
  // Long enough for the first refresh's detectors to be listening, so the second refresh has live
  // subscriptions to drop.
  bed.RunFrames(3);
  const engine::core::Vector3 p = list.container->Position();
  list.container->SetPosition({p.x, p.y + 250, p.z});  // the detectors would fire
  // Refresh drops the old detector subscriptions first, then restores the layout, then builds the
  // rows. Rows are placed from the container's position, so building before the restore would
  // start them 250 too high.
  list.Refresh(5);
  EXPECT_EQ(list.Indices(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11}));
  EXPECT_FLOAT_EQ(list.container->Position().y, kMaskTop) << "the container back in its first layout";
  // The controller subscribes to the detectors again during this frame.
  bed.RunFrames(1);
  EXPECT_EQ(list.Indices().front(), 5) << "nothing added or removed in the frame after the refresh";
}

// ---------------------------------------------------------------------------
// Scrolling

/// A list refreshed from 0 whose container has been active for over a second.
struct ScrollingList {
  explicit ScrollingList(TestBed& bed, int lastIndex = 1000) : list(bed, lastIndex), input(bed) {
    list.Refresh(0);
    bed.Advance(1.2);
  }
  float ContainerY() const { return list.container->Position().y; }
  // Members are built in declaration order, so the list's scene is loaded before the input
  // simulator is made.
  OlderList list;
  InputSimulator input;
};

TEST(OlderListScrolling, ADragMovesNothingInTheContainersFirstSecondThenFollowsFromWhereItBegan) {
  TestBed bed;
  OlderList list(bed);
  // Starting at 20 keeps row 0 out of the window, so the resistance at the first item does not
  // affect the travel.
  list.Refresh(20);
  InputSimulator input(bed);
  input.Press(kCentre);
  input.Move(kCentre + Vector2{0, 50});
  EXPECT_FLOAT_EQ(list.container->Position().y, kMaskTop) << "active for less than a second";
  bed.Advance(1.0);
  input.Move(kCentre + Vector2{0, 80});
  // Measured from the press, the travel is 80; counted from the last position inside the delay it
  // would be 30. It also stays below the 100 allowed for one position.
  EXPECT_FLOAT_EQ(list.container->Position().y, kMaskTop + 80) << "the whole travel since the press";
}

TEST(OlderListScrolling, APositionMovesTheContainerByAtMostOneMinimumElementHeight) {
  TestBed bed;
  ScrollingList s(bed);
  s.list.Refresh(20);
  s.input.Press(kCentre - Vector2{0, 200});
  // A single jump of 400, of which one element height, 100, is applied.
  s.input.Move(kCentre + Vector2{0, 200});
  EXPECT_FLOAT_EQ(s.ContainerY(), kMaskTop + 100);
}

TEST(OlderListScrolling, PulledPastTheFirstItemItResistsThenSpringsBackAtMostSixtyPerFrame) {
  TestBed bed;
  ScrollingList s(bed);
  s.input.Press(kCentre + Vector2{0, 100});
  // Six moves of 50 each stay under the limit of 100 per position, so what holds the list back
  // here is the resistance at the edge.
  for (int i = 1; i <= 6; ++i) s.input.Move(kCentre + Vector2{0, 100.0f - 50.0f * static_cast<float>(i)});  // 300 down
  // Positive when the first item hangs below the mask's top.
  const float below = kMaskTop - s.list.FirstItemTop();
  EXPECT_GT(below, 0);
  EXPECT_LE(below, 1) << "at most one world unit past the edge while held (tanh of a long pull rounds to 1)";
  // Released where the last move ended, so the release adds no travel of its own.
  s.input.Release(kCentre - Vector2{0, 200});
  bed.RunFrames(2);
  EXPECT_FLOAT_EQ(s.list.FirstItemTop(), kMaskTop) << "a position while the pointer is up lands on the edge";
}

TEST(OlderListScrolling, SpringBackClosesAGapByAtMostSixtyMaskUnitsPerFrame) {
  TestBed bed;
  ScrollingList s(bed);
  const engine::core::Vector3 p = s.list.container->Position();
  // Moved directly, with no pointer down, so the spring-back has the whole gap of 150 to close.
  s.list.container->SetPosition({p.x, p.y - 150, p.z});  // the first item 150 below the mask's top
  std::vector<float> gaps;
  for (int i = 0; i < 4; ++i) {
    bed.RunFrames(1);
    gaps.push_back(kMaskTop - s.list.FirstItemTop());
  }
  // 150 - 60 = 90, then 30. The third step covers just the 30 that remain, without overshooting,
  // and the fourth frame shows that the list stays at rest.
  EXPECT_FLOAT_EQ(gaps[0], 90);
  EXPECT_FLOAT_EQ(gaps[1], 30);
  EXPECT_FLOAT_EQ(gaps[2], 0);
  EXPECT_FLOAT_EQ(gaps[3], 0);
}

TEST(OlderListScrolling, AListThatFitsIgnoresUpwardDrags) {
  TestBed bed;
  // Rows 0 to 2 are 300 high in a mask of 500, so there is nothing to scroll to, even though the
  // controller also makes rows past the last index.
  ScrollingList s(bed, /*lastIndex=*/2);
  bed.RunFrames(2);
  const float before = s.ContainerY();
  s.input.Press(kCentre - Vector2{0, 100});
  s.input.Move(kCentre - Vector2{0, 50});
  s.input.Move(kCentre);
  EXPECT_FLOAT_EQ(s.ContainerY(), before);
  EXPECT_FLOAT_EQ(s.list.FirstItemTop(), kMaskTop);
}

TEST(OlderListScrolling, AReleaseGlidesOnByThreePercentLessEachFrameUntilAPress) {
  TestBed bed;
  ScrollingList s(bed);
  // Starting at 50 leaves both ends of the data far away, so neither edge disturbs the glide.
  s.list.Refresh(50);
  bed.Advance(1.2);
  s.input.Press(kCentre - Vector2{0, 100});
  s.input.Move(kCentre - Vector2{0, 60});
  s.input.Move(kCentre - Vector2{0, 50});  // 10 in the last frame
  s.input.Release(kCentre - Vector2{0, 50});
  std::vector<float> steps;
  float last = s.ContainerY();
  for (int i = 0; i < 3; ++i) {
    bed.RunFrames(1);
    steps.push_back(s.ContainerY() - last);
    last = s.ContainerY();
  }
  // Each frame moves 0.97 times the one before: 10 × 0.97 = 9.7, then 9.409, then 9.12673. The
  // first glide step is already reduced.
  EXPECT_NEAR(steps[0], 9.7, 1e-3);
  EXPECT_NEAR(steps[1], 9.409, 1e-3);
  EXPECT_NEAR(steps[2], 9.12673, 1e-3);
  s.input.Press(kCentre);
  // Read after the press, so the two frames that follow would show any glide still running.
  const float held = s.ContainerY();
  bed.RunFrames(2);
  EXPECT_FLOAT_EQ(s.ContainerY(), held) << "a press ends the glide";
}

}  // namespace
}  // namespace Common::Component::InfiniteRxScrollList::Scripts
