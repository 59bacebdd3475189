// The command line a program refuses before it runs anything: each refusal
// names what is wrong, on the error stream, with exit code 2.

#include "boot/program/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Boot {
namespace {

struct Refused {
  std::vector<std::string> args;
  std::string said;
};

TEST(ProgramOptions, AnOptionItDoesNotTakeOrWithoutItsValueIsNamed) {
  Program program;
  program.game.name = "velmora";
  program.options = {Options::kDataDir, Options::kHeadless, Options::kFrames, Options::kHelp};
  for (const Refused& row : {
           Refused{{"--frames"}, "velmora: option '--frames' needs a value N (try --help)"},
           Refused{{"--headless", "--data-dir"}, "velmora: option '--data-dir' needs a value DIR (try --help)"},
           Refused{{"--screenshot", "shot.png"}, "velmora: unknown option '--screenshot' (try --help)"},
           Refused{{"--frames", "ten"}, "velmora: --frames needs a whole number, got 'ten'"},
       }) {
    std::vector<std::string> args{"velmora"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::testing::internal::CaptureStderr();
    const int code = Main(static_cast<int>(args.size()), argv.data(), program);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2) << row.said;
    EXPECT_EQ(said, row.said + "\n");
  }
}

}  // namespace
}  // namespace Boot
