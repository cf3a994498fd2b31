// Helpers for the tests of the schedule sections: XML from text and back.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <tinyxml.h>

namespace sectiontest {

// The document's root element; the test fails loudly on bad XML.
class Xml {
public:
    explicit Xml(const std::string& text)
    {
        document_.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (document_.Error() || !document_.RootElement())
            throw std::runtime_error("bad test XML: " + text);
    }
    const TiXmlElement& root() const { return *document_.RootElement(); }

private:
    TiXmlDocument document_;
};

// The element as one line of text, attributes in the order set.
inline std::string printed(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.CStr();
}

}  // namespace sectiontest
