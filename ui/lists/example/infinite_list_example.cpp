/*
 * Builds two recycling lists in one scene and drives them through reactive settings and intents.
 * The builder makes the objects and binds each configuration under the id that the installer uses
 * for its list. From then on the list calls back: a refresh fills or hides a row and collapses its
 * label, and a later visibility event grows the label again. Key presses and row clicks go the
 * other way, as new setting values or as indices pushed on the manual refresh subject.
 */
#include "ui/lists/example/infinite_list_example.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/every_update.h"
#include "engine/rx/take_until.h"
#include "engine/rx/where.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/helpers.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace Plugins::RxInfiniteListV3::Example::Scripts {

namespace {

using engine::scene::KeyCode;

constexpr engine::core::Color kBlack{0, 0, 0, 1};
constexpr engine::core::Color kRed{1, 0, 0, 1};
constexpr engine::core::Color kGreen{0, 1, 0, 1};
constexpr engine::core::Color kWhite{1, 1, 1, 1};

/// 0 at 0, towards ±1 far out.
float Sigmoid(float x) { return (1 / (1 + std::exp(-x)) - 0.5f) * 2; }

}  // namespace

void DummyVisualListConfiguration::Start() {
  random_ = std::make_unique<engine::core::DefaultRandom>(seed);
  const engine::scene::Input* input = &GetScene().Manager().GetInput();
  auto everyFrame = [this, input](auto condition, auto action) {
    // Condition and action are copied into the stream, since both run on later frames, long after
    // Start has returned. The subscription ends when OnDestroy disposes subscriptions_.
    subscriptions_.Add((engine::rx::EveryUpdate(*scheduler_) |
                        engine::rx::Where([input, condition](int64_t) { return condition(*input); }))
                           .Subscribe([action](int64_t) { action(); }));
  };
  everyFrame([](const engine::scene::Input& in) { return in.GetKeyDown(KeyCode::Space) || in.TouchCount() == 2; },
             [this] { Enabled.SetValue(!Enabled.Value()); });
  everyFrame([](const engine::scene::Input& in) { return in.GetKeyDown(KeyCode::Return) || in.TouchCount() == 3; },
             [this] { ManualDragEnabled.SetValue(!ManualDragEnabled.Value()); });
  everyFrame([](const engine::scene::Input& in) { return in.GetKeyDown(KeyCode::RightShift) || in.TouchCount() == 5; },
             [this] {
               ListReactiveOrientation.SetValue(ListReactiveOrientation.Value() == Orientation::Downwards
                                                    ? Orientation::Upwards
                                                    : Orientation::Downwards);
             });
  everyFrame([](const engine::scene::Input& in) { return in.GetKeyDown(KeyCode::R) || in.TouchCount() == 4; },
             [this] {
               // The list runs this callback with its spawned rows. The red survives the refresh
               // that follows because RefreshVisualElement returns on ManualRefresh before it
               // paints the label black.
               ListApplyOnAllListElementsIntentSubject.OnNext(
                   [this](const std::vector<IndexedVisual<DummyVisualExposer>>& rows) {
                     for (const auto& row : rows) {
                       if (auto* label = row.VisualElement->text.Get()) label->SetColor(kRed);
                       ListManualRefreshFromIndexIntentSubject.OnNext(row.Index);
                     }
                   });
             });
  StartElementIndex.SetValue(0);
  ListLinearDrag.SetValue(1);
  ListGeometricDrag.SetValue(0.999f);
  ListDepopMargin.SetValue(0.001f);
  ListVisibilityMargin.SetValue(0.001f);
  ListScrollThreshold.SetValue(100);
}

