// Headers precompiled for the window, dialog and drawing libraries: what at
// least half of their files include. Anything else (the rest of wx among
// it) is included where it is used.
#pragma once
#include "pch_wx.h"

#include <boost/signals2/signal.hpp>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
