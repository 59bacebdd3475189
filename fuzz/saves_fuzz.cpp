// The player save and the daily save, each read from the input as its file
// text (the first byte picks the reader, the rest is the file). Promises checked:
//   - only SaveDataFormatException comes out of a reader;
//   - an accepted save is written as a text that reads back whole (nothing
//     left out) and writes again to the same text: the game never writes a
//     save it then refuses;
//   - every stored value keeps to the range the game uses (finite data, an
//     index in 0..kMaxLevelIndex).
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/saves/daily_game_save_data.h"
#include "shared/saves/user_save_data.h"

namespace {

using Player = User::UserSaveDataJson<float>;
using Daily = User::DailyGameSaveDataJson<float>;

template <class Records>
void CheckFinite(const Records& records) {
  for (const auto& [key, record] : records.Entries()) {
    if (!std::isfinite(record->SaveData())) velmora::fuzz::Broken("a record holds data that is not finite");
  }
}

void PlayerSave(const std::string& text) {
  std::shared_ptr<Player::Save> save;
  try {
    save = Player::LoadSaveData(text);
  } catch (const User::SaveDataFormatException&) {
    return;
  }
  if (const auto& index = save->StoredMaxLevelIndexCompleted(); index && (*index < 0 || *index > User::kMaxLevelIndex)) {
    velmora::fuzz::Broken("the player save holds an index out of range");
  }
  CheckFinite(*save->StoredLevelSaveData());
  const std::string written = Player::Serialize(*save);
  std::shared_ptr<Player::Save> again;
  try {
    again = Player::LoadSaveData(written);
  } catch (const User::SaveDataFormatException&) {
    velmora::fuzz::Broken("a written player save is refused");
  }
  if (!again->Omitted().empty()) velmora::fuzz::Broken("a written player save reads back only in part");
  if (Player::Serialize(*again) != written) velmora::fuzz::Broken("a written player save reads back to another text");
}

void DailySave(const std::string& text) {
  std::shared_ptr<Daily::Save> save;
  try {
    save = Daily::Parse(text);
  } catch (const User::SaveDataFormatException&) {
    return;
  }
  if (!save->IsValid()) return;
  CheckFinite(*save->StoredDailyLevelSaveData());
  const std::string written = Daily::Serialize(*save);
  std::shared_ptr<Daily::Save> again;
  try {
    again = Daily::Parse(written);
  } catch (const User::SaveDataFormatException&) {
    velmora::fuzz::Broken("a written daily save is refused");
  }
  if (!again->IsValid() || !again->Omitted().empty()) velmora::fuzz::Broken("a written daily save reads back only in part");
  if (Daily::Serialize(*again) != written) velmora::fuzz::Broken("a written daily save reads back to another text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::fuzz::Input input(data, size);
  const bool daily = (input.Byte() & 1) != 0;
  const std::string text(input.Rest());
  if (daily) {
    DailySave(text);
  } else {
    PlayerSave(text);
  }
  return 0;
}
