/*
 * Builds the category gallery of the level menu as scene objects and binds the logic that drives
 * it. BuildGallery creates the progress header, the tile list, the name carousel and the swipe
 * area, and binds them under string ids. The factories in BindGallery resolve those ids, so the
 * ids must stay the same on both sides. From then on the views only poll: in LateUpdate they copy
 * plain fields of the tile, carousel, header and level list onto the graphics. Clicks go the other
 * way, through the tile's subjects.
 */
#include "sample/app/sample_gallery.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_mask.h"
#include "game/levels/gallery/level_list_scene.h"
#include "game/levels/gallery/level_menu_views.h"
#include "sample/root/configuration_assets.h"
#include "sample/root/game_screen_scene.h"
#include "shared/look/look.h"

namespace SampleGame::Scripts::Levels {

using namespace engine::scene;
using Lettora::Scripts::Runtime::Look::Palette;
using Lettora::Scripts::Runtime::Look::TypeScale;
namespace shared = Lettora::Scripts::Runtime::Levels;

namespace {

/// Where an entered category's tile ends, and the carousel's names under it.
constexpr float kHeaderY = 700;
// The tile's size comes from the list's configuration, so the prefab and the list cannot disagree
// about it.
constexpr float kTileWidth = SampleCategoryListConfiguration::ITEM_WIDTH;
constexpr float kTileHeight = SampleCategoryListConfiguration::ITEM_HEIGHT;
// Used on both sides: BuildGallery makes this many texts and BindGallery passes the same number to
// the carousel. CarouselView stops at the shorter of the two sequences.
constexpr int kCarouselNames = 5;

// The colour comes in by value, so a palette constant passed here stays as it is. The alpha is
// replaced, not multiplied: a colour already at 0.5 given 0.35 ends at 0.35.
Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

// One tile: its coloured card, the category's picture (its number on its
// colour), its name, its level count, its completion and bar; as the header,
// a second completion and bar and a back button.
std::shared_ptr<Prefab> TilePrefab() {
  // Created once outside the builder and captured by value, so every run of the builder hands the
  // animator this same controller.
  auto controller = shared::Components::InstantController("CategoryListItem");
  return std::make_shared<Prefab>("CategoryTile", true, [controller](SceneBuilder& b, GameObject& root) {
    UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {kTileWidth, kTileHeight}}.ApplyTo(*root.GetRectTransform());
    auto& tile = root.AddComponent<SampleCategoryListItemExposer>();
    auto& view = root.AddComponent<CategoryTileView>();
    view.tile = &tile;
    // The group sits on the root, not on the card, so the tile's alpha also covers the two
    // buttons, which are the card's siblings.
    view.group = &b.AddCanvasGroup(root);
    auto& animator = root.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    tile.AnimatorReceiver = &root.AddComponent<shared::Components::CategoryListItemReceiver>(animator);
    tile.AnimatorDispatcher = &root.AddComponent<shared::Components::CategoryListItemDispatcher>();
    GameObject& card = b.Ui("Card", root, UiRect::Stretch(6));
    // The colour bands slide in from beside the card and out again; this mask cuts off whatever
    // lies beyond the card's edges.
    card.AddComponent<RectMask2D>();
    view.background = &b.AddImage(card, "Background", UiRect::Stretch(), {}, Palette::kPanel);
    view.background->SetRaycastTarget(false);
    // A band is as large as the card and starts one card width to its right (anchors 1 to 2),
    // where the mask hides it. CategoryTileView::LateUpdate moves it by its anchors alone, so it
    // needs no size in points.
    auto band = [&](const char* name, Ref<RectTransform>& rect, Ref<Graphic>& face) {
      GameObject& object = b.Ui(name, card, {{1, 0}, {2, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
      rect = object.GetRectTransform();
      face = &b.AddImage(object, "Face", UiRect::Stretch(), {}, Palette::kPrimary);
      face->SetRaycastTarget(false);
    };
    band("Fill", view.fill, view.fillFace);
    band("Fill2", view.fill2, view.fill2Face);
    // The second band and the second picture stay off until the tile raises FillImage2Active and
    // CategoryImage2Active.
    view.fill2->GetGameObject().SetActive(false);
    // Centred 70 from the card's left edge and 100 wide, a picture covers 20 to 120. The name and
    // the count start at 130 to stay clear of it. LateUpdate uses the same 70 as the rest
    // position, so change both together.
    auto picture = [&](const char* name, Ref<RectTransform>& rect, Ref<Graphic>& face, Ref<Text>& number) {
      GameObject& object = b.Ui(name, card, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {70, 0}, {100, 100}});
      rect = object.GetRectTransform();
      face = &b.AddImage(object, "Face", UiRect::Stretch(), {}, Palette::kPrimary);
      face->SetRaycastTarget(false);
      number = &b.AddText(object, "Number", UiRect::Stretch(), "", 24);
      number->SetColor(Palette::kPaper);
      number->SetRaycastTarget(false);
    };
    picture("CategoryImage", view.picture, view.pictureFace, view.pictureText);
    picture("CategoryImage2", view.picture2, view.picture2Face, view.picture2Text);
    view.picture2->GetGameObject().SetActive(false);
    // Labels start empty and are filled by LateUpdate. They take no raycasts, so a tap on a label
    // is left to the tile's buttons.
    auto text = [&](GameObject& parent, const char* name, const UiRect& rect, float size) -> Text& {
      Text& made = b.AddText(parent, name, rect, "", size);
      made.SetColor(Palette::kInk);
      made.SetRaycastTarget(false);
      return made;
    };
    // With stretched anchors the size is relative to the card: 140 narrower and shifted by 60
    // gives a left margin of 70 + 60 = 130 and a right margin of 70 - 60 = 10.
    view.name = &text(card, "CategoryName", {{0, 1}, {1, 1}, {0.5f, 1}, {60, -8}, {-140, 56}}, TypeScale::kBody);
    // What belongs to just one look hangs under GalleryLook or HeaderLook, so switching between
    // tile and header takes one SetActive on each instead of one per label.
    GameObject& galleryLook = b.Ui("GalleryLook", card, UiRect::Stretch());
    view.galleryLook = &galleryLook;
    // Between the name's band and the bar, so neither text runs into the name.
    view.count = &text(galleryLook, "CategoryImageCount", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {130, -20}, {120, 36}}, TypeScale::kCaption);
    view.completion = &text(galleryLook, "CategoryCompletion", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-14, -20}, {80, 36}}, TypeScale::kCaption);
    // Hands back two things: the fill's transform through `bar`, for its length, and the fill's
    // face as the result, for its colour. The gallery look drops the face because its bar keeps
    // one colour; the header look stores it and is recoloured each frame.
    auto track = [&](GameObject& parent, const UiRect& rect, Ref<Transform>& bar, Color colour) -> Graphic& {
      GameObject& trackObject = b.Ui("Track", parent, rect);
      b.AddImage(trackObject, "Back", UiRect::Stretch(), {}, Palette::kHidden).SetRaycastTarget(false);
      // The fill grows from the track's left end.
      GameObject& fill = b.Ui("Fill", trackObject, {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
      Image& face = b.AddImage(fill, "Face", UiRect::Stretch(), {}, colour);
      face.SetRaycastTarget(false);
      // An x scale of 0 is an empty bar, so nothing shows before the first progress arrives.
      fill.GetTransform().SetLocalScale({0, 1, 1});
      bar = &fill.GetTransform();
      return face;
    };
    // From past the picture to the completion text, so the bar does not run under the picture.
    track(galleryLook, {{0, 0}, {1, 0}, {0.5f, 0}, {20, 14}, {-220, 14}}, view.bar, Palette::kGold);
    GameObject& headerLook = b.Ui("HeaderLook", card, UiRect::Stretch());
    view.headerLook = &headerLook;
    view.completionWhenHeader =
        &text(headerLook, "CategoryCompletionWhenHeader", {{1, 1}, {1, 1}, {1, 1}, {-150, -12}, {120, 40}}, TypeScale::kCaption);
    // The bar lies 64 to 78 below the card's top, under the completion text, which ends at 12 + 40
    // = 52. Its margins are 210 - 20 = 190 on the left and 210 + 20 = 230 on the right, which
    // leaves room for the picture and the back button.
    view.barWhenHeaderFill = &track(headerLook, {{0, 1}, {1, 1}, {0.5f, 1}, {-20, -64}, {-420, 14}}, view.barWhenHeader, Palette::kGold);
    headerLook.SetActive(false);
    // Covers the whole tile, so a tap anywhere on it selects the category.
    view.select = &b.AddButton(root, "SelectCategoryButton", UiRect::Stretch());
    // Fully transparent, since the button lies over the card and would otherwise hide it.
    view.select->TargetGraphic()->SetColor({0, 0, 0, 0});
    Button& back = Game::AddSampleButton(b, root, "BackButton", "Back", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-12, 14}, {130, 90}}, 30);
    back.GetGameObject().SetActive(false);
    view.back = &back;
  });
}

}  // namespace

