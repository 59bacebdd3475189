// The shipped game in its window on a virtual X display (Xvfb, software GL),
// left on a still screen: the share of a core it uses and its resident
// memory, read from /proc, in level 1 (a first launch, the consent popup
// clicked as a player would) and on the home screen (a second launch on the
// data of a headless first one). Three launches of each; the game's own
// process only, not the X server.
//
// Usage: velmora_bench_window [--repetitions N] [--seconds S]

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_report.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A child process with its output in a file; killed with the object.
class Child {
 public:
  Child(std::vector<std::string> args, std::vector<std::string> env, const fs::path& log) {
    pid_ = fork();
    if (pid_ != 0) return;
    std::freopen(log.c_str(), "w", stdout);
    dup2(fileno(stdout), 2);
    for (std::string& entry : env) putenv(entry.data());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  ~Child() { Stop(SIGKILL); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    pid_ = -1;
    return false;
  }
  /// Waits for the end; false when it did not end in time.
  bool Wait(std::chrono::milliseconds limit) {
    for (const auto until = Clock::now() + limit; Clock::now() < until; std::this_thread::sleep_for(20ms))
      if (!Running()) return true;
    return !Running();
  }
  void Stop(int signal) {
    if (!Running()) return;
    kill(pid_, signal);
    Wait(5s);
  }

 private:
  pid_t pid_ = -1;
};

bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  for (const auto until = Clock::now() + limit; Clock::now() < until; std::this_thread::sleep_for(100ms))
    if (done()) return true;
  return done();
}

