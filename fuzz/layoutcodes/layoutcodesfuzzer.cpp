// Feeds arbitrary text, as the XML of a "layout" element, to the readers of
// the code options, rolled-up groups, network style, lines and node dates,
// and the table manager. Beyond crashes it checks that what a reader took
// writes the same text once written and read again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <glog/logging.h>
#include <tinyxml.h>

#include "layout/codeoptions.h"
#include "layout/networklines.h"
#include "layout/networkstyle.h"
#include "layout/nodedateoptions.h"
#include "layout/rolledupstate.h"
#include "layout/tablemanager.h"
#include "layout/valueerror.h"
#include "model/activitymanager.h"
#include "model/quorviaversion.h"

namespace {

// Stream printing drops indentation and line breaks, so two elements compare equal as text exactly
// when their names, attributes and content print alike.
std::string printed(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.Str();
}

TiXmlElement reparsed(const TiXmlElement& element)
{
    TiXmlDocument doc;
    doc.Parse(printed(element).c_str());
    if (doc.Error() || !doc.RootElement())
        std::abort();
    // The element is returned as a copy because doc owns the tree and is destroyed on return.
    return *doc.RootElement();
}

// Writes the parts, reads them into fresh ones and writes those: the two
// texts must be the same.
template <typename Save, typename Fresh>
void checkStable(const Save& save, const Fresh& fresh)
{
    // first holds what the original object writes, and second what a fresh object writes after
    // reading first back. The original input is not compared: a reader may drop or repair parts of
    // it, but what it kept has to survive another round.
    TiXmlElement first("layout");
    save(first);
    TiXmlElement second("layout");
    // The reparsed copy is a temporary that lives until this call ends, so fresh may read from it
    // but must not keep pointers into it.
    fresh(reparsed(first), second);
    if (printed(first) != printed(second))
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
    TiXmlDocument doc;
    // The bytes carry no terminating zero, so they are copied into a string first. Parsing stops
    // at the first zero byte in the input.
    doc.Parse(std::string(reinterpret_cast<const char*>(data), size).c_str());
    const TiXmlElement* layout = doc.RootElement();
    // Only a missing root ends the run. The parse error flag is not checked, so a tree that was
    // built before an error still goes to the readers.
    if (!layout)
        return 0;

    // The readers that take a manager get one with two activity codes and one activity, so the
    // lookups they make are not all against an empty model.
    ActivityManager m(schedule::Day);
    m.addActivityCode("Phase");
    m.addActivityCode("Area");
    m.addActivity(Activity("A1", schedule::Day));

    CodeOptions options;
    options.load(*layout, m);
    checkStable([&](TiXmlElement& e) { options.save(e, m); },
                [&](const TiXmlElement& in, TiXmlElement& out) {
                    CodeOptions again;
                    again.load(in, m);
                    again.save(out, m);
                });

    RolledUpStates states;
    states.load(*layout);
    checkStable([&](TiXmlElement& e) { states.save(e); },
                [](const TiXmlElement& in, TiXmlElement& out) {
                    RolledUpStates again;
                    again.load(in);
                    again.save(out);
                });

    NetworkStyle style;
    // A rejected value is an accepted outcome for arbitrary input. The style then keeps whatever
    // it held when the load threw, and that state must still pass the check below. The second
    // load, inside the check, has no handler, so text the style wrote itself must never be
    // rejected.
    try {
        style.load(*layout);
    } catch (const ValueConversionError&) {
    }
    checkStable([&](TiXmlElement& e) { style.save(e); },
                [](const TiXmlElement& in, TiXmlElement& out) {
                    NetworkStyle again;
                    again.load(in);
                    again.save(out);
                });

    NetworkLines lines;
    lines.load(*layout, m);
    NetworkLineMap all;
    readNetworkLines(*layout, all);
    checkStable([&](TiXmlElement& e) { writeNetworkLines(e, all); },
                [](const TiXmlElement& in, TiXmlElement& out) {
                    NetworkLineMap again;
                    readNetworkLines(in, again);
                    writeNetworkLines(out, again);
                });
    // These shifts come last and their result is not compared; they only exercise moving lines in
    // both directions, with each value of the flag.
    lines.shift(3, 2, false);
    lines.shift(-5, 7, true);

    for (const char* name : {NodeDates::kStartElement, NodeDates::kFinishElement}) {
        NodeDates dates(name);
        dates.load(*layout);
        checkStable([&](TiXmlElement& e) { dates.save(e); },
                    [name](const TiXmlElement& in, TiXmlElement& out) {
                        NodeDates again(name);
                        again.load(in);
                        again.save(out);
                    });
    }

    const char* version = layout->Attribute("v");
    TableManager table;
    table.load(*layout, QuorviaVersion(version ? version : "0.54"));
    // The results of these three calls are dropped, but they run before the check, so the table is
    // saved in the state they leave it in.
    table.totalWidth(3);
    table.widthWithin(300);
    table.columnsWithin(300);
    checkStable([&](TiXmlElement& e) { table.save(e); },
                [](const TiXmlElement& in, TiXmlElement& out) {
                    TableManager again;
                    // Saved text is read as 0.54 whatever version the input named, since save is
                    // not told the input's version.
                    again.load(in, QuorviaVersion("0.54"));
                    again.save(out);
                });
    return 0;
}
