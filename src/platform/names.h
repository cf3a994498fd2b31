// The names the program goes by: they name its configuration files and its
// per-user data folder, so they never change.
#pragma once

namespace qrv {

extern const char kApplicationName[];  // "Quorvia Project Manager"
extern const char kVendorName[];       // "Quorvia Project Zezezozara Systems"

}  // namespace qrv
