// Printing and parsing XML elements in tests of layout parts.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace qvtest {

inline std::string printed(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.Str();
}

// The root element of the text; fails the test when it does not parse.
inline TiXmlElement parsed(const std::string& xml)
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    EXPECT_FALSE(doc.Error()) << xml;
    return doc.RootElement() ? *doc.RootElement() : TiXmlElement("none");
}

// Printed and parsed again, as a file would carry it.
inline TiXmlElement reparsed(const TiXmlElement& element)
{
    return parsed(printed(element));
}

}  // namespace qvtest
