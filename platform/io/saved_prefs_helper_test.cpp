/*
 * Makes one change through each helper method, restarts the in-memory preferences and checks the
 * values that remain.
 */
#include "platform/io/saved_prefs_helper.h"

#include <gtest/gtest.h>

#include "engine/io/memory_preferences.h"

namespace Common::IO {
namespace {

TEST(SavedPrefsHelper, EveryChangeIsDurableAtOnce) {
  engine::io::MemoryPreferences prefs;
  SavedPrefsHelper::SetAndSaveString(prefs, "s", "text");
  SavedPrefsHelper::SetAndSaveBool(prefs, "b", true);
  SavedPrefsHelper::SetAndSaveInt(prefs, "i", -7);
  SavedPrefsHelper::SetAndSaveLong(prefs, "l", 9000000000LL);
  SavedPrefsHelper::SetAndSaveFloat(prefs, "f", 2.5f);
  // Set without a save of its own, so that DeleteAndSave has a key to remove.
  prefs.SetInt("gone", 1);
  SavedPrefsHelper::DeleteAndSave(prefs, "gone");
  prefs.SimulateRestart();

  EXPECT_EQ(prefs.GetString("s"), "text");
  EXPECT_EQ(prefs.GetInt("b"), 1);
  EXPECT_EQ(prefs.GetInt("i"), -7);
  EXPECT_EQ(prefs.GetString("l"), "9000000000");
  EXPECT_EQ(prefs.GetFloat("f"), 2.5f);
  EXPECT_FALSE(prefs.HasKey("gone"));
  // Six helper calls give six saves; the plain SetInt adds none.
  EXPECT_EQ(prefs.SaveCount(), 6);
}

}  // namespace
}  // namespace Common::IO
