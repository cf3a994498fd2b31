// Attribute access of the filter XML: texts are UTF-8, a missing attribute
// reads as the empty text.
#pragma once

#include <string>

#include <wx/string.h>

class TiXmlElement;

std::string attributeOrEmpty(const TiXmlElement& element, const char* name);
wxString textAttribute(const TiXmlElement& element, const char* name);
void setTextAttribute(TiXmlElement& element, const char* name, const wxString& value);
