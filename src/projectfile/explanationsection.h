// The "explanations" element of a storepoint: the user's explanations of
// the checker's findings, one per activity and kind of finding.
#pragma once

#include <tinyxml.h>

#include "model/quorviaversion.h"

class ActivityManager;

// Appends "explanations": the kinds in the order excessive duration, free
// float, total float, lag, non-exempt constraint, open start, open finish;
// within a kind by activity identifier. True.
bool writeExplanations(TiXmlElement& storepointElement, const ActivityManager& manager);

// Adds the explanations of the storepoint's "explanations" (or the older
// spelling "explainations", whose elements may be "explaination") to the
// manager, in document order. A kind named "Constraint" is a non-exempt
// constraint; an unknown kind, or an activity the schedule lacks (logged
// there), drops the explanation. Files before 0.23 and storepoints without
// the element add nothing. True.
bool readExplanations(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                      ActivityManager& manager);
