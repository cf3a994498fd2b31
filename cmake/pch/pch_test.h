// Headers precompiled for the test programs: what at least half of their
// files include. Anything else is included where it is used.
#pragma once
#include "pch_gui.h"

#include <map>
#include <optional>

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>
#include <boost/optional.hpp>
#include <boost/signals2/connection.hpp>
#include <gtest/gtest.h>
