/*
 * Turns a level checkpoint into JSON text and back, and checks that a checkpoint read back agrees
 * with itself. Writing streams the fields straight into one string, while reading builds a JSON
 * tree and pulls the fields out by name, so a key must be spelled the same on both sides. Reading
 * checks only the shape and type of the data: it does not run the validation, which the caller has
 * to do before using indices or sizes from the result. Malformed data is reported by exceptions
 * while reading, but as a returned message while validating. Time spans are held as integer ticks
 * and stored as text.
 */
#include "board/checkpoint/proto_save_data.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <limits>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "board/dictionary/utf8.h"
#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

using Json = nlohmann::json;
using engine::io::ReadJsonInteger;
using engine::io::ReadJsonIntegerMemberOr;

// A duration's fraction has seven decimal digits, so one tick is 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Far above any generated grid; keeps a forged size from reserving memory it cannot describe.
constexpr int32_t kMaxGridSide = 256;

/// Appends JSON text directly: a checkpoint is written after every move, and a
/// document tree of a few thousand nodes cost as much as the write itself.
class Writer {
 public:
  // Holds a reference to the caller's string, which must outlive the writer. Nesting is not
  // checked here: the caller has to pair Open with Close and follow each Key with exactly one
  // value.
  explicit Writer(std::string& out) : out(out) {}
  void Key(std::string_view name) {
    Separator();
    String(name);
    out += ':';
    first = true;  // the value follows without a comma
    pendingValue = true;
  }
  void Int(int64_t v) {
    Value();
    // The longest 64-bit integer takes 20 characters, sign included, so the conversion cannot run
    // out of room and its error code need not be checked.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out.append(buffer, end);
  }
  void UInt(uint64_t v) {
    Value();
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out.append(buffer, end);
  }
  void Bool(bool v) {
    Value();
    out += v ? "true" : "false";
  }
  /// As nlohmann writes a float held as a double: the shortest text that reads back, ".0" for a whole number.
  void Float(float f) {
    Value();
    // Widening to double decides the digits: 0.1f is written as 0.10000000149011612, not 0.1.
    const double v = f;
    if (!std::isfinite(v)) {
      out += "null";
      return;
    }
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    out += text;
    // 3.0f comes out of to_chars as "3" and becomes "3.0". Text with a point or an exponent is
    // already a floating-point number in JSON and stays as it is.
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
  }
  void Str(std::string_view v) {
    Value();
    String(v);
  }
  // Counts as a value itself, so an object inside an array gets its comma before the bracket.
  // Setting first afterwards keeps a comma away from the first item inside.
  void Open(char c) {
    Value();
    out += c;
    first = true;
  }
  // No stack of nesting levels is needed: once a container closes, its parent holds at least one
  // item, so whatever follows in the parent needs a comma. An empty container gives "[]" or "{}".
  void Close(char c) {
    out += c;
    first = false;
  }

 private:
  void Separator() {
    if (!first) out += ',';
    first = false;
  }
  // A value right after a key takes no comma, since Key has already written the one before the
  // pair. A value in an array has no key and goes through Separator instead.
  void Value() {
    if (pendingValue) {
      pendingValue = false;
      first = false;
      return;
    }
    Separator();
  }
  // Copies stretches of plain characters in one go and breaks them only at a character that needs
  // an escape. For a"b the quote at index 1 flushes "a", run moves to 2, and the final append adds
  // "b". Bytes from 0x80 up pass unchanged, so UTF-8 text stays UTF-8.
  void String(std::string_view v) {
    out += '"';
    size_t run = 0;  // start of the characters that need no escape
    for (size_t i = 0; i < v.size(); ++i) {
      // Without the unsigned cast, UTF-8 bytes could be negative where char is signed, and would
      // then be escaped as control characters.
      const auto c = static_cast<unsigned char>(v[i]);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out.append(v.data() + run, i - run);
      run = i + 1;
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        }
      }
    }
    out.append(v.data() + run, v.size() - run);
    out += '"';
  }

  std::string& out;
  // True while the current container has no item yet, so that the next item gets no comma.
  bool first = true;
  // Set between a key and its value.
  bool pendingValue = false;
};

