// Headers precompiled for the libraries on wxBase: what at least half of
// their files include. Anything else is included where it is used.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <wx/string.h>
