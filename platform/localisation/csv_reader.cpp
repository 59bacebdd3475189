/*
 * Walks the text once from front to back with a single position, so records come out in order and
 * cannot be read again. Headers takes the first record and ReadRecord the later ones; both go
 * through ReadFields, which skips lines without a record and calls ReadField until the line or the
 * text ends. ReadField leaves the position on a comma, a line end or the end of the text, and
 * ReadFields relies on that. The line count moves with the position, so errors can name the line
 * where a record began.
 */
#include "platform/localisation/csv_reader.h"

#include <set>

#include "engine/core/text.h"

namespace Localization {

namespace {

constexpr char kDelimiter = ',';
constexpr char kQuote = '"';
constexpr char kComment = '#';

/// Byte length of a space separator above U+00FF encoded at `text[i]`, else 0.
/// These are U+1680, U+2000–U+200A, U+202F, U+205F and U+3000, all three bytes long.
size_t WideSpaceAt(std::string_view text, size_t i) {
  // Keeps the reads at i + 1 and i + 2 inside the text; a sequence cut short is no space.
  if (i + 3 > text.size()) return 0;
  // Unsigned, since 0xE1 in a signed char would be negative and match nothing.
  const auto b0 = static_cast<unsigned char>(text[i]);
  const auto b1 = static_cast<unsigned char>(text[i + 1]);
  const auto b2 = static_cast<unsigned char>(text[i + 2]);
  const bool space = (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) ||                  // U+1680
                     (b0 == 0xE2 && b1 == 0x80 && (b2 <= 0x8A || b2 == 0xAF)) ||  // U+2000–200A, U+202F
                     (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) ||                  // U+205F
                     (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80);                    // U+3000
  // The U+2000 range above limits b2 only from above, so this lower limit turns away bytes such as
  // E2 80 41.
  return space && b2 >= 0x80 ? 3 : 0;
}

bool IsNarrowSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

MalformedCsvException::MalformedCsvException(size_t line, size_t recordIndex, const std::string& reason)
    : CsvException("Malformed CSV at line " + std::to_string(line) + " (record " + std::to_string(recordIndex) +
                   "): " + reason),
      line_(line),
      recordIndex_(recordIndex) {}

DuplicateCsvHeaderException::DuplicateCsvHeaderException(const std::string& name)
    : CsvException("Duplicate CSV header name \"" + name + "\"") {}

size_t CsvLeadingSpace(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (IsNarrowSpace(text[i])) {
      ++i;
    } else if (const size_t wide = WideSpaceAt(text, i)) {
      i += wide;
    } else {
      break;
    }
  }
  return i;
}

size_t CsvTrailingSpace(std::string_view text) {
  size_t end = text.size();
  while (end > 0) {
    if (IsNarrowSpace(text[end - 1])) {
      --end;
    } else if (end >= 3 && WideSpaceAt(text, end - 3)) {
      end -= 3;
    } else {
      break;
    }
  }
  return text.size() - end;
}

const std::vector<std::string>& CsvReader::Headers() {
  if (headerRead_) return headers_;
  headerRead_ = true;
  if (!ReadFields(headers_)) return headers_;
  std::set<std::string> seen;
  for (size_t i = 0; i < headers_.size(); ++i) {
    std::string& name = headers_[i];
    if (CsvLeadingSpace(name) == name.size()) name = "Column" + std::to_string(i);
    // Generated names take part too: in "Column1,," the empty second name becomes "Column1" and is
    // refused as a repeat.
    if (!seen.insert(engine::core::ToUpperInvariant(name)).second) throw DuplicateCsvHeaderException(name);
  }
  // Set only after the header is accepted, so an unclosed quote in the header is reported as
  // record 0.
  recordIndex_ = 1;
  return headers_;
}

int CsvReader::FindHeader(std::string_view name) {
  const auto& headers = Headers();
  for (size_t i = 0; i < headers.size(); ++i) {
    if (headers[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool CsvReader::ReadRecord() {
  Headers();
  // At the end of the text Record() keeps the last record, as fields are cleared only once a new
  // one is found.
  if (!ReadFields(record_)) return false;
  // Checked before the index moves on, so the error carries this record's own index.
  if (record_.size() != headers_.size()) {
    Malformed(recordStartLine_, "the record has " + std::to_string(record_.size()) + " fields, the header " +
                                    std::to_string(headers_.size()));
  }
  ++recordIndex_;
  return true;
}

bool CsvReader::AtLineEnd() const { return pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r'); }

void CsvReader::SkipLineEnd() {
  // Steps over the CR of a CR LF pair, so that the pair counts as one line. The caller must
  // already stand on a line end.
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

bool CsvReader::ReadFields(std::vector<std::string>& fields) {
  // Only a "#" or line end in the first position is skipped; a line holding one space is a record
  // with one empty field.
  while (true) {
    if (pos_ >= text_.size()) return false;
    if (AtLineEnd()) {
      SkipLineEnd();
    } else if (text_[pos_] == kComment) {
      while (pos_ < text_.size() && !AtLineEnd()) ++pos_;
      if (pos_ < text_.size()) SkipLineEnd();
    } else {
      break;
    }
  }
  recordStartLine_ = line_;
  fields.clear();
  while (true) {
    ReadField(fields, recordStartLine_);
    if (pos_ >= text_.size()) break;
    if (text_[pos_] == kDelimiter) {
      ++pos_;
      if (pos_ < text_.size()) continue;
      // A delimiter at the very end still opens one last, empty field.
      fields.emplace_back();
      break;
    }
    SkipLineEnd();
    break;
  }
  return true;
}

void CsvReader::ReadField(std::vector<std::string>& fields, size_t startLine) {
  const size_t lead = CsvLeadingSpace(text_.substr(pos_));
  if (pos_ + lead < text_.size() && text_[pos_ + lead] == kQuote) {
    pos_ += lead + 1;
    std::string value;
    while (true) {
      if (pos_ >= text_.size()) Malformed(startLine, "a quoted field is not closed");
      const char c = text_[pos_];
      if (c == kQuote) {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == kQuote) {
          value += kQuote;
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      // Counts CR LF once, at its LF, and a lone CR at once.
      if (c == '\n' || (c == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n'))) ++line_;
      value += c;
      ++pos_;
    }
    pos_ += CsvLeadingSpace(text_.substr(pos_));
    if (pos_ < text_.size() && text_[pos_] != kDelimiter && !AtLineEnd()) {
      Malformed(startLine, "unexpected text after a closing quote");
    }
    fields.push_back(std::move(value));
    return;
  }
  size_t end = pos_;
  while (end < text_.size() && text_[end] != kDelimiter && text_[end] != '\n' && text_[end] != '\r') ++end;
  std::string_view raw = text_.substr(pos_, end - pos_);
  raw.remove_prefix(CsvLeadingSpace(raw));
  // Measured on the already shortened view: a field of three spaces loses 3, then 0, where two
  // lengths taken beforehand would add up to 6.
  raw.remove_suffix(CsvTrailingSpace(raw));
  fields.emplace_back(raw);
  pos_ = end;
}

void CsvReader::Malformed(size_t line, const std::string& reason) const {
  throw MalformedCsvException(line, recordIndex_, reason);
}

}  // namespace Localization