// Passes the two buttons' clicks on to the tile's subjects, where the list logic can listen
// without knowing the buttons. Without a tile nothing is subscribed, and a missing button is
// skipped.
void CategoryTileView::Start() {
  auto* t = tile.Get();
  if (!t) return;
  if (auto* s = select.Get()) clicks.Add(s->OnClick().Subscribe([t](engine::rx::Unit) { t->SelectCategoryButtonClicks.OnNext({}); }));
  if (auto* s = back.Get()) clicks.Add(s->OnClick().Subscribe([t](engine::rx::Unit) { t->BackButtonClicks.OnNext({}); }));
}

// The click handlers hold the tile as a raw pointer, so the subscriptions must not outlive this
// component.
void CategoryTileView::OnDestroy() { clicks.Dispose(); }

// Copies the tile's whole state every frame, changed or not, so no field needs a change
// notification. Until the tile has a category configuration it returns early and the prefab's
// starting look stands. Each reference is checked on its own, so a tile lacking one part still
// updates the others.
void CategoryTileView::LateUpdate() {
  auto* t = tile.Get();
  if (!t || !t->CategoryConfiguration()) return;
  // The tile has no separate header flag here: an active back button is what marks it as the
  // header and selects the look for the rest of the method.
  const bool header = t->BackButtonActive;
  if (auto* g = group.Get()) g->SetAlpha(t->Alpha);
  if (auto* o = galleryLook.Get()) o->SetActive(!header);
  if (auto* o = headerLook.Get()) o->SetActive(header);
  if (auto* b = back.Get()) b->GetGameObject().SetActive(header);
  // The gallery look's button is only the entered tile's no more: it keeps the back button.
  if (auto* s = select.Get()) s->GetGameObject().SetActive(!header);
  // As the header, the card takes the colour of the category shown (it changes with a swipe) and the
  // carousel names it.
  if (auto* g = background.Get()) g->SetColor(header ? WithAlpha(t->FillColor, 0.45f) : t->BackgroundColor);
  if (auto* x = name.Get()) x->SetText(header ? std::string() : t->CategoryName);
  if (auto* x = count.Get()) x->SetText(t->CategoryImageCount);
  if (auto* x = completion.Get()) x->SetText(t->CategoryCompletion);
  // The scale is capped at 1 so the fill cannot run past its track: 1.2 is drawn as 1.
  if (auto* x = bar.Get()) x->SetLocalScale({std::min(t->ProgressBarScale.x, 1.0f), 1, 1});
  if (auto* x = completionWhenHeader.Get()) {
    x->SetText(t->CategoryCompletionWhenHeader);
    x->SetColor(t->CompletionWhenHeaderTextColor);
  }
  if (auto* x = barWhenHeader.Get()) x->SetLocalScale({std::min(t->ProgressBarWhenHeaderScale.x, 1.0f), 1, 1});
  if (auto* x = barWhenHeaderFill.Get()) x->SetColor(t->ProgressBarWhenHeaderColor);
  // CategoryImageX is an offset from the rest position: 0 leaves the picture centred at 70, and
  // -100 puts it at -30, partly cut off by the card's mask.
  if (auto* p = picture.Get()) p->SetAnchoredPosition({70 + t->CategoryImageX, 0});
  if (auto* f = pictureFace.Get()) f->SetColor(WithAlpha(t->FillColor, t->CategoryImageAlpha));
  if (auto* x = pictureText.Get()) {
    x->SetText(t->CategoryImageSprite);
    x->SetColor(WithAlpha(Palette::kPaper, t->CategoryImageAlpha));
  }
  if (auto* p = picture2.Get()) {
    p->GetGameObject().SetActive(t->CategoryImage2Active);
    // The second picture's position is taken relative to its container, because here both pictures
    // hang directly on the card. With the picture at 300 and the container moved to 300, the
    // difference is 0 and it rests at 70, just where the first one rests.
    p->SetAnchoredPosition({70 + t->CategoryImage2Position.x - t->CategoryImageContainerPosition.x, 0});
  }
  if (auto* f = picture2Face.Get()) f->SetColor(WithAlpha(t->FillImage2Color, t->CategoryImage2Alpha));
  if (auto* x = picture2Text.Get()) {
    x->SetText(t->CategoryImage2Sprite);
    x->SetColor(WithAlpha(Palette::kPaper, t->CategoryImage2Alpha));
  }
  if (auto* r = fill.Get()) {
    // Both anchors move together, so the band keeps the card's width. At 0 it covers the card, at
    // 0.25 it leaves the left quarter free, and at 1 or -1 it is wholly outside on the right or
    // left.
    r->SetAnchorMin({t->FillImageAnchorX, 0});
    r->SetAnchorMax({t->FillImageAnchorX + 1, 1});
  }
  // Drawn at 0.35 so the card's background still shows through the band.
  if (auto* f = fillFace.Get()) f->SetColor(WithAlpha(t->FillColor, 0.35f));
  if (auto* r = fill2.Get()) {
    r->GetGameObject().SetActive(t->FillImage2Active);
    r->SetAnchorMin({t->FillImage2AnchorX, 0});
    r->SetAnchorMax({t->FillImage2AnchorX + 1, 1});
  }
  if (auto* f = fill2Face.Get()) f->SetColor(WithAlpha(t->FillImage2Color, 0.35f));
}

