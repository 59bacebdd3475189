// A writer killed at any moment leaves the old or the new save, never a mix:
// a child process rewrites the save file over and over through the save
// controller and is killed at random moments; every read afterwards parses
// and is one of the two saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "shared/saves/saves_test_kit.h"
#include "shared/saves/user_save_data_streams.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace User {
namespace {

using Transitions::testkit::CategoryPayload;
using Transitions::testkit::Payload;

std::shared_ptr<UserSaveData<float>> BigSave(const std::string& prefix, float data) {
  auto save = UserSaveData<float>::CreateDefault();
  save->Language("en_US");
  // Large enough that a write takes many system calls.
  for (int i = 0; i < 1000; ++i) {
    save->SaveLevel(prefix + std::to_string(i), std::make_shared<LevelSaveData<float>>(UserLevelStatus::WinPerfect, data));
  }
  save->LastCompletedLevelId(prefix);
  return save;
}

TEST(UserSaveFile, AKilledWriterLeavesTheOldOrTheNewSave) {
  testkit::SaveBed bed;
  auto configuration = std::make_shared<Transitions::testkit::GameConfigurationProperty>();
  auto none = std::make_shared<Transitions::testkit::PushStream<IUserSaveDataToSaveStream<float>>>();
  UserSaveDataController<Payload, CategoryPayload, float> writer(none, bed.io, configuration, bed.paths);
  const auto oldSave = BigSave("old", 1.0f);
  const auto newSave = BigSave("new", 2.0f);
  const std::string oldText = UserSaveDataJson<float>::Serialize(*oldSave);
  const std::string newText = UserSaveDataJson<float>::Serialize(*newSave);
  const std::string name = "userSaveData-en_US.json";

  // Kills fall within about two whole saves of the child's start, whatever
  // the build's speed: the real clock times one save here.
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) writer.SaveFile(newSave);
  const auto oneSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count() / 3;
  std::mt19937 random(20261227);
  std::uniform_int_distribution<long> pause(0, 2 * oneSave + 200);
  int sawOld = 0;
  int sawNew = 0;
  int interrupted = 0;  // rounds whose kill landed inside a write (its temporary file was left)
  for (int round = 0; round < 60; ++round) {
    writer.SaveFile(round % 2 == 0 ? oldSave : newSave);
    // The pause counts from the child's first write, not from the fork: a
    // slow fork (sanitizer builds map a large shadow) would otherwise eat it.
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(started[0]);
      const char go = 1;
      if (write(started[1], &go, 1) != 1) _exit(1);
      for (int i = 0;; ++i) writer.SaveFile(i % 2 == 0 ? newSave : oldSave);
    }
    close(started[1]);
    char go = 0;
    ASSERT_EQ(read(started[0], &go, 1), 1);
    close(started[0]);
    usleep(static_cast<useconds_t>(pause(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    if (bed.Listing() != name) ++interrupted;
    const std::string text = bed.Read(name);
    ASSERT_TRUE(text == oldText || text == newText) << "round " << round << ": a mixed file of " << text.size() << " bytes";
    (text == oldText ? sawOld : sawNew)++;
    EXPECT_NO_THROW(UserSaveDataJson<float>::LoadSaveData(text));
  }
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  EXPECT_GT(interrupted, 0) << "no kill landed inside a write";

  // What the killed writers left behind is removed by the next write of the file.
  writer.SaveFile(newSave);
  EXPECT_EQ(bed.Listing(), name);
}

}  // namespace
}  // namespace User
