// Headers precompiled for the libraries on wxBase.
#pragma once
#include "pch_std.h"

#include <boost/signals2.hpp>
#include <wx/string.h>
#include <wx/log.h>
#include <wx/datetime.h>
