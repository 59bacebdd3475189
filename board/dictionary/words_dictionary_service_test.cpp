// The dictionary services: language switching, loading once, length bounds,
// refusal of damaged assets, and lookups without a language.
#include "board/dictionary/words_dictionary_service.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/dictionary_test_kit.h"
#include "board/dictionary/trie_builder.h"
#include "board/dictionary/trie_layout.h"
#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

using engine::core::LogLevel;
using engine::core::ScopedLogCapture;
using Testing::MemoryAssetLoader;

// The part after the fixed prefix is the locale code: setting "en_US" makes a service ask the
// loader for this name. The load counts and the refusal message checked below depend on that
// spelling.
constexpr const char* kEnglish = "Bitwise_Dictionary_en_US";
constexpr const char* kFrench = "Bitwise_Dictionary_fr_FR";
constexpr const char* kGerman = "Bitwise_Dictionary_de_DE";

// Runs the words through the real builder and serializer, so test assets have the layout the
// services parse and follow it when it changes.
std::vector<uint8_t> Asset(const std::vector<std::string>& words) {
  return SerializeBitwiseSave(BuildBitwiseSave(words));
}

// Both services answer the board through the same contract.
struct ServiceKind {
  const char* name;
  // Gives each test a fresh service around the fixture's loader, typed as the interface so that
  // the shared tests cannot lean on one concrete class.
  std::function<std::unique_ptr<ISwitchingWordsDictionaryService>(std::shared_ptr<MemoryAssetLoader>)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a parameter is
// shown. It must stay in the namespace of ServiceKind to be found.
void PrintTo(const ServiceKind& kind, std::ostream* os) { *os << kind.name; }

class WordsDictionaryContract : public ::testing::TestWithParam<ServiceKind> {
 protected:
  void SetUp() override {
    // The stored lengths run from 3 to 6, which the bounds test relies on. "CAF?" is the stored
    // form that a lookup with an accented last letter has to reach.
    loader->Put(kEnglish, Asset({"CAT", "DOG", "HOUSE", "HOUSES", "CAF?"}));
    loader->Put(kFrench, Asset({"CHAT", "CHIEN", "MAISON"}));
    service = GetParam().make(loader);
  }
  // The default bounds exclude no real length, so only the lengths stored in the asset limit such
  // a lookup.
  bool Has(std::string_view word, int32_t min = 0, int32_t max = INT32_MAX) {
    return service->HasWordWithCurrentLocale(word, min, max);
  }