// The key names must match those read in Cell. A key renamed on one side only would not fail on
// reading: the field would quietly take its default.
void WriteCell(Writer& w, const CellSaveData& c) {
  w.Open('{');
  w.Key("XWithSpace");
  w.Float(c.XWithSpace);
  w.Key("X");
  w.Int(c.X);
  w.Key("Y");
  w.Int(c.Y);
  w.Key("WordId");
  w.Int(c.WordId);
  w.Key("Letter");
  w.Str(c.Letter);
  w.Key("LetterState");
  w.Int(c.LetterState);
  w.Key("Hinted");
  w.Bool(c.Hinted);
  w.Key("IsCrescentMooned");
  w.Bool(c.IsCrescentMooned);
  w.Key("HasCoin");
  w.Bool(c.HasCoin);
  w.Close('}');
}

// The callback must write exactly one value per item, because the commas are driven by the
// writer's calls and not by this loop.
template <class T, class F>
void WriteArray(Writer& w, const char* name, const std::vector<T>& items, F&& each) {
  w.Key(name);
  w.Open('[');
  for (const auto& item : items) each(item);
  w.Close(']');
}

std::string CharText(char16_t c) {
  std::string out;
  Board::AppendUtf8(out, c);
  return out;
}

// The reverse of CharText. A second character leaves pos short of the end, and a code point above
// 0xFFFF would be cut by the cast to char16_t, so both are refused. A text that is literally the
// replacement character is refused as well.
char16_t TextChar(const std::string& text) {
  size_t pos = 0;
  const char32_t c = Board::DecodeUtf8(text, pos);
  if (pos != text.size() || c == Board::kReplacementCharacter || c > 0xFFFF) {
    throw std::invalid_argument("\"Words\" holds a text that is not one character");
  }
  return static_cast<char16_t>(c);
}

// A missing member gives the fallback, but a bool, float or string that is present with another
// type throws. That includes null, which Array and Object treat as missing.
template <class T>
T Member(const Json& object, const char* name, T fallback) {
  const auto found = object.find(name);
  if (found == object.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    if (!found->is_boolean()) throw Json::type_error::create(302, std::string("\"") + name + "\" must be a boolean", &*found);
    return found->template get<bool>();
  } else if constexpr (std::is_same_v<T, float>) {
    if (!found->is_number()) throw Json::type_error::create(302, std::string("\"") + name + "\" must be a number", &*found);
    // A number past float's range would read as infinity and write back as null.
    const double value = found->template get<double>();
    // Written as a negated comparison so that a NaN, for which every comparison is false, is
    // refused too.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
      throw Json::out_of_range::create(406, std::string("\"") + name + "\" is outside the range of a float", &*found);
    }
    return static_cast<float>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!found->is_string()) throw Json::type_error::create(302, std::string("\"") + name + "\" must be a string", &*found);
    return found->template get<std::string>();
  } else {
    return ReadJsonIntegerMemberOr<T>(object, name, fallback);
  }
}

// A missing or null member gives nullptr, which callers take as an empty list. The pointer leads
// into the JSON tree and is valid only as long as that tree lives.
const Json* Array(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return nullptr;
  if (!found->is_array()) throw Json::type_error::create(302, std::string("\"") + name + "\" must be an array", &*found);
  return &*found;
}

// Follows the same rules as Array: nullptr for missing or null, an exception for another type, and
// a pointer into the caller's tree.
const Json* Object(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return nullptr;
  if (!found->is_object()) throw Json::type_error::create(302, std::string("\"") + name + "\" must be an object", &*found);
  return &*found;
}

std::vector<std::string> Strings(const Json& object, const char* name) {
  std::vector<std::string> out;
  if (const auto* array = Array(object, name)) {
    for (const auto& item : *array) {
      if (!item.is_string()) throw Json::type_error::create(302, std::string("\"") + name + "\" must hold strings", &item);
      out.push_back(item.get<std::string>());
    }
  }
  return out;
}

