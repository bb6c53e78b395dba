#pragma once
// KVL::detail::PlainTable: the XML text of one table load when it has the plain shape that nearly
// every design table has, read straight off the text instead of through a parsed document. The
// document is still there for row classes that ask for a node: it is parsed on the first such
// request.
//
// The plain shape: an optional declaration "<?xml ...?>" at the very start that names no encoding
// but UTF-8; blanks and comments; one "DataList" element whose content is blanks, comments and
// self-closed "Row" elements; ASCII attribute names; attribute values without entity references,
// "<", tabs, line breaks or NUL. Text of that shape is well-formed and parses to a document whose
// root is that "DataList", whose rows are those "Row" elements in both row rules, and whose
// attribute values are their text as written. Anything else, malformed or just unusual, is not
// plain and goes through the document as before.
#include <pugixml.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/data/TableColumns.h"
#include "kvl/data/TableSource.h"

namespace KVL::detail {

namespace plain {

// Character classes: what ends or spoils a run of attribute value text (the quotes, "&", "<" and
// the control characters up to carriage return), and the characters of names.
struct CharClasses {
  bool valueStop[256] = {};
  bool nameChar[256] = {};
  constexpr CharClasses() {
    for (int c = 0; c <= '\r'; ++c) valueStop[c] = true;
    for (const unsigned char c : {'"', '\'', '&', '<'}) valueStop[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) nameChar[c] = nameChar[c - 'A' + 'a'] = true;
    for (int c = '0'; c <= '9'; ++c) nameChar[c] = true;
    for (const unsigned char c : {'_', ':', '-', '.'}) nameChar[c] = true;
  }
};
inline constexpr CharClasses kClasses;

inline bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
inline bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}
inline bool IsNameChar(char c) {
  return kClasses.nameChar[static_cast<unsigned char>(c)];
}

// The first value stop at or after p, or end.
inline const char* FindValueStop(const char* p, const char* const end) {
#if defined(__SSE2__)
  const __m128i controls = _mm_set1_epi8('\r');
  const __m128i quote = _mm_set1_epi8('"'), apostrophe = _mm_set1_epi8('\''),
                amp = _mm_set1_epi8('&'), lt = _mm_set1_epi8('<');
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v, controls), v), _mm_cmpeq_epi8(v, quote)),
        _mm_or_si128(_mm_cmpeq_epi8(v, apostrophe),
                     _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, lt))));
    if (const int mask = _mm_movemask_epi8(hits))
      return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (p != end && !kClasses.valueStop[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// The first character at or after p that is no name character, or end.
inline const char* FindNameEnd(const char* p, const char* const end) {
#if defined(__SSE2__)
  // In range lo..lo+n: (v - lo) wraps to at most n.
  const auto in = [](__m128i v, char lo, char n) {
    const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8(lo));
    return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(n)), d);
  };
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i name =
        _mm_or_si128(_mm_or_si128(in(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 'z' - 'a'),
                                  in(v, '0', ':' - '0')),
                     _mm_or_si128(in(v, '-', '.' - '-'), _mm_cmpeq_epi8(v, _mm_set1_epi8('_'))));
    const int mask = ~_mm_movemask_epi8(name) & 0xFFFF;
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (p != end && IsNameChar(*p)) ++p;
  return p;
}

// Whether a declaration's text (after "<?xml", before "?>") names no encoding but UTF-8.
bool NamesOnlyUtf8(std::string_view declaration);

// Past blanks and comments (a comment ends at the first "-->"); null when a comment is not plain.
const char* SkipBlanks(const char* p, const char* end);

// The names that the rows before had at each attribute position. Rows mostly repeat their columns
// in one order, so the text at a position is first checked against the name there, with its "=" and
// opening quote, in one compare: the walk then needs no search for the name's end.
class NameHints {
 public:
  static constexpr size_t kPositions = 64;
  static constexpr size_t kLongest = 14;  // the name, "=" and the quote fit one 16-byte compare

  // Whether the text at p is the name at the position followed straight by '="'.
  bool Match(size_t position, const char* p, const char* const end) const {
    if (position >= kPositions) return false;
    const Hint& hint = hints_[position];
    if (hint.mask == 0) return false;
#if defined(__SSE2__)
    if (end - p < 16) return false;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i pattern = _mm_load_si128(reinterpret_cast<const __m128i*>(hint.pattern));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, pattern)));
    return (same & hint.mask) == hint.mask;
