// What the user chose in the paste options dialog: how pasted activities
// get their identifiers, and what else of the clipboard's content is
// pasted with them.
#pragma once

#include <cstdint>

#include <wx/string.h>

struct PasteOptions {
    // In the order of the dialog's radio items.
    enum Behaviour : int {
        AutoNumber = 0,     // a new identifier from the old one's prefix and number
        PrefixSuffix = 1,   // `text` before or after the old prefix
        AutoIncrement = 2,  // from the identifier `text` on by `number`
        AddToId = 3,        // the old number plus `number`
        Merge = 4,          // the old identifier, overwriting the target's activity
    };

    Behaviour behaviour = AutoNumber;
    // Prefix/Suffix: whether `text` goes before the old prefix.
    bool prefix = true;
    // Prefix/Suffix: the text added; Auto-increment: the first identifier.
    wxString text;
    // Auto-increment: the step; Add To ID: the value added. 1 to 10000.
    uint32_t number = 10;

    bool applyActivityCodes = true;
    bool copyRelationships = true;
    bool copyCalendars = true;
    bool mergeCalendars = true;
    bool copyResourceAssignments = true;
    bool mergeResources = true;
};
