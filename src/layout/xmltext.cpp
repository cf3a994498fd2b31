#include "layout/xmltext.h"

#include <wx/strconv.h>

#include "base/text.h"
#include "layout/valueerror.h"

std::optional<std::string> attributeText(const TiXmlElement& element, const std::string& name)
{
    const char* value = element.Attribute(name.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::string requiredAttribute(const TiXmlElement& element, const std::string& name)
{
    std::optional<std::string> value = attributeText(element, name);
    if (!value)
        throw ValueConversionError(
            conversionMessage("missing attribute '" + name + "' of element", element.ValueStr()));
    return *value;
}

void setAttribute(TiXmlElement& element, const std::string& name, std::string_view value)
{
    element.SetAttribute(name, std::string(value));
}

std::string fileText(const wxString& text)
{
    return qrv::toUtf8(text);
}

wxString textFromFile(std::string_view text)
{
    if (text.empty())
        return wxString();
    const wxString utf8 = wxString::FromUTF8(text.data(), text.size());
    if (!utf8.empty())
        return utf8;
    static wxCSConv cp1252("CP1252");
    const wxString windows(text.data(), cp1252, text.size());
    if (!windows.empty())
        return windows;
    // The five bytes CP1252 leaves undefined.
    return wxString(text.data(), wxConvISO8859_1, text.size());
}
