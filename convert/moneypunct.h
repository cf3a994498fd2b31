// Money punctuation of a project, for formatting amounts with std::money_put.
#pragma once

#include <locale>
#include <string>

#include "convert/project.h"

namespace mpp {

class project_moneypunct : public std::moneypunct<char, false> {
public:
    explicit project_moneypunct(const currency_settings& currency, std::size_t refs = 0);

    const currency_settings& currency() const { return currency_; }

protected:
    ~project_moneypunct() override = default;
    char_type do_decimal_point() const override;
    char_type do_thousands_sep() const override;
    std::string do_grouping() const override;
    string_type do_curr_symbol() const override;
    string_type do_positive_sign() const override;
    string_type do_negative_sign() const override;
    int do_frac_digits() const override;
    pattern do_pos_format() const override;
    pattern do_neg_format() const override;

private:
    currency_settings currency_;
};

// The global locale with the project's money punctuation.
std::locale money_locale_for(const currency_settings& currency);

}  // namespace mpp
