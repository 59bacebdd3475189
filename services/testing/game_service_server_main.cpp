// The loopback game-service server for manual play: the user service and the
// leaderboard service on their local ports, one SQLite file behind both, and
// one running season so a won level has somewhere to post its stars, and a
// team season with teams of fake players.

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>

#include "services/testing/game_service_seeds.h"
#include "services/testing/game_service_server.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

int PortArgument(const char* text) {
  const int port = std::atoi(text);
  if (port <= 0 || port > 65535) {
    std::cerr << "not a port: " << text << "\n";
    std::exit(2);
  }
  return port;
}

}  // namespace

int main(int argc, char** argv) {
  int userPort = 8082;
  int leaderboardPort = 8081;
  std::string database = "game-service.sqlite";
  std::string gameId = "velmora";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--user-port") {
      userPort = PortArgument(argv[i + 1]);
    } else if (option == "--leaderboard-port") {
      leaderboardPort = PortArgument(argv[i + 1]);
    } else if (option == "--db") {
      database = argv[i + 1];
    } else if (option == "--game") {
      gameId = argv[i + 1];
    } else {
      std::cerr << "usage: velmora_game_service_server [--user-port N] [--leaderboard-port N] [--db FILE] [--game ID]\n";
      return 2;
    }
  }
  using namespace velmora::services::testing;
  auto store = std::make_shared<GameServiceStore>(database);
  if (store->Seasons(gameId, 1).empty()) {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    const int64_t week = 7 * 24 * 3600;
    store->AddSeason({1, gameId, 1, "", now - week, now + 4 * week, 1, "season_1",
                      {{1, now - week, now - 1, 1, "period_1"}, {2, now - 1, now + week, 1, "period_2"},
                       {3, now + week, now + 2 * week, 1, "period_3"}}});
  }
  if (store->Seasons(gameId, 2).empty()) SeedFakeTeams(*store, gameId, 2, static_cast<int64_t>(std::time(nullptr)));
  GameServiceServer user(store, userPort);
  GameServiceServer leaderboard(store, leaderboardPort);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::cout << "user service on " << user.Base() << ", leaderboard service on " << leaderboard.Base() << std::endl;
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
