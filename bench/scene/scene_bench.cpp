// One frame of a game-sized scene: 2,000 objects (10 menus of interface
// objects and a board of world sprites), 100 animators whose triggers are set
// round-robin, 20 looping timelines with moving clips and signals, and 1,000
// endless tweens. Measured over 1,000 frames after a warm-up, beside an empty
// scene and a plain loop of std::function calls; allocations per frame are
// counted by the shared counting operator new. Prints the cost per frame and the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_report.h"
#include "engine/testing/alloc_counter.h"
#include "engine/core/clocks.h"
#include "engine/core/crc32.h"
#include "engine/core/frame_loop.h"
#include "engine/rx/disposable.h"
#include "engine/scene/animator.h"
#include "engine/scene/director.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace {

using namespace engine;
using scene::SceneBuilder;

constexpr double kFrame = 1.0 / 60;
constexpr int kFrames = 1000;
// 240 frames are 4 seconds of scene time: more than two passes of the 1.5 s timeline, and two full
// rounds of the 100 animators, so each has been shown and hidden once before measuring starts.
constexpr int kWarmUp = 240;

/// Counts state entries, as the game's generated dispatchers do.
class EnterCounter : public scene::StateMachineBehaviour {
 public:
  // Takes a pointer to a shared total, so the behaviours of all four states add to one count,
  // which must outlive them.
  explicit EnterCounter(long* count) : count_(count) {}
  void OnStateEnter(scene::Animator&, const scene::AnimatorStateInfo&, int) override { ++*count_; }

 private:
  long* count_;
};

/// Moves the track's bound transform along x with the clip's time.
class Mover : public scene::PlayableBehaviour {
 public:
  void ProcessFrame(scene::Playable& playable, const scene::FrameData&, scene::Object* bound) override {
    // A binding that is null or not a Transform is left alone.
    if (auto* transform = dynamic_cast<scene::Transform*>(bound)) {
      // Writes the whole position, so y and z become 0 on each call; at time 0.5 the transform
      // stands at x = 5.
      transform->SetLocalPosition({static_cast<float>(playable.GetTime()) * 10, 0, 0});
    }
  }
};

struct World {
  // Declared first because the tween and scene managers are built on it, and so it is also
  // destroyed after them.
  core::FrameLoop loop{std::make_shared<core::FakeSystemClock>()};
  tween::TweenManager tweens{loop};
  scene::SceneManager scenes{loop};
  long entries = 0;
  long signals = 0;
  std::vector<scene::Animator*> animators;
  // Destroyed before the scene manager, as it is declared after it.
  rx::CompositeDisposable subscriptions;
  // Counted by hand: each object created in Build needs its own increment, because the decor loop
  // relies on this total to stop at 2,000.
  int objects = 0;

