// Rich-text markup parsing and the fixed-proportion text layout.

#include "engine/scene/rich_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine::scene {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first. The length never changes, so positions in the result are valid in the source too.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view Unquote(std::string_view text) {
  text = Trim(text);
  // Strips one pair of matching quotes; the size check keeps a lone quote character from counting
  // as both ends.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The value of `name="value"` inside a tag's attribute text; empty when absent.
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view name) {
  // The search runs on a lowered copy, so `name` must be given in lower case; the value is cut
  // from the original text and keeps its case.
  const std::string lower = Lower(attributes);
  size_t at = lower.find(std::string(name) + "=");
  if (at == std::string::npos) return std::nullopt;
  std::string_view rest = attributes.substr(at + name.size() + 1);
  if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
    const size_t end = rest.find(rest.front(), 1);
    // A quoted value may contain spaces; without a closing quote it runs to the end of the text.
    return rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
  }
  return rest.substr(0, rest.find(' '));
}

/// Decodes one UTF-8 code point; an ill-formed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the number of continuation bytes, 0 to 3, or -1 for a byte that
  // cannot start a sequence.
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return lead;
  }
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits, 5, 4 or 3 of them for 1, 2 or 3 extra bytes. C3 A9 gives
  // 3, then 3 × 64 + 0x29 = 0xE9.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      // Skips just the lead byte, so the byte that broke the sequence is decoded afresh on the
      // next call.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Collects characters while the style stays the same and turns them into a run when it changes or
// a break or sprite intervenes. The counters and stacks remember enclosing tags, so a closing tag
// returns to the outer value. Flush must be called after the last character, or the tail is lost.
class Parser {
 public:
  explicit Parser(ParsedText& out) : out_(out) {}

