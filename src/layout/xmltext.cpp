/*
 * Wraps TinyXML attributes in standard strings and makes a missing required attribute an error.
 */
#include "layout/xmltext.h"

#include "base/text.h"
#include "layout/valueerror.h"

// The null test keeps a missing attribute apart from an empty one, which comes back as an empty
// text.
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

// Replaces the value if the attribute already exists.
void setAttribute(TiXmlElement& element, const std::string& name, std::string_view value)
{
    element.SetAttribute(name, std::string(value));
}

std::string fileText(const wxString& text)
{
    return qrv::toUtf8(text);
}
