#pragma once
// Analytics events: a name and named values in a fixed order. Until the game services are in,
// each event is appended as one JSON line to "analytics.jsonl" in the save directory that the
// runner sets, and logged at Info level. With no directory set nothing is written.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Analytics {

using Value = std::variant<int, float, std::string>;
using Values = std::vector<std::pair<std::string, Value>>;

void SetDirectory(std::string directory);   // empty: write nothing
const std::string& Directory();
void CustomEvent(std::string_view name, const Values& values);
// The JSON line written for an event: {"event":"LevelWin","values":{"level":3,...}}.
std::string EventLine(std::string_view name, const Values& values);

}  // namespace Analytics
