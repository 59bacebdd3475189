/*
 * Builds the quiz screen as a tree of UI objects and stores the parts that change at run time in
 * one exposer component on the screen's root. Two small helpers make the styled buttons and the
 * answer rows; the main function lays out a jingle panel and a question panel, with the badges,
 * bottom bar and anecdote card nested under the question. Texts created empty are left for the
 * holder of the exposer to fill, while fixed wording goes in by text key. Both panels end up
 * inactive, and the exposer is bound under its name last, once its fields are set.
 */
#include "app/scene_description/quiz_menu.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "meta/quiz/quiz_menu_view.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

namespace {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

Button& AddQuizButton(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect, Look::Color fill,
                      const std::string& key) {
  // The caller gets the button by reference, so it can store the address straight in the exposer.
  Button& button = b.AddButton(parent, name, rect);
  Look::StyleButton(b, button, fill, key);
  return button;
}

// Rows are 200 apart and 170 high, which leaves gaps of 30: index 0 sits at y 200, index 1 at 0
// and index 2 at -200. Together they span 285 to -285, inside the 640-high container.
Quiz::QuizAnswerButtonView AddAnswerButton(SceneBuilder& b, GameObject& parent, int index) {
  Quiz::QuizAnswerButtonView view;
  view.Button = &b.AddButton(parent, "AnswerButton" + std::to_string(index), UiRect::At({0, 200.0f - 200.0f * index}, {860, 170}));
  GameObject& face = view.Button->GetGameObject();
  // The rounded faces below are the button's look; its own square picture only takes the taps.
  if (auto* image = face.GetComponent<Image>()) image->SetColor({1, 1, 1, 0});
  // The three faces fill the same rectangle and all are left active here, so the user of the view
  // has to switch them to show the colour it wants.
  view.WhiteBackground = &Look::AddPanel(b, face, "White", UiRect::Stretch(), Palette::kPaper, Palette::kPanel, Look::kButtonRoundness)
                              .GetGameObject();
  view.GreenBackground = &Look::AddPanel(b, face, "Green", UiRect::Stretch(), Palette::kSuccess, Palette::kSuccess, Look::kButtonRoundness)
                              .GetGameObject();
  view.RedBackground =
      &Look::AddPanel(b, face, "Red", UiRect::Stretch(), Palette::kAlert, Palette::kAlert, Look::kButtonRoundness).GetGameObject();
  // Added after the faces so that the text draws over them; with its raycast off, a tap on the
  // words still reaches the button.
  view.Label = &b.AddText(face, "Label", UiRect::Stretch(), "", TypeScale::kBody);
  view.Label->SetRaycastTarget(false);
  return view;
}

}  // namespace

