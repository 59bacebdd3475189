/*
 * Lays out and animates the category carousel over a small made-up gallery, reading its items'
 * texts, positions and font sizes while tweens are under way as well as after they end. Each test
 * builds a CarouselBed, enters a category through the gallery, and then calls the carousel
 * directly or pushes an animation request. Time passes through the tests' own Advance calls, so
 * the figures given there bracket the animations' lengths.
 */
#include "game/levels/gallery/category_carousel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"
#include "game/levels/gallery/gallery_test_kit.h"

namespace Lettora::Scripts::Runtime::Levels::Components {
namespace {

using namespace gallery_kit;
using Animations::Entities::AnimationType;

/// Names are as wide as their letters: 10 a letter, 15 in the selected font.
float Measure(const std::string& text, bool selected, float) { return static_cast<float>(text.size()) * (selected ? 15.0f : 10.0f); }

// Members are built in the order they are declared, so the bed, gallery and requests exist when
// the constructor's body makes the carousel; the carousel, declared last, is destroyed first.
struct CarouselBed {
  CarouselBed(std::vector<GalleryCategory> categories, size_t itemCount) : gallery(std::move(categories)) {
    carousel = std::make_unique<CategoryCarouselExposer>(
        gallery.controller, Texts(bed, "Category_a_Name,A\nCategory_bb_Name,BB\nCategory_ccc_Name,CCC\nAll_Categories_Name,All\n"),
        gallery.loading, requests, bed.Tweens(), itemCount, Measure);
    carousel->Start();
    // Comes after Start(), so the carousel is already running when the playable list is built.
    gallery.loading->Push({});
  }
  std::vector<std::string> Texts_() const {
    std::vector<std::string> out;
    for (const auto& item : carousel->items) out.push_back(item.Text);
    return out;
  }
  std::vector<float> Xs() const {
    std::vector<float> out;
    for (const auto& item : carousel->items) out.push_back(item.X);
    return out;
  }

