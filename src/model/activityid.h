// Splitting an activity identifier into its text part and number.
#pragma once

#include <cstdint>

#include <wx/string.h>

// The number is the run of at most nine digits that ends the identifier
// ("A1234567890" gives "A1" and 234567890); without trailing digits, the
// first run of digits anywhere ("B12X" gives "B" and 12). Returns false and
// leaves the outputs alone when the identifier has no digit.
bool splitActivityId(const wxString& id, wxString& prefix, uint32_t& number);