// Collapsing the label comes first because it applies to every reason. A manual refresh stops
// there and keeps text, colour, height and click subscription; the label stays invisible until
// InformItemEvent reports the row fully visible.
void DummyVisualListConfiguration::RefreshVisualElement(int index, DummyVisualExposer& row, RefreshReason reason) {
  engine::scene::Text* label = row.text.Get();
  if (label) label->GetTransform().SetLocalScale({0, 0, 0});
  if (reason == RefreshReason::ManualRefresh) return;
  // Indices run past the data at both ends: -1 and 51 are hidden even when the reason is Show,
  // while 0 and 50 are the end rows.
  const bool shown = (reason == RefreshReason::Show || reason == RefreshReason::ShowInstant) && index >= 0 && index <= 50;
  row.SetIsFirst(index == 0);
  row.SetIsLast(index == 50);
  if (label) {
    label->SetText(std::to_string(index));
    label->SetColor(kBlack);
  }
  // Hidden rows too get a size: the list needs one for every index it asks about.
  if (!random_) random_ = std::make_unique<engine::core::DefaultRandom>(seed);
  // Each refresh except a manual one draws a new height, from 30 up to but not including 150, so
  // an index may come back with another size. If a refresh comes before Start, the generator is
  // made here and Start replaces it with one of the same seed.
  row.SetSize(static_cast<float>(random_->Next(30, 150)));
  if (!shown) {
    // Size and end flags are already set at this point, so the early return leaves out just the
    // layout and the click subscription.
    row.GetGameObject().SetActive(false);
    cancelClickListening.OnNext(&row);
    return;
  }
  row.GetGameObject().SetActive(true);
  // Keeps the real rectangle equal to the Size() that the list reads; if they differed, rows would
  // overlap or leave gaps.
  row.RootRectTransform().SetSizeWithCurrentAnchors(engine::scene::Axis::Vertical, row.Size());
  DummyVisualExposer* target = &row;
  // One listening per row: a new one replaces the row's previous one.
  clickListening_[target] = ((row.OnClick() | engine::rx::TakeUntil(cancelClickListening.AsObservable() |
                                                             engine::rx::Where([target](DummyVisualExposer* cancelled) {
                                                               // All rows share one cancel subject, so each
                                                               // subscription compares the address sent with its
                                                               // own row and ignores the others.
                                                               return cancelled == target;
                                                             })))
                         .Subscribe([this, index](engine::rx::Unit) {
                           engine::core::Log::Info(std::to_string(index));
                           // The index is captured when the row is shown. A reused view therefore
                           // needs a new subscription, or a click would refresh the index it held
                           // before.
                           ListManualRefreshFromIndexIntentSubject.OnNext(index);
                         }));
}

// Undoes the collapse done by RefreshVisualElement: the label grows to full scale in 0.2 s once
// the row is fully visible and shrinks to 0 when it is partly cut off.
void DummyVisualListConfiguration::InformItemEvent(int, DummyVisualExposer& row, ItemEventInformation reason) {
  engine::scene::Text* label = row.text.Get();
  if (!label || !tweens_) return;
  engine::scene::Transform& transform = label->GetTransform();
  if (reason == ItemEventInformation::BecomeFullyVisible) {
    engine::tween::Scale(*tweens_, transform, 1.0f, 0.2);
  } else if (reason == ItemEventInformation::BecomePartiallyVisible) {
    engine::tween::Scale(*tweens_, transform, 0.0f, 0.2);
  }
}

// Both lists colour the same image, so it shows whichever drag event came last. A scene without
// the image still gets the log line.
void DummyVisualListConfiguration::HandleDragEvent(bool dragging) {
  if (engine::scene::GameObject* dragImage = GetScene().FindByName("DragImage")) {
    if (auto* image = dragImage->GetComponent<engine::scene::Image>()) image->SetColor(dragging ? kGreen : kWhite);
  }
  engine::core::Log::Info(dragging ? "True" : "False");
}

void DummyVisualListConfiguration::PulseOverDrag(engine::scene::RectTransform* element, float scale) {
  if (!element || !tweens_) return;
  // Repeated pulls arrive while an earlier pulse may still be running, and its delayed shrink
  // would work against the new growth.
  tweens_->Kill(element);
  engine::tween::TweenManager* tweens = tweens_.get();
  // One pulse takes 0.05 s to grow, 0.2 s of waiting and 1 s to shrink, 1.25 s in all unless
  // another pull restarts it.
  engine::tween::ScaleY(*tweens_, *element, scale, 0.05).OnComplete([tweens, element] {
    engine::tween::ScaleY(*tweens, *element, 0.0f, 1.0).SetDelay(0.2);
  });
}

// The sign picks the mark and the sigmoid keeps its scale below 1: a pull of 4 gives Sigmoid(1),
// about 0.46, on the top mark, and -4 gives the same on the bottom one. A value of 0 enters both
// branches and flattens both marks.
void DummyVisualListConfiguration::HandleOverDragEvent(float overDrag) {
  if (overDrag >= 0) PulseOverDrag(overDragTopElement.Get(), Sigmoid(0.25f * overDrag));
  if (overDrag <= 0) PulseOverDrag(overDragBottomElement.Get(), Sigmoid(-0.25f * overDrag));
}

