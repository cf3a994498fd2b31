// What the section fuzz targets share: the first byte of an input picks the
// file version the sections are read as, and the rest is parsed as project
// file XML with a small nesting limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <tinyxml.h>
#include <wx/string.h>

#include "model/quorviaversion.h"
#include "projectfile/projectfilereader.h"

// The root element of the parsed input, with `version` set from the first
// byte; null when the input is empty or not well-formed XML.
template <std::size_t N>
const TiXmlElement* parseVersionedInput(const uint8_t* data, std::size_t size,
                                        const char* const (&versions)[N],
                                        QuorviaVersion& version, TiXmlDocument& document)
{
    if (size < 1)
        return nullptr;
    version = QuorviaVersion(versions[data[0] % N]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    XmlShapeLimits limits;
    limits.maxDepth = 32;
    wxString error;
    if (!parseProjectXml(text, document, limits, 1, error))
        return nullptr;
    return document.RootElement();
}

// The element as one line of text, as the round-trip checks compare it.
inline std::string printedXml(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.CStr();
}
