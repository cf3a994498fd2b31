// The natural order of names, in which digit runs compare by value: Crane 2
// before Crane 10. Used wherever resources are listed.
#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

class Resource;

// A strict weak ordering (in fact a total order on distinct texts), safe for
// std::sort. Each text is cut into maximal runs of decimal digits and runs
// of other characters, compared pair by pair: a digit run before another
// run; two digit runs by value (leading zeros stripped, then by length, then
// by bytes, so runs of any length compare without overflow); two other runs
// byte by byte. When one text's runs are a prefix of the other's, the
// shorter is less; texts equal by all of this (R1 and R01) break the tie on
// their bytes.
bool naturalLess(const std::string& a, const std::string& b);
// On the UTF-8 bytes.
bool naturalLess(const wxString& a, const wxString& b);
// naturalLess of the names.
bool resourceNameLess(const std::shared_ptr<Resource>& a, const std::shared_ptr<Resource>& b);
