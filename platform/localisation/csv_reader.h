#pragma once
/// A reader of the localisation table's CSV text, with the table's rules built in:
///
/// - fields separated by ",", records ended by LF, CR or CR LF;
/// - a field may be quoted with '"'; inside, '""' is one quote and commas and
///   line ends belong to the field, so a quoted text may span lines;
/// - unquoted fields lose leading and trailing spaces, tabs and the space
///   separators above U+00FF (U+00A0 stays); quoted fields keep every character;
/// - a line that begins with "#" is a comment; empty lines are skipped;
/// - the first record is the header; its names are unique without regard to
///   letter case, and an empty or blank name becomes "Column<position>";
/// - every record has exactly as many fields as the header.
///
/// A record that breaks these rules raises MalformedCsvException at that
/// record; a repeated header name raises DuplicateCsvHeaderException. Records
/// read before the bad one have already been handed out.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Localization {

/// Any error of the reader.
class CsvException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Broken quoting or a field count that differs from the header's.
class MalformedCsvException : public CsvException {
 public:
  MalformedCsvException(size_t line, size_t recordIndex, const std::string& reason);
  /// 1-based line on which the bad record starts.
  size_t Line() const { return line_; }
  /// 0-based index of the bad record, the header being record 0.
  size_t RecordIndex() const { return recordIndex_; }

 private:
  size_t line_;
  size_t recordIndex_;
};

class DuplicateCsvHeaderException : public CsvException {
 public:
  explicit DuplicateCsvHeaderException(const std::string& name);
};

/// Reads one CSV text record by record. The text must outlive the reader.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}

  /// Reads the header on the first call; empty when the text holds no record.
  const std::vector<std::string>& Headers();
  /// Position of the first header equal to `name` (exact comparison); -1 when none.
  int FindHeader(std::string_view name);
  /// Reads the next record into Record(); false at the end of the text.
  bool ReadRecord();
  const std::vector<std::string>& Record() const { return record_; }

 private:
  /// Reads the fields of the next record that is not a comment or empty line.
  bool ReadFields(std::vector<std::string>& fields);
  void ReadField(std::vector<std::string>& fields, size_t startLine);
  bool AtLineEnd() const;
  void SkipLineEnd();
  [[noreturn]] void Malformed(size_t line, const std::string& reason) const;

  std::string_view text_;
  size_t pos_ = 0;
  size_t line_ = 1;
  size_t recordStartLine_ = 1;
  size_t recordIndex_ = 0;
  bool headerRead_ = false;
  std::vector<std::string> headers_;
  std::vector<std::string> record_;
};

/// Length of the white space that an unquoted field loses, at the start of `text` (bytes).
size_t CsvLeadingSpace(std::string_view text);
/// The same at the end of `text`.
size_t CsvTrailingSpace(std::string_view text);

}  // namespace Localization
