#include "shared/user/user_contracts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_format.h"

namespace User {
namespace {

TEST(UserLevelStatus, NumberedAsStored) {
  const std::pair<UserLevelStatus, int32_t> table[] = {
      {UserLevelStatus::Win1Star, 1}, {UserLevelStatus::Win2Stars, 2}, {UserLevelStatus::Win3Stars, 3},
      {UserLevelStatus::WinPerfect, 4}, {UserLevelStatus::Lose, 5},    {UserLevelStatus::Locked, 6},
      {UserLevelStatus::Started, 7},
  };
  for (const auto& [status, value] : table) EXPECT_EQ(static_cast<int32_t>(status), value);
}

TEST(DailyGameConst, DatesReadAsYearMonthDay) {
  EXPECT_EQ(DailyGameConst::DailyGameDateFormat, "yyyy-MM-dd");
  EXPECT_EQ(engine::core::FormatDateTime(engine::core::DateTime(2026, 3, 7), DailyGameConst::DailyGameDateFormat),
            "2026-03-07");
}

// The contracts as the user library will implement them, in small: every
// operation is declared under its name and can be answered.
struct Record final : ILevelSaveData<float> {
  Record(UserLevelStatus s, float v) : status(s), value(v) {}
  UserLevelStatus LevelStatus() const override { return status; }
  float SaveData() const override { return value; }
  UserLevelStatus status;
  float value;
};

class Save final : public IUserSaveData<float> {
 public:
  std::string LastCompletedLevelId() const override { return last_; }
  void LastCompletedLevelId(std::string id) override { last_ = std::move(id); }
  Common::Optional<LevelSave> TryGetLevelSave(const std::string& id) const override {
    auto it = levels_.find(id);
    return it == levels_.end() ? Common::Optional<LevelSave>() : Common::Optional<LevelSave>(it->second, true);
  }
  std::vector<LevelSave> FilterSaveData(const std::function<bool(const ILevelSaveData<float>&)>& filter) const override {
    std::vector<LevelSave> kept;
    for (const auto& [id, save] : levels_) {
      if (filter(*save)) kept.push_back(save);
    }
    return kept;
  }
  void SaveLevel(const std::string& id, LevelSave save) override { levels_[id] = std::move(save); }
  void ForceLastCompletedLevel(int32_t index, const std::string& id) override {
    max_ = index;
    last_ = id;
  }
  int32_t NbLevels() const override { return static_cast<int32_t>(levels_.size()); }
  int32_t MaxLevelIndexCompleted() const override { return max_; }
  void MaxLevelIndexCompleted(int32_t index) override { max_ = index; }
  bool IsValid() const override { return true; }

 private:
  std::string last_;
  int32_t max_ = -1;
  std::map<std::string, LevelSave> levels_;
};

TEST(UserSaveData, TheContractCarriesRecordsByLevelId) {
  auto save = std::make_shared<Save>();
  IUserSaveData<float>& contract = *save;
  contract.SaveLevel("1", std::make_shared<Record>(UserLevelStatus::WinPerfect, 3));
  contract.SaveLevel("2", std::make_shared<Record>(UserLevelStatus::Started, 0));
  contract.ForceLastCompletedLevel(0, "1");
  EXPECT_EQ(contract.LastCompletedLevelId(), "1");
  EXPECT_EQ(contract.NbLevels(), 2);
  ASSERT_TRUE(contract.TryGetLevelSave("1").HasValue());
  EXPECT_FLOAT_EQ(contract.TryGetLevelSave("1").Value()->SaveData(), 3);
  EXPECT_FALSE(contract.TryGetLevelSave("3").HasValue());
  const auto started = contract.FilterSaveData(
      [](const ILevelSaveData<float>& r) { return r.LevelStatus() == UserLevelStatus::Started; });
  EXPECT_EQ(started.size(), 1u);
}

}  // namespace
}  // namespace User