std::vector<int32_t> Integers(const Json& object, const char* name) {
  std::vector<int32_t> out;
  if (const auto* array = Array(object, name)) {
    for (const auto& item : *array) out.push_back(ReadJsonInteger<int32_t>(item, name));
  }
  return out;
}

std::map<std::string, int32_t> Dictionary(const Json& object, const char* name) {
  std::map<std::string, int32_t> out;
  if (const auto* dictionary = Object(object, name)) {
    for (const auto& [key, value] : dictionary->items()) out[key] = ReadJsonInteger<int32_t>(value, name);
  }
  return out;
}

CellSaveData Cell(const Json& j) {
  // Needed because find on a JSON value that is not an object simply finds nothing: a number or an
  // array would otherwise become a cell made of defaults.
  if (!j.is_object()) throw Json::type_error::create(302, "a cell must be an object", &j);
  CellSaveData c;
  c.XWithSpace = Member<float>(j, "XWithSpace", 0);
  c.X = Member<int32_t>(j, "X", 0);
  c.Y = Member<int32_t>(j, "Y", 0);
  c.WordId = Member<int32_t>(j, "WordId", 0);
  c.Letter = Member<std::string>(j, "Letter", "");
  c.LetterState = Member<int32_t>(j, "LetterState", 0);
  c.Hinted = Member<bool>(j, "Hinted", false);
  c.IsCrescentMooned = Member<bool>(j, "IsCrescentMooned", false);
  c.HasCoin = Member<bool>(j, "HasCoin", false);
  return c;
}

// The upper bound is excluded, so a list's size can be passed as it is. The 64-bit parameters keep
// negative ids negative when they are compared with sizes.
bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value < high; }

}  // namespace

// Writes [-][d.]hh:mm:ss[.fffffff], leaving out the days and the fraction when they are zero.
// 900,615,000,000 ticks are one day, 3,661 seconds and 5,000,000 ticks, which gives
// "1.01:01:01.5000000".
std::string FormatDuration(int64_t ticks) {
  std::string out;
  // The smallest int64_t has no positive counterpart, so negating it directly would overflow.
  // Adding 1 first and giving it back as unsigned avoids that: -1 becomes 0, then 1.
  uint64_t magnitude = ticks < 0 ? static_cast<uint64_t>(-(ticks + 1)) + 1 : static_cast<uint64_t>(ticks);
  if (ticks < 0) out += '-';
  const uint64_t days = magnitude / kTicksPerDay;
  uint64_t rest = magnitude % kTicksPerDay;
  const uint64_t fraction = rest % kTicksPerSecond;
  rest /= kTicksPerSecond;
  char buffer[64];
  if (days > 0) {
    std::snprintf(buffer, sizeof buffer, "%llu.", static_cast<unsigned long long>(days));
    out += buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(rest / 3600),
                static_cast<unsigned long long>(rest / 60 % 60), static_cast<unsigned long long>(rest % 60));
  out += buffer;
  if (fraction > 0) {
    // The padding to seven digits carries the value: one tick is ".0000001", while ".1" would be
    // read back as 1,000,000 ticks.
    std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
    out += buffer;
  }
  return out;
}

