/*
 * Holds one analytics batch as plain C++ values until it is written as a FlatBuffers buffer. Event
 * objects are added to the list of their own kind in the root object, and packing runs from the
 * root down, each object handing back an offset typed by its generated table, so one kind cannot
 * land in another kind's vector. The structs are aggregates filled by designated initialisers,
 * which C++ accepts only in declaration order: adding a constructor or swapping two members breaks
 * the code that builds them. A scalar equal to its table's default is not written and reads back
 * as that default.
 */
#pragma once
/// The object model of the analytics batch: one class per record table, with
/// nullable texts and lists (null is an absent field, empty is written empty)
/// and a Pack that writes the object and everything below it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "telemetry/records/batch_records_generated.h"

namespace Brovik::Analytics::Data {

using Text = std::optional<std::string>;
// A list has three states: null, present without entries, and filled. Call emplace() before the
// first push_back, since reaching into a null optional is undefined behaviour.
template <class T>
using List = std::optional<std::vector<T>>;
using Builder = flatbuffers::FlatBufferBuilder;

namespace Events {

// A named value of one of several types. `Type` tells the reader which value member counts and the
// others stay at their defaults: a LongType parameter sets ValueLong and leaves ValueString null.
// Set `Type` even for a zero value, because a ByteValue of 0 writes no value field and is known as
// a byte only by its type.
struct EventParameterT {
  using Table = EventParameter;
  Text Name{};
  ValueType Type = ValueType::StringType;
  Text ValueString{};
  double ValueDouble = 0.0;
  int64_t ValueLong = 0;
  uint8_t ValueByte = 0;
  // FlatBuffers cannot start a string, vector or table while another table is open, so texts and
  // lists have to be written before the table that points at them. The returned offset is good
  // only in this builder and only until it is cleared.
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
using ParameterListT = List<EventParameterT>;

struct GameStartedEventT {
  using Table = GameStartedEvent;
  Text LevelId{};
  int32_t LevelIndex = 0;
  Text LatticeType{};
  ParameterListT Parameters{};
  // A reader assumes true here when the field is absent, but false for CustomEventT. The
  // initialiser therefore belongs to the kind and cannot be copied from one event to another.
  bool RealActivity = true;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct GameEndedEventT {
  using Table = GameEndedEvent;
  Text LevelId{};
  int32_t LevelIndex = 0;
  int64_t Score = 0;
  Text LatticeType{};
  ParameterListT Parameters{};
  bool RealActivity = true;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct UserPlayEventT {
  using Table = UserPlayEvent;
  Text LevelId{};
  int32_t LevelIndex = 0;
  Text LatticeType{};
  Text MoveStatus{};
  Text ActionData{};
  ParameterListT Parameters{};
  bool RealActivity = true;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct GridGeneratedEventT {
  using Table = GridGeneratedEvent;
  Text LevelId{};
  int32_t LevelIndex = 0;
  Text LatticeType{};
  bool Shuffled = false;
  bool LoadedFromSave = false;
  // Sixteen bits hold 0 to 65535; a wider integer assigned here wraps, so 65536 would become 0.
  uint16_t GridWidth = 0;
  uint16_t GridHeight = 0;
  float ColumnStd = 0.0f;
  float LetterCountStd = 0.0f;
  float ColumnMean = 0.0f;
  float LetterCountMean = 0.0f;
  float GameZoneRatio = 0.0f;
  int32_t CoinBalanceAtGeneration = 0;
  int32_t Seed = 0;
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct AchievementUnlockEventT {
  using Table = AchievementUnlockEvent;
  Text LevelId{};
  int32_t LevelIndex = 0;
  Text LatticeType{};
  Text GradeName{};
  ParameterListT Parameters{};
  bool RealActivity = true;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct AdvertisementDisplayEventT {
  using Table = AdvertisementDisplayEvent;
  // The type carries its namespace because the member has the same name: a plain `AdType AdType`
  // would change what the name means inside the class, which C++ forbids. An event whose type is
  // never set reads as interstitial.
  Events::AdType AdType = Events::AdType::interstitial;
  Text Location{};
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
// Has the same members as the display event but its own table and list, so the two are told apart
// by the list they stand in and need no kind field.
struct AdvertisementOpportunityMissedEventT {
  using Table = AdvertisementOpportunityMissedEvent;
  Events::AdType AdType = Events::AdType::interstitial;
  Text Location{};
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct AdvertisementRevenueEventT {
  using Table = AdvertisementRevenueEvent;
  Text AdunitId{};
  // Free text rather than an AdType, so a format that was never set stays absent instead of
  // reading as interstitial.
  Text AdunitFormat{};
  Text CreativeId{};
  Text NetworkName{};
  Text NetworkPlacement{};
  Text Placement{};
  double PublisherRevenue = 0.0;
  Text Precision{};
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct WaterfallInfoEventT {
  using Table = WaterfallInfoEvent;
  Text AdunitId{};
  Events::AdType AdType = Events::AdType::interstitial;
  int64_t Latency = 0;
  int32_t Len = 0;
  Text Name{};
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
// Has no Parameters, like AttResponseEventT and UserActivityEventT; code written for every event
// kind cannot count on that member.
struct InAppEventT {
  using Table = InAppEvent;
  int64_t LocalizedPriceAmountMicros = 0;
  Text IsoCurrencyCode{};
  Text TransactionId{};
  uint16_t Quantity = 0;
  Text ProductId{};
  bool Validated = false;
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct AttResponseEventT {
  using Table = AttResponseEvent;
  // An answer that is never set reads as authorized, and that value is also left out of the
  // buffer, so a writer must fill this in for every response.
  AttResponseType Response = AttResponseType::authorized;
  bool RealActivity = true;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct VirtualCurrencyEventT {
  using Table = VirtualCurrencyEvent;
  Text Reason{};
  Text Currency{};
  Text ObjectId{};
  int32_t Amount = 0;
  int32_t TotalAmount = 0;
  Text LatticeType{};
  int32_t LevelIndex = 0;
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct SoftCurrencyEventT {
  using Table = SoftCurrencyEvent;
  // Signed: a negative amount such as -7 is kept as it is.
  int32_t Amount = 0;
  Text Currency{};
  int32_t MaxGauge = 0;
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct CollectionUnitEventT {
  using Table = CollectionUnitEvent;
  // Plain text here, unlike the `Type` of a parameter, which selects a value member.
  Text Type{};
  int32_t Amount = 0;
  Text Reason{};
  int32_t ReasonAmount = 0;
  Text Rarity{};
  Text Theme{};
  Text ObjectId{};
  int32_t ThemeCount = 0;
  int32_t TotalItems = 0;
  int32_t UnlockedItems = 0;
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct CollectionTransitionEventT {
  using Table = CollectionTransitionEvent;
  Text ObjectId{};
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct CustomEventT {
  using Table = CustomEvent;
  Text Name{};
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct UserActivityEventT {
  using Table = UserActivityEvent;
  bool RealActivity = true;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct LoginEventT {
  using Table = LoginEvent;
  Text Service{};
  ParameterListT Parameters{};
  bool RealActivity = true;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct LoadGameEventT {
  using Table = LoadGameEvent;
  int64_t Duration = 0;
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct FramePaceEventT {
  using Table = FramePaceEvent;
  int32_t Bin1 = 0, Bin2 = 0, Bin3 = 0, Bin4 = 0, Bin5 = 0;
  float Max = 0.0f;
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct LowMemoryWarningEventT {
  using Table = LowMemoryWarningEvent;
  ParameterListT Parameters{};
  bool RealActivity = false;
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};

}  // namespace Events

namespace UserProperties {

// Follows the tagged form of EventParameterT, with a key in place of the name. Equality compares
// every member, also those that `Type` does not select: two text properties with the same key and
// text differ if one holds ValueLong 5 and the other 0. Leave unused values at their defaults.
struct CustomUserPropertyT {
  using Table = CustomUserProperty;
  Text Key{};
  Events::ValueType Type = Events::ValueType::StringType;
  Text ValueString{};
  double ValueDouble = 0.0;
  int64_t ValueLong = 0;
  uint8_t ValueByte = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
  bool operator==(const CustomUserPropertyT&) const = default;
};
/// The one-value property tables share a form: their `Value` and a Pack.
template <class TableT, class V>
struct ValuePropertyT {
  using Table = TableT;
  // The empty braces give a null text, a zero number or, for an enum, the enumerator whose value
  // is zero.
  V Value{};
  // Only declared here, so each new alias needs Pack instantiated or specialised for it, or the
  // program does not link.
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
  // UserPropertyT's defaulted comparison relies on this one; without it that operator would be
  // deleted.
  bool operator==(const ValuePropertyT&) const = default;
};
using UserIdPropertyT = ValuePropertyT<UserIdProperty, Text>;
using AdidPropertyT = ValuePropertyT<AdidProperty, Text>;
using GameLanguagePropertyT = ValuePropertyT<GameLanguageProperty, Text>;
using ExperimentPropertyT = ValuePropertyT<ExperimentProperty, Text>;
using DifficultyMaxPropertyT = ValuePropertyT<DifficultyMaxProperty, int32_t>;
using TrackingStatusPropertyT = ValuePropertyT<TrackingStatusProperty, AttResponseType>;
using LoginServicePropertyT = ValuePropertyT<LoginServiceProperty, Text>;
using StockCoinsPropertyT = ValuePropertyT<StockCoinsProperty, int64_t>;
using StopPubPropertyT = ValuePropertyT<StopPubProperty, StopPubType>;
using GdprPropertyT = ValuePropertyT<GdprProperty, GdprAcceptedType>;

/// A tagged choice: `Type` names the kind and only that kind's sub-object is set.
struct UserPropertyT {
  using Table = UserProperty;
  // Set together with the matching sub-object. A default-constructed property says Custom while
  // CustomUserProperty is still null.
  UserPropertyType Type = UserPropertyType::Custom;
  std::optional<CustomUserPropertyT> CustomUserProperty{};
  std::optional<UserIdPropertyT> UserIdUserProperty{};
  std::optional<AdidPropertyT> AdidUserProperty{};
  std::optional<GameLanguagePropertyT> GameLanguage{};
  std::optional<ExperimentPropertyT> Experiment{};
  std::optional<DifficultyMaxPropertyT> DifficultyMax{};
  std::optional<TrackingStatusPropertyT> TrackingStatus{};
  std::optional<LoginServicePropertyT> LoginService{};
  std::optional<StockCoinsPropertyT> StockCoins{};
  std::optional<StopPubPropertyT> StopPub{};
  std::optional<GdprPropertyT> Gdpr{};
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
  // Two properties are equal when tag and sub-objects match, and null differs from empty: a UserId
  // holding a null text is not equal to one holding "".
  bool operator==(const UserPropertyT&) const = default;
};
// Adds a time to a property, so several changes of the same kind can stand in one batch and still
// be put in order.
struct UserPropertyChangeT {
  using Table = UserPropertyChange;
  std::optional<UserPropertyT> UserProperty{};
  int64_t Ts = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};

}  // namespace UserProperties

// A batch points at this object as const, so fill in all members before sharing it.
struct DeviceInfoT {
  using Table = DeviceInfo;
  Text DeviceCode{};
  Text Os{};
  Text Platform{};
  Text Store{};
  int64_t MemorySize = 0;
  Text EmbraceId{};
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};
struct DeviceStatusT {
  using Table = DeviceStatus;
  uint64_t DeviceAvailableBytes = 0;
  // A byte count of 0 is both the default and a possible measurement; this flag is what tells the
  // two apart.
  bool DeviceAvailableBytesKnown = false;
  bool DiskErrorReported = false;
  Data::NetworkReachability NetworkReachability = Data::NetworkReachability::NotReachable;
  uint64_t LastUnsentBatchIndex = 0;
  uint64_t CurrentBatchIndex = 0;
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
};

using UserPropertyObject = UserProperties::UserPropertyT;
using UserPropertyChangeObject = UserProperties::UserPropertyChangeT;

// Root of the object tree. Each list keeps the order in which its events were added, but nothing
// records the order between lists; across kinds only the Ts values can restore it. A new event
// kind needs a list here and has to be counted in both Pack and HasEvents, or it is never written
// or does not make the batch count as having events.
struct BatchT {
  using Table = Batch;
  Text ApplicationId{};
  Text ApplicationVersion{};
  Text DevicePseudoId{};
  // Index 0 is the default and so is not written; a reader cannot tell it from a missing index.
  uint64_t BatchIndex = 0;
  List<UserPropertyObject> UserProperties{};
  List<UserPropertyChangeObject> UserPropertyChanged{};
  List<Events::CustomEventT> CustomEvents{};
  List<Events::AdvertisementDisplayEventT> AdvertisementDisplays{};
  List<Events::AdvertisementRevenueEventT> AdvertisementRevenues{};
  List<Events::AdvertisementOpportunityMissedEventT> AdvertisementOpportunityMissed{};
  List<Events::WaterfallInfoEventT> WaterfallInfos{};
  List<Events::AttResponseEventT> AttResponses{};
  List<Events::GameStartedEventT> GameStarteds{};
  List<Events::GameEndedEventT> GameEndeds{};
  List<Events::UserPlayEventT> UserPlays{};
  List<Events::GridGeneratedEventT> GridGenerateds{};
  List<Events::AchievementUnlockEventT> AchievementUnlocks{};
  List<Events::VirtualCurrencyEventT> VirtualCurrencies{};
  List<Events::InAppEventT> InApps{};
  List<Events::LoginEventT> Logins{};
  List<Events::LoadGameEventT> LoadGames{};
  List<Events::FramePaceEventT> FramePaces{};
  List<Events::LowMemoryWarningEventT> LowMemoryWarnings{};
  List<Events::UserActivityEventT> UserActivities{};
  List<Events::CollectionUnitEventT> CollectionUnits{};
  List<Events::CollectionTransitionEventT> CollectionTransitions{};
  List<Events::SoftCurrencyEventT> SoftCurrencies{};
  int64_t CreationTs = 0;
  int64_t SaveTs = 0;
  /// Made once by the client and shared by every batch.
  std::shared_ptr<const DeviceInfoT> DeviceInfo{};
  // Held by value, so each batch keeps its own status, whereas the device info is one object
  // behind a shared pointer.
  std::optional<DeviceStatusT> DeviceStatus{};
  // Writes the tables but does not finish the buffer. FinishBatch does that and clears the builder
  // first, so offsets made in it earlier are lost.
  flatbuffers::Offset<Table> Pack(Builder& fbb) const;
  /// True when any event list is present and not empty (user properties do not count).
  bool HasEvents() const;
};

/// Clears `fbb`, packs the batch as the root (no identifier, no size prefix)
/// and returns a copy of the finished bytes.
std::vector<uint8_t> FinishBatch(Builder& fbb, const BatchT& batch);

}  // namespace Brovik::Analytics::Data
