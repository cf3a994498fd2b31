/*
 * Defines the name strings that configuration and data paths are built from.
 */
#include "platform/names.h"

namespace qrv {

const char kApplicationName[] = "Quorvia Project Manager";
const char kVendorName[] = "Quorvia Project Zezezozara Systems";

}  // namespace qrv