// Mirrors the carousel's items onto the texts; does nothing while no carousel is set.
void CarouselView::LateUpdate() {
  if (!carousel) return;
  if (auto* root = itemsRoot.Get()) root->SetActive(carousel->ItemsRootActive);
  // Bounded by both sequences, so a differing number of texts and items reads past neither. Texts
  // beyond the last item keep what they showed before.
  for (size_t i = 0; i < names.size() && i < carousel->items.size(); ++i) {
    Text* text = names[i].Get();
    if (!text) continue;
    const auto& item = carousel->items[i];
    text->SetText(item.Text);
    text->SetFontSize(item.FontSize);
    text->SetColor(item.SelectedFont ? Palette::kInk : Palette::kHidden);
    text->GetRectTransform()->SetAnchoredPosition({item.X, 0});
  }
}

// Gives the header logic the real height of the laid-out object, 110 as BuildGallery makes it, so
// that the number is not repeated there.
void GalleryHeaderView::Start() {
  if (header) header->RootHeight = GetRectTransform()->Rect().height;
}

// Moves the header inside its masked strip. Both are 110 high, so at a RootY of 110 or more
// nothing of the header is left to see.
void GalleryHeaderView::LateUpdate() {
  if (!header) return;
  GetRectTransform()->SetAnchoredPosition({0, header->RootY});
  if (auto* t = completion.Get()) t->SetText("Levels done " + header->Completion);
  // Limited at both ends: below 0 the fill would be mirrored to the left of its track, above 1 it
  // would run out on the right.
  if (auto* t = bar.Get()) t->SetLocalScale({std::clamp(header->ProgressBarScale.x, 0.0f, 1.0f), 1, 1});
}

