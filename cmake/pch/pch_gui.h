// Headers precompiled for the window and dialog libraries.
#pragma once
#include "pch_wx.h"

#include <wx/wx.h>
