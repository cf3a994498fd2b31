// Feeds arbitrary text, as the XML of a "layout" element, to the readers
// of the timescale, sight lines, page layout and loose items, writes what
// they read and reads it again. Beyond crashes it checks that what was
// written reads back the same, and that base64 gives back every byte.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <glog/logging.h>
#include <tinyxml.h>

#include "layout/base64.h"
#include "layout/looseimages.h"
#include "layout/loosetexts.h"
#include "layout/pagelayout.h"
#include "layout/sightlines.h"
#include "layout/timescale.h"
#include "layout/valueerror.h"
#include "model/quorviaversion.h"

namespace {

// The element is printed and parsed instead of being cloned, so escaping and attribute formatting
// are part of what is tested. The result is a copy, as the parsed document ends with this
// function.
TiXmlElement reparsed(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    TiXmlDocument doc;
    doc.Parse(printer.CStr());
    if (doc.Error() || !doc.RootElement())
        std::abort();
    return *doc.RootElement();
}

void checkBase64(const uint8_t* data, size_t size)
{
    std::string text;
    base64Encode(data, size, text);
    std::vector<unsigned char> back;
    base64Decode(text, back);
    // The sizes are compared first, so std::equal never reads past the end of data when decoding
    // gives too many bytes.
    if (back.size() != size || !std::equal(back.begin(), back.end(), data))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_minloglevel = google::GLOG_FATAL;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkBase64(data, size);

    TiXmlDocument doc;
    doc.Parse(std::string(reinterpret_cast<const char*>(data), size).c_str());
    const TiXmlElement* layout = doc.RootElement();
    if (!layout)
        return 0;

    Timescale timescale;
    SightLines sightLines;
    // Both loads share one handler: when the timescale throws, the sight lines are not read and
    // stay as constructed. Whatever state results is still saved and compared below.
    try {
        timescale.load(*layout);
        if (const TiXmlElement* e = layout->FirstChildElement("sightlines"))
            sightLines.load(*e, QuorviaVersion(e->Attribute("v") ? e->Attribute("v") : "0.54"));
    } catch (const ValueConversionError&) {
    }
    PageLayoutSettings page;
    page.load(*layout);
    LooseTexts texts;
    texts.load(*layout);
    LooseImagePlacement placement;
    placement.maxNetworkLine = 10;
    LooseImages images;
    images.load(*layout, placement, 1'000'000);
    for (const auto& entry : images.items()) {
        // The scaled image and the surface are requested only to run that code on every image that
        // was loaded; nothing checks their content.
        entry.second->scaledImage(0.37);
        entry.second->surface(0.37);
    }

    TiXmlElement written("layout");
    timescale.save(written);
    sightLines.save(written);
    page.save(written);
    texts.save(written);
    images.save(written, placement);
    // Kept in a named object because the loads below follow pointers to its children.
    const TiXmlElement again = reparsed(written);

    Timescale timescale2;
    SightLines sightLines2;
    // No handler surrounds these loads: a value that save wrote and load rejects ends the run as a
    // failure.
    timescale2.load(again);
    // The child is dereferenced without a check, so SightLines::save has to write its element even
    // when no sight lines were read.
    sightLines2.load(*again.FirstChildElement("sightlines"), QuorviaVersion("0.54"));
    if (timescale2 != timescale || sightLines2 != sightLines)
        std::abort();
    LooseTexts texts2;
    texts2.load(again);
    // For loose texts only the number is compared. The page settings and images are written as
    // well, but not read back here.
    if (texts2.size() != texts.size())
        std::abort();
    return 0;
}
