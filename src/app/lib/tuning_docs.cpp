/*
 * Renders the table from TuningKeys() into two texts, a Markdown reference and a JSON Schema,
 * using nothing else but fixed wording, so the same table gives the same text. Small formatters
 * turn one key into a range, a default or a pattern; both outputs go through WithoutText and
 * DocRange, which keeps them in agreement. The Markdown grows section by section in one string,
 * while the schema is built as a JSON object and dumped at the end.
 */
#include "app/lib/tuning_docs.h"

#include <cmath>
#include <string_view>

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

#include "core/tuning_keys.h"
#include "platform/base/parse_number.h"

namespace ma {
namespace {

std::string DocNumber(double v) { return fmt::format("{}", v); }

std::string DocRange(const TuningRange& r, const char* unit) {
  return fmt::format("{} to {} {}", DocNumber(r.min), DocNumber(r.max), unit);
}

std::string FormText(const TuningKey& key) {
  switch (key.form) {
    case TuningForm::Integer: return "whole number";
    case TuningForm::Float: return "number";
    case TuningForm::List: return fmt::format("text, {} numbers", key.pieceCount);
  }
  return "";
}

// Compares the pieces of a list with the first one: if ranges and units match, one range with
// "each" stands for the whole list, otherwise the ranges are given in turn, joined by "; ". A list
// of one piece skips the loop and also gets "each". Piece 0 is read without a check, so a list
// needs at least one piece.
std::string RangeCell(const TuningKey& key) {
  if (key.form != TuningForm::List) return DocRange(key.range, key.unit);
  bool same = true;
  for (std::size_t i = 1; i < key.pieceCount; ++i) {
    const TuningPiece& a = key.pieces[0];
    const TuningPiece& b = key.pieces[i];
    // The units go through string_view because == on two C strings would compare their addresses.
    same = same && a.range.min == b.range.min && a.range.max == b.range.max && std::string_view(a.unit) == b.unit;
  }
  if (same) return DocRange(key.pieces[0].range, key.pieces[0].unit) + " each";
  std::string cell;
  for (std::size_t i = 0; i < key.pieceCount; ++i) {
    const TuningPiece& p = key.pieces[i];
    cell += fmt::format("{}{}", i == 0 ? "" : "; ", DocRange(p.range, p.unit));
  }
  return cell;
}

// A list's default is quoted, since it is text in the document. With a default of 5 and a switch
// key named speed that turns it to 0, this gives "5 (0 once the document has speed)", and for a
// key of the group "5 (built-in; 0 once the document has speed)".
std::string WithoutText(const TuningKey& key) {
  const std::string value = key.form == TuningForm::List ? fmt::format("\"{}\"", key.without) : key.without;
  if (!key.switchKey) return value;
  return fmt::format("{} ({}{} once the document has {})", value, key.group ? "built-in; " : "", key.withSwitch,
                     key.switchKey);
}

// A JSON number written as a whole number where it is one.
nlohmann::ordered_json SchemaNumber(double v) {
  // nlohmann prints the double 5.0 as "5.0" but the integer as "5". Below 1e15 a double holds
  // whole numbers exactly and the cast fits 64 bits; infinity fails the size test and NaN the
  // comparison, so neither is cast.
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return static_cast<std::int64_t>(v);
  return v;
}

// A list: its numbers with blanks around them, separated by commas.
std::string ListPattern(const TuningKey& key) {
  constexpr char kBlank[] = "[ \\t\\r\\n]*";
  // Takes 5, 5., .5 and 1e-3, but not a lone point: a digit is needed on at least one side of it.
  const std::string decimal = fmt::format("{}[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?{}", kBlank, kBlank);
  const std::string whole = fmt::format("{}[+-]?[0-9]+{}", kBlank, kBlank);
  // Schema patterns are not anchored by themselves: without ^ and $ a text that merely contains
  // such a list would pass. For a whole number followed by a decimal, "16,0.5" matches while "16"
  // and "16,0.5,3" do not, so the pattern checks the length too.
  std::string pattern = "^";
  for (std::size_t i = 0; i < key.pieceCount; ++i)
    pattern += (i ? "," : "") + (key.pieces[i].integer ? whole : decimal);
  return pattern + "$";
}

std::string SchemaDescription(const TuningKey& key) {
  std::string text = fmt::format("{}. Without the key: {}.", key.meaning, WithoutText(key));
  if (key.form == TuningForm::List) {
    text += " Numbers:";
    for (std::size_t i = 0; i < key.pieceCount; ++i) {
      const TuningPiece& p = key.pieces[i];
      text += fmt::format(" {}. {}, {};", i + 1, p.name, DocRange(p.range, p.unit));
    }
    // Each piece ended with a semicolon; the last one becomes the sentence's full stop.
    text.back() = '.';
  }
  text += fmt::format(" Read by {}{}, {}.", key.reader, key.user ? fmt::format(" for {}", key.user) : "", key.when);
  return text;
}

// The switch keys, each with the keys it switches on.
void AddSwitchKeys(std::string& md) {
  // For each key, gathers the keys whose switchKey is its name. A key that no other names is not a
  // switch and gets no line, so a new switch appears here as soon as the table refers to it.
  for (const TuningKey& sw : TuningKeys()) {
    std::string switched;
    for (const TuningKey& key : TuningKeys())
      if (key.switchKey && std::string_view(key.switchKey) == sw.name)
        switched += fmt::format("{}`{}`", switched.empty() ? "" : ", ", key.name);
    if (switched.empty()) continue;
    if (sw.group) {
      md += fmt::format(
          "- `{}` switches on the rest of the remote settings group: {}. While the document lacks it (or it is "
          "empty) they are not read at all and keep the values they have (the built-in ones, or those of the last "
          "document that had it); once it is there, each of them that the document lacks reads as 0 (a list as "
          "empty text).\n",
          sw.name, switched);
    } else {
      md += fmt::format(
          "- `{}` switches on {}. While the document lacks it (or it is empty) that key is not read and the game "
          "uses its value without the key; once it is there and that key is not, it reads as 0.\n",
          sw.name, switched);
    }
  }
}

// One row per key: its form, its value without it, its range and its meaning.
void AddKeyTable(std::string& md) {
  md +=
      "\n## Keys\n\n"
      "| key | form | without the key | sensible range | meaning |\n"
      "|---|---|---|---|---|\n";
  for (const TuningKey& key : TuningKeys()) {
    // Texts from the table go into the cells unescaped, so a | in a meaning or a unit would start
    // a new cell and shift the row.
    md += fmt::format("| `{}` | {} | {} | {}{} | {} |\n", key.name, FormText(key), WithoutText(key), RangeCell(key),
                      key.clamped ? " (kept within it)" : "", key.meaning);
  }
}

// One row per key: who reads it, and when.
void AddReaderTable(std::string& md) {
  md += "\n## Who reads each key, and when\n\n| key | read by | when |\n|---|---|---|\n";
  for (const TuningKey& key : TuningKeys()) {
    const std::string reader = key.user ? fmt::format("{}, for {}", key.reader, key.user) : key.reader;
    md += fmt::format("| `{}` | {} | {} |\n", key.name, reader, key.when);
  }
}

// The pieces of every list, and what another length does.
void AddLists(std::string& md) {
  md += "\n## Lists\n\n";
  for (const TuningKey& key : TuningKeys()) {
    if (key.form != TuningForm::List) continue;
    md += fmt::format("- `{}`:", key.name);
    for (std::size_t i = 0; i < key.pieceCount; ++i) {
      const TuningPiece& p = key.pieces[i];
      md += fmt::format(" {}. {} ({}{}){}", i + 1, p.name, p.integer ? "whole number, " : "", DocRange(p.range, p.unit),
                        i + 1 < key.pieceCount ? ";" : ".");
    }
    if (key.otherLength) md += fmt::format(" Another length: {}.", key.otherLength);
    if (key.emptyIsAbsent) md += " An empty text counts as absent.";
    md += "\n";
  }
}

}  // namespace

std::string TuningReferenceMarkdown() {
  std::string md;
  md +=
      "# Tuning keys\n\n"
      "<!-- Made by scripts/make-tuning-docs from the table in src/core/tuning_keys.cpp: change the table, then\n"
      "     run the script. A test fails while this file and the table disagree. -->\n\n"
      "A tuning document is one JSON object of key and value: `data/tuning.json` with `--remote-config` (read\n"
      "again whenever it is saved), a document fetched with `--remote-config-url`, `tuning.json` beside the web\n"
      "page, or the automation `remote-config` command. Keys are case-sensitive. `\"$schema\":\n"
      "\"tuning.schema.json\"` points an editor at the JSON Schema, `data/tuning.schema.json`, which checks a\n"
      "document as it is typed.\n\n"
      "The game checks every document it reads and names each problem once: an unknown key (with the known\n"
      "name nearest to it), a value of the wrong form, a value outside its sensible range, a list of the wrong\n"
      "length, keys a missing switch key leaves unread, and keys a present switch key turns to 0. Each warning\n"
      "names the key, the value given and the value used; it goes to the log, to the F3 overlay, to the\n"
      "automation `tuning` command and, in the browser, to the console and a banner. The check only tells:\n"
      "the game reads what it is given, a value outside its range included.\n\n"
      "Lists are texts of numbers separated by commas (`\"16,100,8\"`), each number with a point as the decimal\n"
      "separator and blanks around it allowed; a piece that is not a number reads as 0. A number given as text\n"
      "(`\"12\"`) is read as the number but warned about.\n\n"
      "## Switch keys\n\n";
  // Has to come first: the text above ends with this section's heading, while the other three
  // write their own.
  AddSwitchKeys(md);
  AddKeyTable(md);
  AddReaderTable(md);
  AddLists(md);
  // The tunings a search found (scripts/tuning-search, docs/tuning-search.md): written by hand
  // between the two marks, which scripts/make-tuning-docs keeps.
  md += fmt::format(
      "\n## Tunings found by a search\n\n"
      "How `scripts/tuning-search` searches and how to run it: [tuning-search.md](tuning-search.md). Its ranked "
      "table of the last search of the shipped tuning:\n\n{}\n{}\n",
      kTuningSearchTableBegin, kTuningSearchTableEnd);
  return md;
}

std::string TuningSchemaJson() {
  using Json = nlohmann::ordered_json;
  // ordered_json keeps insertion order, so the properties come out in the order of the table;
  // plain nlohmann::json would sort them by name.
  Json properties = Json::object();
  // Because additionalProperties is false below, a document that names its schema would be
  // rejected if $schema were not itself a listed property.
  properties["$schema"] = {{"description", "The schema of this document, for an editor: \"tuning.schema.json\"."},
                           {"type", "string"}};
  Json dependent = Json::object();
  for (const TuningKey& key : TuningKeys()) {
    Json p = Json::object();
    p["description"] = SchemaDescription(key);
    if (key.form == TuningForm::List) {
      p["type"] = "string";
      p["pattern"] = ListPattern(key);
      p["default"] = key.without;
      // Each number's range, for tools that vary one number of a list (scripts/tuning-search);
      // editors skip a keyword they do not know.
      Json numbers = Json::array();
      for (std::size_t i = 0; i < key.pieceCount; ++i) {
        const TuningPiece& piece = key.pieces[i];
        numbers.push_back({{"name", piece.name},
                           {"type", piece.integer ? "integer" : "number"},
                           {"minimum", SchemaNumber(piece.range.min)},
                           {"maximum", SchemaNumber(piece.range.max)}});
      }
      p["x-numbers"] = numbers;
    } else {
      p["type"] = key.form == TuningForm::Integer ? "integer" : "number";
      // These limits make an editor flag a value outside the sensible range, although the game
      // still reads such a value.
      p["minimum"] = SchemaNumber(key.range.min);
      p["maximum"] = SchemaNumber(key.range.max);
      // The table holds the default as text; one that does not parse as a number becomes 0.
      p["default"] = SchemaNumber(ParseDouble(key.without).value_or(0.0));
    }
    properties[key.name] = p;
    // The requirement runs one way: a document with this key must also have its switch, but a
    // document with only the switch is valid.
    if (key.switchKey) dependent[key.name] = Json::array({key.switchKey});
  }
  Json schema = Json::object();
  // The dependentRequired keyword used below belongs to this draft; draft-07 and older do not know
  // it.
  schema["$schema"] = "https://json-schema.org/draft/2020-12/schema";
  schema["$id"] = "tuning.schema.json";
  schema["title"] = "Monster Arena tuning document";
  schema["description"] =
      "Made by scripts/make-tuning-docs from the table in src/core/tuning_keys.cpp; docs/tuning.md explains every "
      "key.";
  schema["type"] = "object";
  schema["properties"] = properties;
  schema["additionalProperties"] = false;
  schema["dependentRequired"] = dependent;
  return schema.dump(2) + "\n";
}

}  // namespace ma