  // Declared first, so it is built before the service and destroyed after it: errors logged at
  // either end are captured too.
  ScopedLogCapture log;
  std::shared_ptr<MemoryAssetLoader> loader = std::make_shared<MemoryAssetLoader>();
  std::unique_ptr<ISwitchingWordsDictionaryService> service;
};

TEST_P(WordsDictionaryContract, AnswersFromTheLanguageSet) {
  ASSERT_TRUE(service->TrySetCurrentLocale("en_US"));
  EXPECT_TRUE(Has("CAT"));
  EXPECT_TRUE(Has("HOUSES"));
  EXPECT_FALSE(Has("HOUS")) << "a prefix is no word";
  EXPECT_FALSE(Has("CATS"));
  // Lookups do not fold case, so callers must pass words in the case they were stored in.
  EXPECT_FALSE(Has("cat"));
  EXPECT_TRUE(Has("CAF\xC3\x89")) << "a unit above 127 is looked up as '?'";
  EXPECT_FALSE(Has("CHAT"));
  // A language is still set here, yet the loader has to have its asset back: lookups may not
  // depend on the loaded asset staying open.
  EXPECT_TRUE(loader->AllReleased());
}

TEST_P(WordsDictionaryContract, SettingTheSameLanguageTwiceLoadsItOnce) {
  EXPECT_TRUE(service->TrySetCurrentLocale("en_US"));
  EXPECT_TRUE(service->TrySetCurrentLocale("en_US"));
  // The second call succeeds without reading again, since the language asked for is already
  // current.
  EXPECT_EQ(loader->Loads(kEnglish), 1);
  EXPECT_TRUE(Has("DOG"));
}

TEST_P(WordsDictionaryContract, SwitchingLanguagesAnswersForTheNewOne) {
  ASSERT_TRUE(service->TrySetCurrentLocale("en_US"));
  ASSERT_TRUE(service->TrySetCurrentLocale("fr_FR"));
  EXPECT_TRUE(Has("MAISON"));
  EXPECT_FALSE(Has("HOUSE"));
  ASSERT_TRUE(service->TrySetCurrentLocale("en_US"));
  EXPECT_TRUE(Has("HOUSE"));
  EXPECT_FALSE(Has("MAISON"));
  // Only the current language is kept. Going from English to French and back therefore reads
  // English twice.
  EXPECT_EQ(loader->Loads(kEnglish), 2);
  EXPECT_TRUE(loader->AllReleased());
}

TEST_P(WordsDictionaryContract, KeepsThePreviousLanguageWhenTheNewOneCannotBeSet) {
  ASSERT_TRUE(service->TrySetCurrentLocale("en_US"));
  EXPECT_FALSE(service->TrySetCurrentLocale("es_ES")) << "no dictionary for it";
  EXPECT_FALSE(service->TrySetCurrentLocale("")) << "no language";
  EXPECT_FALSE(service->TrySetCurrentLocale("de_DE")) << "asset missing from the package";
  // An entry with no bytes is a different case from no entry at all, which the line above covers.
  loader->Put(kGerman, {});
  EXPECT_FALSE(service->TrySetCurrentLocale("de_DE")) << "asset that loads as nothing";
  // Four refusals have passed by now. English still answers, so a new language must be proved
  // usable before the old one is let go.
  EXPECT_TRUE(Has("CAT"));
  EXPECT_TRUE(loader->AllReleased());
}

TEST_P(WordsDictionaryContract, RefusesDamagedAssetsAndKeepsThePreviousLanguage) {
  ASSERT_TRUE(service->TrySetCurrentLocale("en_US"));
  const std::vector<uint8_t> good = Asset({"HAUS", "KATZE"});
  std::vector<std::vector<uint8_t>> damaged;
  damaged.push_back({good.begin(), good.begin() + 20});  // cut short
  damaged.push_back(good);
  damaged.back()[0] = 'X';  // not ours
  damaged.push_back(good);
  damaged.back().pop_back();  // one byte short
  BitwiseSave wrongCount = BuildBitwiseSave({"HAUS", "KATZE"});
  // The bit data and all sizes stay as they were and one stored count is off by 3, so a size check
  // cannot notice it; the counts have to be compared with the bits.
  wrongCount.Blocks[1] = static_cast<uint8_t>(wrongCount.Blocks[1] + 3);
  damaged.push_back(SerializeBitwiseSave(wrongCount));
  BitwiseSave runaway = BuildBitwiseSave({"HAUS"});
  runaway.Binary.assign(runaway.Binary.size(), 0xFF);
  // Counting the altered bits again makes the directory agree with them. Without this the asset
  // would be refused for its counts, as in the case before, and the check on child positions would
  // go untested.
  const RankDirectory counted = ComputeRankDirectory(runaway.Binary);
  runaway.Chunks = counted.Chunks;
  runaway.Blocks = counted.Blocks;
  damaged.push_back(SerializeBitwiseSave(runaway));  // consistent counts, children past the end

  for (size_t i = 0; i < damaged.size(); ++i) {
    loader->Put(kGerman, damaged[i]);
    EXPECT_FALSE(service->TrySetCurrentLocale("de_DE")) << "damage " << i;
    EXPECT_TRUE(Has("CAT")) << "damage " << i;
    // No part of a refused asset may be taken over, not even words it could still have answered.
    EXPECT_FALSE(Has("HAUS")) << "damage " << i;
  }
  // Five damaged assets give five errors: one for each refused set, and none from the lookups in
  // between.
  EXPECT_EQ(log->Count(LogLevel::Error), damaged.size());
  EXPECT_TRUE(log->Contains("Dictionary asset Bitwise_Dictionary_de_DE refused"));
  EXPECT_TRUE(loader->AllReleased());

  // The same name now holds a sound asset, and it loads: an earlier refusal is not remembered.
  loader->Put(kGerman, good);
  EXPECT_TRUE(service->TrySetCurrentLocale("de_DE"));
  EXPECT_TRUE(Has("HAUS"));
}

TEST_P(WordsDictionaryContract, LengthBoundsOfCallerAndAssetBothApply) {
  ASSERT_TRUE(service->TrySetCurrentLocale("en_US"));  // stored lengths 3 .. 6
  struct Case {
    const char* word;
    int32_t min;
    int32_t max;
    bool found;
  };
  // A word must fit both ranges. With 3 to 6 stored, bounds of 4 to 10 leave 4 to 6, which shuts
  // out "CAT"; bounds of 0 to 5 leave 3 to 5, which shuts out "HOUSES". A negative minimum acts as
  // no minimum, and the empty string falls below the stored 3.
  const std::vector<Case> cases = {
      {"CAT", 3, 3, true},     {"CAT", 4, 10, false},  {"HOUSES", 0, 6, true},
      {"HOUSES", 0, 5, false}, {"HOUSES", -5, INT32_MAX, true}, {"", 0, 10, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Has(c.word, c.min, c.max), c.found) << c.word << " " << c.min << ".." << c.max;
}

TEST_P(WordsDictionaryContract, EmptyStringIsAWordOnlyWhenStoredAndNoBoundForbidsIt) {
  // Replaces the French asset before it is first loaded. Its stored lengths are 0 to 2, so the
  // asset's own bounds let the empty string through.
  loader->Put(kFrench, Asset({"", "AB"}));
  ASSERT_TRUE(service->TrySetCurrentLocale("fr_FR"));
  EXPECT_TRUE(Has("", 0, 10));
  EXPECT_FALSE(Has("", 1, 10));
  // "A" is within both ranges and is the start of "AB", so only the missing end of a word can
  // refuse it.
  EXPECT_FALSE(Has("A", 0, 10));
}

TEST_P(WordsDictionaryContract, LookupWithoutALanguageAnswersFalseAndLogsOnce) {
  EXPECT_FALSE(Has("CAT"));
  EXPECT_FALSE(Has("DOG"));
  EXPECT_FALSE(Has(""));
  // Three lookups leave one message. The two spaces are where the language name would stand, as
  // none is set.
  EXPECT_EQ(log->Messages(LogLevel::Error), std::vector<std::string>{"Locale  NotFound"});
  // A lookup never loads a language by itself; that takes an explicit set.
  EXPECT_EQ(loader->Loads(kEnglish), 0);

  ASSERT_TRUE(service->TrySetCurrentLocale("en_US"));
  EXPECT_TRUE(Has("CAT"));
}

// Runs every contract test once for each service. The kind's name becomes part of the test name,
// so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Services, WordsDictionaryContract,
    ::testing::Values(ServiceKind{"Manual",
                                  [](std::shared_ptr<MemoryAssetLoader> loader) {
                                    return std::unique_ptr<ISwitchingWordsDictionaryService>(
                                        std::make_unique<ManualWordsDictionaryService>(std::move(loader)));
                                  }},
                      ServiceKind{"Switching",
                                  [](std::shared_ptr<MemoryAssetLoader> loader) {
                                    return std::unique_ptr<ISwitchingWordsDictionaryService>(
                                        std::make_unique<SwitchingWordsDictionaryService>(std::move(loader)));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

class ManualWordsDictionaryServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loader->Put(kEnglish, Asset({"CAT", "DOG"}));
    loader->Put(kFrench, Asset({"CHAT"}));
  }
  ScopedLogCapture log;
  std::shared_ptr<MemoryAssetLoader> loader = std::make_shared<MemoryAssetLoader>();
  // Must stay below the loader, because members are initialised in the order of declaration. The
  // assets are put in later, by SetUp, which works since loading waits for a set or load call.
  ManualWordsDictionaryService service{loader};
};

TEST_F(ManualWordsDictionaryServiceTest, ALanguageNameOtherThanTheLoadedOneStillAnswersFromTheLoadedOne) {
  ASSERT_TRUE(service.TrySetCurrentLocale("en_US"));
  EXPECT_TRUE(service.HasWord("CAT", "de_DE", 0, 10));
  // French is in the loader, but naming it in a lookup neither loads it nor switches to it. A name
  // that is not empty does not choose the dictionary here; an empty one is refused and logged.
  EXPECT_FALSE(service.HasWord("CHAT", "fr_FR", 0, 10));
  EXPECT_FALSE(service.HasWord("CAT", "", 0, 10));
  EXPECT_TRUE(log->Contains("Locale  NotFound"));
}

TEST_F(ManualWordsDictionaryServiceTest, LoadAndUnloadFollowTheirOwnRules) {
  // With nothing loaded the maximum reads as unlimited, and it returns to that after the unload
  // below.
  EXPECT_EQ(service.EncodedMaxWordLength(), INT32_MAX);
  EXPECT_TRUE(service.TryLoadLocale("en_US"));
  EXPECT_FALSE(service.CurrentLocale().has_value()) << "loading does not make it current";
  EXPECT_EQ(service.EncodedMinWordLength(), 3);
  EXPECT_EQ(service.EncodedMaxWordLength(), 3);
  EXPECT_FALSE(service.TryLoadLocale("xx_XX"));

  ASSERT_TRUE(service.TrySetCurrentLocale("en_US"));
  EXPECT_EQ(service.CurrentLocale(), "en_US");
  // French is not the language loaded, so the call is refused and English stays for the next line
  // to unload.
  EXPECT_FALSE(service.TryUnloadLocale("fr_FR"));
  EXPECT_TRUE(service.TryUnloadLocale("en_US"));
  EXPECT_FALSE(service.CurrentLocale().has_value());
  EXPECT_EQ(service.EncodedMaxWordLength(), INT32_MAX);
  EXPECT_FALSE(service.Job().Holds());
  EXPECT_FALSE(service.HasWordWithCurrentLocale("CAT", 0, 10));
}

TEST_F(ManualWordsDictionaryServiceTest, DisposeFreesTheArraysAndALaterSetLoadsAgain) {
  ASSERT_TRUE(service.TrySetCurrentLocale("en_US"));
  service.Dispose();
  EXPECT_FALSE(service.Job().Holds());
  EXPECT_FALSE(service.HasWordWithCurrentLocale("CAT", 0, 10));
  // The one error comes from the lookup after Dispose; freeing the arrays logs nothing.
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
  ASSERT_TRUE(service.TrySetCurrentLocale("en_US"));
  EXPECT_EQ(loader->Loads(kEnglish), 2);
  EXPECT_TRUE(service.HasWordWithCurrentLocale("CAT", 0, 10));
}

TEST(SwitchingWordsDictionaryService, OwnsOneManualServiceAndFreesItsLanguageOnDispose) {
  auto loader = std::make_shared<MemoryAssetLoader>();
  loader->Put(kEnglish, Asset({"CAT"}));
  SwitchingWordsDictionaryService service(loader);
  ASSERT_TRUE(service.TrySetCurrentLocale("en_US"));
  EXPECT_EQ(service.Manual().CurrentLocale(), "en_US");
  EXPECT_TRUE(service.Manual().Job().Holds());
  service.Dispose();
  // The job is reached through the inner service, which shows that Dispose was passed on and not
  // just noted by the outer one.
  EXPECT_FALSE(service.Manual().Job().Holds());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Board
