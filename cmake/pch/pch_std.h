// Headers precompiled for the libraries without wxWidgets: what at least
// half of their files include. Anything else is included where it is used.
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
