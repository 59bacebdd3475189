/*
 * Checks the device lookup from the hash up to the stored preferences, against a packaged test
 * list and against folders with no list or a damaged one. The fixture keeps one set of preferences
 * and one transport, and each Make builds a fresh capability on them, so a second object plays the
 * part of a later launch. Loads need the test bed's loop to run, which Await does; an answer that
 * should come from memory or the preferences is instead checked for completion straight away. Log
 * captures prove that a path stayed quiet or reported exactly once.
 */
#include "platform/device/device_capability.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/memory_preferences.h"
#include "engine/io/web_transport.h"
#include "engine/tasks/test_support.h"
#include "engine/testing/test_bed.h"

namespace Brovik::Performance::Devices {
namespace {

namespace fs = std::filesystem;
using Category = DeviceCapability::Category;
using engine::core::LogLevel;
using engine::core::ScopedLogCapture;
using engine::tasks::Task;

constexpr const char* kVersion = "1.2.0";
constexpr const char* kDv = DeviceCapability::DeviceCapabilityVersionKey;
constexpr const char* kDl = DeviceCapability::DeviceCapabilityResultKey;

// The preferences outlive the capabilities made in a test, so a test that wants a first launch
// again has to clear them itself.
class DeviceCapabilityTest : public ::testing::Test {
 protected:
  std::unique_ptr<DeviceCapability> Make(const std::string& model, fs::path streaming = VELMORA_DEVICE_TESTDATA) {
    auto settings = std::make_shared<DeviceCapabilitySettings>(DeviceCapabilitySettings{kVersion, model, streaming});
    return std::make_unique<DeviceCapability>(prefs_, transport_, settings);
  }
  Category Await(Task<Category>& task) {
    // Drives the loop until the task ends, since the load resumes through it; blocking this thread
    // instead would leave the answer undelivered.
    EXPECT_TRUE(rig_.RunUntil([&] { return task.IsCompleted(); }, 20000));
    return task.Result();
  }
  Category Load(DeviceCapability& capability) {
    auto task = capability.GetDeviceCategory();
    return Await(task);
  }
  /// A folder that holds no list: a read there would fail and be logged.
  fs::path NoList() const { return dir_.Path() / "no-list"; }

