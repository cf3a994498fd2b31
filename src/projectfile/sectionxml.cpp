/*
 * Reads values out of a parsed TinyXML tree and adds elements to one. The required accessors throw
 * ValueConversionError when something is missing, while the optional ones return empty text.
 * Attribute text passes through one conversion, so callers get UTF-8 whatever bytes the element
 * held.
 */
#include "projectfile/sectionxml.h"

#include "base/legacytext.h"
#include "base/text.h"
#include "layout/timetext.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"

TiXmlElement& appendElement(TiXmlNode& parent, const char* name)
{
    // LinkEndChild takes over the new element, so nothing here deletes it. ToElement gives back
    // the element type, because the node was created as one.
    return *parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

const TiXmlElement& requiredChild(const TiXmlElement& parent, const char* name)
{
    const TiXmlElement* child = parent.FirstChildElement(name);
    if (!child)
        throw ValueConversionError(conversionMessage(
            std::string("missing element '") + name + "' in element", parent.ValueStr()));
    return *child;
}

wxString fileTextAttribute(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    if (!value)
        return wxString();
    const std::string text = qrv::utf8WithCp1252Fallback(value);
    return wxString::FromUTF8(text.data(), text.size());
}

std::string utf8Attribute(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? qrv::utf8WithCp1252Fallback(value) : std::string();
}

std::string requiredUtf8Attribute(const TiXmlElement& element, const char* name)
{
    return qrv::utf8WithCp1252Fallback(requiredAttribute(element, name));
}

boost::posix_time::ptime parseWrittenTime(std::string_view text)
{
    using namespace boost::date_time;
    if (text == "not-a-date-time")
        return boost::posix_time::ptime(not_a_date_time);
    if (text == "+infinity")
        return boost::posix_time::ptime(pos_infin);
    if (text == "-infinity")
        return boost::posix_time::ptime(neg_infin);
    // The special texts match only letter for letter; every other text is left to the ISO parser.
    return parseIsoTime(text);
}
