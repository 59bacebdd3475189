/*
 * Turns the in-memory objects of an analytics batch into one FlatBuffers buffer. FinishBatch
 * clears the builder and calls BatchT::Pack, which packs everything the batch holds, down to
 * single event parameters, and returns the root table's offset. FlatBuffers forbids creating a
 * string, vector or table while another table is open, so each Pack finishes its children first
 * and hands their offsets to the generated Create function last. A member that is not set gives a
 * null offset, and its field is left out. The builder is the state these calls share, and an
 * offset means something only in the builder that returned it.
 */
#include "telemetry/records/batch_objects.h"

namespace Brovik::Analytics::Data {

namespace {

// A null text gives a null offset, so a reader sees the field as absent, while a text set to "" is
// still stored as a present string of length zero. CreateString does not pool equal strings: the
// same lattice name in ten events is written ten times.
flatbuffers::Offset<flatbuffers::String> PackText(Builder& fbb, const Text& text) {
  return text ? fbb.CreateString(*text) : flatbuffers::Offset<flatbuffers::String>();
}

// Elements are packed first to last before the vector, so the vector reads in list order.
template <class T>
flatbuffers::Offset<flatbuffers::Vector<flatbuffers::Offset<typename T::Table>>> PackList(Builder& fbb,
                                                                                         const List<T>& list) {
  // A null list leaves the field out. A list that is set but empty goes on to CreateVector and is
  // stored as a present vector of length 0, so readers can tell the two apart.
  if (!list) return 0;
  // The offsets are collected here because the builder cannot have a vector open while the
  // elements' own tables are being written. For two elements, both tables are finished first, then
  // one vector of two offsets is written.
  std::vector<flatbuffers::Offset<typename T::Table>> offsets;
  offsets.reserve(list->size());
  for (const T& element : *list) offsets.push_back(element.Pack(fbb));
  return fbb.CreateVector(offsets);
}

// Absence is kept at the level of the object. An unset optional writes no table, but an object
// that is set and holds a null text still writes its table, only without that value.
template <class T>
flatbuffers::Offset<typename T::Table> PackOptional(Builder& fbb, const std::optional<T>& object) {
  return object ? object->Pack(fbb) : flatbuffers::Offset<typename T::Table>();
}

// Null and empty count alike here, unlike in PackList, which still writes an empty vector for a
// set but empty list.
template <class T>
bool NotEmpty(const List<T>& list) {
  return list && !list->empty();
}

}  // namespace

namespace Events {

// Type does not choose what is packed: all four value members go to the Create call whatever it
// says, so a reader needs Type to know which one to use.
flatbuffers::Offset<EventParameter> EventParameterT::Pack(Builder& fbb) const {
  auto name = PackText(fbb, Name);
  auto valueString = PackText(fbb, ValueString);
  return CreateEventParameter(fbb, name, Type, valueString, ValueDouble, ValueLong, ValueByte);
}

// Create arguments are matched by position, in the parameter order of the generated function. The
// level id and the lattice are both string offsets, so swapping them would still compile and store
// each under the other's field.
flatbuffers::Offset<GameStartedEvent> GameStartedEventT::Pack(Builder& fbb) const {
  auto levelId = PackText(fbb, LevelId);
  auto lattice = PackText(fbb, LatticeType);
  auto parameters = PackList(fbb, Parameters);
  return CreateGameStartedEvent(fbb, levelId, LevelIndex, lattice, parameters, RealActivity, Ts);
}

// Takes the same members as GameStartedEventT plus Score, which sits between the level index and
// the lattice in the argument list.
flatbuffers::Offset<GameEndedEvent> GameEndedEventT::Pack(Builder& fbb) const {
  auto levelId = PackText(fbb, LevelId);
  auto lattice = PackText(fbb, LatticeType);
  auto parameters = PackList(fbb, Parameters);
  return CreateGameEndedEvent(fbb, levelId, LevelIndex, Score, lattice, parameters, RealActivity, Ts);
}

flatbuffers::Offset<UserPlayEvent> UserPlayEventT::Pack(Builder& fbb) const {
  auto levelId = PackText(fbb, LevelId);
  auto lattice = PackText(fbb, LatticeType);
  auto moveStatus = PackText(fbb, MoveStatus);
  auto actionData = PackText(fbb, ActionData);
  auto parameters = PackList(fbb, Parameters);
  return CreateUserPlayEvent(fbb, levelId, LevelIndex, lattice, moveStatus, actionData, parameters, RealActivity, Ts);
}

// Only the two texts and the parameter list need packing beforehand; the grid's measurements,
// flags and seed are passed straight to the Create call.
flatbuffers::Offset<GridGeneratedEvent> GridGeneratedEventT::Pack(Builder& fbb) const {
  auto levelId = PackText(fbb, LevelId);
  auto lattice = PackText(fbb, LatticeType);
  auto parameters = PackList(fbb, Parameters);
  return CreateGridGeneratedEvent(fbb, levelId, LevelIndex, lattice, Shuffled, LoadedFromSave, GridWidth, GridHeight,
                                  ColumnStd, LetterCountStd, ColumnMean, LetterCountMean, GameZoneRatio,
                                  CoinBalanceAtGeneration, Seed, parameters, RealActivity, Ts);
}

flatbuffers::Offset<AchievementUnlockEvent> AchievementUnlockEventT::Pack(Builder& fbb) const {
  auto levelId = PackText(fbb, LevelId);
  auto lattice = PackText(fbb, LatticeType);
  auto grade = PackText(fbb, GradeName);
  auto parameters = PackList(fbb, Parameters);
  return CreateAchievementUnlockEvent(fbb, levelId, LevelIndex, lattice, grade, parameters, RealActivity, Ts);
}

flatbuffers::Offset<AdvertisementDisplayEvent> AdvertisementDisplayEventT::Pack(Builder& fbb) const {
  auto location = PackText(fbb, Location);
  auto parameters = PackList(fbb, Parameters);
  return CreateAdvertisementDisplayEvent(fbb, AdType, location, parameters, RealActivity, Ts);
}

flatbuffers::Offset<AdvertisementOpportunityMissedEvent> AdvertisementOpportunityMissedEventT::Pack(
    Builder& fbb) const {
  auto location = PackText(fbb, Location);
  auto parameters = PackList(fbb, Parameters);
  return CreateAdvertisementOpportunityMissedEvent(fbb, AdType, location, parameters, RealActivity, Ts);
}

// Seven of the arguments are string offsets of one type, so the compiler cannot catch a wrong
// order. Precision is packed with the other texts but passed after PublisherRevenue, because the
// order of packing affects only the layout of the buffer, and the argument position decides the
// field.
flatbuffers::Offset<AdvertisementRevenueEvent> AdvertisementRevenueEventT::Pack(Builder& fbb) const {
  auto unit = PackText(fbb, AdunitId);
  auto format = PackText(fbb, AdunitFormat);
  auto creative = PackText(fbb, CreativeId);
  auto network = PackText(fbb, NetworkName);
  auto networkPlacement = PackText(fbb, NetworkPlacement);
  auto placement = PackText(fbb, Placement);
  auto precision = PackText(fbb, Precision);
  auto parameters = PackList(fbb, Parameters);
  return CreateAdvertisementRevenueEvent(fbb, unit, format, creative, network, networkPlacement, placement,
                                         PublisherRevenue, precision, parameters, RealActivity, Ts);
}

flatbuffers::Offset<WaterfallInfoEvent> WaterfallInfoEventT::Pack(Builder& fbb) const {
  auto unit = PackText(fbb, AdunitId);
  auto name = PackText(fbb, Name);
  auto parameters = PackList(fbb, Parameters);
  return CreateWaterfallInfoEvent(fbb, unit, AdType, Latency, Len, name, parameters, RealActivity, Ts);
}

// Unlike most events here, this one packs no parameter list.
flatbuffers::Offset<InAppEvent> InAppEventT::Pack(Builder& fbb) const {
  auto currency = PackText(fbb, IsoCurrencyCode);
  auto transaction = PackText(fbb, TransactionId);
  auto product = PackText(fbb, ProductId);
  return CreateInAppEvent(fbb, LocalizedPriceAmountMicros, currency, transaction, Quantity, product, Validated,
                          RealActivity, Ts);
}

// With no text, list or nested table to write first, the table can be created at once.
flatbuffers::Offset<AttResponseEvent> AttResponseEventT::Pack(Builder& fbb) const {
  return CreateAttResponseEvent(fbb, Response, RealActivity, Ts);
}

// Amount is passed before TotalAmount, and the lattice and level index come after both rather than
// at the front as in the game events.
flatbuffers::Offset<VirtualCurrencyEvent> VirtualCurrencyEventT::Pack(Builder& fbb) const {
  auto reason = PackText(fbb, Reason);
  auto currency = PackText(fbb, Currency);
  auto object = PackText(fbb, ObjectId);
  auto lattice = PackText(fbb, LatticeType);
  auto parameters = PackList(fbb, Parameters);
  return CreateVirtualCurrencyEvent(fbb, reason, currency, object, Amount, TotalAmount, lattice, LevelIndex,
                                    parameters, RealActivity, Ts);
}

flatbuffers::Offset<SoftCurrencyEvent> SoftCurrencyEventT::Pack(Builder& fbb) const {
  auto currency = PackText(fbb, Currency);
  auto parameters = PackList(fbb, Parameters);
  return CreateSoftCurrencyEvent(fbb, Amount, currency, MaxGauge, parameters, RealActivity, Ts);
}

// Amount follows the type and ReasonAmount follows the reason, so the numbers are interleaved with
// the text offsets in the argument list.
flatbuffers::Offset<CollectionUnitEvent> CollectionUnitEventT::Pack(Builder& fbb) const {
  auto type = PackText(fbb, Type);
  auto reason = PackText(fbb, Reason);
  auto rarity = PackText(fbb, Rarity);
  auto theme = PackText(fbb, Theme);
  auto object = PackText(fbb, ObjectId);
  auto parameters = PackList(fbb, Parameters);
  return CreateCollectionUnitEvent(fbb, type, Amount, reason, ReasonAmount, rarity, theme, object, ThemeCount,
                                   TotalItems, UnlockedItems, parameters, RealActivity, Ts);
}

flatbuffers::Offset<CollectionTransitionEvent> CollectionTransitionEventT::Pack(Builder& fbb) const {
  auto object = PackText(fbb, ObjectId);
  auto parameters = PackList(fbb, Parameters);
  return CreateCollectionTransitionEvent(fbb, object, parameters, RealActivity, Ts);
}

flatbuffers::Offset<CustomEvent> CustomEventT::Pack(Builder& fbb) const {
  auto name = PackText(fbb, Name);
  auto parameters = PackList(fbb, Parameters);
  return CreateCustomEvent(fbb, name, parameters, RealActivity, Ts);
}

flatbuffers::Offset<UserActivityEvent> UserActivityEventT::Pack(Builder& fbb) const {
  return CreateUserActivityEvent(fbb, RealActivity, Ts);
}

flatbuffers::Offset<LoginEvent> LoginEventT::Pack(Builder& fbb) const {
  auto service = PackText(fbb, Service);
  auto parameters = PackList(fbb, Parameters);
  return CreateLoginEvent(fbb, service, parameters, RealActivity, Ts);
}

flatbuffers::Offset<LoadGameEvent> LoadGameEventT::Pack(Builder& fbb) const {
  auto parameters = PackList(fbb, Parameters);
  return CreateLoadGameEvent(fbb, Duration, parameters, RealActivity, Ts);
}

flatbuffers::Offset<FramePaceEvent> FramePaceEventT::Pack(Builder& fbb) const {
  auto parameters = PackList(fbb, Parameters);
  return CreateFramePaceEvent(fbb, Bin1, Bin2, Bin3, Bin4, Bin5, Max, parameters, RealActivity, Ts);
}

flatbuffers::Offset<LowMemoryWarningEvent> LowMemoryWarningEventT::Pack(Builder& fbb) const {
  auto parameters = PackList(fbb, Parameters);
  return CreateLowMemoryWarningEvent(fbb, parameters, RealActivity, Ts);
}

}  // namespace Events

namespace UserProperties {

// Works as EventParameterT does: Type is stored beside the values and does not filter them.
flatbuffers::Offset<CustomUserProperty> CustomUserPropertyT::Pack(Builder& fbb) const {
  auto key = PackText(fbb, Key);
  auto valueString = PackText(fbb, ValueString);
  return CreateCustomUserProperty(fbb, key, Type, valueString, ValueDouble, ValueLong, ValueByte);
}

namespace {

// Declared without a body on purpose of the language rule that only a specialization can then be
// used: a pair of table and value type with no macro line below fails to compile.
template <class Table, class V>
struct ValuePacker;
// Text values are offsets written before the table; scalars go straight in.
#define VELMORA_TEXT_PROPERTY(Table)                                                    \
  template <>                                                                           \
  struct ValuePacker<Table, Text> {                                                     \
    static flatbuffers::Offset<Table> Pack(Builder& fbb, const Text& value) {           \
      auto text = PackText(fbb, value);                                                 \
      return Create##Table(fbb, text);                                                  \
    }                                                                                   \
  };
// The value is handed over by copy and no offset is needed. Create##Table pastes the names
// together, so StockCoinsProperty calls CreateStockCoinsProperty; the Table argument must
// therefore be the bare table name, without a namespace.
#define VELMORA_SCALAR_PROPERTY(Table, V)                                                   \
  template <>                                                                               \
  struct ValuePacker<Table, V> {                                                            \
    static flatbuffers::Offset<Table> Pack(Builder& fbb, V value) { return Create##Table(fbb, value); } \
  };
// These specializations must stay above the instantiations of ValuePropertyT, which use them.
VELMORA_TEXT_PROPERTY(UserIdProperty)
VELMORA_TEXT_PROPERTY(AdidProperty)
VELMORA_TEXT_PROPERTY(GameLanguageProperty)
VELMORA_TEXT_PROPERTY(ExperimentProperty)
VELMORA_TEXT_PROPERTY(LoginServiceProperty)
VELMORA_SCALAR_PROPERTY(DifficultyMaxProperty, int32_t)
VELMORA_SCALAR_PROPERTY(TrackingStatusProperty, AttResponseType)
VELMORA_SCALAR_PROPERTY(StockCoinsProperty, int64_t)
VELMORA_SCALAR_PROPERTY(StopPubProperty, StopPubType)
VELMORA_SCALAR_PROPERTY(GdprProperty, GdprAcceptedType)
#undef VELMORA_TEXT_PROPERTY
#undef VELMORA_SCALAR_PROPERTY

}  // namespace

// The body is defined in this source file, so other translation units cannot instantiate it
// themselves and link against the explicit instantiations that follow.
template <class TableT, class V>
flatbuffers::Offset<TableT> ValuePropertyT<TableT, V>::Pack(Builder& fbb) const {
  return ValuePacker<TableT, V>::Pack(fbb, Value);
}
// A new property needs two lines, a macro line above and an instantiation here, with the same
// table and value type. With int64_t here against int32_t above, the lookup would reach the
// undefined primary template and the build would stop.
template struct ValuePropertyT<UserIdProperty, Text>;
template struct ValuePropertyT<AdidProperty, Text>;
template struct ValuePropertyT<GameLanguageProperty, Text>;
template struct ValuePropertyT<ExperimentProperty, Text>;
template struct ValuePropertyT<LoginServiceProperty, Text>;
template struct ValuePropertyT<DifficultyMaxProperty, int32_t>;
template struct ValuePropertyT<TrackingStatusProperty, AttResponseType>;
template struct ValuePropertyT<StockCoinsProperty, int64_t>;
template struct ValuePropertyT<StopPubProperty, StopPubType>;
template struct ValuePropertyT<GdprProperty, GdprAcceptedType>;

// Every optional that is set is written, and Type is copied as it stands rather than derived from
// which one is set. With only StockCoins set, the table holds Type and one nested table, and the
// other property fields are absent.
flatbuffers::Offset<UserProperty> UserPropertyT::Pack(Builder& fbb) const {
  auto custom = PackOptional(fbb, CustomUserProperty);
  auto userId = PackOptional(fbb, UserIdUserProperty);
  auto adid = PackOptional(fbb, AdidUserProperty);
  auto language = PackOptional(fbb, GameLanguage);
  auto experiment = PackOptional(fbb, Experiment);
  auto difficulty = PackOptional(fbb, DifficultyMax);
  auto tracking = PackOptional(fbb, TrackingStatus);
  auto login = PackOptional(fbb, LoginService);
  auto coins = PackOptional(fbb, StockCoins);
  auto stopPub = PackOptional(fbb, StopPub);
  auto gdpr = PackOptional(fbb, Gdpr);
  return CreateUserProperty(fbb, Type, custom, userId, adid, language, experiment, difficulty, tracking, login, coins,
                            stopPub, gdpr);
}

// When no property is set, the change is still written and carries just its timestamp.
flatbuffers::Offset<UserPropertyChange> UserPropertyChangeT::Pack(Builder& fbb) const {
  auto property = PackOptional(fbb, UserProperty);
  return CreateUserPropertyChange(fbb, property, Ts);
}

}  // namespace UserProperties

flatbuffers::Offset<DeviceInfo> DeviceInfoT::Pack(Builder& fbb) const {
  auto code = PackText(fbb, DeviceCode);
  auto os = PackText(fbb, Os);
  auto platform = PackText(fbb, Platform);
  auto store = PackText(fbb, Store);
  auto embrace = PackText(fbb, EmbraceId);
  return CreateDeviceInfo(fbb, code, os, platform, store, MemorySize, embrace);
}

// DeviceAvailableBytes is passed on whatever DeviceAvailableBytesKnown holds, so a reader has to
// look at the flag before using the number.
flatbuffers::Offset<DeviceStatus> DeviceStatusT::Pack(Builder& fbb) const {
  return CreateDeviceStatus(fbb, DeviceAvailableBytes, DeviceAvailableBytesKnown, DiskErrorReported,
                            NetworkReachability, LastUnsentBatchIndex, CurrentBatchIndex);
}

// Each PackList call completes its elements and their vector before the next begins, and the batch
// table comes last. A new list has to be packed here, passed at its position in CreateBatch and,
// if it holds events, added to HasEvents.
flatbuffers::Offset<Batch> BatchT::Pack(Builder& fbb) const {
  auto applicationId = PackText(fbb, ApplicationId);
  auto applicationVersion = PackText(fbb, ApplicationVersion);
  auto pseudoId = PackText(fbb, DevicePseudoId);
  auto userProperties = PackList(fbb, UserProperties);
  auto changes = PackList(fbb, UserPropertyChanged);
  auto custom = PackList(fbb, CustomEvents);
  auto displays = PackList(fbb, AdvertisementDisplays);
  auto revenues = PackList(fbb, AdvertisementRevenues);
  auto missed = PackList(fbb, AdvertisementOpportunityMissed);
  auto waterfalls = PackList(fbb, WaterfallInfos);
  auto att = PackList(fbb, AttResponses);
  auto started = PackList(fbb, GameStarteds);
  auto ended = PackList(fbb, GameEndeds);
  auto plays = PackList(fbb, UserPlays);
  auto grids = PackList(fbb, GridGenerateds);
  auto achievements = PackList(fbb, AchievementUnlocks);
  auto virtuals = PackList(fbb, VirtualCurrencies);
  auto inApps = PackList(fbb, InApps);
  auto logins = PackList(fbb, Logins);
  auto loads = PackList(fbb, LoadGames);
  auto paces = PackList(fbb, FramePaces);
  auto lowMemory = PackList(fbb, LowMemoryWarnings);
  auto activities = PackList(fbb, UserActivities);
  auto units = PackList(fbb, CollectionUnits);
  auto transitions = PackList(fbb, CollectionTransitions);
  auto soft = PackList(fbb, SoftCurrencies);
  // The member DeviceInfo hides the table type of the same name inside this method, hence the
  // Data:: qualifier. The outcome matches PackOptional: a null offset when there is no info.
  auto info = DeviceInfo ? DeviceInfo->Pack(fbb) : flatbuffers::Offset<Data::DeviceInfo>();
  auto status = PackOptional(fbb, DeviceStatus);
  return CreateBatch(fbb, applicationId, applicationVersion, pseudoId, BatchIndex, userProperties, changes, custom,
                     displays, revenues, missed, waterfalls, att, started, ended, plays, grids, achievements, virtuals,
                     inApps, logins, loads, paces, lowMemory, activities, units, transitions, soft, CreationTs, SaveTs,
                     info, status);
}

// True as soon as one event list holds an element. User properties and their changes are not
// counted, so a batch carrying only those reports false, as does one whose event lists are all set
// but empty.
bool BatchT::HasEvents() const {
  return NotEmpty(CustomEvents) || NotEmpty(AdvertisementDisplays) || NotEmpty(AdvertisementRevenues) ||
         NotEmpty(AdvertisementOpportunityMissed) || NotEmpty(WaterfallInfos) || NotEmpty(AttResponses) ||
         NotEmpty(GameStarteds) || NotEmpty(GameEndeds) || NotEmpty(UserPlays) || NotEmpty(GridGenerateds) ||
         NotEmpty(AchievementUnlocks) || NotEmpty(VirtualCurrencies) || NotEmpty(InApps) || NotEmpty(Logins) ||
         NotEmpty(LoadGames) || NotEmpty(FramePaces) || NotEmpty(LowMemoryWarnings) || NotEmpty(UserActivities) ||
         NotEmpty(CollectionUnits) || NotEmpty(CollectionTransitions) || NotEmpty(SoftCurrencies);
}

std::vector<uint8_t> FinishBatch(Builder& fbb, const BatchT& batch) {
  // Drops whatever an earlier batch left in the builder, so one builder can serve many batches in
  // turn. Offsets and buffer pointers obtained from it before this call are no longer valid.
  fbb.Clear();
  fbb.Finish(batch.Pack(fbb));
  const uint8_t* data = fbb.GetBufferPointer();
  // The bytes are copied out, so the result stays usable after the builder is cleared or
  // destroyed. GetBufferPointer is valid only once Finish has run.
  return {data, data + fbb.GetSize()};
}

}  // namespace Brovik::Analytics::Data