#else
    return static_cast<size_t>(end - p) >= size_t{hint.length} + 2 &&
           std::memcmp(p, hint.pattern, hint.length + 2) == 0;
#endif
  }
#if defined(__SSE2__)
  // Match for a position below kPositions with 16 bytes to read at p, without a branch.
  bool MatchWithin(size_t position, const char* p) const {
    const Hint& hint = hints_[position];
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i pattern = _mm_load_si128(reinterpret_cast<const __m128i*>(hint.pattern));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, pattern)));
    return ((same & hint.mask) == hint.mask) & (hint.mask != 0);
  }
#endif
  // The name's length at the position; valid after a match.
  size_t Length(size_t position) const {
    return hints_[position].length;
  }

  // Keeps the name found at the position, when '="' follows it straight and it is short enough.
  void Keep(size_t position, const char* name, const char* nameEnd, const char* const end) {
    if (position >= kPositions) return;
    Hint& hint = hints_[position];
    const size_t length = static_cast<size_t>(nameEnd - name);
    hint.mask = 0;
    if (length > kLongest || end - nameEnd < 2 || nameEnd[0] != '=' || nameEnd[1] != '"') return;
    std::memset(hint.pattern, 0, sizeof hint.pattern);
    std::memcpy(hint.pattern, name, length + 2);
    hint.mask = (1u << (length + 2)) - 1;
    hint.length = static_cast<uint32_t>(length);
  }

 private:
  struct Hint {
    alignas(16) char pattern[16];
    unsigned mask = 0;  // one bit per character of the pattern; 0: no hint
    uint32_t length = 0;
  };
  Hint hints_[kPositions];
};

// Past an element's attributes after its name, each told to sink.Attribute(name, value), through
// ">" (closing 1) or "/>" (closing 2); null when they are not plain. With hints, the names are
// checked against those of the element before and kept for the next one.
// With count, the number of attributes it had.
template <class Sink>
const char* WalkAttributes(const char* p, const char* const end, Sink& sink, int& closing,
                           NameHints* hints = nullptr, size_t* count = nullptr) {
  for (size_t position = 0;; ++position) {
    if (count != nullptr) *count = position;
    const char* const before = p;
    while (p != end && IsSpace(*p)) ++p;
    if (p == end) return nullptr;
    const char* name;
    const char* nameEnd;
    char quote;
    const bool hinted = hints != nullptr && p != before && hints->Match(position, p, end);
    if (hinted) {
      name = p;
      nameEnd = p + hints->Length(position);
      p = nameEnd + 2;
      quote = '"';
    } else {
      if (*p == '>') {
        closing = 1;
        return p + 1;
      }
      if (*p == '/') {
        if (end - p < 2 || p[1] != '>') return nullptr;
        closing = 2;
        return p + 2;
      }
      // A name stands after a blank (after the element's name or the value before).
      if (p == before || !IsNameStart(*p)) return nullptr;
      name = p;
      p = FindNameEnd(p, end);
      nameEnd = p;
      if (hints != nullptr) hints->Keep(position, name, nameEnd, end);
      while (p != end && IsSpace(*p)) ++p;
      if (p == end || *p != '=') return nullptr;
      ++p;
      while (p != end && IsSpace(*p)) ++p;
      if (p == end || (*p != '"' && *p != '\'')) return nullptr;
      quote = *p++;
    }
    const char* const value = p;
    for (;;) {
      p = FindValueStop(p, end);
      if (p == end) return nullptr;
      if (*p == quote) break;
      if (*p != '"' && *p != '\'') return nullptr;
      ++p;  // the other quote
    }
    const std::string_view nameText(name, static_cast<size_t>(nameEnd - name));
    const std::string_view valueText(value, static_cast<size_t>(p - value));
    // A sink that numbers columns learns whether the name is the one at the position before.
    if constexpr (requires { sink.Attribute(nameText, valueText, position, true); }) {
      sink.Attribute(nameText, valueText, position, hinted);
    } else {
      sink.Attribute(nameText, valueText);
    }
    ++p;
  }
}

