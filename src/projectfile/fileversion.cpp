/*
 * Holds the version limits for project files and sorts a given version against them.
 */
#include "projectfile/fileversion.h"

namespace fileversion {

QuorviaVersion lowestLegacy()
{
    return QuorviaVersion("0.00");
}
QuorviaVersion highestLegacy()
{
    return QuorviaVersion("0.24");
}
QuorviaVersion deprecated()
{
    return QuorviaVersion("0.25");
}
QuorviaVersion written()
{
    return QuorviaVersion("0.54");
}

}  // namespace fileversion

VersionFlags VersionFlags::of(const QuorviaVersion& v)
{
    VersionFlags flags;
    // The flags can overlap: "0.24" is both legacy and deprecated, "0.25" only deprecated, "0.55"
    // only newer.
    flags.legacyVersion = fileversion::lowestLegacy() <= v && v <= fileversion::highestLegacy();
    flags.deprecatedVersion = v <= fileversion::deprecated();
    flags.newerVersion = v > fileversion::written();
    return flags;
}
