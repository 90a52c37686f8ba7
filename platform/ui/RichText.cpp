// RichText.cpp -- the colour-tag parser.
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace cg {

namespace {

// Turns a label string with colour tags into pieces of text that each carry one colour. Parse
// looks for "<", hands the characters up to the next ">" to ParseTag, and either applies the tag
// or emits the "<" as text and goes on one character later. Open tags sit on a stack with the
// colour in force inside each, so a closer brings back the colour around it. Strip joins the texts
// of the same parse, so byte offsets into the plain text also fit the coloured runs.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};
// The colour names a rich-text tag may use instead of a hex value.
constexpr std::array<NamedColor, 23> kNames{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

std::string_view Unquote(std::string_view v) {
  // The size test keeps a lone quote from counting as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool IsNumber(std::string_view v) {
  if (v.empty()) return false;
  for (char c : v)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// One recognised tag: an opener with its name (and colour), or a closer.
struct Tag {
  std::string_view name;
  bool closer = false;
  Color color;
};

bool ParseTag(std::string_view body, Tag* tag) {
  if (body.empty()) return false;
  if (body.front() == '/') {
    tag->closer = true;
    tag->name = body.substr(1);
    // Compared exactly, so "</B>" stays text; only colour names and hex digits ignore case.
    return tag->name == "color" || tag->name == "b" || tag->name == "i" || tag->name == "size";
  }
  if (body == "b" || body == "i") {
    tag->name = body;
    return true;
  }
  auto eq = body.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view name = body.substr(0, eq), value = Unquote(body.substr(eq + 1));
  if (name == "color") {
    tag->name = name;
    return RichText::ParseColor(value, &tag->color);
  }
  if (name == "size") {
    tag->name = name;
    // The number is checked but not stored, so a size tag has no effect beyond being removed.
    return IsNumber(value);
  }
  return false;
}

}  // namespace

bool RichText::ParseColor(std::string_view v, Color* out) {
  if (!v.empty() && v.front() == '#') {
    std::string_view hex = v.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    std::array<int, 4> c{0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return false;
      // For "#ff8000", i = 2 reads "8" and "0" and stores 8 * 16 + 0 = 128 as green; with six
      // digits alpha keeps its 255.
      c[i / 2] = hi * 16 + lo;
    }
    *out = Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
    return true;
  }
  for (const NamedColor& n : kNames) {
    if (EqualsIgnoreCase(n.name, v)) {
      *out = Color(((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f,
                   (n.rgb & 0xff) / 255.0f, 1.0f);
      return true;
    }
  }
  return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<std::pair<std::string_view, Color>> open;  // tag name, colour in force inside it
  Color current = base;
  auto emit = [&](std::string_view s) {
    if (s.empty()) return;
    // Joins text split by a dropped tag or by a literal "<", so "a<b>b</b>" gives one run "ab".
    if (!runs.empty() && runs.back().color == current)
      runs.back().text += s;
    else
      runs.push_back({std::string(s), current});
  };
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      emit(text.substr(i));
      break;
    }
    emit(text.substr(i, lt - i));
    std::size_t gt = text.find('>', lt + 1);
    std::size_t nextLt = text.find('<', lt + 1);
    Tag tag;
    // A second "<" before the ">" rules the first one out: in "1 < 2 <b>x</b>" the first is text
    // and "<b>" is still found.
    bool ok = gt != std::string_view::npos && (nextLt == std::string_view::npos || gt < nextLt) &&
              ParseTag(text.substr(lt + 1, gt - lt - 1), &tag);
    // Only the innermost open tag can be closed, so in "<b><i>x</b>" the closer stays text.
    if (ok && tag.closer) ok = !open.empty() && open.back().first == tag.name;
    if (!ok) {
      emit(text.substr(lt, 1));  // a "<" that starts no tag is a character
      i = lt + 1;
      continue;
    }
    if (tag.closer) {
      open.pop_back();
      current = open.empty() ? base : open.back().second;
    } else {
      // A nested colour replaces the outer one, but the base alpha always applies: tag alpha 0.5
      // on base alpha 0.5 gives 0.25.
      if (tag.name == "color")
        current = Color(tag.color.r, tag.color.g, tag.color.b, tag.color.a * base.a);
      // Tags without a colour are pushed too, with the colour unchanged, so their closers find a
      // match.
      open.emplace_back(tag.name, current);
    }
    i = gt + 1;
  }
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const TextRun& r : Parse(text, Color::white()))
    out += r.text;
  return out;
}

}  // namespace cg
