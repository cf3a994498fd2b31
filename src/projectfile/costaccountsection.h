// The "allcostaccounts" element of a storepoint: the cost account tree with
// the next account id and the default account.
#pragma once

#include <string_view>

#include <tinyxml.h>

#include "model/quorviaversion.h"

class ActivityManager;

// Appends "allcostaccounts" with one "costaccount" per account in the
// manager's order, each with one "child" per child id. True.
bool writeCostAccounts(TiXmlElement& storepointElement, const ActivityManager& manager);

// Replaces the manager's accounts, next account id and default account by
// those of the storepoint's "allcostaccounts". Numbers are read leniently
// (see parseRealLenient); ids are then cut toward zero. True. Throws
// ValueConversionError for a missing "allcostaccounts"; the manager is
// then unchanged.
bool readCostAccounts(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                      ActivityManager& manager);
