#pragma once
// Test code: the sample program in a window under a real X server, its
// labels read back from its --dump-labels file; each label drawn must stand
// out from what is behind it (a contrast of at least 3:1), and each screen
// has its screenshot in the build folder (window_screens/sample-*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "boot/program/window_test_kit.h"

namespace SampleWindowTesting {

using namespace WindowTesting;

/// The program's line when its home screen asks for the missions popup by itself.
inline constexpr const char* kMissionsAsked = "[Missions] the home screen asks for the missions popup";

/// The least contrast a label's ink keeps with its background (large text's
/// bar; the sample's labels are 36 design pixels and more).
inline constexpr double kLegible = 3.0;

/// One line of the labels' dump.
struct Label {
  double alpha = 0, x = 0, y = 0, width = 0, height = 0;
  std::string text;
};

struct Labels {
  double screenWidth = 0, screenHeight = 0;
  std::vector<Label> all;
  /// Fully drawn labels whose text is `text`.
  std::vector<Label> Shown(const std::string& text) const {
    std::vector<Label> out;
    for (const Label& label : all)
      if (label.text == text && label.alpha > 0.99) out.push_back(label);
    return out;
  }
};

inline Labels ParseLabels(const std::string& dump) {
  Labels labels;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "screen") {
      fields >> labels.screenWidth >> labels.screenHeight;
    } else if (kind == "label") {
      Label label;
      fields >> label.alpha >> label.x >> label.y >> label.width >> label.height;
      fields.get();
      std::getline(fields, label.text);
      labels.all.push_back(label);
    }
  }
  return labels;
}

