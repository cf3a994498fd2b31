// Headers precompiled for the test executables.
#pragma once
#include "pch_wx.h"

#include <gtest/gtest.h>