/// User and system CPU seconds of a process (fields 14 and 15 of /proc/PID/stat).
double CpuSeconds(pid_t pid) {
  const std::string stat = Slurp("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int index = 3; index <= 15 && fields >> field; ++index)
    if (index >= 14) ticks += std::strtod(field.c_str(), nullptr);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// VmRSS of /proc/PID/status in MB.
double ResidentMb(pid_t pid) {
  std::istringstream status(Slurp("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct Sample {
  double cpuShare = 0;  ///< % of one core
  double residentMb = 0;
};

class Bench {
 public:
  Bench(fs::path program, double seconds) : program_(std::move(program)), seconds_(seconds) {
    folder_ = fs::temp_directory_path() / ("velmora-bench-window-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  ~Bench() {
    xvfb_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  bool StartDisplay() {
    for (int number = 200 + getpid() % 300, tries = 0; tries < 30; ++tries, ++number) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      display_ = ":" + std::to_string(number);
      xvfb_ = std::make_unique<Child>(
          std::vector<std::string>{"Xvfb", display_, "-screen", "0", "800x1100x24", "-nolisten", "tcp"},
          std::vector<std::string>{}, folder_ / "xvfb.log");
      if (Until([&] { return fs::exists(socket) || !xvfb_->Running(); }, 10s) && xvfb_->Running()) return true;
      xvfb_.reset();
    }
    return false;
  }

  /// Level 1 of a first launch, the consent popup clicked.
  bool InLevel(int run, Sample& sample) {
    const fs::path data = folder_ / ("level-" + std::to_string(run));
    const fs::path log = folder_ / ("level-" + std::to_string(run) + ".log");
    Child game = Window(data, log);
    const std::string window = FindWindow();
    if (window.empty()) return Failed("no window", log);
    // The consent popup's accept button, 350 design points below the centre, until the level is entered.
    const bool entered = Until(
        [&] {
          if (Slurp(log).find("To InGameMenu, state Done") != std::string::npos) return true;
          Xdotool("mousemove --window " + window + " 270 655 click 1");
          return false;
        },
        90s);
    if (!entered || !Until([&] { return Slurp(log).find("EnterLevel grid: 1 ") != std::string::npos; }, 60s))
      return Failed("level 1 not entered", log);
    Xdotool("mousemove --window " + window + " 5 5");  // the pointer off the board
    return Still(game, sample) || Failed("the game ended", log);
  }

  /// The home screen of a second launch, after a headless first one.
  bool OnHomeScreen(int run, Sample& sample) {
    const fs::path data = folder_ / ("home-" + std::to_string(run));
    const fs::path log = folder_ / ("home-" + std::to_string(run) + ".log");
    {
      Child first({program_.string(), "--headless", "--frames", "900", "--data-dir", data.string()}, {},
                  folder_ / "first.log");
      if (!first.Wait(120s)) return Failed("the headless first launch did not end", folder_ / "first.log");
    }
    Child game = Window(data, log);
    if (FindWindow().empty()) return Failed("no window", log);
    if (!Until([&] { return Slurp(log).find("To SplashMenu, state Done") != std::string::npos; }, 60s))
      return Failed("the home screen did not open", log);
    return Still(game, sample) || Failed("the game ended", log);
  }

 private:
  Child Window(const fs::path& data, const fs::path& log) {
    return Child({program_.string(), "--data-dir", data.string()},
                 {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8"}, log);
  }

  std::string FindWindow() {
    std::string found = Xdotool("search --sync --onlyvisible --name '^Velmora$'");
    found = found.substr(0, found.find('\n'));
    return found.find_first_not_of("0123456789") == std::string::npos ? found : "";
  }

  /// Lets the screen's last animations end, then reads the CPU time over `seconds_`.
  bool Still(Child& game, Sample& sample) {
    std::this_thread::sleep_for(3s);
    if (!game.Running()) return false;
    const double cpu = CpuSeconds(game.Pid());
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds_));
    if (!game.Running()) return false;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    sample.cpuShare = (CpuSeconds(game.Pid()) - cpu) / wall * 100.0;
    sample.residentMb = ResidentMb(game.Pid());
    return true;
  }

  std::string Xdotool(const std::string& arguments) {
    std::string out;
    const std::string command = "DISPLAY=" + display_ + " timeout 20 xdotool " + arguments + " 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    return out;
  }

  static bool Failed(const char* what, const fs::path& log) {
    std::fprintf(stderr, "window bench: %s\n%s\n", what, Slurp(log).c_str());
    return false;
  }

  fs::path program_;
  double seconds_;
  fs::path folder_;
  std::string display_;
  std::unique_ptr<Child> xvfb_;
};

}  // namespace

int main(int argc, char** argv) {
  int repetitions = 3;
  double seconds = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--repetitions") repetitions = std::atoi(argv[i + 1]);
    else if (option == "--seconds") seconds = std::atof(argv[i + 1]);
  }
  bench_report::Summary summary("The game's window on a still screen (Xvfb, software GL; the game's process)");
  std::vector<double> levelCpu, levelMb, homeCpu, homeMb;
  if (!OnPath("Xvfb") || !OnPath("xdotool")) {
    summary.Note("Xvfb or xdotool is missing (scripts/setup installs both): nothing measured");
  } else {
    Bench bench(VELMORA_PROGRAM, seconds);
    if (!bench.StartDisplay()) {
      std::fprintf(stderr, "window bench: no X display could be started\n");
      return 1;
    }
    for (int run = 0; run < repetitions; ++run) {
      Sample level, home;
      if (bench.InLevel(run, level)) {
        levelCpu.push_back(level.cpuShare);
        levelMb.push_back(level.residentMb);
      }
      if (bench.OnHomeScreen(run, home)) {
        homeCpu.push_back(home.cpuShare);
        homeMb.push_back(home.residentMb);
      }
    }
  }
  summary.Row("CPU in level 1, still", levelCpu, bench_report::Goal::AtMost(15), " % of a core");
  summary.Row("CPU on the home screen, still", homeCpu, bench_report::Goal::AtMost(15), " % of a core");
  summary.Row("resident memory in level 1", levelMb, bench_report::Goal::AtMost(160), " MB");
  summary.Row("resident memory on the home screen", homeMb, bench_report::Goal::None(), " MB");
  summary.Note("each figure over " + std::to_string(static_cast<int>(seconds)) + " s, 3 s after the screen opened");
  summary.Print();
  return 0;
}
