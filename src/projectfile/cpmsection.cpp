/*
 * Stores the checker's thresholds and the outcome of its last run as XML attributes, and reads
 * them back. The threshold functions serve two places: called directly they handle the current
 * settings, and called from the result functions they handle the copy nested inside the results.
 * Results are read into a fresh object that replaces the caller's only at the end. Missing
 * elements are not errors in either reader.
 */
#include "projectfile/cpmsection.h"

#include <string>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "layout/numbertext.h"
#include "layout/timetext.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "projectfile/sectionxml.h"

using boost::posix_time::ptime;

namespace {

int32_t thresholdAttribute(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text ? parseWholeLenient(text) : 0;
}

// Outcomes are stored by name, not by number, so cpmResultTypeName and cpmResultTypeOf must agree
// on each name or saved results change on reading.
std::string resultText(CPMResultType type)
{
    return fileText(cpmResultTypeName(type));
}

CPMResultType resultAttribute(const TiXmlElement& element, const char* name)
{
    return cpmResultTypeOf(fileTextAttribute(element, name));
}

// Gives a real time in each fallback case, so results from an older file still count as a run when
// they are written again.
ptime runTime(const TiXmlElement& element, const QuorviaVersion& version)
{
    const ptime today(qrv::today());
    if (version < wxString("0.53"))
        return today;
    const auto text = attributeText(element, "dateran");
    if (!text)
        return today;
    // A run time that does not parse must not stop the load, so the conversion error ends here.
    try {
        return parseIsoTime(*text);
    } catch (const ValueConversionError&) {
        return today;
    }
}

}  // namespace

bool writeCpmParameters(const CPMParameters& p, TiXmlElement& parent)
{
    TiXmlElement& e = appendElement(parent, "cpmparams");
    setAttribute(e, "openstart", wholeText(p.openstart));
    setAttribute(e, "openfin", wholeText(p.openfin));
    setAttribute(e, "excessdur", wholeText(p.excessdur));
    setAttribute(e, "excesslag", wholeText(p.excesslag));
    setAttribute(e, "excessfloat", wholeText(p.excessfloat));
    setAttribute(e, "excesstotalfloat", wholeText(p.excesstotalfloat));
    setAttribute(e, "constraints", wholeText(p.constraints));
    setAttribute(e, "perclow", wholeText(p.perclow));
    setAttribute(e, "perchigh", wholeText(p.perchigh));
    return true;
}

bool readCpmParameters(CPMParameters& p, const TiXmlElement& parent, const QuorviaVersion&)
{
    // Leaving `p` alone matters to readCpmResults, whose new object then keeps its default
    // thresholds. An element that is present but lacks an attribute sets that threshold to 0
    // instead.
    const TiXmlElement* e = parent.FirstChildElement("cpmparams");
    if (!e)
        return true;
    p.openstart = thresholdAttribute(*e, "openstart");
    p.openfin = thresholdAttribute(*e, "openfin");
    p.excessdur = thresholdAttribute(*e, "excessdur");
    p.excesslag = thresholdAttribute(*e, "excesslag");
    p.excessfloat = thresholdAttribute(*e, "excessfloat");
    p.excesstotalfloat = thresholdAttribute(*e, "excesstotalfloat");
    p.constraints = thresholdAttribute(*e, "constraints");
    p.perclow = thresholdAttribute(*e, "perclow");
    p.perchigh = thresholdAttribute(*e, "perchigh");
    return true;
}

bool writeCpmResults(TiXmlElement& root, const CPMResults& r)
{
    // An unset run time is the mark for "never run"; writing the element anyway would make the
    // next load report results.
    if (r.dateran.is_not_a_date_time())
        return true;
    TiXmlElement& e = appendElement(root, "cpmresults");
    setAttribute(e, "checkerPassed", boolText(r.checkerPassed));
    setAttribute(e, "dateran", isoTimeText(r.dateran));
    setAttribute(e, "constraints", resultText(r.constraints));
    setAttribute(e, "duration", resultText(r.duration));
    setAttribute(e, "freefloat", resultText(r.freefloat));
    setAttribute(e, "lag", resultText(r.lag));
    setAttribute(e, "openfinish", resultText(r.openfinish));
    setAttribute(e, "openstart", resultText(r.openstart));
    setAttribute(e, "percentcritical", resultText(r.percentcritical));
    setAttribute(e, "totalfloat", resultText(r.totalfloat));
    // Nested in "cpmresults", not in the root, so that later changes to the settings do not alter
    // what this run used.
    writeCpmParameters(r.parameters, e);
    return true;
}

bool readCpmResults(const TiXmlElement& root, const QuorviaVersion& version, CPMResults& results,
                    bool& hasResults)
{
    const TiXmlElement* e = root.FirstChildElement("cpmresults");
    if (!e)
        return true;
    // Starting fresh keeps values of an earlier run from mixing with those of the file.
    CPMResults r;
    r.checkerPassed = parseBool(attributeText(*e, "checkerPassed").value_or(""));
    r.dateran = runTime(*e, version);
    r.constraints = resultAttribute(*e, "constraints");
    r.duration = resultAttribute(*e, "duration");
    r.freefloat = resultAttribute(*e, "freefloat");
    r.lag = resultAttribute(*e, "lag");
    r.openfinish = resultAttribute(*e, "openfinish");
    r.openstart = resultAttribute(*e, "openstart");
    r.percentcritical = resultAttribute(*e, "percentcritical");
    r.totalfloat = resultAttribute(*e, "totalfloat");
    readCpmParameters(r.parameters, *e, version);
    results = r;
    hasResults = true;
    return true;
}
