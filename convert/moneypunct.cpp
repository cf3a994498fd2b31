/*
 * Supplies a project's currency settings to the standard money formatting. The facet keeps its own
 * copy of the settings and answers from it, falling back to the standard punctuation where a
 * separator is empty; money_locale_for puts the facet into a locale that std::money_put can use.
 */
#include "convert/moneypunct.h"

#include <algorithm>

namespace mpp {

project_moneypunct::project_moneypunct(const currency_settings& currency, std::size_t refs)
    : std::moneypunct<char, false>(refs), currency_(currency)
{
}

project_moneypunct::char_type project_moneypunct::do_decimal_point() const
{
    return currency_.decimal_separator.empty() ? std::moneypunct<char, false>::do_decimal_point()
                                               : currency_.decimal_separator[0];
}

project_moneypunct::char_type project_moneypunct::do_thousands_sep() const
{
    return currency_.thousands_separator.empty() ? std::moneypunct<char, false>::do_thousands_sep()
                                                 : currency_.thousands_separator[0];
}

std::string project_moneypunct::do_grouping() const
{
    // The character with value 3 is a group size, and the last size repeats: 1234567 becomes
    // 1,234,567. Without a separator the empty grouping turns grouping off altogether.
    return currency_.thousands_separator.empty() ? std::string() : std::string("\3");
}

project_moneypunct::string_type project_moneypunct::do_curr_symbol() const
{
    return currency_.symbol;
}

project_moneypunct::string_type project_moneypunct::do_positive_sign() const
{
    return std::string();
}

project_moneypunct::string_type project_moneypunct::do_negative_sign() const
{
    return "-";
}

int project_moneypunct::do_frac_digits() const
{
    // A count from a file: money_put pads to this many digits, so a huge one
    // would build a huge string.
    return std::clamp(currency_.digits, 0, 9);
}

project_moneypunct::pattern project_moneypunct::do_pos_format() const
{
    // A pattern needs symbol, sign and value once each, plus one space or none, and space may
    // stand neither first nor last. Position 1 and unknown positions take the default.
    pattern p;
    switch (currency_.symbol_position) {
        case 0:
            p.field[0] = sign, p.field[1] = value, p.field[2] = symbol, p.field[3] = none;
            break;
        case 2:
            p.field[0] = sign, p.field[1] = value, p.field[2] = space, p.field[3] = symbol;
            break;
        case 3:
            p.field[0] = symbol, p.field[1] = space, p.field[2] = sign, p.field[3] = value;
            break;
        default:
            p.field[0] = symbol, p.field[1] = sign, p.field[2] = value, p.field[3] = none;
            break;
    }
    return p;
}

project_moneypunct::pattern project_moneypunct::do_neg_format() const
{
    // The minus comes from do_negative_sign, so a shared pattern is enough: position 0 puts it
    // before the value, the default between symbol and value.
    return do_pos_format();
}

std::locale money_locale_for(const currency_settings& currency)
{
    // With refs left at 0 the locale owns the facet and deletes it. The other facets come from the
    // global locale as it is at this call.
    return std::locale(std::locale(), new project_moneypunct(currency));
}

}  // namespace mpp
