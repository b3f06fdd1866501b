#pragma once
// The designer's reference of every tuning key (docs/tuning.md) and the JSON Schema of
// tuning documents (data/tuning.schema.json), both made from the table of tuning keys.
// `monster-arena --print-tuning-reference` and `--print-tuning-schema` print them;
// scripts/make-tuning-docs writes them into the repository.

#include <string>

namespace ma {

std::string TuningReferenceMarkdown();
// The reference ends with a block of its own, the table of the last tuning search, which
// scripts/make-tuning-docs keeps as it stands between these two lines.
inline constexpr const char* kTuningSearchTableBegin = "<!-- tuning-search table: begin -->";
inline constexpr const char* kTuningSearchTableEnd = "<!-- tuning-search table: end -->";
std::string TuningSchemaJson();

}  // namespace ma
