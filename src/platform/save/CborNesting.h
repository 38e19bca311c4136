#pragma once
// How deeply a CBOR document nests its arrays, maps and tags, found without recursion. The JSON
// library reads CBOR recursively, so a damaged file of nothing but nested arrays would exhaust
// the stack; the snapshot reader asks this first and refuses documents nested too deeply.
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// The deepest nesting, or nothing when the bytes are not one well-formed CBOR item.
std::optional<std::size_t> CborNestingDepth(std::string_view bytes);

}  // namespace platform