// A row that repeats the row before: count attributes, each a blank, the name hinted at its
// position, '="', a value of no value stop but the apostrophe, and '"', then "/>". Such a row is
// told to sink exactly as WalkAttributes tells it, but its quotes are found a block at a time
// beforehand, so no value's scan waits on the one before. Null, with nothing told, for any other
// row and near the end of the text: WalkAttributes then reads it.
template <class Sink>
const char* WalkRepeatedRow(const char* const p, const char* const end, Sink& sink,
                            const NameHints& hints, size_t count) {
#if defined(__SSE2__)
  constexpr size_t kBlocks = 16;  // rows up to 1 KiB
  if (count == 0 || count > NameHints::kPositions) return nullptr;
  const size_t want = 2 * count;
  // By offset from p: the quotes, a block at a time, written eight at a time.
  uint32_t quotes[2 * NameHints::kPositions + 64 + 8];
  size_t found = 0;
  uint64_t stops = 0;  // value stops other than quotes before the row's last quote
  uint32_t last = 0;
  const __m128i quote = _mm_set1_epi8('"'), controls = _mm_set1_epi8('\r'),
                amp = _mm_set1_epi8('&'), lt = _mm_set1_epi8('<');
  for (size_t b = 0;; ++b) {
    const char* const block = p + 64 * b;
    if (b == kBlocks || end - block < 64) return nullptr;
    uint64_t q = 0;
    __m128i stop[4];
    for (int i = 0; i < 4; ++i) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
      stop[i] = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v, controls), v),
                             _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, lt)));
      q |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)))} << (16 * i);
    }
    const uint32_t base = static_cast<uint32_t>(64 * b);
    // Eight at a time, each write kept only while quotes remain: no branch per quote.
    uint32_t* out = quotes + found;
    while (q != 0) {
      for (int j = 0; j < 8; ++j) {
        *out = base + static_cast<uint32_t>(q == 0 ? 0 : __builtin_ctzll(q));
        out += q != 0;
        q &= q - 1;
      }
    }
    const size_t n = static_cast<size_t>(out - (quotes + found));
    if (found + n >= want) {
      // The row ends in this block: only its stops before the last quote count.
      uint64_t s = 0;
      for (int i = 0; i < 4; ++i)
        s |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(stop[i]))} << (16 * i);
      last = quotes[want - 1];
      stops |= s & ((uint64_t{1} << (last - base)) - 1);
      break;
    }
    stops |= static_cast<uint64_t>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(stop[0], stop[1]), _mm_or_si128(stop[2], stop[3]))));
    found += n;
  }
  if (stops != 0 || end - (p + last + 1) < 2 || p[last + 1] != '/' || p[last + 2] != '>')
    return nullptr;
  // Each attribute's blank and name: a value's closing quote is followed by the next name's blank.
  bool same = true;
  // Every name lies before the last quote: with 16 bytes to read past it, each compare can read.
  const bool within = end - (p + last) >= 16;
  for (size_t k = 0; k < count; ++k) {
    const char* const blank = k == 0 ? p : p + quotes[2 * k - 1] + 1;
    same &= *blank == ' ';
    same &= within ? hints.MatchWithin(k, blank + 1) : hints.Match(k, blank + 1, end);
  }
  if (!same) return nullptr;
  // A sink that records rows may take the row's values at once: offsets from p, quotes in pairs.
  if constexpr (requires { sink.RepeatedRow(p, quotes, count); }) {
    sink.RepeatedRow(p, quotes, count);
    return p + last + 3;
  }
  for (size_t k = 0; k < count; ++k) {
    const char* const name = k == 0 ? p + 1 : p + quotes[2 * k - 1] + 2;
    const std::string_view nameText(name, hints.Length(k));
    const std::string_view valueText(p + quotes[2 * k] + 1, quotes[2 * k + 1] - quotes[2 * k] - 1);
    if constexpr (requires { sink.Attribute(nameText, valueText, k, true); }) {
      sink.Attribute(nameText, valueText, k, true);
    } else {
      sink.Attribute(nameText, valueText);
    }
  }
  return p + last + 3;
#else
  return nullptr;
#endif
}

inline bool At(const char* p, const char* end, std::string_view s) {
  return static_cast<size_t>(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
}

// Past the declaration at the start of text, if any; null when it is not plain.
const char* SkipDeclaration(std::string_view text);

}  // namespace plain