  void Char(char c) {
    current_.push_back(c);
    out_.plain.push_back(c);
  }
  void Break() {
    // The pending text goes out first, keeping the runs in source order. The break itself is a run
    // and adds nothing to `plain`.
    Flush();
    TextRun run;
    run.lineBreak = true;
    run.style = style_;
    out_.runs.push_back(std::move(run));
  }
  /// True when the tag is one of ours and was applied.
  bool Tag(std::string_view body) {
    // A tag is refused before any counter, stack or run is touched, so the caller can print its
    // text literally without side effects.
    body = Trim(body);
    if (body.empty()) return false;
    const bool closing = body.front() == '/';
    if (closing) body.remove_prefix(1);
    const size_t nameEnd = body.find_first_of("= ");
    const std::string name = Lower(body.substr(0, nameEnd));
    const std::string_view value = nameEnd != std::string_view::npos && body[nameEnd] == '='
                                       ? Unquote(body.substr(nameEnd + 1))
                                       : std::string_view{};
    if (name == "br" && !closing) {
      Break();
      return true;
    }
    if (name == "sprite" && !closing) {
      std::string key;
      // Accepts both `sprite name="coin"` and `sprite=coin`; the attribute wins, and the short
      // form ends at the first space.
      if (auto named = Attribute(body, "name")) {
        key = std::string(Unquote(*named));
      } else if (!value.empty()) {
        key = std::string(value.substr(0, value.find(' ')));
      }
      if (key.empty()) return false;
      Flush();
      TextRun run;
      run.sprite = std::move(key);
      run.style = style_;
      out_.runs.push_back(std::move(run));
      return true;
    }
    TextStyle next = style_;
    if (name == "b" || name == "i" || name == "u" || name == "s") {
      // Depths rather than flags: in `<b><b>x</b>y</b>` the y is still bold. A stray closing tag
      // stays at 0 and cannot cancel a later opening one.
      int& depth = name == "b" ? bold_ : name == "i" ? italic_ : name == "u" ? underline_ : strike_;
      depth = closing ? std::max(0, depth - 1) : depth + 1;
      next.bold = bold_ > 0;
      next.italic = italic_ > 0;
      next.underline = underline_ > 0;
      next.strikethrough = strike_ > 0;
    } else if (name == "color") {
      if (closing) {
        if (!colors_.empty()) colors_.pop_back();
      } else {
        auto color = ParseColor(value);
        if (!color) return false;
        colors_.push_back(*color);
      }
      next.color = colors_.empty() ? std::nullopt : std::optional<core::Color>(colors_.back());
    } else if (name == "alpha" && !closing) {
      if (value.size() != 3 || value.front() != '#') return false;
      const int hi = HexDigit(value[1]);
      const int lo = HexDigit(value[2]);
      if (hi < 0 || lo < 0) return false;
      // Two hex digits over 255: #80 is 128 / 255, about 0.5. There is no stack here, so the alpha
      // holds until the next alpha tag.
      next.alpha = static_cast<float>(hi * 16 + lo) / 255.0f;
    } else if (name == "size") {
      if (closing) {
        if (!sizes_.empty()) sizes_.pop_back();
      } else {
        if (value.empty()) return false;
        const std::string number(value.back() == '%' ? value.substr(0, value.size() - 1) : value);
        char* end = nullptr;
        const float amount = std::strtof(number.c_str(), &end);
        if (end == number.c_str()) return false;
        sizes_.push_back(value.back() == '%' ? -amount / 100.0f : amount);  // negative: relative
      }
      // Both fields are reset before one is set, because layout prefers an absolute size and a
      // leftover one would hide the scale. `150%` is stored as -1.5 and read back as scale 1.5;
      // `30` becomes size 30.
      next.size.reset();
      next.sizeScale = 1;
      if (!sizes_.empty()) {
        if (sizes_.back() < 0) {
          next.sizeScale = -sizes_.back();
        } else {
          next.size = sizes_.back();
        }
      }
    } else if (name == "voffset") {
      if (closing) {
        if (!voffsets_.empty()) voffsets_.pop_back();
      } else {
        const bool ems = value.ends_with("em");
        const std::string_view amount = ems || value.ends_with("px") ? value.substr(0, value.size() - 2) : value;
        const std::string number(amount);
        char* end = nullptr;
        const float offset = std::strtof(number.c_str(), &end);
        // The whole number must be consumed once the unit is cut off: `0.5em` is stored as 0.5 in
        // ems, while `5pt` is refused.
        if (number.empty() || end != number.c_str() + number.size()) return false;
        voffsets_.push_back({offset, ems});
      }
      next.voffset = voffsets_.empty() ? 0 : voffsets_.back().first;
      next.voffsetInEms = !voffsets_.empty() && voffsets_.back().second;
    } else if (name == "link") {
      if (closing) {
        if (!links_.empty()) links_.pop_back();
      } else {
        // The style stores an index into linkIds, so two links with the same id remain distinct,
        // and closing an inner link returns to the outer one.
        links_.push_back(static_cast<int>(out_.linkIds.size()));
        out_.linkIds.emplace_back(value);
      }
      next.link = links_.empty() ? -1 : links_.back();
    } else {
      return false;
    }
    // A tag that changes nothing does not split the run. Otherwise the old text is flushed first,
    // since Flush stamps it with the current style_.
    if (!(next == style_)) {
      Flush();
      style_ = next;
    }
    return true;
  }
  void Flush() {
    if (current_.empty()) return;
    TextRun run;
    run.text = std::move(current_);
    run.style = style_;
    out_.runs.push_back(std::move(run));
    // A moved-from string has an unspecified value, so it is emptied explicitly before reuse.
    current_.clear();
  }

 private:
  ParsedText& out_;
  TextStyle style_;
  std::string current_;
  int bold_ = 0, italic_ = 0, underline_ = 0, strike_ = 0;
  std::vector<core::Color> colors_;
  std::vector<float> sizes_;
  std::vector<int> links_;
  std::vector<std::pair<float, bool>> voffsets_;  ///< amount, in ems
};

}  // namespace

std::optional<core::Color> ParseColor(std::string_view text) {
  text = Unquote(text);
  if (!text.empty() && text.front() == '#') {
    const std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (char c : hex) {
      if (HexDigit(c) < 0) return std::nullopt;
    }
    auto channel = [&](size_t at, size_t digits) {
      // A single digit is doubled by the factor 17: 8 becomes 136, which is 0x88, so #fff and
      // #ffffff give the same white.
      const int v = digits == 1 ? HexDigit(hex[at]) * 17 : HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1]);
      return static_cast<float>(v) / 255.0f;
    };
    if (hex.size() == 3) return core::Color{channel(0, 1), channel(1, 1), channel(2, 1), 1};
    return core::Color{channel(0, 2), channel(2, 2), channel(4, 2), hex.size() == 8 ? channel(6, 2) : 1};
  }
  const std::string name = Lower(text);
  if (name == "black") return core::Color{0, 0, 0, 1};
  if (name == "blue") return core::Color{0, 0, 1, 1};
  if (name == "green") return core::Color{0, 1, 0, 1};
  if (name == "orange") return core::Color{1, 0.5f, 0, 1};
  if (name == "purple") return core::Color{0.63f, 0.13f, 0.94f, 1};
  if (name == "red") return core::Color{1, 0, 0, 1};
  if (name == "white") return core::Color{1, 1, 1, 1};
  if (name == "yellow") return core::Color{1, 1, 0, 1};
  return std::nullopt;
}

