// How a layout shows dates and times: the order of day, month and year, the
// separators, the month and year forms and the 12- or 24-hour clock.
#pragma once

#include <cstdint>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

class TiXmlElement;
class TiXmlNode;

class DateFormat {
public:
    // Codes as stored; a code outside the table can be set and stored.
    enum Order : int32_t { DMY = 0, MDY = 1, YMD = 2, YDM = 3, DM = 4, MD = 5 };
    enum MonthFormat : int32_t { Decimal = 0, Full = 1, Abbreviated = 2 };

    // MDY, 12-hour clock, "/" and ":", two-digit year, decimal month.
    DateFormat() = default;

    // The "dateformat" child of the layout element `layout`. Throws
    // std::runtime_error("cannot deserialize dateformat") when there is none
    // or it lacks any of its six attributes. An order or month text outside
    // the tables leaves the default; the flags read every text other than
    // "false" as true.
    explicit DateFormat(const TiXmlElement* layout);

    int32_t order() const { return order_; }
    bool military() const { return military_; }
    const wxString& dateSeparator() const { return dateSeparator_; }
    const wxString& timeSeparator() const { return timeSeparator_; }
    bool fullYear() const { return fullYear_; }
    int32_t monthFormat() const { return monthFormat_; }

    // Store the value as given, without checks; true.
    bool setOrder(int32_t order);
    bool setMilitary(bool military);
    bool setDateSeparator(const wxString& separator);
    bool setTimeSeparator(const wxString& separator);
    bool setFullYear(bool fullYear);
    bool setMonthFormat(int32_t monthFormat);

    // "03/14/12" by default. An order outside the table gives the empty
    // text, a month format outside it no month. Separators are shown as
    // they are: a "%" in one is a "%", never the start of a date field.
    // Names and AM/PM are English, whatever the user's locale; a special
    // time point gives the empty text.
    wxString formatDate(const boost::posix_time::ptime& t) const;
    // "09:05AM" on the 12-hour clock (AM/PM right after the minutes),
    // "09:05" on the 24-hour clock.
    wxString formatTime(const boost::posix_time::ptime& t) const;
    // The date, ",", the time: "03/14/12,09:05AM".
    wxString formatDateTime(const boost::posix_time::ptime& t) const;

    // Appends a "dateformat" element with "order", "military",
    // "date_separator", "time_separator", "full_year" and "month_format"
    // (codes outside their tables as the empty text); true.
    bool save(TiXmlNode& parent) const;

    bool operator==(const DateFormat& other) const;
    bool operator!=(const DateFormat& other) const { return !(*this == other); }

private:
    wxString datePattern() const;
    wxString timePattern() const;

    int32_t order_ = MDY;
    bool military_ = false;
    wxString dateSeparator_ = "/";
    wxString timeSeparator_ = ":";
    bool fullYear_ = false;
    int32_t monthFormat_ = Decimal;
};
