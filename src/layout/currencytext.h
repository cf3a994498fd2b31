// Money as the tables, reports and dialogs show it.
#pragma once

#include <wx/string.h>

// "$" and the absolute amount rounded to whole cents, "," between groups of
// three digits and "." before the two cent digits; a negative amount in
// parentheses: 1234.5 is "$1,234.50", -1234.5 "($1,234.50)". With
// `dropWholeCents`, an amount whose fraction is below one cent loses its
// decimals: 1000 is "$1,000". Amounts beyond what whole cents can count
// (and NaN) show as "$0.00".
wxString formatCurrency(double amount, bool dropWholeCents);
