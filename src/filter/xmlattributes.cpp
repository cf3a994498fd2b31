/*
 * Reads and writes XML attributes as program text, converting between the file's bytes and
 * wxString.
 */
#include "filter/xmlattributes.h"

#include <tinyxml.h>

#include "base/legacytext.h"
#include "base/text.h"

std::string attributeOrEmpty(const TiXmlElement& element, const char* name)
{
    // TinyXML returns null for a missing attribute, and a std::string must not be built from null.
    const char* value = element.Attribute(name);
    return value ? std::string(value) : std::string();
}

wxString textAttribute(const TiXmlElement& element, const char* name)
{
    return qrv::textFromFile(attributeOrEmpty(element, name));
}

void setTextAttribute(TiXmlElement& element, const char* name, const wxString& value)
{
    element.SetAttribute(name, qrv::toUtf8(value));
}
