#include "layout/dateformat.h"

#include <stdexcept>

#include <tinyxml.h>

#include "base/englishdate.h"
#include "layout/numbertext.h"
#include "layout/xmltext.h"

namespace {

const char* const kOrderTexts[] = {"DMY", "MDY", "YMD", "YDM", "DM", "MD"};
const char* const kMonthTexts[] = {"decimal", "full", "abbrv"};

template <std::size_t N>
const char* textOfCode(const char* const (&texts)[N], int32_t code)
{
    return code >= 0 && static_cast<std::size_t>(code) < N ? texts[code] : "";
}

template <std::size_t N>
int32_t codeOfText(const char* const (&texts)[N], const std::string& text, int32_t fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == texts[i])
            return static_cast<int32_t>(i);
    return fallback;
}

const char* const kAttributes[] = {"order",          "military",  "date_separator",
                                   "time_separator", "full_year", "month_format"};

[[noreturn]] void cannotRead()
{
    throw std::runtime_error("cannot deserialize dateformat");
}

}  // namespace

DateFormat::DateFormat(const TiXmlElement* layout)
{
    const TiXmlElement* element = layout ? layout->FirstChildElement("dateformat") : nullptr;
    if (!element)
        cannotRead();
    for (const char* name : kAttributes)
        if (!element->Attribute(name))
            cannotRead();

    order_ = codeOfText(kOrderTexts, element->Attribute("order"), MDY);
    military_ = std::string(element->Attribute("military")) != "false";
    dateSeparator_ = textFromFile(element->Attribute("date_separator"));
    timeSeparator_ = textFromFile(element->Attribute("time_separator"));
    fullYear_ = std::string(element->Attribute("full_year")) != "false";
    monthFormat_ = codeOfText(kMonthTexts, element->Attribute("month_format"), Decimal);
}

bool DateFormat::setOrder(int32_t order)
{
    order_ = order;
    return true;
}

bool DateFormat::setMilitary(bool military)
{
    military_ = military;
    return true;
}

bool DateFormat::setDateSeparator(const wxString& separator)
{
    dateSeparator_ = separator;
    return true;
}

bool DateFormat::setTimeSeparator(const wxString& separator)
{
    timeSeparator_ = separator;
    return true;
}

bool DateFormat::setFullYear(bool fullYear)
{
    fullYear_ = fullYear;
    return true;
}

bool DateFormat::setMonthFormat(int32_t monthFormat)
{
    monthFormat_ = monthFormat;
    return true;
}

wxString DateFormat::datePattern() const
{
    static const char* const kMonthTokens[] = {"%m", "%B", "%b"};
    const wxString month = textOfCode(kMonthTokens, monthFormat_);
    const wxString year = fullYear_ ? "%Y" : "%y";
    const wxString day = "%d";
    // Separators come from files and dialogs: they must stay literal.
    const wxString sep = qrv::escapeDatePattern(dateSeparator_);
    switch (order_) {
        case DMY:
            return day + sep + month + sep + year;
        case MDY:
            return month + sep + day + sep + year;
        case YMD:
            return year + sep + month + sep + day;
        case YDM:
            return year + sep + day + sep + month;
        case DM:
            return day + sep + month;
        case MD:
            return month + sep + day;
        default:
            return wxString();
    }
}

wxString DateFormat::timePattern() const
{
    const wxString sep = qrv::escapeDatePattern(timeSeparator_);
    return military_ ? "%H" + sep + "%M" : "%I" + sep + "%M%p";
}

wxString DateFormat::formatDate(const boost::posix_time::ptime& t) const
{
    return qrv::formatEnglishDate(t, datePattern());
}

wxString DateFormat::formatTime(const boost::posix_time::ptime& t) const
{
    return qrv::formatEnglishDate(t, timePattern());
}

wxString DateFormat::formatDateTime(const boost::posix_time::ptime& t) const
{
    return qrv::formatEnglishDate(t, datePattern() + "," + timePattern());
}

bool DateFormat::save(TiXmlNode& parent) const
{
    TiXmlElement element("dateformat");
    setAttribute(element, "order", textOfCode(kOrderTexts, order_));
    setAttribute(element, "military", boolText(military_));
    setAttribute(element, "date_separator", fileText(dateSeparator_));
    setAttribute(element, "time_separator", fileText(timeSeparator_));
    setAttribute(element, "full_year", boolText(fullYear_));
    setAttribute(element, "month_format", textOfCode(kMonthTexts, monthFormat_));
    parent.InsertEndChild(element);
    return true;
}

bool DateFormat::operator==(const DateFormat& other) const
{
    return order_ == other.order_ && military_ == other.military_ &&
           dateSeparator_ == other.dateSeparator_ && timeSeparator_ == other.timeSeparator_ &&
           fullYear_ == other.fullYear_ && monthFormat_ == other.monthFormat_;
}