/// WCAG's relative luminance of an sRGB colour.
inline double Luminance(uint32_t rgb) {
  double sum = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = static_cast<double>((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
    sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

inline double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// How a label reads in the picture: the colour most of its box shows
/// (what is behind the ink), and how many of its pixels stand out from it.
struct Reading {
  uint32_t behind = 0;
  int pixels = 0;
  int ink = 0;
  double strongest = 1;
};

inline Reading ReadLabel(const WindowPicture& picture, int left, int top, int right, int bottom) {
  std::map<uint32_t, int> counts;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) ++counts[picture.At(x, y)];
  Reading reading;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    reading.pixels += count;
    if (count > most) {
      most = count;
      reading.behind = colour;
    }
  }
  for (const auto& [colour, count] : counts) {
    const double contrast = Contrast(colour, reading.behind);
    reading.strongest = std::max(reading.strongest, contrast);
    if (contrast >= kLegible) reading.ink += count;
  }
  return reading;
}

class SampleRoadTest : public WindowRoad {
 protected:
  Labels Dump() const { return ParseLabels(WindowTesting::Read(folder_ / "labels.txt")); }

  /// Window pixels of a box of the scene (bottom-left origin) through the window's scale.
  struct Box {
    int left, top, right, bottom;
  };
  Box ToBox(const Labels& labels, const Label& label, int windowWidth, int windowHeight) const {
    const double sx = windowWidth / labels.screenWidth, sy = windowHeight / labels.screenHeight;
    return {static_cast<int>(std::floor(label.x * sx)),
            static_cast<int>(std::floor((labels.screenHeight - label.y - label.height) * sy)),
            static_cast<int>(std::ceil((label.x + label.width) * sx)),
            static_cast<int>(std::ceil((labels.screenHeight - label.y) * sy))};
  }

  /// Waits until each of `texts` is drawn in full, for the screen's animations to end.
  void WaitForLabels(const std::vector<std::string>& texts, const std::string& screen) {
    std::string missing;
    ASSERT_TRUE(WaitFor(
        [&] {
          const Labels labels = Dump();
          missing.clear();
          for (const std::string& text : texts)
            if (labels.Shown(text).empty()) missing += " '" + text + "'";
          return missing.empty();
        },
        30s))
        << screen << ": not drawn:" << missing << "\n" << WindowTesting::Read(folder_ / "labels.txt") << Log();
    std::this_thread::sleep_for(600ms);  // the last frames of a fade
  }

  /// Every label drawn in full on the screen reads against what is behind it. The labels' file can run ahead of
  /// the frame on the screen on a slow machine, so the shot is taken again for a while before a label fails.
  void ExpectLegible(const std::string& screen) {
    std::string faults;
    int read = 0;
    Labels labels;
    for (const auto until = std::chrono::steady_clock::now() + 10s;;) {
      labels = Dump();
      const WindowPicture picture = Shot("sample-" + screen);
      ASSERT_FALSE(picture.Empty()) << screen;
      faults.clear();
      read = 0;
      for (const Label& label : labels.all) {
        if (label.alpha <= 0.99) continue;
        const Box box = ToBox(labels, label, picture.Width(), picture.Height());
        // Off the screen (a folded panel): nothing to read.
        if (box.right <= 0 || box.bottom <= 0 || box.left >= picture.Width() || box.top >= picture.Height()) continue;
        const Reading reading = ReadLabel(picture, std::max(box.left, 0), std::max(box.top, 0),
                                     std::min(box.right, picture.Width()), std::min(box.bottom, picture.Height()));
        ++read;
        // A label of one thin glyph still inks a few per cent of its box.
        if (reading.ink < std::max(4, reading.pixels / 50)) {
          std::ostringstream fault;
          fault << screen << ": '" << label.text << "' does not stand out from " << Hex(reading.behind) << " (strongest "
                << reading.strongest << ":1, " << reading.ink << " of " << reading.pixels << " pixels at " << kLegible
                << ":1) at " << box.left << "," << box.top << "\n";
          faults += fault.str();
        }
      }
      if (faults.empty() || std::chrono::steady_clock::now() > until) break;
      std::this_thread::sleep_for(500ms);
    }
    EXPECT_TRUE(faults.empty()) << faults;
    EXPECT_GT(read, 0) << screen << ": no label read\n" << WindowTesting::Read(folder_ / "labels.txt");
  }

  /// The program on a fresh data folder, its labels dumped, until its window is found.
  void Launch() {
    missionsAnswered_ = 0;  // a launch's log starts afresh
    app_ = Spawn({program_.string(), "--data-dir", (folder_ / "data").string(), "--dump-labels",
                  (folder_ / "labels.txt").string()},
                 {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()},
                 folder_ / "velmora.log");
    ASSERT_GT(app_, 0);
    ASSERT_TRUE(FindWindow("Velmora")) << Log();
  }
  /// OK on the consent popup until the first level opens (a busy X server may drop a click).
  void AcceptConsent() {
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Has("To InGameMenu, state Done")) return true;
          TryClickLabel("OK");
          return false;
        },
        30s))
        << Log();
  }

  /// Clicks the middle of the first label drawn in full with `text`; false when there is none.
  bool TryClickLabel(const std::string& text) {
    const auto shown = Dump().Shown(text);
    if (shown.empty()) return false;
    const Label& label = shown.front();
    Click(ToWindow(label.x + label.width / 2, label.y + label.height / 2));
    return true;
  }
  void ClickLabel(const std::string& text) {
    EXPECT_TRUE(TryClickLabel(text)) << "no '" << text << "' to click\n" << WindowTesting::Read(folder_ / "labels.txt");
  }

  /// A fresh launch past the consent and the first level, back on the home screen.
  void HomeAfterTheFirstLevel() {
    Launch();
    AcceptConsent();
    PlayLevel("Level - 1");
    Arrive("EndGameMenu");
    WaitForLabels({"Home"}, "end of level 1");
    ClickLabel("Home");
    Arrive("SplashMenu");
  }
  /// Levels 1 to `last` won from the first level's start, each to the next by Next, the quiz skipped after
  /// every second one and the ad-removal offer closed after each interstitial; ends on the last end menu.
  void WinLevels(int last, size_t& interstitials, const std::string& offerShot = "") {
    for (int level = 1; level <= last; ++level) {
      PlayLevel("Level - " + std::to_string(level));
      Arrive("EndGameMenu", level);
      WaitForLabels({"Home"}, "end of level " + std::to_string(level));
      if (level == last) break;
      ClickLabel("Next");
      if (level % 2 == 0) {
        Arrive("QuizMenu", level / 2);
        WaitForLabels({"Skip"}, "quiz");
        ClickLabel("Skip");
      }
      Arrive("InGameMenu", level + 1);
      AnswerAdRemovalOffer(interstitials, offerShot);
    }
  }
  /// The window closed as a player would, and the program's clean exit.
  void CloseAndExpectCleanExit() {
    ASSERT_TRUE(CloseWindow(display_, std::stoul(window_)));
    const int exit = WaitExit(app_, 20s);
    app_ = -1;
    EXPECT_EQ(exit, 0) << Log();
  }

  /// After each test interstitial the ad-removal offer opens: a player closes it by its corner X. `answered`
  /// counts the interstitials already answered; `shot` names the offer's picture, when one is kept.
  void AnswerAdRemovalOffer(size_t& answered, const std::string& shot = "") {
    const size_t shown = Count("Test ad card shown: Test ad\n");
    if (shown == answered) return;
    answered = shown;
    WaitForLabels({"No more ads", "X"}, "the ad-removal offer");
    if (!shot.empty()) Shot(shot);
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Dump().Shown("No more ads").empty()) return true;
          TryClickLabel("X");
          std::this_thread::sleep_for(500ms);
          return false;
        },
        30s))
        << "the offer did not close\n" << WindowTesting::Read(folder_ / "labels.txt") << Log();
    AnswerMissionsPopup();  // one the home screen asked for behind the offer
  }

  /// A level: the score raised to three stars, then its end.
  void PlayLevel(const std::string& title) {
    WaitForLabels({title, "+1", "End"}, title);
    for (int i = 0; i < 3; ++i) {
      ClickLabel("+1");
      std::this_thread::sleep_for(300ms);
    }
    ASSERT_TRUE(WaitFor([&] { return !Dump().Shown("3").empty(); }, 10s)) << WindowTesting::Read(folder_ / "labels.txt");
    ExpectLegible(title);
    ClickLabel("End");
  }

  size_t Count(const std::string& text) const {
    const std::string log = Log();
    size_t count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }
  /// The navigation bar's settings and home buttons, in design points.
  static constexpr double kBarY = 960 - 880;
  static constexpr double kBarSettings = 540 - 450, kBarHome = 540 - 270;
  /// The bar's button at `x` is lit and the other of the two grey.
  void ExpectBarLit(double x, const std::string& screen) {
    constexpr uint32_t kSelected = 0x4E6AFF, kDefault = 0x808080;
    const double other = x == kBarHome ? kBarSettings : kBarHome;
    const WindowPoint lit = ToWindow(x, kBarY), grey = ToWindow(other, kBarY);
    uint32_t seen = 0, otherSeen = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
          const WindowPicture now(display_, std::stoul(window_));
          seen = now.At(lit.x, lit.y);
          otherSeen = now.At(grey.x, grey.y);
          return Near(seen, kSelected, 40) && Near(otherSeen, kDefault, 40);
        },
        5s))
        << screen << ": the bar shows " << Hex(seen) << " and " << Hex(otherSeen);
  }
  /// Waits for the menu's `count`th arrival; at home, the missions popup it may ask for is answered.
  void Arrive(const std::string& menu, size_t count = 1) {
    ASSERT_TRUE(WaitFor([&] { return Count("To " + menu + ", state Done") >= count; }, 60s)) << menu << "\n" << Log();
    if (menu == "SplashMenu") AnswerMissionsPopup();
  }
  /// The missions popup the home screen asks for by itself when a mission has news (the first arrival, and after
  /// levels that moved a mission): watched while its rows play and its coins fly, then closed by OK as a player
  /// would. Each ask is answered once; while `missionsShot_` names a picture, the coins are shot in flight.
  /// An ad-removal offer asked for before it stands in front: the popup is then answered after the offer.
  void AnswerMissionsPopup() {
    std::this_thread::sleep_for(300ms);  // the ask is logged in the arrival's frame
    const size_t asked = Count(kMissionsAsked);
    if (asked == missionsAnswered_) return;
    bool behindTheOffer = false;
    ASSERT_TRUE(WaitFor(
        [&] {
          const Labels labels = Dump();
          behindTheOffer = !labels.Shown("No more ads").empty();
          return behindTheOffer || (!labels.Shown("Missions").empty() && !labels.Shown("OK").empty());
        },
        30s))
        << "the missions popup the home screen asked for\n" << WindowTesting::Read(folder_ / "labels.txt") << Log();
    if (behindTheOffer) return;
    missionsAnswered_ = asked;
    WaitForLabels({"Missions", "OK"}, "the missions popup");
    // The rows play from 1 s on, half a second apart; a finished one completes and its coins leave.
    if (!missionsShot_.empty()) {
      std::this_thread::sleep_for(1500ms);
      Shot(missionsShot_);
      missionsShot_.clear();
    }
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Dump().Shown("Missions").empty()) return true;
          TryClickLabel("OK");
          std::this_thread::sleep_for(500ms);
          return false;
        },
        30s))
        << "the missions popup did not close\n" << WindowTesting::Read(folder_ / "labels.txt") << Log();
    std::this_thread::sleep_for(500ms);  // the grey layer fades out
  }
  /// The picture taken of the next missions popup answered, with its coins in flight.
  std::string missionsShot_;

 private:
  size_t missionsAnswered_ = 0;
};

