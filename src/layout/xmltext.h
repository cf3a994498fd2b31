// Attribute access and text conversion shared by every writer and reader of
// layout and project-file XML.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tinyxml.h>
#include <wx/string.h>

#include "base/legacytext.h"

// The attribute's text, or nothing when the element has no such attribute.
std::optional<std::string> attributeText(const TiXmlElement& element, const std::string& name);

// The attribute's text; a missing attribute throws ValueConversionError
// naming it.
std::string requiredAttribute(const TiXmlElement& element, const std::string& name);

void setAttribute(TiXmlElement& element, const std::string& name, std::string_view value);

// Texts are UTF-8 in files.
std::string fileText(const wxString& text);
// UTF-8, with CP1252 for what is not (older files could hold 8-bit text).
using qrv::textFromFile;
