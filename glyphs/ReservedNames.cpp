/*
 * Tells, by exact case-sensitive match, whether a name is in a fixed reserved list.
 */
#include "glyphs/ReservedNames.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr std::string_view kReservedNames[] = {"PI"};
} // namespace

bool IsReservedName(std::string_view name) {
    return std::find(std::begin(kReservedNames), std::end(kReservedNames), name) != std::end(kReservedNames);
}