ParsedText ParseRichText(std::string_view markup, bool rich) {
  ParsedText out;
  Parser parser(out);
  for (size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    // Newlines break the line even when markup is off.
    if (c == '\n') {
      parser.Break();
      continue;
    }
    if (rich && c == '<') {
      const size_t end = markup.find('>', i + 1);
      // An unclosed or refused tag falls through to Char, which prints the `<`; scanning goes on
      // with the next character, so later tags still work.
      if (end != std::string_view::npos && parser.Tag(markup.substr(i + 1, end - i - 1))) {
        // Lands on the `>`, and the loop's increment steps past it.
        i = end;
        continue;
      }
    }
    parser.Char(c);
  }
  parser.Flush();
  return out;
}

const FontRef& DefaultFont() {
  // Built on first use and kept for the life of the program, so the returned reference stays
  // valid.
  static const FontRef font = std::make_shared<const FontAsset>(FontAsset{.key = "Default"});
  return font;
}

float FixedTextMeasurer::Advance(const FontAsset& font, char32_t codePoint, float fontSize, bool bold) const {
  const float em = codePoint == U' ' ? font.spaceAdvance : font.advance;
  return fontSize * em * (bold ? font.boldWidthScale : 1.0f);
}

FontMetrics FixedTextMeasurer::Metrics(const FontAsset& font, float fontSize) const {
  // Descent counts as a positive distance below the baseline, as it is added to the line height.
  return {font.ascent * fontSize, font.descent * fontSize, (font.ascent + font.descent + font.lineGap) * fontSize};
}

