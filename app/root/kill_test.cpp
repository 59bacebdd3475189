// The composed game killed at random moments while it plays: moves, the last
// word, the end-of-level menu. A child process plays on one data folder and
// tells the parent each word, win and coin balance as the player sees it; the
// parent kills it a random moment after a random one of those, then checks
// the folder and launches the game again on it. Each round goes on from the
// folder the previous one left.
//
// VELMORA_KILL_ROUNDS sets the number of kills (a few in CI; scripts/kill-test
// runs the full count).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/root/start_bed.h"
#include "board/checkpoint/proto_save_data.h"
#include "board/dictionary/utf8.h"
#include "board/swipe/swipe_play.h"
#include "engine/io/files.h"
#include "engine/io/sqlite_preferences.h"
#include "game/foreground/controllable_message_box.h"
#include "meta/popups/end_game_popups.h"
#include "ui/flow/popups/popup_models.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

namespace fs = std::filesystem;

void Say(int fd, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const auto written = ::write(fd, text.data(), text.size());
}

std::string Upper(std::string word) {
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

/// The game as the program starts it on `folder`: stale temporaries removed,
/// the preferences of the folder, the consent popup answered when it shows.
struct Launch {
  std::shared_ptr<engine::io::SqlitePreferences> preferences;
  std::unique_ptr<StartBed> s;
  Boot::HeadlessConsent answerer;
  engine::core::FrameCallbackHandle answering;

  explicit Launch(const fs::path& folder) {
    engine::io::RemoveAbandonedTemporaryFiles(folder);
    preferences = engine::io::SqlitePreferences::Open(folder / "preferences.sqlite").Value();
    // This road only plays levels: the profile button's tip past its unlock level, which only a visit to the
    // profile ends, counts as seen.
    preferences->SetInt("splashmenu_profile_tutorial_shown_en_US", 1);
    s = std::make_unique<StartBed>(engine::sdk::SystemLanguage::English, folder, preferences);
    answerer = ShippedGame().headlessConsent([this] { return s->Scene(); }, s->bed.GetHost().Scenes());
    answering = s->bed.Loop().Add(engine::core::Phase::Update, [this] { answerer.update(); });
  }

  int32_t LevelIndex() {
    const auto& level = s->Board().Level().currentLevelConfiguration;
    return level ? level->LevelIndex() : 0;
  }
  bool Playable() {
    auto c = s->Scene();
    if (!c) return false;
    auto& board = s->Board();
    return board.Level().currentLevelConfiguration && !board.Grid().chars.empty() && !board.Play().loadingNextLevel &&
           s->Report().menu.find("To InGameMenu, state Done") != std::string::npos;
  }
  /// Into a level: straight from loading on a first launch, else through Play on the home screen.
  bool EnterLevel() {
    if (!s->bed.RunUntil([&] { return Playable() || s->Report().menu.find("To SplashMenu, state Done") != std::string::npos; },
                         8000)) {
      return false;
    }
    if (Playable()) return true;
    s->bed.RunFrames(180);  // the home screen's appear animation, before its buttons listen
    // The home screen may first offer the wheel's free spin, then ask about its reminder or show a new discount:
    // the player answers, then plays.
    auto popups = s->Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
    for (int chunk = 0; chunk < 80; ++chunk) {
      s->TakeTheOfferedWheel();
      s->CollectANewDiscount();
      s->AnswerReminderQuestionIfShown();
      if (popups->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Closed) {
        s->Tap("SplashMenu/PlayButton");
      }
      if (s->bed.RunUntil([&] { return Playable(); }, 50)) return true;
    }
    return false;
  }
  /// Runs until `done`, within about `frames`; a rating request on the way is declined by its back
  /// button and a tip (the end-of-level ones) answered with got it, as most players do.
  bool RunDecliningRatingsAndTips(const std::function<bool()>& done, int frames) {
    auto popups = s->Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
    auto tip = s->Scene()->Resolve<Foreground::ControllableMessageZoneExposer>("Foreground/Controllable/MessageZone");
    int heldFor = 0;  // chunks the same popup has stayed open
    for (int chunk = 0; chunk < frames / 50; ++chunk) {
      if (s->bed.RunUntil(done, 50)) return true;
      const auto& state = popups->CurrentPopupState().Value();
      // Any other popup that stays open (an offer at the end of a level) the player backs out of.
      heldFor = state.TransitionState == ::Popups::PopupTransitionState::Opened ? heldFor + 1 : 0;
      if (heldFor >= 4) {
        s->Back();
        heldFor = 0;
      }
      if (Popups::RateApplicationPopupHelper::IsRateApplicationPopup(state.CustomInfo) &&
          state.TransitionState == ::Popups::PopupTransitionState::Opened) {
        engine::scene::testkit::InputSimulator(s->bed).TapOn(
            *s->Scene()->Resolve<engine::scene::Button>("Popup/RateApplication/BackButton"));
      }
      s->CollectANewDiscount();
      const auto* gotItRoot = tip->GotItButtonRoot.Get();
      const auto* gotIt = tip->GotItButton.Get();
      if (gotItRoot && gotItRoot->GetGameObject().ActiveInHierarchy() && gotIt && gotIt->Button.Get()) {
        engine::scene::testkit::InputSimulator(s->bed).TapOn(*gotIt->Button.Get());
      }
      // The treasure chest's tooltips, read and closed.
      s->CloseChestTooltipIfShown();
    }
    return false;
  }
  int64_t Coins() {
    auto values = s->Scene()->TryResolve<Currencies::ICurrenciesCurrentValueController>();
    return values ? values->CurrencyCurrentValue(Currencies::CurrencyType::Coins).Value() : -1;
  }
  /// Whether the found-words display shows `word` whole.
  bool Shown(const std::string& word) {
    const auto& grid = s->Board().Grid();
    const auto line = grid.lineDic.find(Upper(word));
    const auto column = grid.columnDic.find(Upper(word));
    if (line == grid.lineDic.end() || column == grid.columnDic.end()) return false;
    const auto& row = grid.charsFound[static_cast<size_t>(line->second)];
    const size_t from = static_cast<size_t>(column->second), to = from + Board::Utf16Length(word);
    if (to > row.size()) return false;
    for (size_t k = from; k < to; ++k) {
      const auto* cell = row[k].Get();
      if (!cell || cell->State() != Proto::LetterState::Revealed) return false;
    }
    return true;
  }
};

/// The child: plays level after level until it is killed, saying what the player has seen.
[[noreturn]] void PlayUntilKilled(const fs::path& folder, int fd) {
  Launch game(folder);
  if (!game.EnterLevel()) _exit(3);
  Say(fd, "coins " + std::to_string(game.Coins()));
  for (;;) {
    const int32_t level = game.LevelIndex();
    // The tutorial level keeps no checkpoint: its words are not promised to come back.
    const bool tutorial = game.s->Board().Play().tutorialGamePlayEnabled;
    Say(fd, "level " + std::to_string(level));
    auto player = game.s->Player();
    for (int idle = 0; !game.s->Board().Level().currentGridWords.empty();) {
      const std::set<std::string> before = game.s->Board().Level().wordsFound;
      // A swipe finds nothing while a grid settles or reshuffles, or while a tip holds the board
      // (the header's first gift brings one in play): the player waits, and answers a tip with got it.
      if (player.MakeValidMoves(1) == 0 || game.s->Board().Level().wordsFound == before) {
        if (++idle > 300) _exit(4);
        game.RunDecliningRatingsAndTips([] { return false; }, 50);
        continue;
      }
      for (const auto& word : game.s->Board().Level().wordsFound) {
        if (before.count(word)) continue;
        if (!game.s->bed.RunUntil([&] { return game.Shown(word); }, 600)) _exit(5);
        if (!tutorial) Say(fd, "word " + std::to_string(level) + " " + Upper(word));
      }
    }
    if (!game.s->ReachesMenu("EndGameMenu")) _exit(6);
    Say(fd, "win " + std::to_string(level));
    if (!game.RunDecliningRatingsAndTips([&] { return game.Playable() && game.LevelIndex() != level; }, 6000)) _exit(7);
    Say(fd, "coins " + std::to_string(game.Coins()));
  }
}

/// The child of the check: the next launch, into its level; says where it is.
[[noreturn]] void LaunchAgain(const fs::path& folder, int fd) {
  Launch game(folder);
  if (!game.EnterLevel()) _exit(3);
  // A level whose every word was found ends as a win: where the player goes next.
  if (game.s->Board().Level().currentGridWords.empty() &&
      !game.RunDecliningRatingsAndTips([&] { return game.Playable() && !game.s->Board().Level().currentGridWords.empty(); },
                                8000)) {
    _exit(4);
  }
  std::string words;
  for (const auto& w : game.s->Board().Level().wordsFound) words += " " + Upper(w);
  Say(fd, "at " + std::to_string(game.LevelIndex()) + words);
  Say(fd, "coins " + std::to_string(game.Coins()));
  game.s->bed.RunFrames(30);
  _exit(0);
}

std::vector<std::string> ReadLines(int fd) {
  std::string all;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<size_t>(n));
  std::vector<std::string> lines;
  std::istringstream in(all);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// What the player had seen: the last level's words, the highest win, the last coin balance.
struct Seen {
  int32_t level = 0;
  std::set<std::string> words;
  int32_t highestWin = 0;
  int64_t coins = -1;
  std::string last;  ///< the kind of the last thing seen

  void Read(const std::string& line) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    last = kind;
    if (kind == "level") {
      int32_t next = 0;
      in >> next;
      if (next != level) words.clear();
      level = next;
    } else if (kind == "word") {
      int32_t at = 0;
      std::string word;
      in >> at >> word;
      words.insert(word);
    } else if (kind == "win") {
      int32_t at = 0;
      in >> at;
      highestWin = std::max(highestWin, at);
    } else if (kind == "coins") {
      in >> coins;
    }
  }
};