// Reads the text in one pass, with pos as a cursor shared by the steps below, so their order is
// the format itself. Anything that does not fit throws std::invalid_argument.
int64_t ParseDuration(const std::string& text) {
  // Declared to return a value, though it always throws, so that callers can write "return
  // fail()".
  auto fail = [&]() -> int64_t { throw std::invalid_argument("a duration must read [-][d.]hh:mm:ss[.fffffff]"); };
  size_t pos = 0;
  const bool negative = pos < text.size() && text[pos] == '-';
  if (negative) ++pos;
  // Reads at most maxCount digits and returns how many it found, leaving pos on the first
  // character not taken. The caller compares the count to enforce a fixed width.
  auto digits = [&](size_t maxCount, uint64_t& value) {
    const size_t start = pos;
    value = 0;
    while (pos < text.size() && pos - start < maxCount && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + static_cast<uint64_t>(text[pos++] - '0');
    }
    return pos - start;
  };
  uint64_t first = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0, days = 0;
  // Whether this first number means days or hours is known only from the character after it: a
  // point makes it days.
  if (digits(8, first) == 0) return fail();
  if (pos < text.size() && text[pos] == '.') {
    days = first;
    ++pos;
    if (digits(2, hours) != 2) return fail();
  } else {
    // Without days the hours must have exactly two digits, and the sign must not be counted: in
    // "-01:00:00" pos is 3, less 1 gives 2. "5:00:00" is refused.
    if (pos - (negative ? 1 : 0) != 2) return fail();
    hours = first;
  }
  // The conditions run left to right: the bounds check guards the character read, and pos++ steps
  // over the colon before the digits are read.
  if (pos >= text.size() || text[pos++] != ':' || digits(2, minutes) != 2) return fail();
  if (pos >= text.size() || text[pos++] != ':' || digits(2, seconds) != 2) return fail();
  if (pos < text.size()) {
    if (text[pos++] != '.') return fail();
    const size_t start = pos;
    const size_t count = digits(7, fraction);
    // An eighth decimal or any trailing text leaves pos short of the end and is refused, as is a
    // point with nothing after it.
    if (count == 0 || pos != text.size()) return fail();
    // Scales a short fraction up to ticks: ".5" reads as 5 with one digit, and six multiplications
    // make it 5,000,000.
    for (size_t i = pos - start; i < 7; ++i) fraction *= 10;
  }
  if (hours > 23 || minutes > 59 || seconds > 59) return fail();
  const uint64_t magnitude =
      days * static_cast<uint64_t>(kTicksPerDay) + ((hours * 60 + minutes) * 60 + seconds) * kTicksPerSecond + fraction;
  if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return fail();
  return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

std::string SerializeProtoSaveData(const ProtoSaveData& r) {
  std::string out;
  // Only an estimate to save reallocations, at 160 bytes a cell and 8 cells a row of the display.
  // A longer text still fits, since the string grows.
  out.reserve(4096 + 160 * (r.CellSaveData.size() + 8 * r.TopCellSaveData.size()));
  Writer w(out);
  auto strings = [&](const char* name, const std::vector<std::string>& items) {
    WriteArray(w, name, items, [&](const std::string& s) { w.Str(s); });
  };
  auto integers = [&](const char* name, const std::vector<int32_t>& items) {
    WriteArray(w, name, items, [&](int32_t v) { w.Int(v); });
  };
  // The map is walked in key order, so equal dictionaries give equal text.
  auto dictionary = [&](const char* name, const std::map<std::string, int32_t>& items) {
    w.Key(name);
    w.Open('{');
    for (const auto& [key, value] : items) {
      w.Key(key);
      w.Int(value);
    }
    w.Close('}');
  };
  w.Open('{');
  w.Key("SavedCompatibilityVersion");
  w.Int(r.SavedCompatibilityVersion);
  w.Key("GridWidth");
  w.Int(r.GridWidth);
  w.Key("GridHeight");
  w.Int(r.GridHeight);
  strings("ManagedWords", r.ManagedWords);
  w.Key("LetterRatio");
  w.Float(r.LetterRatio);
  w.Key("Inversed");
  w.Bool(r.Inversed);
  w.Key("ActualWidth");
  w.Int(r.ActualWidth);
  w.Key("ActualHeight");
  w.Int(r.ActualHeight);
  // Each letter becomes a string of its own, which TextChar expects when reading.
  WriteArray(w, "Words", r.Words, [&](char16_t c) { w.Str(CharText(c)); });
  integers("WordsLength", r.WordsLength);
  integers("WordsStartIndex", r.WordsStartIndex);
  WriteArray(w, "WordsUsedIndices", r.WordsUsedIndices, [&](const IdOrientationAndDirection& u) {
    w.Open('{');
    w.Key("id");
    w.Int(u.id);
    w.Key("isHorizontal");
    w.Bool(u.isHorizontal);
    w.Key("isReversed");
    w.Bool(u.isReversed);
    w.Key("orderId");
    w.Int(u.orderId);
    w.Key("isCoin");
    w.Bool(u.isCoin);
    w.Close('}');
  });
  strings("CurrentGridWords", r.CurrentGridWords);
  integers("CurrentGridIds", r.CurrentGridIds);
  strings("WordsFound", r.WordsFound);
  strings("BonusWordsFound", r.BonusWordsFound);
  w.Key("CurrentGridStarsGainFromBonusWords");
  w.Int(r.CurrentGridStarsGainFromBonusWords);
  w.Key("CurrentGridBonusWordsAlreadyConsumedForStarGainCount");
  w.Int(r.CurrentGridBonusWordsAlreadyConsumedForStarGainCount);
  w.Key("CurrentLevel");
  w.Int(r.CurrentLevel);
  dictionary("LineDic", r.LineDic);
  dictionary("ColumnDic", r.ColumnDic);
  WriteArray(w, "CellSaveData", r.CellSaveData, [&](const CellSaveData& c) { WriteCell(w, c); });
  WriteArray(w, "TopCellSaveData", r.TopCellSaveData, [&](const std::vector<CellSaveData>& row) {
    w.Open('[');
    for (const auto& c : row) WriteCell(w, c);
    w.Close(']');
  });
  w.Key("GameZoneRatio");
  w.Float(r.GameZoneRatio);
  w.Key("Seed");
  w.UInt(r.Seed);
  w.Key("LevelType");
  w.Int(r.LevelType);
  w.Key("CoinsToFind");
  w.Int(r.CoinsToFind);
  w.Key("CoinsFound");
  w.Int(r.CoinsFound);
  w.Key("TimerRemainingTime");
  w.Float(r.TimerRemainingTime);
  w.Key("TimerSave");
  w.Open('{');
  w.Key("IsTimeUsed");
  w.Bool(r.TimerSave.IsTimeUsed);
  w.Key("remainingtime");
  w.Str(FormatDuration(r.TimerSave.remainingtime));
  w.Key("duration");
  w.Str(FormatDuration(r.TimerSave.duration));
  w.Close('}');
  w.Close('}');
  return out;
}

// Missing members become zero, false or empty, and unknown ones are ignored, so "{}" parses
// without error. ValidateProtoSaveData then refuses it, because its grid size of 0 is out of
// range. Callers should expect both JSON exceptions and std::invalid_argument, which comes from
// the letters and the durations.
ProtoSaveData ParseProtoSaveData(const std::string& text) {
  const Json j = engine::io::ParseJson(text);
  if (!j.is_object()) throw Json::type_error::create(302, "a level checkpoint must be an object", &j);
  ProtoSaveData r;
  r.SavedCompatibilityVersion = Member<int32_t>(j, "SavedCompatibilityVersion", 0);
  r.GridWidth = Member<int32_t>(j, "GridWidth", 0);
  r.GridHeight = Member<int32_t>(j, "GridHeight", 0);
  r.ManagedWords = Strings(j, "ManagedWords");
  r.LetterRatio = Member<float>(j, "LetterRatio", 0);
  r.Inversed = Member<bool>(j, "Inversed", false);
  r.ActualWidth = Member<int32_t>(j, "ActualWidth", 0);
  r.ActualHeight = Member<int32_t>(j, "ActualHeight", 0);
  for (const auto& c : Strings(j, "Words")) r.Words.push_back(TextChar(c));
  r.WordsLength = Integers(j, "WordsLength");
  r.WordsStartIndex = Integers(j, "WordsStartIndex");
  if (const auto* used = Array(j, "WordsUsedIndices")) {
    for (const auto& u : *used) {
      if (!u.is_object()) throw Json::type_error::create(302, "a placement must be an object", &u);
      r.WordsUsedIndices.push_back({Member<int32_t>(u, "id", 0), Member<bool>(u, "isHorizontal", false),
                                    Member<bool>(u, "isReversed", false), Member<int32_t>(u, "orderId", 0),
                                    Member<bool>(u, "isCoin", false)});
    }
  }
  r.CurrentGridWords = Strings(j, "CurrentGridWords");
  r.CurrentGridIds = Integers(j, "CurrentGridIds");
  r.WordsFound = Strings(j, "WordsFound");
  r.BonusWordsFound = Strings(j, "BonusWordsFound");
  r.CurrentGridStarsGainFromBonusWords = Member<int32_t>(j, "CurrentGridStarsGainFromBonusWords", 0);
  r.CurrentGridBonusWordsAlreadyConsumedForStarGainCount =
      Member<int32_t>(j, "CurrentGridBonusWordsAlreadyConsumedForStarGainCount", 0);
  r.CurrentLevel = Member<int32_t>(j, "CurrentLevel", 0);
  r.LineDic = Dictionary(j, "LineDic");
  r.ColumnDic = Dictionary(j, "ColumnDic");
  if (const auto* cells = Array(j, "CellSaveData")) {
    for (const auto& c : *cells) r.CellSaveData.push_back(Cell(c));
  }
  if (const auto* rows = Array(j, "TopCellSaveData")) {
    for (const auto& row : *rows) {
      if (!row.is_array()) throw Json::type_error::create(302, "a found-words row must be an array", &row);
      // The row is added before its cells are read, so an empty row is kept. Dropping it would
      // shift the later rows away from the line numbers in LineDic.
      auto& line = r.TopCellSaveData.emplace_back();
      for (const auto& c : row) line.push_back(Cell(c));
    }
  }
  r.GameZoneRatio = Member<float>(j, "GameZoneRatio", 0);
  r.Seed = Member<uint32_t>(j, "Seed", 0);
  r.LevelType = Member<int32_t>(j, "LevelType", 0);
  r.CoinsToFind = Member<int32_t>(j, "CoinsToFind", 0);
  r.CoinsFound = Member<int32_t>(j, "CoinsFound", 0);
  r.TimerRemainingTime = Member<float>(j, "TimerRemainingTime", 0);
  // Without this object the timer keeps the defaults of its own type. With it, a missing duration
  // reads as "00:00:00", which is zero ticks.
  if (const auto* timer = Object(j, "TimerSave")) {
    r.TimerSave.IsTimeUsed = Member<bool>(*timer, "IsTimeUsed", false);
    r.TimerSave.remainingtime = ParseDuration(Member<std::string>(*timer, "remainingtime", "00:00:00"));
    r.TimerSave.duration = ParseDuration(Member<std::string>(*timer, "duration", "00:00:00"));
  }
  return r;
}

// Returns the first mismatch found, or nullopt when all checks pass. The order matters, because
// later checks divide by the width and index lists that earlier ones have bounded.
std::optional<std::string> ValidateProtoSaveData(const ProtoSaveData& r) {
  const int64_t width = r.ActualWidth, height = r.ActualHeight;
  // Bounding both sides first keeps the product below at 65,536 or less, and a width of at least 1
  // allows the division by it in the cell loop.
  if (!InRange(width, 1, kMaxGridSide + 1) || !InRange(height, 1, kMaxGridSide + 1)) return "the grid size is outside 1.." + std::to_string(kMaxGridSide);
  if (static_cast<int64_t>(r.CellSaveData.size()) != width * height) return "the grid holds another number of cells than its size";
  const size_t placed = r.WordsLength.size();
  if (r.WordsStartIndex.size() != placed || r.WordsUsedIndices.size() != placed) {
    return "the placed words' lengths, starts and placements differ in number";
  }
  for (size_t i = 0; i < placed; ++i) {
    const int64_t start = r.WordsStartIndex[i], length = r.WordsLength[i];
    // Words is one flat run of letters, and each placed word is a slice of it. With 10 letters,
    // start 7 and length 3 end exactly at 10 and pass, while length 4 is refused. The 64-bit sum
    // cannot overflow.
    if (length < 1 || start < 0 || start + length > static_cast<int64_t>(r.Words.size())) {
      return "a placed word lies outside the letters";
    }
  }
  std::set<int32_t> placementIds;
  for (const auto& u : r.WordsUsedIndices) {
    if (!InRange(u.id, 0, static_cast<int64_t>(placed))) return "a placement's word id is past the list";
    placementIds.insert(u.id);
  }
  // There are as many placements as placed words and their ids are in range, so a full set means
  // each word is named exactly once. Ids 0, 2, 2 for three words leave a set of two and fail.
  if (placementIds.size() != placed) return "two placements name one word";
  if (r.CurrentGridWords.size() != r.CurrentGridIds.size()) return "the remaining words and their ids differ in number";
  for (int32_t id : r.CurrentGridIds) {
    if (!InRange(id, 0, static_cast<int64_t>(placed))) return "a remaining word's id is past the list";
  }
  // A cell's word id is bounded by ManagedWords, unlike the ids above, which are bounded by the
  // number of placed words.
  const auto levelWords = static_cast<int64_t>(r.ManagedWords.size());
  auto checkCell = [&](const CellSaveData& c) -> std::optional<std::string> {
    if (!InRange(c.LetterState, 0, 9)) return "a cell's letter state is not one of the nine";
    // A coin cell carries -1 as word id.
    if (!InRange(c.WordId, -1, levelWords)) return "a cell's word id is past the list";
    return std::nullopt;
  };
  for (size_t i = 0; i < r.CellSaveData.size(); ++i) {
    const auto& c = r.CellSaveData[i];
    if (auto error = checkCell(c)) return error;
    // The cells are stored row by row: with a width of 5, index 7 must hold X 2 and Y 1.
    if (c.X != static_cast<int64_t>(i) % width || c.Y != static_cast<int64_t>(i) / width) {
      return "a grid cell's position is not its place in the grid";
    }
  }
  // The display rows may differ in length, so each is checked against its own size: X is the place
  // in the row and Y the row's number.
  for (size_t line = 0; line < r.TopCellSaveData.size(); ++line) {
    const auto& row = r.TopCellSaveData[line];
    for (size_t k = 0; k < row.size(); ++k) {
      if (auto error = checkCell(row[k])) return error;
      if (row[k].X != static_cast<int64_t>(k) || row[k].Y != static_cast<int64_t>(line)) {
        return "a found-words cell's position is not its place in the display";
      }
    }
  }
  for (const auto& [word, line] : r.LineDic) {
    const auto column = r.ColumnDic.find(word);
    if (column == r.ColumnDic.end()) return "a word has a line but no column";
    // Must come before the row is fetched, since the line is used as an index there.
    if (!InRange(line, 0, static_cast<int64_t>(r.TopCellSaveData.size()))) return "a word's line is outside the display";
    const auto& row = r.TopCellSaveData[static_cast<size_t>(line)];
    // Counted in UTF-16 units rather than bytes, because an accented letter can take two bytes in
    // UTF-8 but one cell in the row.
    const int64_t length = static_cast<int64_t>(Board::Utf16Length(word));
    // A word of 4 letters at column 2 needs a row of at least 6 cells.
    if (column->second < 0 || column->second + length > static_cast<int64_t>(row.size())) {
      return "a word's letters lie outside its line";
    }
  }
  // Works on a copy, so the checkpoint stays untouched. Only a to z change, and the bytes of other
  // UTF-8 letters pass through: "chat" is looked up as "CHAT".
  auto upper = [](std::string text) {
    for (char& c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return text;
  };
  // The loop over LineDic has already checked its entries, so finding the word there also means
  // that it has a column and that its letters fit the row.
  for (const auto& word : r.CurrentGridWords) {
    if (!r.LineDic.count(upper(word))) return "a remaining word has no place in the display";
  }
  for (const auto& word : r.WordsFound) {
    if (!r.LineDic.count(upper(word))) return "a found word has no place in the display";
  }
  return std::nullopt;
}

}  // namespace Lettora::Scripts::Runtime::Proto