// Hides the level list through its canvas group and leaves the objects active, so their components
// keep running while it is hidden. Alpha alone would not do: an invisible list that still blocked
// raycasts would take the taps meant for the gallery.
void LevelListVisibility::LateUpdate() {
  auto* l = list.Get();
  auto* g = group.Get();
  if (!l || !g) return;
  const bool active = l->IsActive().Value();
  g->SetAlpha(active ? 1.0f : 0.0f);
  g->SetBlocksRaycasts(active);
  g->SetInteractable(active);
}

// Call this with `root` already placed under the canvas and `levelList` already given its mask:
// the first is searched for a CanvasScaler among its parents, the second decides whether the swipe
// area is made.
void BuildGallery(SceneBuilder& b, GameObject& root, GameObject& listHolder, SampleLevelListConfiguration& levelList) {
  auto& holderGroup = b.AddCanvasGroup(listHolder);
  auto& visibility = listHolder.AddComponent<LevelListVisibility>();
  visibility.list = &levelList;
  visibility.group = &holderGroup;

  // The category list's timings; the defaults stand.
  b.Bind("Splash/AnimationsDuration", root.AddComponent<shared::AnimationsDuration>());

  // The overall progress, sliding up out of its strip while a category is entered.
  GameObject& headerStrip = b.Ui("GalleryHeaderStrip", root, UiRect::At({215, 860}, {570, 110}));
  // Clips the header as it slides, so it disappears at the strip's edge instead of passing over
  // the rest of the screen.
  headerStrip.AddComponent<RectMask2D>();
  GameObject& header = b.Ui("GalleryHeader", headerStrip, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 110}});
  auto& headerView = header.AddComponent<GalleryHeaderView>();
  b.AddImage(header, "Card", UiRect::Stretch(), {}, Palette::kDusk).SetRaycastTarget(false);
  headerView.completion = &b.AddText(header, "Completion", UiRect::At({0, 18}, {560, 50}), "", TypeScale::kBody);
  headerView.completion->SetColor(Palette::kPaper);
  headerView.completion->SetRaycastTarget(false);
  GameObject& track = b.Ui("Track", header, UiRect::At({0, -30}, {500, 16}));
  b.AddImage(track, "Back", UiRect::Stretch(), {}, Palette::kPanel).SetRaycastTarget(false);
  GameObject& fill = b.Ui("Fill", track, {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
  b.AddImage(fill, "Face", UiRect::Stretch(), {}, Palette::kGold).SetRaycastTarget(false);
  fill.GetTransform().SetLocalScale({0, 1, 1});
  headerView.bar = &fill.GetTransform();

  // The gallery: one tile per playable category, scrolled under a mask.
  GameObject& gallery = b.Ui("CategoryGallery", root, UiRect::At({0, -60}, {1000, 1500}));
  CanvasGroup& fade = b.AddCanvasGroup(gallery);
  RectMask2D& mask = gallery.AddComponent<RectMask2D>();
  // Hung from the gallery's top edge with its pivot there, so a change of height extends it
  // downwards and leaves the first tiles in place. It starts as high as the gallery, 1500.
  GameObject& container = b.Ui("Container", gallery, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1500}});
  // The entered tile leaves the gallery for this root, at the header's place.
  GameObject& duplicateRoot = b.Ui("DuplicateRoot", root, UiRect::At({0, kHeaderY}, {1000, 0}));
  auto& list = gallery.AddComponent<SampleCategoryListConfiguration>();
  list.Prefab = TilePrefab();
  list.Container = container.GetRectTransform();
  list.Mask = &mask;
  // Looked up through the parents, so the gallery does not need to be told which canvas it stands
  // on.
  list.ListCanvasScaler = root.GetComponentInParent<CanvasScaler>();
  list.DuplicateRoot = duplicateRoot.GetRectTransform();
  list.FlipsOrientationOnRightShift = true;
  // The list and its canvas group share one id. They are told apart by type, so BindGallery has to
  // name the right type when it resolves either.
  b.Bind("Splash/CategoryList", list);
  b.Bind("Splash/CategoryList", fade);

  // The carousel of names along the bottom of the entered tile.
  GameObject& carouselStrip = b.Ui("CategoryCarousel", root, UiRect::At({0, kHeaderY - 38}, {700, 56}));
  carouselStrip.AddComponent<RectMask2D>();
  GameObject& items = b.Ui("ItemsRoot", carouselStrip, UiRect::Stretch());
  // The view sits on the strip and not on ItemsRoot, which it switches off itself. That way it
  // keeps updating while the names are hidden and can switch them on again.
  auto& carouselView = carouselStrip.AddComponent<CarouselView>();
  carouselView.itemsRoot = &items;
  // All the names are made at the same spot, in the middle of the strip; CarouselView::LateUpdate
  // spreads them by each item's X.
  for (int i = 0; i < kCarouselNames; ++i) {
    Text& name = b.AddText(items, "Name" + std::to_string(i), UiRect::At({0, 0}, {400, 56}), "", TypeScale::kBody);
    name.SetRaycastTarget(false);
    carouselView.names.push_back(&name);
  }
  items.SetActive(false);
  // Never shown: the names are measured on it.
  Text& measure = b.AddText(root, "CarouselMeasure", UiRect::At({0, -5000}, {2000, 60}), "", TypeScale::kBody);
  measure.SetRaycastTarget(false);
  // Clear as well as far off: a taller screen's canvas reaches further down.
  measure.SetAlpha(0);
  // The carousel factory in BindGallery fetches the text by this id to measure names with the font
  // they are drawn in.
  b.Bind("Splash/CategoryCarousel/Measure", measure);

  // The sideways swipe is read over the level list's rows.
  if (RectMask2D* levelMask = levelList.Mask.Get()) {
    // The swipe listener goes on the object that masks the level list. With no mask it is neither
    // created nor bound, while BindGallery resolves its id for the swipe controller, so the level
    // list needs its mask first.
    GameObject& area = levelMask->GetGameObject();
    auto& swipe = area.AddComponent<shared::SwipeListener>();
    area.AddComponent<shared::SwipeSurface>().listener = &swipe;
    b.Bind("Splash/SwipeListener", swipe);
  }
}

}  // namespace SampleGame::Scripts::Levels