/// Starts `body` in a child with a pipe for its lines; returns its pid and the read end.
template <class Body>
std::pair<pid_t, int> Fork(Body body) {
  int pipeFds[2];
  EXPECT_EQ(::pipe(pipeFds), 0);
  const pid_t child = fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    body(pipeFds[1]);
  }
  ::close(pipeFds[1]);
  return {child, pipeFds[0]};
}

/// Every file of the folder reads as what it is; none of `gone`, the temporaries
/// a kill left inside its writes, is still there (the next launch removes them).
/// Returns the temporaries found: the relaunch ends with `_exit` too, which can
/// leave one of its own writes half done, so only the kill's are checked.
std::set<std::string> ExpectEveryFileReads(const fs::path& folder, const std::string& when,
                                           const std::set<std::string>& gone = {}) {
  std::set<std::string> temporaries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) {
      EXPECT_FALSE(gone.count(name)) << when << ": a temporary file is left: " << name;
      temporaries.insert(name);
      continue;
    }
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
      if (name.rfind("userCurrentLevelSaveData-", 0) == 0) {
        const auto record = Proto::ParseProtoSaveData(text.str());
        EXPECT_FALSE(Proto::ValidateProtoSaveData(record).has_value()) << when << ": " << name;
      } else {
        const auto parsed = nlohmann::json::parse(text.str());
        EXPECT_FALSE(parsed.is_discarded()) << when << ": " << name;
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << when << ": " << name << " does not read: " << e.what();
    }
  }
  return temporaries;
}

