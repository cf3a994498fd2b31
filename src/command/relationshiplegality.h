// The relationships the commands refuse before asking the model, with the
// message the user is shown: the finish of a start milestone or start flag
// and the start of a finish milestone or finish flag take no relationship,
// and a flag takes no successors.
#pragma once

#include <optional>

#include <wx/string.h>

#include "model/relationship.h"

// Explains a refusal of ActivityManager::relate (or, as result 1, a
// relationship whose ends are not both activities of the schedule) in a
// message box captioned "Could not create relationship"; an addition needs
// no message.
void showRelateRefusal(int result);

// The message of the first rule the relationship breaks, or none. The
// create command ends the flag rule's text with a full stop; the change
// commands do not.
std::optional<wxString> relationshipRefusal(const Relationship& r, bool flagRuleFullStop);

// A relationship whose predecessor is a hammock, turned round so that the
// hammock is the successor: the ends swap, SF and FS swap, and the lag
// becomes zero in the hammock's base unit. Any other relationship as given.
Relationship hammockReversed(const Relationship& r);

// The form in which ActivityManager::relate stores r: with a hammock
// predecessor the ends swap and SF and FS swap, the lag kept. Removing what
// a command added must name it in this form.
Relationship storedForm(const Relationship& r);