namespace SampleGame::Scripts::Levels {

// Registers the gallery's logic as single instances. Those marked NonLazy are created without
// anyone asking for them, as they act by listening and nothing else may ever resolve them. Their
// factories look up scene objects by the ids from BuildGallery, so those must be bound before the
// factories run.
void BindGallery(engine::di::Container& c) {
  using engine::di::InjectContext;
  using Gallery = SampleLevelListGame::Gallery;
  namespace components = shared::Components;
  Common::BindingExtensions::BindController<GallerySplashMenuStateController>(c);
  c.BindInterfacesTo<GalleryCategorySteps>().AsSingle();
  // Makes the scene's listener available by type alone, so a class that asks for it need not know
  // the id.
  c.Bind<shared::SwipeListener>().FromResolve(engine::di::BindingId("Splash/SwipeListener")).AsSingle();
  Common::BindingExtensions::BindController<GalleryArrowsController>(c);
  c.Bind<SampleCategoryCarouselExposer>()
      .FromMethod([](const InjectContext& context) {
        auto measure = context.Resolve<Text>("Splash/CategoryCarousel/Measure");
        auto carousel = std::make_shared<SampleCategoryCarouselExposer>(
            context.Resolve<Gallery>(), context.Resolve<::Localization::ILocalizationManager>(),
            context.Resolve<::Loading::ILoadingCompletedStream>(),
            context.Resolve<Lettora::Scripts::Runtime::Animations::Entities::IListItemAnimationsController>(),
            *context.Resolve<engine::tween::TweenManager>(), kCarouselNames,
            [measure](const std::string& text, bool, float fontSize) {
              // One text serves every measurement, so the size and the words of the previous call
              // must both be replaced before the width is read. The flag for the selected font is
              // ignored: only the font size makes a difference to the width here.
              measure->SetFontSize(fontSize);
              measure->SetText(text);
              return measure->PreferredWidth();
            });
        // Both sizes are set before Start, so that Start already finds them. The larger type marks
        // the selected name.
        carousel->SelectedItemFontSize = TypeScale::kBody;
        carousel->UnselectedItemFontSize = TypeScale::kCaption;
        carousel->Start();
        return carousel;
      })
      .AsSingle()
      .NonLazy();
  c.Bind<SampleCategoryMenuHeaderExposer>()
      .FromMethod([](const InjectContext& context) {
        auto header = std::make_shared<SampleCategoryMenuHeaderExposer>(
            context.Resolve<Gallery>(), context.Resolve<::Loading::ILoadingCompletedStream>(),
            context.Resolve<SampleCategoryMenuHeaderExposer::SaveProperty>(), context.Resolve<SampleCategoryMenuHeaderExposer::LastSaves>());
        // The header is a plain object made here, not a component added to a scene object, so its
        // Start has to be called by hand.
        header->Start();
        return header;
      })
      .AsSingle()
      .NonLazy();
  c.BindInterfacesAndSelfTo<components::GalleryHeaderController>()
      .FromMethod([](const InjectContext& context) {
        return std::make_shared<components::GalleryHeaderController>(
            context.Resolve<components::GalleryHeaderController::HideRequests>(),
            context.Resolve<components::GalleryHeaderController::ShowRequests>(), context.Resolve<SampleCategoryMenuHeaderExposer>(),
            *context.Resolve<engine::tween::TweenManager>());
      })
      .AsSingle()
      .NonLazy();
  c.BindInterfacesAndSelfTo<SampleSwipeListenerController>()
      .FromMethod([](const InjectContext& context) {
        auto levelList = context.Resolve<SampleLevelListConfiguration>("Splash/LevelList");
        auto categoryList = context.Resolve<SampleCategoryListConfiguration>("Splash/CategoryList");
        auto carousel = context.Resolve<SampleCategoryCarouselExposer>();
        SampleSwipeListenerController::Inputs inputs;
        // The inputs take addresses rather than values, so the controller sees each flag as it
        // stands when it looks, not as it was at creation.
        inputs.carouselPlaying = &carousel->IsPlayingAnimation();
        inputs.headerPlaying = &categoryList->IsPlayingHeaderAnimation();
        inputs.levelListActive = &levelList->IsActive();
        inputs.levelListDragging = &levelList->IsDragging();
        inputs.levelListAnimator = levelList->ShowHideDispatcher.Get();
        inputs.levelMenuAnimator = context.Resolve<components::ListLevelMenuDispatcher>("LevelMenu/ListLevelMenu").get();
        inputs.popupStates = context.Resolve<SampleLevelListGame::Popups>();
        inputs.playingLevelListItemAnimation = context.Resolve<shared::IPlayingLevelListItemAnimationStream>();
        // The flags live on the scene's objects, which outlive the controller; the carousel is held.
        return std::make_shared<SampleSwipeListenerController>(context.Resolve<shared::SwipeListener>(), std::move(inputs), carousel);
      })
      .AsSingle()
      .NonLazy();
  // This binding exists for its side effect: creating the object runs Construct on the scene's
  // category list. Without NonLazy nothing here would trigger that, and the list would stay
  // without its dependencies.
  c.Bind<GalleryListWiring>()
      .FromMethod([](const InjectContext& context) {
        auto list = context.Resolve<SampleCategoryListConfiguration>("Splash/CategoryList");
        auto colours = context.Resolve<Configuration::AllCategoryConfigurationScript>();
        // One context goes to the list for its items, so the localization, the colours and the
        // tween manager are resolved once and not per tile.
        auto itemContext = std::make_shared<SampleCategoryListItemExposer::Context>();
        itemContext->localization = context.Resolve<::Localization::ILocalizationManager>();
        itemContext->categoryColors = colours->CategoryColors;
        itemContext->categoryAltColors = colours->CategoryAltColors;
        // Only the raw pointer is kept; the shared pointer is gone at the end of the statement.
        // Something else must keep the manager alive as long as tiles use it. The same goes for
        // the level list and the fade group below.
        itemContext->tweens = context.Resolve<engine::tween::TweenManager>().get();
        SampleCategoryListConfiguration::Wiring deps;
        deps.durations = context.Resolve<shared::AnimationsDuration>("Splash/AnimationsDuration");
        deps.hideHeader = context.Resolve<shared::WantToHideGalleryAllCategoriesHeaderStream>();
        deps.showHeader = context.Resolve<shared::WantToShowGalleryAllCategoriesHeaderStream>();
        deps.menuState = context.Resolve<::Transitions::ICurrentMenuStateController>();
        deps.currentUserSave = context.Resolve<shared::SaveProperty>();
        deps.popupStates = context.Resolve<SampleLevelListGame::Popups>();
        deps.categoryController = context.Resolve<Gallery>();
        deps.carousel = context.Resolve<SampleCategoryCarouselExposer>();
        deps.loadingCompleted = context.Resolve<::Loading::ILoadingCompletedStream>();
        deps.levelList = context.Resolve<SampleLevelListConfiguration>("Splash/LevelList").get();
        deps.listFade = context.Resolve<CanvasGroup>("Splash/CategoryList").get();
        deps.listItemAnimations = context.Resolve<Lettora::Scripts::Runtime::Animations::Entities::IListItemAnimationsController>();
        deps.splashState = context.Resolve<shared::ISplashMenuStateController>();
        deps.lightVibration = context.Resolve<::Common::Vibrations::Runtime::ISimpleLightVibrationStream>();
        deps.itemContext = itemContext;
        // Taken from the item context, so the list and its tiles run their animations on the same
        // manager. The context was copied, not moved, in the line before, so it is still valid to
        // read.
        deps.tweens = itemContext->tweens;
        // The gallery stands on the Levels screen; the back key there goes home, as on every screen.
        deps.galleryMenu = ::Transitions::MenuType::LevelMenu;
        // `deps` is moved away here, so anything the list needs must be filled in above.
        list->Construct(std::move(deps));
        return std::make_shared<GalleryListWiring>();
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace SampleGame::Scripts::Levels
