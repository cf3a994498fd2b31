// Which file versions a project file may have, and what a version read from
// a file says about it.
#pragma once

#include "model/quorviaversion.h"

namespace fileversion {

// Files from the lowest to the highest legacy version are no longer read.
QuorviaVersion lowestLegacy();   // "0.00"
QuorviaVersion highestLegacy();  // "0.24"
// Still read, but announced as deprecated; the oldest version that loads.
QuorviaVersion deprecated();  // "0.25"
// What this program writes, and the newest version it reads.
QuorviaVersion written();  // "0.54"

}  // namespace fileversion

// What a load tells the document about the file's version.
struct VersionFlags {
    bool legacyVersion = false;      // lowest legacy <= v <= highest legacy
    bool deprecatedVersion = false;  // v <= deprecated
    bool newerVersion = false;       // v > written

    static VersionFlags of(const QuorviaVersion& version);

    // Legacy and newer files are not read at all.
    bool refused() const { return legacyVersion || newerVersion; }

    bool operator==(const VersionFlags& o) const
    {
        return legacyVersion == o.legacyVersion && deprecatedVersion == o.deprecatedVersion &&
               newerVersion == o.newerVersion;
    }
};