void BuildQuizMenu(SceneBuilder& b, GameObject& root) {
  GameObject& screen = b.Ui("Quiz", root, UiRect::Stretch());
  auto& quiz = screen.AddComponent<Quiz::QuizMenuExposer>();
  quiz.RootGroup = &b.AddCanvasGroup(screen);
  Look::AddBackdrop(b, screen);
  Look::AddLocalisedText(b, screen, "Title", UiRect::At({0, 800}, {900, 120}), "Quiz_Menu_Title", TypeScale::kTitle);

  GameObject& jingle = b.Ui("JinglePanel", screen, UiRect::At({0, 0}, {960, 1100}));
  Look::AddPanel(b, jingle, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  // The panel is kept as a whole object, so toggling it takes the gift, texts and play button
  // along.
  quiz.JinglePanel = &jingle;
  quiz.GiftHolder = &Look::AddPanel(b, jingle, "Gift", UiRect::At({0, 300}, {260, 260}), Palette::kGold, Palette::kPrimary).GetGameObject();
  quiz.OnboardingText = &b.AddText(jingle, "Onboarding", UiRect::At({0, 0}, {860, 220}), "", TypeScale::kBody);
  quiz.OnboardingText->SetColor(Palette::kInk);
  quiz.CountdownText = &b.AddText(jingle, "Countdown", UiRect::At({0, -180}, {300, 120}), "", TypeScale::kTitle);
  quiz.CountdownText->SetColor(Palette::kSecondary);
  quiz.PlayButton = &AddQuizButton(b, jingle, "PlayButton", UiRect::At({0, -400}, {520, 160}), Palette::kPrimary, "Quiz_Menu_Play");

  GameObject& question = b.Ui("QuestionPanel", screen, UiRect::Stretch());
  quiz.QuestionPanel = &question;
  quiz.ProgressText = &b.AddText(question, "Progress", UiRect::At({0, 680}, {400, 80}), "", TypeScale::kBody);
  GameObject& box = b.Ui("QuestionBox", question, UiRect::At({0, 380}, {960, 460}));
  Look::AddPanel(b, box, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  quiz.QuestionBox = &box;
  quiz.CategoryText = &b.AddText(box, "Category", UiRect::At({0, 170}, {880, 80}), "", TypeScale::kCaption);
  quiz.CategoryText->SetColor(Palette::kSecondary);
  quiz.QuestionText = &b.AddText(box, "Question", UiRect::At({0, -30}, {880, 320}), "", TypeScale::kBody);
  quiz.QuestionText->SetColor(Palette::kInk);
  GameObject& answers = b.Ui("AnswerButtonContainer", question, UiRect::At({0, -220}, {960, 640}));
  // The index picks both the slot in the exposer and the row on screen, so slot 0 is the top
  // answer.
  for (int i = 0; i < 3; ++i) quiz.AnswerButtons[static_cast<size_t>(i)] = AddAnswerButton(b, answers, i);
  // Both badges take the same rectangle, y 600 to 720, which also covers the progress text at 640
  // to 720; showing more than one of the three draws them over each other.
  quiz.RightBadge = &Look::AddLocalisedText(b, question, "RightBadge", UiRect::At({0, 660}, {600, 120}), "Quiz_Menu_Right",
                                            TypeScale::kTitle, Palette::kSuccess)
                         .GetGameObject();
  quiz.WrongBadge = &Look::AddLocalisedText(b, question, "WrongBadge", UiRect::At({0, 660}, {600, 120}), "Quiz_Menu_Wrong",
                                            TypeScale::kTitle, Palette::kAlert)
                         .GetGameObject();

  // Three 320-wide slots at -350, 0 and 350 leave gaps of 30 and a margin of 10 at each end of the
  // 1040-wide bar.
  GameObject& bar = b.Ui("BottomBar", question, UiRect::At({0, -720}, {1040, 200}));
  quiz.BottomBar = &bar;
  quiz.LeaveButton = &AddQuizButton(b, bar, "LeaveButton", UiRect::At({-350, 0}, {320, 150}), Palette::kSecondary, "Quiz_Menu_Leave");
  // The button stretches over this holder, so hiding the holder removes it without moving its
  // neighbours.
  GameObject& tryAgain = b.Ui("TryAgain", bar, UiRect::At({0, 0}, {320, 150}));
  quiz.TryAgainGroup = &tryAgain;
  quiz.TryAgainButton = &AddQuizButton(b, tryAgain, "TryAgainButton", UiRect::Stretch(), Palette::kSuccess, "Quiz_Menu_Try_Again");
  quiz.ContinueButton = &AddQuizButton(b, bar, "ContinueButton", UiRect::At({350, 0}, {320, 150}), Palette::kPrimary, "Quiz_Menu_Continue");
  // A child of the button, so it moves and hides with it; y -70 to -24 keeps it within the lower
  // half of the 150-high face.
  quiz.ContinuePriceText = &b.AddText(quiz.ContinueButton->GetGameObject(), "Price", UiRect::At({0, -47}, {300, 46}), "", TypeScale::kCaption);
  // Gold would not read on the button's own orange.
  quiz.ContinuePriceText->SetColor(Palette::kPaper);

  // Same rectangle as the answer container and added after it, so the active card covers the
  // answers.
  GameObject& anecdote = b.Ui("AnecdotePanel", question, UiRect::At({0, -220}, {960, 640}));
  quiz.AnecdotePanel = &anecdote;
  quiz.AnecdoteButton = &b.AddButton(anecdote, "TapArea", UiRect::Stretch());
  // The whole card is the tap to continue: what it says stands on it.
  GameObject& tap = quiz.AnecdoteButton->GetGameObject();
  // Clear: only the rounded card shows, not the square corners of the touch area under it.
  if (auto* area = tap.GetComponent<Image>()) area->SetColor({1, 1, 1, 0});
  Look::AddPanel(b, tap, "Card", UiRect::Stretch(), Palette::kDusk, Palette::kNight);
  Look::AddLocalisedText(b, tap, "Title", UiRect::At({0, 240}, {860, 90}), "Quiz_Menu_Did_You_Know", TypeScale::kHeading, Palette::kGold);
  quiz.AnecdoteText = &b.AddText(tap, "Text", UiRect::At({0, 0}, {860, 360}), "", TypeScale::kBody);
  quiz.TapToContinueHint =
      &Look::AddLocalisedText(b, tap, "Hint", UiRect::At({0, -260}, {860, 70}), "Quiz_Menu_Tap_To_Continue", TypeScale::kCaption)
           .GetGameObject();
  // These texts lie over the tap area; without this they would catch the touch themselves. The
  // hint is held as an object, hence the component lookup.
  for (GameObject* text : {&quiz.AnecdoteText->GetGameObject(), quiz.TapToContinueHint}) {
    if (auto* graphic = text->GetComponent<Text>()) graphic->SetRaycastTarget(false);
  }
  // Hidden only after everything is built; the badges, bar and anecdote keep their own active
  // flags and reappear with the question panel unless switched off separately.
  question.SetActive(false);
  jingle.SetActive(false);
  b.Bind("QuizMenu", quiz);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
