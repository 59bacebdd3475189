// velmora_dictionary_builder: turns one language's word list into its
// dictionary asset (see README.md beside this file for the normal form).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/trie_builder.h"
#include "board/dictionary/utf8.h"
#include "board/dictionary/word_normalizer.h"

namespace Board = Lettora::Scripts::Runtime::Board;

namespace {

// Reads a word list line by line, normalises each entry for the locale, sorts the words, drops
// repeats and packs them into a trie asset. The asset is validated before anything is written, so
// one that fails leaves the existing output as it was. Exit code 2 means unusable arguments, 1 a
// failure in reading, building or writing.
struct Options {
  std::string locale;
  std::filesystem::path input;
  std::filesystem::path output;
  std::string encoding = "utf-8";
  std::filesystem::path wordsOut;
};

constexpr const char* kUsage =
    "usage: velmora_dictionary_builder --locale <ll_CC> --input <word list> --output <asset file>\n"
    "                                  [--encoding utf-8|iso-8859-1] [--words-out <normalised list>]\n";

// Returns false for a help request as well as for an error, so both print the usage and exit with
// 2. The test for a value comes before the name is looked at, so an unknown option at the very end
// is reported as missing its value. When an option is repeated, the last value counts.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return false;
    if (i + 1 >= argc) {
      std::cerr << "missing value for " << arg << "\n";
      return false;
    }
    const std::string value = argv[++i];
    if (arg == "--locale") {
      options.locale = value;
    } else if (arg == "--input") {
      options.input = value;
    } else if (arg == "--output") {
      options.output = value;
    } else if (arg == "--encoding") {
      options.encoding = value;
    } else if (arg == "--words-out") {
      options.wordsOut = value;
    } else {
      std::cerr << "unknown option " << arg << "\n";
      return false;
    }
  }
  if (options.locale.empty() || options.input.empty() || options.output.empty()) return false;
  // main treats anything other than "utf-8" as Latin-1, so an unknown name must be stopped here or
  // its text would be converted wrongly.
  if (options.encoding != "utf-8" && options.encoding != "iso-8859-1") {
    std::cerr << "unknown encoding " << options.encoding << "\n";
    return false;
  }
  return true;
}

// The result is a view into the caller's text and is valid only as long as that text. The carriage
// return matters because the list is opened in binary mode, where CRLF line ends keep it.
std::string_view Trim(std::string_view line) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
  while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
  return line;
}

// Written whole to a temporary file and renamed, so a failed build never
// leaves half an asset that looks current.
bool WriteFile(const std::filesystem::path& path, std::string_view content) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // The suffix is added to the full name, so the temporary file lies in the target's own folder
  // and the rename need not cross file systems.
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, since Windows can refuse to rename an
    // open file. A folder that could not be created shows up here too, as a file that cannot be
    // written.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out.flush()) return false;
  }
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  std::ifstream in(options.input, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << options.input << "\n";
    return 1;
  }

  std::vector<std::string> words;
  size_t lines = 0;
  size_t malformed = 0;
  for (std::string line; std::getline(in, line);) {
    std::string_view entry = Trim(line);
    if (entry.empty()) continue;
    // Counts every entry that is not blank, before any is refused. With 10 entries, 1 malformed
    // and 7 words in the summary, the other 2 had no normal form or were repeats.
    ++lines;
    std::string utf8 = options.encoding == "utf-8" ? std::string(entry) : Board::Latin1ToUtf8(entry);
    // Malformed entries are counted and skipped; they do not fail the build.
    if (!Board::IsValidUtf8(utf8)) {
      ++malformed;
      continue;
    }
    if (auto word = Board::NormalizeDictionaryEntry(utf8, options.locale)) words.push_back(std::move(*word));
  }
  std::sort(words.begin(), words.end());
  // std::unique removes only equal neighbours, so the sort must come first.
  words.erase(std::unique(words.begin(), words.end()), words.end());
  if (words.empty()) {
    std::cerr << options.input << ": no word survives the normal form\n";
    return 1;
  }

  const Board::BitwiseSave save = Board::BuildBitwiseSave(words);
  if (const std::string problem = Board::ValidateBitwiseSave(save); !problem.empty()) {
    std::cerr << "built an unsound asset: " << problem << "\n";
    return 1;
  }
  const std::vector<uint8_t> bytes = Board::SerializeBitwiseSave(save);
  if (!WriteFile(options.output, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
    std::cerr << "cannot write " << options.output << "\n";
    return 1;
  }
  // The asset is already in place at this point: a failure to write the list still exits with 1
  // but does not undo it.
  if (!options.wordsOut.empty()) {
    std::string list;
    for (const auto& word : words) list += word + '\n';
    if (!WriteFile(options.wordsOut, list)) {
      std::cerr << "cannot write " << options.wordsOut << "\n";
      return 1;
    }
  }
  std::cout << options.locale << ": " << lines << " entries, " << words.size() << " words (" << malformed
            << " malformed), lengths " << save.minWordLength << ".." << save.maxWordLength << ", "
            << save.Binary.size() << " trie bytes\n";
  return 0;
}