// Works in three passes: runs become a flat list of items with their own metrics, the items are
// cut into lines, and the lines are placed from the top down. Items refer back to their run by
// index, so the result belongs to this ParsedText.
TextLayout LayoutText(const ParsedText& text, const TextLayoutSettings& settings, const ITextMeasurer& measurer) {
  const FontAsset& font = settings.font ? *settings.font : *DefaultFont();
  struct Item {
    GlyphBox box;
    float advance = 0;
    float height = 0;
    float ascent = 0;
    float raise = 0;
    bool space = false;
    bool lineBreak = false;
  };
  std::vector<Item> items;
  for (size_t r = 0; r < text.runs.size(); ++r) {
    const TextRun& run = text.runs[r];
    // An absolute size wins; otherwise the scale applies to the base size, so 40 at scale 0.5
    // gives 20.
    const float size = run.style.size.value_or(settings.fontSize * run.style.sizeScale);
    const FontMetrics metrics = measurer.Metrics(font, size);
    const float height = metrics.lineHeight;
    if (run.lineBreak) {
      Item item;
      item.lineBreak = true;
      item.height = height;
      item.ascent = metrics.ascent;
      item.box.run = static_cast<int>(r);
      items.push_back(item);
      continue;
    }
    if (!run.sprite.empty()) {
      Item item;
      item.advance = size;
      item.height = height;
      item.ascent = metrics.ascent;
      item.box.run = static_cast<int>(r);
      item.box.link = run.style.link;
      items.push_back(item);
      continue;
    }
    for (size_t i = 0; i < run.text.size();) {
      Item item;
      item.box.codePoint = NextCodePoint(run.text, i);
      item.box.run = static_cast<int>(r);
      item.box.link = run.style.link;
      item.advance = measurer.Advance(font, item.box.codePoint, size, run.style.bold);
      item.height = height;
      item.ascent = metrics.ascent;
      item.raise = run.style.Raise(size);
      item.space = item.box.codePoint == U' ';
      items.push_back(item);
    }
  }

  // Lines: greedy, breaking after the last space that keeps the line inside the width.
  struct Line {
    size_t begin, end;
    float width, height, ascent;
  };
  std::vector<Line> lines;
  const float maxWidth = settings.rect.width;
  size_t begin = 0;
  // The comparison includes the end, so empty text still gives one line, and text ending in a
  // break gives an empty last line. A finished line sets `next` to one past the item count, which
  // ends the loop.
  while (begin <= items.size()) {
    float x = 0;
    size_t i = begin;
    size_t lastSpace = SIZE_MAX;
    size_t end = items.size();
    size_t next = items.size() + 1;
    for (; i < items.size(); ++i) {
      if (items[i].lineBreak) {
        end = i;
        next = i + 1;
        break;
      }
      // Requiring i > begin puts at least one item on a line, so a glyph wider than the rectangle
      // cannot stall the loop. Spaces never start a wrap, and the small margin absorbs rounding.
      // With advances of 2 and width 8, `ab cd` overflows at d and breaks at the space.
      if (settings.wordWrap && i > begin && !items[i].space && x + items[i].advance > maxWidth + 1e-3f) {
        if (lastSpace != SIZE_MAX) {
          end = lastSpace;
          // The space broken at belongs to neither line; without one, the word is split before the
          // item that did not fit.
          next = lastSpace + 1;
        } else {
          end = i;
          next = i;
        }
        break;
      }
      if (items[i].space) lastSpace = i;
      x += items[i].advance;
    }
    if (i == items.size()) {
      end = items.size();
      next = items.size() + 1;
    }
    float width = 0;
    const FontMetrics base = measurer.Metrics(font, settings.fontSize);
    // The base font size sets a minimum, so smaller text does not tighten the line.
    float height = base.lineHeight;
    float ascent = base.ascent;
    // Trailing spaces are left out of the width, so they do not shift centred or right-aligned
    // text, but they still get glyph boxes below.
    size_t visibleEnd = end;
    while (visibleEnd > begin && items[visibleEnd - 1].space) --visibleEnd;
    for (size_t k = begin; k < end; ++k) {
      height = std::max(height, items[k].height);
      ascent = std::max(ascent, items[k].ascent);
    }
    for (size_t k = begin; k < visibleEnd; ++k) width += items[k].advance;
    // The break lies outside the line's range, yet its style counts, so an empty line in a large
    // size is as tall as its text would be.
    if (end < items.size() && items[end].lineBreak) {
      height = std::max(height, items[end].height);
      ascent = std::max(ascent, items[end].ascent);
    }
    lines.push_back({begin, end, width, height, ascent});
    begin = next;
  }

  TextLayout layout;
  layout.lineCount = static_cast<int>(lines.size());
  layout.fontSize = settings.fontSize;
  float total = 0;
  float widest = 0;
  for (const Line& line : lines) {
    total += line.height;
    widest = std::max(widest, line.width);
  }
  layout.size = {widest, total};
  const core::Rect& rect = settings.rect;
  float top = rect.y + rect.height;
  // Y grows upwards, so lowering the block subtracts: 60 of text in a height of 100 starts 20
  // below the top. Taller text gives a negative remainder and sticks out equally at both ends.
  if (settings.alignment.vertical == VerticalAlignment::Middle) top -= (rect.height - total) * 0.5f;
  if (settings.alignment.vertical == VerticalAlignment::Bottom) top -= rect.height - total;
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float x = rect.x;
    if (settings.alignment.horizontal == HorizontalAlignment::Center) x += (rect.width - line.width) * 0.5f;
    if (settings.alignment.horizontal == HorizontalAlignment::Right) x += rect.width - line.width;
    layout.lines.push_back({top, top - line.ascent, line.height, line.width});
    for (size_t k = line.begin; k < line.end; ++k) {
      GlyphBox box = items[k].box;
      // The box spans the full line height whatever the glyph's own size; a raise shifts this box
      // alone, not the line.
      box.rect = {x, top - line.height + items[k].raise, items[k].advance, line.height};
      box.line = static_cast<int>(l);
      // Breaks and the spaces dropped at a wrap get no box, so indices here do not match positions
      // in the plain text.
      layout.glyphs.push_back(box);
      x += items[k].advance;
    }
    top -= line.height;
  }
  return layout;
}

}  // namespace engine::scene