  // Meant to be called once per World, since the counts and the animator list only grow. With full
  // false the scene stays empty and no tweens are made, so Frame does nothing but tick.
  void Build(bool full) {
    auto controller = std::make_shared<scene::AnimatorController>("ShowHide");
    controller->AddTrigger("Show").AddTrigger("Hide");
    scene::AnimatorLayer& base = controller->AddLayer("BaseLayer");
    // The states form a ring: the Show trigger leads through Show to Shown, the Hide trigger
    // through Hide back to Hidden. The two 0.3 s states leave by exit time, without a trigger.
    // They last about 18 frames, well within the 100 frames between an animator's turns, so the
    // next trigger finds it at rest.
    base.AddState("Hidden").AddTransition("Show").When("Show");
    base.AddState("Show", 0.3f).AddTransition("Shown").ExitTime(1);
    base.AddState("Shown").AddTransition("Hide").When("Hide");
    base.AddState("Hide", 0.3f).AddTransition("Hidden").ExitTime(1);
    // Runs after the last AddState, so that all four states get a counter.
    for (auto& state : base.states) state.AddBehaviour<EnterCounter>(&entries);

    auto signal = std::make_shared<scene::SignalAsset>("Bump");
    auto timeline = std::make_shared<scene::TimelineAsset>("Loop");
    scene::TrackAsset& moves = timeline->AddTrack("Moves");
    // The two clips meet at 0.8 and end at 0.8 + 0.7 = 1.5, the fixed duration set below, so a
    // looping row is always inside a clip. Each clip creates its own Mover.
    moves.AddClip(0, 0.8, std::make_shared<scene::LambdaPlayableAsset>([](scene::Playable&) { return std::make_unique<Mover>(); }));
    moves.AddClip(0.8, 0.7, std::make_shared<scene::LambdaPlayableAsset>([](scene::Playable&) { return std::make_unique<Mover>(); }));
    // One signal falls in each clip, so every row raises two per 1.5 s loop.
    timeline->MarkerTrack().AddSignal(0.4, signal);
    timeline->MarkerTrack().AddSignal(1.2, signal);
    timeline->SetFixedDuration(1.5);

    // The lambda captures Build's locals by reference, so it must have run before Build returns.
    // The tween code below also needs the finished scene.
    scenes.LoadSceneNow({"Bench", [&](SceneBuilder& b) {
                           if (!full) return;
                           scene::Camera& camera = b.AddCamera("Camera");
                           ++objects;
                           // 10 menus × (canvas + 40 panels × (panel + 3 children)) = 1,610 objects.
                           for (int m = 0; m < 10; ++m) {
                             scene::Canvas& canvas = b.AddCanvas("Menu" + std::to_string(m), {.camera = &camera, .sortingOrder = m});
                             ++objects;
                             for (int p = 0; p < 40; ++p) {
                               scene::Image& panel = b.AddImage(canvas.GetGameObject(), "Panel", scene::UiRect::At({0, p * 10.0f}, {200, 50}));
                               b.AddText(panel.GetGameObject(), "Label", scene::UiRect::Stretch(), "Panel");
                               b.AddImage(panel.GetGameObject(), "Icon", scene::UiRect::At({-80, 0}, {40, 40}));
                               b.AddButton(panel.GetGameObject(), "Button", scene::UiRect::At({80, 0}, {40, 40}));
                               // The panel, its label, its icon and its button.
                               objects += 4;
                               // Picks the first 100 panels overall: all 80 of menus 0 and 1, then
                               // panels 0 to 19 of menu 2 (2 * 40 + 19 = 99).
                               if (m * 40 + p < 100) {
                                 auto& animator = panel.GetGameObject().AddComponent<scene::Animator>();
                                 animator.SetRuntimeAnimatorController(controller);
                                 animators.push_back(&animator);
                               }
                             }
                           }
                           // A board: 20 rows of 18 world sprites, each row moved by a looping timeline; decor up to 2,000 objects.
                           scene::GameObject& board = b.Object("Board");
                           ++objects;
                           for (int row = 0; row < 20; ++row) {
                             scene::GameObject& line = b.Object("Row", &board);
                             ++objects;
                             auto& director = line.AddComponent<scene::PlayableDirector>();
                             auto& receiver = line.AddComponent<scene::SignalReceiver>();
                             // Kept in the World's composite, because the callback writes to the
                             // World's own signal count.
                             receiver.OnSignal(*signal).Subscribe([this](rx::Unit) { ++signals; }).AddTo(subscriptions);
                             director.SetPlayableAsset(timeline);
                             director.SetExtrapolationMode(scene::DirectorWrapMode::Loop);
                             // All rows play the same timeline asset, and this binding is what
                             // makes each director move its own row. It has to be a Transform, the
                             // only type Mover acts on.
                             director.SetGenericBinding(moves, &line.GetTransform());
                             director.SetInitialTime(row * 0.05);
                             // Rows start 0.05 s, or 3 frames, apart, up to 0.95 s for row 19,
                             // which spreads their signals and clip changes over different frames
                             // instead of piling them into one.
                             director.SetTime(row * 0.05);
                             director.SetPlayOnAwake(true);
                             for (int cell = 0; cell < 18; ++cell) {
                               scene::GameObject& tile = b.Object("Cell", &line);
                               // The row's height is set on the cells and not on the line, because
                               // Mover resets the line's own y to 0.
                               tile.GetTransform().SetLocalPosition({cell * 1.0f, row * 1.0f, 0});
                               tile.AddComponent<scene::SpriteRenderer>();
                               ++objects;
                             }
                           }
                           // Camera 1, menus 1,610, board 1 and rows 20 * 19 = 380 make 1,992, so
                           // 8 decor objects are added.
                           while (objects < 2000) {
                             b.Object("Decor", &board);
                             ++objects;
                           }
                         },
                         {}});
    if (!full) return;
    // 1,000 endless tweens over the board's cells and the menus' panels.
    tweens.SetCapacity(1000, 0);
    int made = 0;
    // The count runs on across both inner loops and all roots, so the limits are totals: moves
    // stop once 600 tweens exist and fades once 1,000 do.
    for (const auto& root : scenes.ActiveScene()->RootObjects()) {
      std::vector<scene::Transform*> transforms;
      std::vector<scene::Image*> images;
      root->GetComponentsInChildren(transforms);
      root->GetComponentsInChildren(images);
      for (scene::Transform* t : transforms) {
        if (made >= 600) break;
        if (t->IsRect() || t->GetGameObject().Name() != "Cell") continue;
        // Each tween lasts 1 ms longer than the one before (0.5 s for number 100), so they do not
        // all turn round in the same frame. Yoyo brings each back to its start, so positions stay
        // bounded however long the run.
        tween::LocalMoveY(tweens, *t, t->LocalPosition().y + 0.5f, 0.4 + 0.001 * made).SetLoops(-1, tween::LoopType::Yoyo);
        ++made;
      }
      for (scene::Image* image : images) {
        if (made >= 1000) break;
        tween::Fade(tweens, *image, 0.2f, 0.5 + 0.001 * made).SetLoops(-1, tween::LoopType::Yoyo);
        ++made;
      }
    }
    // A wrong count is only reported; the benchmark still runs with the tweens it has.
    if (made != 1000) std::fprintf(stderr, "bench: %d tweens made instead of 1000\n", made);
  }

