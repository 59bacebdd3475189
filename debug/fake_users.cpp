#include "debug/fake_users.h"

#include <array>
#include <cstdio>
#include <random>

#include "engine/core/log.h"
#include "engine/core/time_kind.h"
#include "engine/tasks/waits.h"
#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::DebugPanel {

namespace {

constexpr std::array<const char*, 26> kFirstNames{
    "Alice", "Bob",   "Charlie", "Dave",      "Eve",     "Frank",  "Grace",   "Henry",   "Ivan",
    "Judy",  "Kevin", "Lorenz",  "Mike",      "Nikolas", "Oscar",  "Patrick", "Quentin", "Romeo",
    "Sally", "Tom",   "Ulysses", "Valentine", "William", "Xavier", "Yusuf",   "Zoe"};
constexpr std::array<const char*, 26> kLastNames{
    "Anderson", "Brown",  "Clark",  "Davis",    "Evans",    "Fisher", "Garcia", "Howard", "Irvin",
    "Jackson",  "Kramer", "Lopez",  "Martinez", "Neumann",  "Olson",  "Parker", "Quinn",  "Rodriguez",
    "Smith",    "Taylor", "Ulrich", "Vance",    "Williams", "Xavier", "Young",  "Zimmer"};

std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

int32_t Uniform(int32_t from, int32_t to) { return std::uniform_int_distribution<int32_t>(from, to)(Generator()); }

}  // namespace

std::string FakeUserGameIdProvider::FakeUserGameId() const {
  if (!preferences_->HasKey(FakeUserGameIdPrefKey)) return device_->DeviceUniqueIdentifier();
  return preferences_->GetString(FakeUserGameIdPrefKey);
}

std::string NewGuidText() {
  std::array<uint8_t, 16> bytes{};
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(Uniform(0, 255));
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1
  std::string out;
  char hex[3];
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    out += hex;
  }
  return out;
}

std::string DebugPanelFakeScoreController::GenerateFakeName() {
  // The user service refuses a name longer than this, which would leave the fake player unnamed: drawn again.
  constexpr size_t kLongestName = 20;
  std::string name;
  do {
    const std::string initial(1, static_cast<char>('A' + Uniform(0, 25)));
    name = std::string(kFirstNames[static_cast<size_t>(Uniform(0, 25))]) + " " + initial + ". " +
           kLastNames[static_cast<size_t>(Uniform(0, 25))];
  } while (name.size() > kLongestName);
  return name;
}

std::string DebugPanelFakeScoreController::PictureId() const {
  std::string category = "Sports";
  int32_t items = 4;
  if (collections_) {
    const auto& service = collections_->Service(Brovik::Multi::Collections::CollectionType::Avatar);
    if (service && !service->GetCollection().Categories.empty()) {
      const auto& first = service->GetCollection().Categories.front();
      category = first.Identifier;
      items = std::max<int32_t>(1, static_cast<int32_t>(first.Items.size()));
    }
  }
  char text[16];
  std::snprintf(text, sizeof text, "_%02d", Uniform(1, items));
  return category + text;
}

engine::tasks::Task<> DebugPanelFakeScoreController::CreateFakeUsers(int32_t userCount) {
  const engine::tasks::CancellationToken token = Token();
  const std::string backup = ids_->FakeUserGameId();
  for (int32_t n = 0; n < userCount; ++n) {
    const std::string id = NewGuidText();
    engine::core::Log::Info(id + ":CreateUser");
    ids_->SetFakeUserGameId(id);
    const std::string name = GenerateFakeName();
    engine::core::Log::Info(id + ":SetName:" + name);
    // The user id changed: the facade logs in again first, as a guest with that id.
    auto named = co_await users_->SafeSetUserNameAsync(name, token);
    static_cast<void>(named);
    co_await engine::tasks::Delay(engine::core::Seconds(1), token);
    const std::string picture = PictureId();
    engine::core::Log::Info(id + ":SetPic:" + picture);
    auto pictured = co_await users_->SafeSetUserPictureIdAsync(picture, token);
    static_cast<void>(pictured);
    co_await engine::tasks::Delay(engine::core::Seconds(1), token);
    const int32_t score = Uniform(1, 49);
    engine::core::Log::Info(id + ":SetScore:" + std::to_string(score));
    auto scored = co_await leaderboard_->SafeIncreaseScoreAsync(score, token);
    static_cast<void>(scored);
    co_await engine::tasks::Delay(engine::core::Seconds(1), token);
  }
  engine::core::Log::Info("CreateFakeUsers:Complete");
  ids_->SetFakeUserGameId(backup);
  ++completedRuns_;
}

void InstallFakeScore(engine::di::Container& container) {
  container.Bind<FakeUserGameIdProvider>().AsSingle().NonLazy();
  container.Rebind<ClientBundle::GetUserGameIdFunc>()
      .FromMethod([](const engine::di::InjectContext& context) {
        auto provider = context.Resolve<FakeUserGameIdProvider>();
        return std::make_shared<ClientBundle::GetUserGameIdFunc>([provider] { return provider->FakeUserGameId(); });
      })
      .AsSingle()
      .NonLazy();
  Common::BindingExtensions::BindController<DebugPanelFakeScoreController>(container);
}

}  // namespace Lettora::Scripts::Runtime::DebugPanel
