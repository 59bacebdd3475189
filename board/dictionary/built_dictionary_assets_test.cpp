// The four language dictionaries made by the build: each answers for a sample
// of its own normalised source words and refuses words that are not in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/dictionary/dictionary_test_kit.h"
#include "board/dictionary/word_normalizer.h"
#include "board/dictionary/words_dictionary_service.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

struct Language {
  const char* locale;
  const char* source;  // the word list the build made the asset from
  std::vector<const char*> known;
};

const std::vector<Language> kLanguages = {
    {"en_US", "/usr/share/dict/american-english", {"HOUSE", "CAFE", "NAIVE", "WORD"}},
    {"fr_FR", "/usr/share/dict/french", {"MAISON", "ELEVE", "GARCON", "ARBRE"}},
    {"de_DE", "/usr/share/dict/ngerman", {"HAUS", "STRASSE", "AERGER", "SCHOEN"}},
    {"it_IT", "/usr/share/dict/italian", {"CASA", "PERCHE", "CITTA", "PAROLA"}},
};

void PrintTo(const Language& language, std::ostream* os) { *os << language.locale; }

// The build folder comes from the environment when the test runner sets it,
// else from the build that compiled this test.
std::filesystem::path AssetsFolder() {
  if (const char* build = std::getenv("VELMORA_BUILD_DIR"); build != nullptr && *build != '\0') {
    return std::filesystem::path(build) / "assets";
  }
  return VELMORA_ASSETS_DIR;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BuiltDictionaryAsset : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    const std::filesystem::path manifestPath = AssetsFolder() / "manifest.json";
    if (!std::filesystem::exists(manifestPath)) {
      GTEST_SKIP() << "no built assets at " << manifestPath << " (tools/dictionary_builder is not in this build)";
    }
    std::ifstream manifestFile(manifestPath);
    const nlohmann::json manifest = nlohmann::json::parse(manifestFile);
    key = std::string("Bitwise_Dictionary_") + GetParam().locale;
    ASSERT_TRUE(manifest.contains(key)) << key;
    EXPECT_EQ(manifest[key]["kind"], "binary");
    const std::vector<uint8_t> bytes = ReadAll(AssetsFolder() / manifest[key]["file"].get<std::string>());
    ASSERT_FALSE(bytes.empty()) << key;
    loader->Put(key, bytes);
    ASSERT_TRUE(service.TrySetCurrentLocale(GetParam().locale));

    std::ifstream source(GetParam().source);
    ASSERT_TRUE(source) << GetParam().source;
    for (std::string line; std::getline(source, line);) {
      if (auto word = NormalizeDictionaryEntry(line, GetParam().locale)) words.insert(*word);
    }
  }

  std::shared_ptr<Testing::MemoryAssetLoader> loader = std::make_shared<Testing::MemoryAssetLoader>();
  ManualWordsDictionaryService service{loader};
  std::string key;
  std::set<std::string> words;
};

TEST_P(BuiltDictionaryAsset, FindsASampleOfItsSourceWords) {
  ASSERT_GT(words.size(), 10000u);
  size_t index = 0;
  size_t checked = 0;
  for (const std::string& word : words) {
    if (index++ % 97 != 0) continue;
    ASSERT_TRUE(service.HasWordWithCurrentLocale(word, 0, INT32_MAX)) << word;
    ++checked;
  }
  EXPECT_GT(checked, 100u);
  for (const char* word : GetParam().known) EXPECT_TRUE(service.HasWordWithCurrentLocale(word, 0, INT32_MAX)) << word;

  const auto [shortest, longest] = std::minmax_element(words.begin(), words.end(), [](const auto& a, const auto& b) {
    return a.size() < b.size();
  });
  EXPECT_EQ(service.EncodedMinWordLength(), static_cast<int32_t>(shortest->size()));
  EXPECT_EQ(service.EncodedMaxWordLength(), static_cast<int32_t>(longest->size()));
}

TEST_P(BuiltDictionaryAsset, RefusesWordsThatAreNotInItsSource) {
  std::mt19937 random(2024);
  const std::vector<std::string> all(words.begin(), words.end());
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string probe = all[random() % all.size()];
    // A near miss: change one letter, or cut or extend the word by one.
    switch (random() % 3) {
      case 0: probe[random() % probe.size()] = static_cast<char>('A' + random() % 26); break;
      case 1: probe.pop_back(); break;
      default: probe.push_back(static_cast<char>('A' + random() % 26)); break;
    }
    if (words.count(probe) != 0) continue;
    EXPECT_FALSE(service.HasWordWithCurrentLocale(probe, 0, INT32_MAX)) << probe;
    ++refused;
  }
  EXPECT_GT(refused, 1000);
  for (const char* nonWord : {"QZXJKW", "AAAAAAAA", "house", "ZZZZZZZZZZZZZZZ"}) {
    EXPECT_FALSE(service.HasWordWithCurrentLocale(nonWord, 0, INT32_MAX)) << nonWord;
  }
}

// The rank table stays within 5 % of the bits; the letter index, which
// answers only until the word graph is built, within twice their size.
TEST_P(BuiltDictionaryAsset, SpeedsUpWithARankTableOfFivePercentAndAnIndexOfTwiceItsBits) {
  const SearchJob& job = service.Job();
  const size_t binary = job.nodesHasChildren.Bytes().size();
  EXPECT_LT(static_cast<double>(job.nodesHasChildren.RankTableBytes()), 0.05 * static_cast<double>(binary));
  EXPECT_LE(job.index.MemoryBytes(), 2 * binary);
  // Letters only, so the first six bytes at least are indexed (the walk's
  // speed before the graph rests on them) and every terminator may stop
  // after two bits.
  EXPECT_GE(job.index.Depth(), 6u);
  EXPECT_EQ(job.index.TerminatorShortcutBytes(), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(job.instructions, BestWalkInstructions());
}

INSTANTIATE_TEST_SUITE_P(Languages, BuiltDictionaryAsset, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.locale); });

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Board
