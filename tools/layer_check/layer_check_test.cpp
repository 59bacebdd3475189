/*
 * Checks the layer checker against small inputs whose faults are known. Order tests parse Markdown
 * text directly, while the include and link tests write a source tree to a temporary folder, run
 * the check on its root and compare the returned faults exactly, message text and order included.
 * One shared layer order serves the include cases and one shared target list serves the ownership
 * and link tests, so a change to either shifts the expectations of several tests at once. The
 * trees live on disk only as long as their Tree object, so a check has to run while that object is
 * in scope.
 */
#include "tools/layer_check/layer_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools::layer_check {
namespace {

namespace fs = std::filesystem;

// Ranks count the folder lines inside the fence: engine/core 0, engine/rx 1, engine/testing 2, the
// two shared folders 3, the two features folders 4 and app 5. The comment line takes no rank, and
// a trailing comment is cut from its line. The text before and after the fence shows that nothing
// outside the block is read.
constexpr const char* kOrder =
    "# Map\n"
    "text before the block\n"
    "```layers\n"
    "# bottom first\n"
    "engine/core\n"
    "engine/rx\n"
    "engine/testing\n"
    "shared/saves   shared/user   # siblings\n"
    "features/board features/levels\n"
    "app\n"
    "```\n"
    "engine/ui  (not in the block)\n";

/// A source tree in a temporary folder, written from {path, text} pairs.
class Tree {
 public:
  explicit Tree(const std::map<std::string, std::string>& files) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name holds a '/' before its case name, which would split the folder
    // name into two path levels.
    std::replace(name.begin(), name.end(), '/', '_');
    // The counter keeps two trees of one test apart, as in the CheckLinks test. Without it the
    // second constructor would compute the same path and wipe the first tree while it is still in
    // use.
    static int made = 0;
    root_ = fs::temp_directory_path() /
            ("layer_check_" + std::to_string(::getpid()) + "_" + name + "_" + std::to_string(++made));
    // A run that died before its destructor may have left a folder under a process id that is now
    // in use again, and stray files in it would add faults.
    fs::remove_all(root_);
    for (const auto& [path, text] : files) {
      // An output stream creates no folders, so the parents must exist before the file is opened.
      // The stream below is a temporary that closes at the end of its statement, so the text is on
      // disk before a check reads it.
      fs::create_directories((root_ / path).parent_path());
      std::ofstream(root_ / path) << text;
    }
  }
  ~Tree() { fs::remove_all(root_); }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

// Two siblings on rank 3 followed by app on 5 show that a rank is a line, not a folder: counting
// folders would put app at 7.
TEST(LayerOrder, ReadsRanksFromTheBlockOnly) {
  const auto order = LayerOrder::FromMarkdown(kOrder);
  EXPECT_EQ(order.RankOf("engine/core"), 0);
  EXPECT_EQ(order.RankOf("shared/saves"), 3);
  EXPECT_EQ(order.RankOf("shared/user"), 3);
  EXPECT_EQ(order.RankOf("app"), 5);
  // Asks the map instead of RankOf, whose at() throws for a folder that is not listed.
  EXPECT_EQ(order.Ranks().count("engine/ui"), 0u);
}

// "application/x.h" starts with the letters of "app" yet belongs to no folder, so a listed name
// must end at a '/' in the path. "app/root/main.cpp" lies under both folders, and the longer one
// wins.
TEST(LayerOrder, FindsTheDeepestFolderOnWholeNames) {
  const auto order = LayerOrder::FromMarkdown("```layers\napp\napp/root\n```\n");
  EXPECT_EQ(order.FolderOf("app/root/main.cpp"), "app/root");
  EXPECT_EQ(order.FolderOf("app/main.cpp"), "app");
  EXPECT_EQ(order.FolderOf("application/x.h"), "");
  EXPECT_EQ(order.FolderOf("tools/x.h"), "");
}

// The four texts are, in turn, no block at all, a fence that is never closed, a block holding only
// a comment, and a folder named on two different ranks.
TEST(LayerOrder, RefusesABrokenBlock) {
  for (const char* text : {"no block here\n", "```layers\nengine/core\n", "```layers\n# nothing\n```\n",
                           "```layers\nengine/core\nshared engine/core\n```\n"}) {
    EXPECT_THROW(LayerOrder::FromMarkdown(text), std::runtime_error) << text;
  }
}

// The name becomes part of the generated test's name, so it may hold only letters, digits and
// underscores and must be unique in the suite. The faults must be listed in path order, because
// the vectors are compared element by element.
struct Case {
  const char* name;
  std::map<std::string, std::string> files;
  std::vector<Fault> faults;
};

class CheckCases : public ::testing::TestWithParam<Case> {};

TEST_P(CheckCases, ReportsEachIncludeAgainstTheOrder) {
  const Tree tree(GetParam().files);
  EXPECT_EQ(Check(tree.Root(), LayerOrder::FromMarkdown(kOrder)), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(
    Tree, CheckCases,
    ::testing::Values(
        Case{"DownwardAndOwnFolderIncludesPass",
             {{"engine/core/log.h", ""},
              {"shared/saves/save.h", "#include \"engine/core/log.h\"\n#include \"shared/saves/other.h\"\n"},
              {"shared/saves/other.h", ""},
              {"app/main.cpp", "#include <vector>\n  #  include \"shared/saves/save.h\"\n#include \"generated.h\"\n"}},
             {}},
        Case{"APlantedUpwardIncludeFailsNamingFileAndLine",
             {{"engine/core/log.h", "// the log\n#include \"features/board/board.h\"\n"},
              {"features/board/board.h", ""}},
             {{"engine/core/log.h", 2,
               "includes \"features/board/board.h\": engine/core may include only lower layers, and "
               "features/board is above it"}}},
        Case{"SiblingsOfOneRankMayNotMeet",
             {{"features/board/board.cpp", "#include \"features/levels/level.h\"\n"},
              {"features/levels/level.h", ""}},
             {{"features/board/board.cpp", 1,
               "includes \"features/levels/level.h\": features/board may include only lower layers, and "
               "features/levels is beside it"}}},
        Case{"AnIncludeBesideTheFileResolvesToItsFolder",
             {{"shared/user/user.h", "#include \"../saves/save.h\"\n"}, {"shared/saves/save.h", ""}},
             {{"shared/user/user.h", 1,
               "includes \"../saves/save.h\": shared/user may include only lower layers, and shared/saves is "
               "beside it"}}},
        Case{"TestCodeMayUseTheHarnessAndWhatItStandsOn",
             {{"engine/testing/test_bed.h", ""},
              {"engine/rx/subject.h", ""},
              {"engine/core/clock_test.cpp", "#include \"engine/rx/subject.h\"\n"},
              {"engine/core/clock.h", "#include \"engine/rx/subject.h\"\n"},
              {"features/board/board.h", ""},
              {"engine/core/log_test.cpp", "#include \"engine/testing/test_bed.h\"\n"},
              {"engine/core/core_test_kit.h", "#include \"engine/testing/test_bed.h\"\n"},
              {"engine/core/testing/fakes.h", "#include \"engine/testing/test_bed.h\"\n"},
              {"engine/core/log.h", "#include \"engine/testing/test_bed.h\"\n"},
              {"engine/core/log_more_test.cpp", "#include \"features/board/board.h\"\n"}},
             {{"engine/core/clock.h", 1,
               "includes \"engine/rx/subject.h\": engine/core may include only lower layers, and engine/rx is "
               "above it"},
              {"engine/core/log.h", 1,
               "includes \"engine/testing/test_bed.h\": engine/core may include only lower layers, and "
               "engine/testing is above it"},
              {"engine/core/log_more_test.cpp", 1,
               "includes \"features/board/board.h\": engine/core may include only lower layers, and "
               "features/board is above it"}}},
        Case{"AFileOutsideTheOrderAndSkippedFolders",
             {{"newfolder/thing.cpp", "#include \"app/main.h\"\n"},
              {"app/main.h", ""},
              {"build/dev/generated.h", "#include \"app/main.h\"\n"},
              {".cache/x.cpp", ""},
              {"app/notes.txt", "#include \"features/board/board.h\"\n"}},
             {{"newfolder/thing.cpp", 0, "is in no folder of the layer order (docs/architecture.md)"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Three libraries in a row, a second library beside the first, a testing
// library and a test whose helper pair is its own.
constexpr const char* kTargets =
    "target lib_core STATIC_LIBRARY core\n"
    "source lib_core core/log.cpp\n"
    "target lib_core_extra INTERFACE_LIBRARY core\n"
    "target lib_mid STATIC_LIBRARY mid\n"
    "source lib_mid mid/mid.cpp\n"
    "link lib_mid lib_core\n"
    "target lib_top STATIC_LIBRARY top\n"
    "source lib_top top/top.cpp\n"
    "source lib_top ../build/generated.cpp\n"
    "link lib_top lib_mid\n"
    "target lib_top_testing STATIC_LIBRARY top\n"
    "source lib_top_testing top/top_test_kit.cpp\n"
    "link lib_top_testing lib_top\n"
    "target top_test EXECUTABLE top\n"
    "source top_test top/top_test.cpp\n"
    "source top_test top/bed.cpp\n"
    "link top_test lib_top_testing\n";

// A header is traced through the source file of the same stem: top/top.h goes to lib_top because
// top/top.cpp is listed there. core/types.h has no such file, so both libraries of core are
// returned, including lib_core_extra, which lists no source.
TEST(Targets, ToldOwnerOfEachFile) {
  const auto targets = Targets::Parse(kTargets);
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"core/log.cpp", {"lib_core"}},
      {"core/log.h", {"lib_core"}},                       // its .cpp's library
      {"core/types.h", {"lib_core", "lib_core_extra"}},  // the folder's libraries
      {"top/top_test_kit.h", {"lib_top_testing"}},
      {"top/other_test_kit.h", {"lib_top_testing"}},  // test code: the folder's testing library
      {"top/bed.h", {"top_test"}},                    // a test's own helper
      {"top/top.h", {"lib_top"}},
      {"nowhere/x.h", {}},
      {"top/notes.txt", {}},
  };
  for (const auto& [path, owners] : cases) EXPECT_EQ(targets.OwnersOf(path), owners) << path;
  EXPECT_TRUE(targets.Links("lib_top", "lib_core"));
  // Follows four links: top_test, lib_top_testing, lib_top, lib_mid, lib_core. The two checks
  // below show that links run one way and that sharing a folder makes no link.
  EXPECT_TRUE(targets.Links("top_test", "lib_core"));
  EXPECT_FALSE(targets.Links("lib_core", "lib_top"));
  EXPECT_FALSE(targets.Links("lib_mid", "lib_core_extra"));
}

// The texts cover an entry without its fields, an unknown keyword, a source for an undeclared
// target and a link from an undeclared one.
TEST(Targets, RefusesAMalformedList) {
  for (const char* text : {"target\n", "library lib_core STATIC_LIBRARY core\n", "source lib_none a.cpp\n",
                           "target lib_a STATIC_LIBRARY a\nlink lib_b lib_a\n"}) {
    EXPECT_THROW(Targets::Parse(text), std::runtime_error) << text;
  }
}

// top.cpp may include core/log.h although lib_top names only lib_mid, because links count through
// other targets. top_test.cpp and bed.h have the same owner, so that include needs no link.
TEST(CheckLinks, NamesTheIncludeOfALibraryNotLinked) {
  const Tree tree({{"core/log.h", ""},
                   {"core/log.cpp", "#include \"core/log.h\"\n"},
                   {"mid/mid.h", "#include \"core/log.h\"\n"},
                   {"mid/mid.cpp", "#include \"mid/mid.h\"\n"},
                   {"top/top.cpp", "#include \"core/log.h\"\n#include \"mid/mid.h\"\n"},
                   {"top/top_test_kit.h", "#include \"top/top.h\"\n"},
                   {"top/top.h", ""},
                   {"top/top_test.cpp", "#include \"top/top_test_kit.h\"\n#include \"top/bed.h\"\n"},
                   {"top/bed.h", ""},
                   {"core/bad.cpp", "#include \"mid/mid.h\"\n"}});
  // core/bad.cpp is no target's source: nothing owns it, so nothing is asked of it.
  EXPECT_EQ(CheckLinks(tree.Root(), Targets::Parse(kTargets)), std::vector<Fault>{});

  // lib_core has no link line, so it reaches nothing, and its include of a lib_top header is the
  // one fault expected.
  const Tree broken({{"core/log.h", ""},
                     {"core/log.cpp", "#include \"top/top.h\"\n"},
                     {"top/top.h", ""}});
  EXPECT_EQ(CheckLinks(broken.Root(), Targets::Parse(kTargets)),
            (std::vector<Fault>{{"core/log.cpp", 1, "includes \"top/top.h\" of lib_top, which lib_core does not link"}}));
}

}  // namespace
}  // namespace tools::layer_check