// Walks text as a plain table, telling sink about each element: sink.Begin(header) with true for
// "DataList" and false for a row, sink.Attribute(name, value) for each attribute in order, then
// sink.Finish(), which answers false to stop the walk there. A sink may take
// Attribute(name, value, position, same) instead: in a row, same tells that the name is the one
// that the last row with an attribute at that position had there. A sink with
// RepeatedRow(p, quotes, count) gets a row whose names are all those of the row before that way
// instead, at once (see WalkRepeatedRow). False when the text is not plain (found at any point: a
// first walk that sees it all decides) or the sink stopped it.
template <class Sink>
bool WalkPlainTable(std::string_view text, Sink& sink) {
  using namespace plain;
  const char* const end = text.data() + text.size();
  const char* p = SkipDeclaration(text);
  if (p != nullptr) p = SkipBlanks(p, end);
  if (p == nullptr || !At(p, end, "<DataList")) return false;
  int closing = 0;
  NameHints hints;
  size_t count = 0;  // attributes of the row before
  sink.Begin(true);
  p = WalkAttributes(p + 9, end, sink, closing);
  if (p == nullptr || !sink.Finish()) return false;
  if (closing == 1) {
    for (;;) {
      p = SkipBlanks(p, end);
      if (p == nullptr) return false;
      if (At(p, end, "<Row")) {
        sink.Begin(false);
        if (const char* const next = WalkRepeatedRow(p + 4, end, sink, hints, count)) {
          p = next;
          closing = 2;
        } else {
          p = WalkAttributes(p + 4, end, sink, closing, &hints, &count);
        }
        if (p == nullptr || closing != 2 || !sink.Finish()) return false;
        continue;
      }
      if (!At(p, end, "</DataList")) return false;
      p += 10;
      while (p != end && IsSpace(*p)) ++p;
      if (p == end || *p != '>') return false;
      ++p;
      break;
    }
  }
  p = SkipBlanks(p, end);
  return p == end;
}

// The plain text of one load, when its source has one, its elements' attributes and its
// document on demand.
class PlainTable {
 public:
  static constexpr uint32_t kHeader = UINT32_MAX;

  // True when the source is XML of the plain shape (a file is read whole for this; one that
  // cannot be read is left to the document load and its errors). The source must outlive the
  // load.
  bool Open(const TableSource& source);
  size_t Rows() const { return ends_.size(); }

  // Hands the header's attributes to columns as its current row.
  void TakeHeader(TableColumns& columns) const {
    const char* const base = text_.data();
    columns.StartRow();
    for (const HeaderAttribute& a : header_) {
      columns.Take(std::string_view(base + a.name, a.nameLength),
                   std::string_view(base + a.value, a.valueLength));
    }
  }
  // The columns of the rows (TableColumns::UseColumns), then each row by number.
  void UseColumns(TableColumns& columns) const { columns.UseColumns(columnNames_, firstRows_); }
  void StandOnRow(uint32_t row, TableColumns& columns) const {
    const uint32_t first = row == 0 ? 0 : ends_[row - 1];
    columns.StandOnPlainRow(text_.data(),
                            std::span(attributes_).subspan(first, ends_[row] - first));
  }

  // The node of a row by number, or the "DataList" element for kHeader, from the document that
  // the first call parses.
  pugi::xml_node Node(uint32_t row) const;

 private:
  struct HeaderAttribute {
    uint32_t name, nameLength, value, valueLength;  // offsets into the text
  };
  struct Recorder;

  const TableSource* source_ = nullptr;
  std::vector<uint8_t> file_;
  std::string_view text_;
  std::vector<HeaderAttribute> header_;
  std::vector<TableColumns::PlainAttribute> attributes_;  // the rows'
  std::vector<uint32_t> ends_;                            // by row: one past its last attribute
  std::vector<std::string_view> columnNames_;             // by column, in the order first found
  std::vector<uint32_t> firstRows_;  // by column: the first row with it, 1-based
  mutable std::unique_ptr<pugi::xml_document> doc_;
  mutable std::vector<pugi::xml_node> nodes_;  // the rows, then the header
};

}  // namespace KVL::detail