  engine::testing::TempDir dir_;
  engine::testing::TestBed rig_;
  std::shared_ptr<engine::io::WebTransport> transport_ = std::make_shared<engine::io::WebTransport>(rig_.Loop());
  std::shared_ptr<engine::io::MemoryPreferences> prefs_ = std::make_shared<engine::io::MemoryPreferences>();
};

// The constants fix the byte order as well as the digest: reading the same four bytes big-endian
// would give 0x7c875223 for the first model.
TEST_F(DeviceCapabilityTest, HashIsTheFirstFourDigestBytesLittleEndian) {
  EXPECT_EQ(DeviceCapability::Hash("Acme Phone 1"), static_cast<int32_t>(0x2352877cu));
  EXPECT_EQ(DeviceCapability::Hash("Budget Tab 7"), static_cast<int32_t>(0xce43ff8au));
}

TEST_F(DeviceCapabilityTest, FirstLaunchReadsTheListAndStoresTheAnswer) {
  struct Case {
    std::string model;
    int32_t category;
    bool stored;
  };
  // The odd rows matter most. Category 7 has no enum name and must pass through unchanged, the
  // accented model has fewer UTF-16 units than UTF-8 bytes, and the lower-case model must miss
  // because the hash depends on case. "Listed Other" and "Unknown Phone" both answer 2, but only
  // the listed one stores it.
  const Case cases[] = {
      {"Acme Phone 1", 0, true},  {"Budget Tab 7", 1, true},  {"Pixel Ultra", 9, true},     {"Odd Device", 7, true},
      {"Listed Other", 2, true},  {"Téléphone Ü", 1, true},   {"Unknown Phone", 2, false},  {"acme phone 1", 2, false},
  };
  for (const Case& c : cases) {
    // Without this the version stored by the previous row would answer the next one from the
    // preferences.
    prefs_->DeleteAll();
    ScopedLogCapture log;
    auto capability = Make(c.model);
    EXPECT_FALSE(capability->GetDeviceCategorySync().HasValue());
    EXPECT_EQ(static_cast<int32_t>(Load(*capability)), c.category) << c.model;
    EXPECT_EQ(static_cast<int32_t>(capability->GetDeviceCategorySync().Value()), c.category);
    // Reading after the simulated restart shows that the values were saved and not merely set.
    prefs_->SimulateRestart();
    EXPECT_EQ(prefs_->GetString(kDv), kVersion) << "saved";
    EXPECT_EQ(prefs_->HasKey(kDl), c.stored) << c.model;
    if (c.stored) {
      EXPECT_EQ(prefs_->GetInt(kDl), c.category);
    }
    EXPECT_TRUE(log->Entries().empty());
  }
}

TEST_F(DeviceCapabilityTest, TheSameVersionAnswersFromThePreferencesWithoutReading) {
  {
    auto first = Make("Pixel Ultra");
    EXPECT_EQ(Load(*first), Category::Excluded);
  }
  ScopedLogCapture log;
  // Pointing at a folder without a list makes an unwanted read visible: the task would not be
  // complete at once and a failure would be logged.
  auto second = Make("Pixel Ultra", NoList());
  auto task = second->GetDeviceCategory();
  ASSERT_TRUE(task.IsCompleted()) << "answered at once";
  EXPECT_EQ(task.Result(), Category::Excluded);
  EXPECT_TRUE(log->Entries().empty());

  // Leaves the version key alone, which is the state an unlisted device leaves behind.
  prefs_->DeleteKey(kDl);
  auto unlisted = Make("Unknown Phone", NoList());
  auto other = unlisted->GetDeviceCategory();
  ASSERT_TRUE(other.IsCompleted());
  EXPECT_EQ(other.Result(), Category::Other) << "an unlisted device of this version is not looked up again";
}

TEST_F(DeviceCapabilityTest, ANewVersionDeletesBothKeysAndReadsAgain) {
  prefs_->SetString(kDv, "1.1.0");
  prefs_->SetInt(kDl, 9);
  auto capability = Make("Unknown Phone");
  auto task = capability->GetDeviceCategory();
  // Checked before Await on purpose: the call itself runs up to the wait for the request, so both
  // old keys are gone before the list arrives.
  EXPECT_FALSE(prefs_->HasKey(kDv));
  EXPECT_FALSE(prefs_->HasKey(kDl));
  EXPECT_EQ(Await(task), Category::Other);
  EXPECT_EQ(prefs_->GetString(kDv), kVersion);
  EXPECT_FALSE(prefs_->HasKey(kDl));
}

TEST_F(DeviceCapabilityTest, AMissingListGivesOtherWithOneLogAndStoresNothing) {
  // An older version forces the load and gives the deletion something to remove; a version left
  // behind would stop the next launch from retrying.
  prefs_->SetString(kDv, "0.9");
  ScopedLogCapture log;
  auto capability = Make("Acme Phone 1", NoList());
  EXPECT_EQ(Load(*capability), Category::Other);
  EXPECT_EQ(log->Count(LogLevel::Exception), 1u);
  // Together with the count above this shows that the one exception is the whole log.
  EXPECT_EQ(log->Entries().size(), 1u);
  EXPECT_FALSE(prefs_->HasKey(kDv));
  EXPECT_FALSE(prefs_->HasKey(kDl));
}

TEST_F(DeviceCapabilityTest, CallersDuringTheFirstLoadShareOneRead) {
  auto capability = Make("Budget Tab 7");
  auto a = capability->GetDeviceCategory();
  // Made while the first call is still pending, so it has to join that load instead of starting
  // another.
  auto b = capability->GetDeviceCategory();
  // The read may already have ended on its worker; what matters is that one was started.
  EXPECT_EQ(transport_->Started(), 1u);
  std::thread::id resumedOn;
  // Named: a coroutine lambda must outlive its frame.
  auto body = [&]() -> Task<Category> {
    const Category category = co_await capability->GetDeviceCategory();
    resumedOn = std::this_thread::get_id();
    co_return category;
  };
  auto c = body();
  EXPECT_EQ(Await(a), Category::ExtendedLowEnd);
  EXPECT_EQ(Await(b), Category::ExtendedLowEnd);
  EXPECT_EQ(Await(c), Category::ExtendedLowEnd);
  EXPECT_EQ(resumedOn, std::this_thread::get_id()) << "the answer arrives on the main thread";
  auto later = capability->GetDeviceCategory();
  EXPECT_TRUE(later.IsCompleted());
}

TEST_F(DeviceCapabilityTest, ADamagedTailIsLoggedButAnEarlierMatchCounts) {
  auto bytes = engine::io::ReadWholeFile(fs::path(VELMORA_DEVICE_TESTDATA) / "deviceList.bin").Value();
  // Length 12, category 1 and one key byte: with 3 bytes left where 6 are needed, FindCategory
  // throws if it gets this far.
  bytes.insert(bytes.end(), {12, 1, 0xAA});  // a record cut after three bytes
  ASSERT_TRUE(engine::io::WriteFileAtomically(dir_.Path() / "deviceList.bin", bytes));
  {
    ScopedLogCapture log;
    auto listed = Make("Odd Device", dir_.Path());
    EXPECT_EQ(static_cast<int32_t>(Load(*listed)), 7);
    EXPECT_TRUE(log->Entries().empty()) << "the scan stopped before the tail";
  }
  // The first half stored this version with category 7, which would otherwise answer for the
  // second model without a scan.
  prefs_->DeleteAll();
  ScopedLogCapture log;
  auto unlisted = Make("Unknown Phone", dir_.Path());
  EXPECT_EQ(Load(*unlisted), Category::Other);
  EXPECT_EQ(log->Count(LogLevel::Exception), 1u);
  EXPECT_EQ(prefs_->GetString(kDv), kVersion);
  EXPECT_FALSE(prefs_->HasKey(kDl));
}

TEST(DeviceCapabilityList, ModelsLongerThan255UnitsNeverMatch) {
  const std::string model(256, 'x');
  const auto digest = DeviceCapability::Hash(model);
  const auto key = static_cast<uint32_t>(digest);
  // The key is the model's real one and the length byte is 0, the low byte of 256. Only comparing
  // the full length keeps this record from matching.
  const std::vector<uint8_t> list = {0, 0, static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8),
                                     static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 24)};
  EXPECT_FALSE(DeviceCapability::FindCategory(list, model).has_value()) << "the length byte cannot hold 256";
  // An empty list has no record to cut short, so it gives nothing and does not throw.
  EXPECT_FALSE(DeviceCapability::FindCategory({}, "x").has_value());
}

}  // namespace
}  // namespace Brovik::Performance::Devices