int32_t SavedHighestWin(const fs::path& folder) {
  std::ifstream in(folder / "userSaveData-en_US.json");
  if (!in) return 0;
  const auto save = nlohmann::json::parse(in);
  return save.contains("MaxLevelIndexCompleted") && save["MaxLevelIndexCompleted"].is_number_integer()
             ? save["MaxLevelIndexCompleted"].get<int32_t>()
             : 0;
}

int Rounds() {
  const char* asked = std::getenv("VELMORA_KILL_ROUNDS");
  return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 16;
}

TEST(KilledGame, LosesNoWinCoinOrFoundWordThePlayerSaw) {
  // The parent only watches: the games, with their threads, run in the children.
  char folderName[] = "/tmp/velmora-kill-XXXXXX";
  ASSERT_NE(::mkdtemp(folderName), nullptr);
  const fs::path folder = folderName;
  std::mt19937 random(20261230);
  const int rounds = Rounds();
  Seen seen;  // what the player has seen over every round so far
  std::map<std::string, int> killsAfter;  // by the last thing the player saw
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The kill comes a random moment after a random event of the play.
    const int afterEvent = std::uniform_int_distribution<int>(1, 10)(random);
    const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 60)(random));
    auto [child, fd] = Fork([&](int out) { PlayUntilKilled(folder, out); });
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    std::string pending;
    seen.last = "launch";
    int events = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool exited = false;
    while (events < afterEvent && std::chrono::steady_clock::now() < deadline) {
      char buffer[1024];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
          seen.Read(pending.substr(0, end));
          ++events;
        }
        continue;
      }
      if (waitpid(child, &status, WNOHANG) == child) {
        exited = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(exited) << "the playing game stopped by itself, code " << WEXITSTATUS(status);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ::fcntl(fd, F_SETFL, 0);
    for (const auto& line : ReadLines(fd)) {
      pending += line;
      seen.Read(pending);
      pending.clear();
    }
    ::close(fd);
    ++killsAfter[seen.last];

    const auto leftByTheKill = ExpectEveryFileReads(folder, "after the kill");
    auto [again, againFd] = Fork([&](int out) { LaunchAgain(folder, out); });
    waitpid(again, &status, 0);
    const auto lines = ReadLines(againFd);
    ::close(againFd);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the next launch did not reach a level (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status))
        << ", 3: no level entered, 4: no next level after a won one)";
    ASSERT_EQ(lines.size(), 2u);
    std::istringstream at(lines[0]);
    std::string kind;
    int32_t level = 0;
    at >> kind >> level;
    std::set<std::string> found;
    for (std::string w; at >> w;) found.insert(w);
    ExpectEveryFileReads(folder, "after the next launch", leftByTheKill);

    EXPECT_GT(level, seen.highestWin) << "a win the player saw is lost";
    EXPECT_GE(SavedHighestWin(folder), seen.highestWin) << "a win the player saw is not in the save";
    if (level == seen.level) {
      for (const auto& w : seen.words) EXPECT_TRUE(found.count(w)) << "the found word " << w << " is lost";
    } else {
      EXPECT_GT(level, seen.level) << "the level in progress went back";
    }
    int64_t coinsNow = -1;
    std::istringstream(lines[1].substr(6)) >> coinsNow;
    EXPECT_GE(coinsNow, seen.coins) << "coins the player saw are lost";
    // The relaunch is where the next round starts from.
    seen.level = level;
    seen.words = found;
    seen.coins = coinsNow;
  }
  std::string spread;
  for (const auto& [kind, kills] : killsAfter) spread += " " + kind + " " + std::to_string(kills);
  std::printf("kill test: %d kills; by the last thing seen:%s; reached level %d\n", rounds, spread.c_str(), seen.level);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