/// A walk of the sample's screens at one window size (the test's parameter), found by the objects' names in the
/// program's layout description and each screen held to the layout rules.
class SampleLayoutRoad : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  size_t Arrivals(const std::string& menu) const {
    const std::string log = Log(), line = "To " + menu + ", state Done";
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  }
  /// The program at the test's size on its data folder, until the consent popup asks.
  void LaunchAtSize() {
    missionsAnswered_ = 0;  // a launch's log starts afresh
    std::vector<std::string> args{program_.string(), "--data-dir", (folder_ / "data").string()};
    for (const std::string& arg : LayoutArguments(GetParam())) args.push_back(arg);
    app_ = Spawn(args, {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()},
                 folder_ / "velmora.log");
    ASSERT_GT(app_, 0);
    ASSERT_TRUE(FindWindow("Velmora")) << Log();
  }
  /// `button` (in `within`) clicked until `shown`; the screen then held to the rules as `name`, unless empty.
  /// A missions popup the step's arrival at home asked for is answered first.
  void Step(const std::string& button, const std::string& within, const std::function<bool()>& shown,
            const std::string& name = "") {
    ASSERT_TRUE(ClickNamedUntil(button, shown, std::chrono::seconds(30), within))
        << within << "/" << button << " did not lead on\n" << LayoutText() << Log();
    AnswerMissionsPopup();
    if (HasFatalFailure()) return;
    if (!name.empty()) CheckScreen("sample-" + name, GetParam());
  }
  /// The missions popup the home screen asks for by itself when a mission has news: watched while its rows play,
  /// then closed by OK as a player would; an ad-removal offer standing in front of it is closed by its X first.
  /// The next one asked for is held to the rules as `shot` while it shows, when one is given.
  void AnswerMissionsPopup() {
    const std::string log = Log();
    size_t asked = 0;
    for (size_t at = log.find(kMissionsAsked); at != std::string::npos; at = log.find(kMissionsAsked, at + 1)) ++asked;
    if (asked == missionsAnswered_) return;
    missionsAnswered_ = asked;
    ASSERT_TRUE(WaitFor(
        [&] {
          if (Shows("OKButton", "Missions")) return true;
          if (Shows("CloseButton", "ChoicePopup")) ClickNamed("CloseButton", "ChoicePopup");
          std::this_thread::sleep_for(std::chrono::milliseconds(500));
          return false;
        },
        std::chrono::seconds(60)))
        << "the missions popup the home screen asked for\n" << LayoutText() << Log();
    // The rows play from 1 s on, half a second apart; a finished one completes and its coins fly.
    if (missionsShot_.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(4500));
    } else {
      // Shot only while the coins fly: they pass over the popup's texts on their way to the counter.
      if (WaitFor([&] { return Shows("Coin", "CoinFlights"); }, std::chrono::seconds(10))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));  // on their way, past the row's coin
        const std::string size = GetParam().name;
        const WindowPicture picture = Shot("layout-sample-" + missionsShot_ + "-coin-flight-" + size);
        if (const char* gallery = std::getenv("VELMORA_GALLERY_DIR"); gallery && size == "default") {
          fs::create_directories(gallery);
          picture.Save(fs::path(gallery) / ("sample-" + missionsShot_ + "-coin-flight.png"));
        }
      } else {
        ADD_FAILURE() << "no coin flew from the finished mission's row\n" << LayoutText();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // the coins land and go
      CheckScreen("sample-" + missionsShot_, GetParam());
      missionsShot_.clear();
    }
    ASSERT_TRUE(ClickNamedUntil("OKButton", Gone("OKButton", "Missions"), std::chrono::seconds(30), "Missions"))
        << LayoutText() << Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // the grey layer fades out
  }
  /// The name under which the next missions popup answered is held to the rules, its coins shot in flight.
  std::string missionsShot_;
  /// Until the `count`th arrival at `menu`; a menu's buttons listen once its appear animation is over.
  std::function<bool()> Arrived(const std::string& menu, size_t count = 1) {
    return [this, menu, count] {
      if (Arrivals(menu) < count) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      return true;
    };
  }
  std::function<bool()> Showing(const std::string& name, const std::string& within) {
    return [this, name, within] { return Shows(name, within); };
  }
  std::function<bool()> Gone(const std::string& name, const std::string& within) {
    return [this, name, within] { return !Shows(name, within); };
  }
  /// The window closed and the program's clean exit.
  void CloseProgram() {
    ASSERT_TRUE(CloseWindow(display_, std::stoul(window_)));
    const int exit = WaitExit(app_, std::chrono::seconds(20));
    app_ = -1;
    EXPECT_EQ(exit, 0) << Log();
  }

 private:
  size_t missionsAnswered_ = 0;
};

}  // namespace SampleWindowTesting