  /// One frame: a few triggers (round-robin, as menus open and close), then the loop's tick.
  void Frame(long frame) {
    // The empty scene has no animators, and the remainder below would divide by zero.
    if (!animators.empty()) {
      const size_t count = animators.size();
      // One animator gets a trigger per frame: frame 250 picks number 50, and as 250 / 100 = 2 is
      // even, it is shown.
      scene::Animator& a = *animators[static_cast<size_t>(frame) % count];
      // Hashed once, on the first frame, which falls in the warm-up. The strings must match the
      // triggers added in Build.
      static const int32_t kShow = core::Crc32Id("Show");
      static const int32_t kHide = core::Crc32Id("Hide");
      // Each animator's turn comes every `count` frames and alternates show and hide.
      a.SetTrigger((static_cast<size_t>(frame) / count) % 2 ? kHide : kShow);
    }
    loop.Tick(kFrame);
  }
};

// The frame number carries on from the warm-up into the measured loop, so the round-robin is not
// broken: the first measured frame is 240. The allocation count starts only after the warm-up, and
// building the World is outside the timed loop.
void Measure(benchmark::State& state, World& world) {
  long frame = 0;
  for (int i = 0; i < kWarmUp; ++i) world.Frame(frame++);
  const bench_support::AllocationScope allocations;
  for (auto _ : state) world.Frame(frame++);
  state.counters["allocs_per_frame"] = allocations.PerIteration(state.iterations());
}

void BM_PlainStdFunctionCalls(benchmark::State& state) {
  // The work's size in plain calls: one per object, animator, timeline and tween.
  std::vector<float> values(2000 + 100 + 20 + 1000);
  std::vector<std::function<void()>> calls;
  // Each call keeps a pointer to its own element, so the vector has its full size before this loop
  // and must not grow afterwards.
  for (auto& v : values) calls.emplace_back([p = &v] { *p += 0.001f; });
  for (auto _ : state) {
    for (auto& call : calls) call();
    // Makes the compiler treat the values as used, so the additions cannot be dropped.
    benchmark::DoNotOptimize(values.data());
  }
}

void BM_EmptySceneFrame(benchmark::State& state) {
  World world;
  world.Build(false);
  Measure(state, world);
}

void BM_FullSceneFrame(benchmark::State& state) {
  World world;
  world.Build(true);
  Measure(state, world);
  state.counters["objects"] = world.objects;
  state.counters["animators"] = static_cast<double>(world.animators.size());
  // Entries and signals are counted from the first warm-up frame, so they cover 1,240 frames and
  // not just the 1,000 measured.
  state.counters["state_entries"] = static_cast<double>(world.entries);
  state.counters["signals"] = static_cast<double>(world.signals);
}

BENCHMARK(BM_PlainStdFunctionCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);
// Each repetition builds a new World and gives one sample, so the full scene's cost is a median of
// three.
BENCHMARK(BM_FullSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_report::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  // The recorder keeps its own samples, so they can still be read after the shutdown.
  benchmark::Shutdown();
  using bench_report::Goal;
  std::vector<double> microseconds;
  // Nanoseconds to microseconds: 850,000 becomes 850, against a goal of 1,000 us, which is one
  // millisecond.
  for (const double ns : recorder.RealNs("BM_FullSceneFrame")) microseconds.push_back(ns / 1e3);
  bench_report::Summary summary("Full scene (2,000 objects, 100 animators, 20 timelines, 1,000 tweens), one frame");
  summary.Row("cost per frame", microseconds, Goal::AtMost(1000), " us");
  // Holds one value per repetition, set by Measure under this counter name.
  summary.Row("allocations per frame", recorder.Counter("BM_FullSceneFrame", "allocs_per_frame"), Goal::AtMost(0), "");
  summary.Row("against an empty scene", recorder.Ratios("BM_FullSceneFrame", "BM_EmptySceneFrame"), Goal::None());
  summary.Row("against 3,120 plain calls", recorder.Ratios("BM_FullSceneFrame", "BM_PlainStdFunctionCalls"),
              Goal::None());
  summary.Print();
  return 0;
}
