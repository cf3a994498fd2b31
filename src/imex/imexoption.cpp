/*
 * Builds switch sets in ascending key order, so each hinted insert appends without moving
 * elements, and looks switches up without adding any.
 */
#include "imex/imexoption.h"

ImExSwitches makeAllSwitches(bool on)
{
    ImExSwitches switches;
    switches.reserve(kImExOptionCount);
    for (int32_t i = 0; i < kImExOptionCount; ++i)
        switches.emplace_hint(switches.end(), ImExOption(i), on);
    return switches;
}

bool isSwitchOn(const ImExSwitches& switches, ImExOption option)
{
    const auto it = switches.find(option);
    return it != switches.end() && it->second;
}