void YoyoScalerScript::Start() { random_ = std::make_unique<engine::core::DefaultRandom>(seed); }

void YoyoScalerScript::Update() {
  untilNext_ -= GetScene().Manager().Time().deltaTime;
  if (untilNext_ > 0) return;
  // Adding 1 instead of assigning it carries the overshoot along: -0.02 becomes 0.98, so the beat
  // does not drift. The counter starts at 0, which makes the first update fire at once.
  untilNext_ += 1;
  engine::scene::RectTransform* target = TargetRectTransform.Get();
  if (!target || !tweens_) return;
  const float scale = static_cast<float>(0.01 + random_->NextDouble() * 0.99);
  engine::tween::Scale(*tweens_, *target, scale, 1.0);
}

void DummyInfiniteSceneInstaller::InstallBindings(engine::di::Container& container) {
  // These ids must match the ones the scene builder binds the configurations under.
  container.Install<InfiniteListV3Installer<DummyVisualExposer>>(std::string("test1"));
  container.Install<InfiniteListV3Installer<DummyVisualExposer>>(std::string("test2"));
}

void BuildInfiniteListExampleScene(engine::scene::SceneBuilder& b) {
  using namespace engine::scene;
  // One prefab serves both lists; the function sets up the objects of a row, whose starting height
  // is replaced when the row is refreshed.
  auto row = std::make_shared<Prefab>("Row", true, [](SceneBuilder& builder, GameObject& root) {
    UiRect{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 100}}.ApplyTo(*root.GetRectTransform());
    Image& image = root.AddComponent<Image>();
    Text& label = builder.AddText(root, "Label", UiRect::Stretch(), "", 36);
    label.SetColor(kBlack);
    DummyVisualExposer& exposer = root.AddComponent<DummyVisualExposer>();
    exposer.image = &image;
    exposer.text = &label;
    exposer.rectTransform = root.GetRectTransform();
  });
  Canvas& canvas = b.AddCanvas("Example", {.referenceResolution = {1080, 1920}});
  GameObject& root = canvas.GetGameObject();
  b.AddImage(root, "DragImage", UiRect::At({0, 860}, {200, 100}));
  const char* ids[] = {"test1", "test2"};
  for (int i = 0; i < 2; ++i) {
    // The canvas is 1080 wide with its origin in the centre, so columns of 480 at -270 and 270
    // cover -510 to -30 and 30 to 510.
    const float x = i == 0 ? -270.0f : 270.0f;
    GameObject& maskObject = b.Ui(std::string("Mask") + ids[i], root, UiRect::At({x, 0}, {480, 1200}));
    RectMask2D& mask = maskObject.AddComponent<RectMask2D>();
    GameObject& container = b.Ui("Container", maskObject, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}});
    // The marks hang under the root and not under the mask, which would clip them: the mask ends
    // at 600 and the mark is centred at 640.
    Image& top = b.AddImage(root, std::string("OverDragTop") + ids[i], UiRect::At({x, 640}, {480, 40}));
    Image& bottom = b.AddImage(root, std::string("OverDragBottom") + ids[i], UiRect::At({x, -640}, {480, 40}));
    // A vertical scale of 0 hides the mark until PulseOverDrag stretches it.
    top.GetTransform().SetLocalScale({1, 0, 1});
    bottom.GetTransform().SetLocalScale({1, 0, 1});
    auto& conf = b.Ui(std::string("List") + ids[i], root).AddComponent<DummyVisualListConfiguration>();
    conf.Prefab = row;
    conf.Container = container.GetRectTransform();
    conf.Mask = &mask;
    conf.ListCanvasScaler = root.GetComponent<CanvasScaler>();
    conf.overDragTopElement = top.GetRectTransform();
    conf.overDragBottomElement = bottom.GetRectTransform();
    conf.overDragTopElementImage = &top;
    conf.overDragBottomElementImage = &bottom;
    // Seeds 1 and 2 give each list its own row heights, repeatable from run to run.
    conf.seed = i + 1;
    conf.Enabled.SetValue(true);
    conf.ManualDragEnabled.SetValue(true);
    b.Bind(ids[i], conf);
  }
  Image& square = b.AddImage(root, "Yoyo", UiRect::At({0, -860}, {100, 100}));
  square.GetGameObject().AddComponent<YoyoScalerScript>().TargetRectTransform = square.GetRectTransform();
}

}  // namespace Plugins::RxInfiniteListV3::Example::Scripts
