/*
 * Checks the batch encoding by packing objects, verifying the bytes and reading them back through
 * the generated accessors, and checks gzip by round trip and by damaged input. The encoding tests
 * look at field presence as well as values, because an omitted field and a written default read
 * the same. Their fixture owns both the builder and the latest bytes, and the tables it returns
 * point into those bytes.
 */
#include "telemetry/records/batch_objects.h"

#include <gtest/gtest.h>

#include "telemetry/records/gzip.h"

namespace Brovik::Analytics::Data {
namespace {

using namespace Events;
using namespace UserProperties;

// The generated tables hide their base; field presence is what the encoding rules fix.
template <class T>
bool Has(const T* table, flatbuffers::voffset_t field) {
  // Looks the field up in the table's vtable, so it is false for a scalar left out at its default
  // even though the accessor still returns a value.
  return reinterpret_cast<const flatbuffers::Table*>(table)->CheckField(field);
}

// Verifies before reading, since the accessors do no bounds checks. EXPECT is used because ASSERT
// needs a function returning void. The result points into `bytes`, which must outlive it.
const Batch* Read(const std::vector<uint8_t>& bytes) {
  flatbuffers::Verifier verifier(bytes.data(), bytes.size());
  EXPECT_TRUE(VerifyBatchBuffer(verifier));
  return GetBatch(bytes.data());
}

// Keeping the bytes as a member lets a test hold on to the tables after Finish returns. A second
// Finish replaces them, and pointers from the first then dangle.
struct RecordsFixture : ::testing::Test {
  Builder fbb{20480};
  std::vector<uint8_t> bytes;
  const Batch* Finish(const BatchT& batch) {
    bytes = FinishBatch(fbb, batch);
    return Read(bytes);
  }
};

// Pairs an event at its defaults with one that departs from them, for kinds whose defaults differ.
TEST_F(RecordsFixture, ScalarsAtTheirDefaultAreLeftOutAndOthersWritten) {
  BatchT batch;
  batch.BatchIndex = 0;
  batch.GameStarteds.emplace();
  // The level index and RealActivity equal the defaults here, so of these three only Ts = 5
  // reaches the buffer; the next event writes all three.
  batch.GameStarteds->push_back({.LevelIndex = 0, .RealActivity = true, .Ts = 5});
  batch.GameStarteds->push_back({.LevelIndex = 3, .RealActivity = false, .Ts = 6});
  batch.CustomEvents.emplace();
  batch.CustomEvents->push_back({.Name = "a", .RealActivity = false});
  batch.CustomEvents->push_back({.Name = "b", .RealActivity = true});
  batch.AdvertisementDisplays.emplace();
  batch.AdvertisementDisplays->push_back({.AdType = AdType::interstitial, .Location = "home"});
  batch.AdvertisementDisplays->push_back({.AdType = AdType::banner});
  batch.AttResponses.emplace();
  batch.AttResponses->push_back({.Response = AttResponseType::authorized, .Ts = 9});
  const Batch* read = Finish(batch);

  EXPECT_FALSE(Has(read, Batch::VT_BATCH_INDEX)) << "index 0 reads as the default";
  const auto* started = read->game_starteds();
  ASSERT_EQ(started->size(), 2u);
  EXPECT_FALSE(Has(started->Get(0), GameStartedEvent::VT_LEVEL_INDEX));
  EXPECT_FALSE(Has(started->Get(0), GameStartedEvent::VT_REAL_ACTIVITY)) << "true is this kind's default";
  // False must be written for this kind: left out, it would read back as true.
  EXPECT_TRUE(Has(started->Get(1), GameStartedEvent::VT_REAL_ACTIVITY));
  EXPECT_FALSE(started->Get(1)->real_activity());
  EXPECT_EQ(started->Get(1)->level_index(), 3);

  const auto* custom = read->custom_events();
  EXPECT_FALSE(Has(custom->Get(0), CustomEvent::VT_REAL_ACTIVITY)) << "false is this kind's default";
  EXPECT_TRUE(custom->Get(1)->real_activity());
  EXPECT_EQ(custom->Get(0)->name()->str(), "a") << "a list keeps the order of logging";

  const auto* displays = read->advertisement_displays();
  EXPECT_FALSE(Has(displays->Get(0), AdvertisementDisplayEvent::VT_AD_TYPE));
  EXPECT_EQ(displays->Get(1)->ad_type(), AdType::banner);
  EXPECT_EQ(displays->Get(1)->location(), nullptr);

  const auto* att = read->att_responses()->Get(0);
  EXPECT_FALSE(Has(att, AttResponseEvent::VT_RESPONSE));
  EXPECT_FALSE(Has(att, AttResponseEvent::VT_REAL_ACTIVITY));
  EXPECT_EQ(att->ts(), 9);
  EXPECT_EQ(read->user_plays(), nullptr) << "a kind without events has no vector";
}

// A null and an empty value both hold nothing, so the test tells them apart by the pointer: null
// gives nullptr, empty gives a vector or string of size 0.
TEST_F(RecordsFixture, NullAndEmptyTextsAndListsAreTold) {
  BatchT batch;
  batch.ApplicationId = "";
  batch.UserPlays.emplace();
  // The vector type is spelled out because `.Parameters = {}` would make a null list rather than
  // an empty one.
  batch.UserPlays->push_back({.MoveStatus = "", .ActionData = std::nullopt, .Parameters = std::vector<EventParameterT>{}});
  batch.UserPlays->push_back({.MoveStatus = "found"});
  const Batch* read = Finish(batch);
  // ASSERT stops the test here, as the next line would dereference a null pointer.
  ASSERT_NE(read->application_id(), nullptr);
  EXPECT_EQ(read->application_id()->size(), 0u);
  EXPECT_EQ(read->application_version(), nullptr);
  const auto* first = read->user_plays()->Get(0);
  ASSERT_NE(first->move_status(), nullptr);
  EXPECT_EQ(first->move_status()->size(), 0u);
  EXPECT_EQ(first->action_data(), nullptr);
  ASSERT_NE(first->parameters(), nullptr);
  EXPECT_EQ(first->parameters()->size(), 0u);
  EXPECT_EQ(read->user_plays()->Get(1)->parameters(), nullptr);
}

// Packs one parameter of each listed type, with the values most easily lost: a byte of 0 and the
// smallest 64-bit integer.
TEST_F(RecordsFixture, ParametersCarryOnlyTheirTypesValue) {
  BatchT batch;
  batch.CustomEvents.emplace();
  batch.CustomEvents->push_back(
      {.Name = "p",
       .Parameters = std::vector<EventParameterT>{
           {.Name = "s", .Type = ValueType::StringType, .ValueString = "x"},
           {.Name = "b", .Type = ValueType::ByteValue, .ValueByte = 0},
           {.Name = "l", .Type = ValueType::LongType, .ValueLong = INT64_MIN},
           {.Name = "d", .Type = ValueType::DoubleType, .ValueDouble = 0.5},
       }});
  const auto* parameters = Finish(batch)->custom_events()->Get(0)->parameters();
  ASSERT_EQ(parameters->size(), 4u);
  // StringType is the default type, so the field is absent, yet type() still reports it.
  EXPECT_FALSE(Has(parameters->Get(0), EventParameter::VT_TYPE));
  EXPECT_EQ(parameters->Get(0)->value_string()->str(), "x");
  EXPECT_EQ(parameters->Get(1)->type(), ValueType::ByteValue);
  // The byte 0 is left out while its type is written; together they still read as a byte of 0.
  EXPECT_FALSE(Has(parameters->Get(1), EventParameter::VT_VALUE_BYTE));
  EXPECT_EQ(parameters->Get(2)->value_long(), INT64_MIN);
  EXPECT_EQ(parameters->Get(3)->value_double(), 0.5);
}

// The inner value may be empty or default, but the sub-table itself has to be there, since it
// shows that the property was set.
TEST_F(RecordsFixture, UserPropertiesCarryTheSubTableOfTheirKind) {
  BatchT batch;
  batch.UserProperties.emplace();
  batch.UserProperties->push_back({.Type = UserPropertyType::UserId, .UserIdUserProperty = UserIdPropertyT{""}});
  batch.UserProperties->push_back({.Type = UserPropertyType::StockCoins, .StockCoins = StockCoinsPropertyT{0}});
  batch.UserPropertyChanged.emplace();
  batch.UserPropertyChanged->push_back(
      {.UserProperty = UserPropertyT{.Type = UserPropertyType::Gdpr, .Gdpr = GdprPropertyT{GdprAcceptedType::No}},
       .Ts = 4});
  const Batch* read = Finish(batch);
  const auto* id = read->user_properties()->Get(0);
  EXPECT_EQ(id->type(), UserPropertyType::UserId);
  ASSERT_NE(id->user_id_user_property()->value(), nullptr);
  EXPECT_EQ(id->user_id_user_property()->value()->size(), 0u);
  EXPECT_EQ(id->adid_user_property(), nullptr);
  // stock_coins() must not be null for this call; only the value 0 inside it is missing.
  EXPECT_FALSE(Has(read->user_properties()->Get(1)->stock_coins(), StockCoinsProperty::VT_VALUE));
  EXPECT_EQ(read->user_property_changed()->Get(0)->user_property()->gdpr()->value(), GdprAcceptedType::No);
}

// A second pack through the same builder must carry nothing over from the first. The batch also
// holds the limits of the 64-bit fields to show that none is narrowed.
TEST_F(RecordsFixture, PackingTheSameBatchTwiceGivesTheSameBytes) {
  BatchT batch;
  batch.BatchIndex = UINT64_MAX;
  batch.CreationTs = INT64_MIN;
  // The aggregate is built first because make_shared cannot take designated initialisers.
  batch.DeviceInfo = std::make_shared<DeviceInfoT>(DeviceInfoT{.Os = "Linux", .MemorySize = INT64_MAX});
  batch.DeviceStatus = DeviceStatusT{.NetworkReachability = NetworkReachability::NotReachable};
  batch.SoftCurrencies.emplace();
  batch.SoftCurrencies->push_back({.Amount = -7, .Currency = "gem"});
  // The result is a copy, so it stays valid when the next call clears the builder.
  const auto first = FinishBatch(fbb, batch);
  const auto second = FinishBatch(fbb, batch);
  EXPECT_EQ(first, second);
  const Batch* read = Read(first);
  EXPECT_EQ(read->batch_index(), UINT64_MAX);
  EXPECT_EQ(read->creation_ts(), INT64_MIN);
  EXPECT_EQ(read->device_info()->memory_size(), INT64_MAX);
  EXPECT_EQ(read->device_info()->store(), nullptr);
  EXPECT_FALSE(Has(read->device_status(), DeviceStatus::VT_NETWORK_REACHABILITY));
  EXPECT_EQ(read->soft_currencies()->Get(0)->amount(), -7);
}

TEST(BatchGzip, RoundTripsAndRejectsATornStream) {
  std::vector<uint8_t> data(5000);
  // The cast keeps the low eight bits: i = 37 gives 259, stored as 3.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  const auto packed = Helpers::Compress(data);
  // A gzip member has at least a 10-byte header and an 8-byte trailer. The check also guards the
  // two indexed reads below.
  ASSERT_GE(packed.size(), 18u);
  EXPECT_EQ(packed[0], 0x1f);
  EXPECT_EQ(packed[1], 0x8b);
  EXPECT_EQ(Helpers::Decompress(packed), data);
  // The cut falls inside the 8-byte trailer: all the data can be inflated, but the stream never
  // reaches its end, so the result is none.
  EXPECT_EQ(Helpers::Decompress(std::span(packed).first(packed.size() - 3)), std::nullopt);
  EXPECT_EQ(Helpers::Decompress(std::vector<uint8_t>{1, 2, 3}), std::nullopt);
  // Empty data makes a whole stream, so the answer is an empty vector and not none.
  EXPECT_EQ(Helpers::Decompress(Helpers::Compress({})), std::vector<uint8_t>{});
}

}  // namespace
}  // namespace Brovik::Analytics::Data