  engine::testing::TestBed bed{0.05};
  Gallery gallery;
  std::shared_ptr<ScriptedAnimationRequests> requests = std::make_shared<ScriptedAnimationRequests>();
  std::unique_ptr<CategoryCarouselExposer> carousel;
};

// Centres stand apart by half of both widths plus 30: A lands at -(20 + 30) = -50 and CCC at 30 +
// 30 = 60.
TEST(CategoryCarousel, ThreeNamesAroundTheCurrentOneSpacedByHalfTheirWidthsAndThirty) {
  CarouselBed c({{"a", 1}, {"bb", 1}, {"ccc", 1}}, 3);
  c.gallery.Enter("bb");
  c.carousel->SetFinalTextPos();
  EXPECT_EQ(c.Texts_(), (std::vector<std::string>{"A", "BB", "CCC"}));
  EXPECT_TRUE(c.carousel->items[1].SelectedFont);
  EXPECT_EQ(c.carousel->items[1].FontSize, c.carousel->SelectedItemFontSize);
  EXPECT_FALSE(c.carousel->items[0].SelectedFont);
  EXPECT_EQ(c.carousel->items[2].FontSize, c.carousel->UnselectedItemFontSize);
  // w(A) = 10, selected w(BB) = 30, w(CCC) = 30.
  EXPECT_EQ(c.Xs(), (std::vector<float>{-((10 + 30) / 2.0f + 30), 0, (30 + 30) / 2.0f + 30}));
}

// The current name holds the middle slot, 2, and the others count from it around the ring: slot 0
// is two steps back from A, which in a ring of two is A again.
TEST(CategoryCarousel, NamesRepeatAroundARingShorterThanTheStrip) {
  CarouselBed c({{"a", 1}, {"bb", 1}}, 5);
  c.gallery.Enter("a");
  c.carousel->UpdateCategories();
  EXPECT_EQ(c.Texts_(), (std::vector<std::string>{"A", "BB", "A", "BB", "A"}));
}

TEST(CategoryCarousel, AShiftBringsTheNewCurrentToTheMiddleThenRewritesTheNames) {
  CarouselBed c({{"a", 1}, {"bb", 1}, {"ccc", 1}}, 3);
  c.gallery.Enter("bb");
  c.carousel->SetFinalTextPos();
  c.gallery.Enter("a");  // the swipe has already changed the category
  // Passing true moves the strip to the right, so A, the left neighbour, heads for the middle from
  // -50.
  c.carousel->Animate(true);
  EXPECT_TRUE(c.carousel->IsPlayingAnimation().Value());
  c.bed.Advance(0.25);
  EXPECT_EQ(c.Texts_(), (std::vector<std::string>{"A", "BB", "CCC"}));
  EXPECT_LT(c.carousel->items[0].X, 0);
  EXPECT_GT(c.carousel->items[0].FontSize, c.carousel->UnselectedItemFontSize);
  c.bed.Advance(0.3);
  EXPECT_FALSE(c.carousel->IsPlayingAnimation().Value());
  // With the shift over, the slots are back at their resting places and take the names around A;
  // CCC wraps in from the ring's far end.
  EXPECT_EQ(c.Texts_(), (std::vector<std::string>{"CCC", "A", "BB"}));
  EXPECT_EQ(c.carousel->items[1].X, 0);
  EXPECT_EQ(c.carousel->items[1].FontSize, c.carousel->SelectedItemFontSize);
}

TEST(CategoryCarousel, ASwipeDuringAShiftDropsItsEndStepAndStartsFromWhereTheNamesAre) {
  CarouselBed c({{"a", 1}, {"bb", 1}, {"ccc", 1}}, 3);
  c.gallery.Enter("bb");
  c.carousel->SetFinalTextPos();
  c.gallery.Enter("a");
  c.carousel->Animate(true);
  c.bed.Advance(0.25);
  const float midway = c.carousel->items[0].X;
  // Left of A the ring wraps round to CCC, so the second swipe goes the same way as the first.
  c.gallery.Enter("ccc");
  c.carousel->Animate(true);
  EXPECT_EQ(c.Texts_(), (std::vector<std::string>{"A", "BB", "CCC"}));  // no rewrite by the dropped shift
  EXPECT_EQ(c.carousel->items[0].X, midway);
  EXPECT_TRUE(c.carousel->IsPlayingAnimation().Value());
  c.bed.Advance(0.6);
  EXPECT_EQ(c.Texts_(), (std::vector<std::string>{"BB", "CCC", "A"}));
}

TEST(CategoryCarousel, SlidesInFromTwiceItsLeftExtentAndOutByAsMuch) {
  CarouselBed c({{"a", 1}, {"bb", 1}, {"ccc", 1}}, 3);
  c.gallery.Enter("bb");
  c.carousel->SetFinalTextPos();
  const std::vector<float> placed = c.Xs();
  // A rests at -50, so the shift is 100: a hide ends with BB at 100 and CCC at 60 + 100 = 160.
  const float shift = -2 * placed[0];
  c.carousel->Hide();
  c.bed.Advance(0.5);
  EXPECT_TRUE(c.carousel->IsPlayingAnimation().Value());
  const float halfway = c.carousel->items[1].X;
  EXPECT_GT(halfway, 0);
  // A show before the hide ends destroys it and starts from the shifted positions.
  c.carousel->Show();
  EXPECT_EQ(c.carousel->items[1].X, shift);
  c.bed.Advance(1.05);
  EXPECT_FALSE(c.carousel->IsPlayingAnimation().Value());
  EXPECT_EQ(c.Xs(), placed);
  c.carousel->Hide();
  c.bed.Advance(1.05);
  EXPECT_EQ(c.carousel->items[2].X, placed[2] + shift);
}

TEST(CategoryCarousel, FollowsTheAnimationRequestsAndStaysPlayingWhileEitherSequenceRuns) {
  CarouselBed c({{"a", 1}, {"bb", 1}, {"ccc", 1}}, 3);
  c.gallery.Enter("bb");
  c.carousel->SetFinalTextPos();
  // A completed category does not concern the carousel, so this request starts nothing.
  c.requests->Push(AnimationType::CategoryCompleted);
  EXPECT_FALSE(c.carousel->IsPlayingAnimation().Value());
  c.requests->Push(AnimationType::ShowCarousel);
  c.gallery.Enter("ccc");
  c.requests->Push(AnimationType::SwipeCarouselRightToLeft);
  // By now the swipe has ended and rewritten the names, but the show takes longer, so the playing
  // flag must stay up.
  c.bed.Advance(0.6);
  EXPECT_TRUE(c.carousel->IsPlayingAnimation().Value());  // the show still runs
  EXPECT_EQ(c.Texts_(), (std::vector<std::string>{"BB", "CCC", "A"}));
  c.bed.Advance(0.5);
  EXPECT_FALSE(c.carousel->IsPlayingAnimation().Value());
  c.requests->Push(AnimationType::HideCarousel);
  EXPECT_TRUE(c.carousel->IsPlayingAnimation().Value());
  // Cuts off the hide just begun: the flag falls without any time passing.
  c.carousel->Clear();
  EXPECT_FALSE(c.carousel->IsPlayingAnimation().Value());
  for (const auto& item : c.carousel->items) EXPECT_FALSE(item.Enabled);
}

TEST(CategoryCarousel, ANewPlayableListRemeasuresAndLaysOutTheCurrentCategory) {
  CarouselBed c({{"a", 1}, {"bb", 1}, {"ccc", 1}}, 3);
  c.gallery.Enter("a");
  // Three letters at 15 each in the selected font.
  EXPECT_EQ(c.carousel->GetTextSize(c.gallery.Optional("ccc"), true), 45);
  c.gallery.loading->Push({});  // rebuilds the playable list
  EXPECT_EQ(c.Texts_(), (std::vector<std::string>{"CCC", "A", "BB"}));
  EXPECT_EQ(c.carousel->GetCategoryName(CategoryCarouselExposer::OptionalCategory{}), "All");
}

// With one category, both neighbours of A are A itself. The second Animate() takes over from the
// first, and the slot ends back at 0.
TEST(CategoryCarousel, OneNameAloneShiftsWithoutLeavingTheStrip) {
  CarouselBed c({{"a", 1}}, 1);
  c.gallery.Enter("a");
  c.carousel->SetFinalTextPos();
  c.carousel->Animate(true);
  c.carousel->Animate(false);
  c.bed.Advance(0.6);
  EXPECT_EQ(c.Texts_(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(c.Xs(), (std::vector<float>{0}));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Levels::Components
