#include "layout/pagelayout.h"

#include <algorithm>

#include <tinyxml.h>
#include <boost/filesystem.hpp>

#include "base/clock.h"
#include "base/englishdate.h"
#include "base/text.h"
#include "layout/base64.h"
#include "layout/builtinlogo.h"
#include "layout/numbertext.h"
#include "layout/picturedata.h"
#include "layout/projectfinish.h"
#include "layout/timetext.h"
#include "layout/xmltext.h"
#include "model/timeconvert.h"

using boost::posix_time::ptime;

namespace {

const char* const kChoiceNames[] = {"Project Start", "Project Finish", "Data Date", "Today",
                                    "Custom"};
const char* const kFooterLocations[] = {"bottom", "right"};
const char* const kFooterPages[] = {"first page", "last page", "all pages", "no pages"};

ptime todayMidnight()
{
    return ptime(qrv::today());
}

// The empty text for a value outside the list.
template <std::size_t N>
std::string nameOf(const char* const (&names)[N], int32_t value)
{
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[value] : "";
}

// A whole number is taken as it is; otherwise one of the names; any other
// text keeps the current value.
template <std::size_t N>
void readCode(const TiXmlElement& e, const char* name, const char* const (&names)[N],
              int32_t& value)
{
    const auto text = attributeText(e, name);
    if (!text)
        return;
    try {
        value = parseWholeStrict<int32_t>(*text);
        return;
    } catch (const ValueConversionError&) {
    }
    for (std::size_t i = 0; i < N; ++i)
        if (*text == names[i])
            value = static_cast<int32_t>(i);
}

std::string dateText(const ptime& t)
{
    return t.is_special() ? std::string() : toolkitDateText(t);
}

ptime parseDate(const std::optional<std::string>& text)
{
    if (!text)
        return ptime();
    return qrv::parseEnglishDateTime(*text).value_or(ptime());
}

// The range choice and custom date of one end, also in the older form that
// held only a custom date.
void readRangeEnd(const TiXmlElement& e, const char* legacy, const char* choiceName,
                  const char* customName, int32_t& choice, ptime& custom)
{
    if (const auto date = attributeText(e, legacy)) {
        choice = CustomChoice;
        custom = parseDate(date);
        return;
    }
    choice = pageLayoutDateChoiceFromName(textFromFile(attributeText(e, choiceName).value_or("")));
    if (choice == CustomChoice)
        custom = parseDate(attributeText(e, customName));
}

void writeLogo(TiXmlElement& pagelayout, int id, const wxImage& logo)
{
    if (!logo.IsOk())
        return;
    std::vector<unsigned char> png;
    if (!encodePng(logo, png))
        return;
    std::string text;
    base64Encode(png, text);
    TiXmlElement child("logo");
    setAttribute(child, "id", wholeText(id));
    setAttribute(child, "content-length", wholeText(static_cast<long long>(png.size())));
    child.InsertEndChild(TiXmlText(text));
    pagelayout.InsertEndChild(child);
}

bool fileExists(const wxString& path)
{
    boost::system::error_code error;
    return !path.empty() && boost::filesystem::exists(qrv::toUtf8(path), error);
}

}  // namespace

wxString pageLayoutDateChoiceName(int32_t choice)
{
    return nameOf(kChoiceNames, choice);
}

PageLayoutDateChoice pageLayoutDateChoiceFromName(const wxString& name)
{
    for (int32_t i = 0; i < 5; ++i)
        if (name == kChoiceNames[i])
            return static_cast<PageLayoutDateChoice>(i);
    return CustomChoice;
}

PageLayoutSettings::PageLayoutSettings()
    : customStart(todayMidnight()),
      customFinish(todayMidnight()),
      builtInLogo(registeredBuiltInLogo())
{
}

void PageLayoutSettings::reset(const wxString& projectTitle)
{
    rangeStartChoice = ProjectStartChoice;
    rangeFinishChoice = ProjectFinishChoice;
    customStart = todayMidnight();
    customFinish = todayMidnight();
    fitPages = 1;
    userScale = 100;
    buffer = 7;
    logo1Path.clear();
    logo2Path.clear();
    logo1 = wxImage();
    logo2 = builtInLogo;
    coverSheet = true;
    footerLocation = FooterBottom;
    footerPages = AllPages;
    description = projectTitle;
    setUp_ = true;
}

ptime PageLayoutSettings::rangeStart(const ScheduleDates& schedule) const
{
    switch (rangeStartChoice) {
        case ProjectStartChoice:
            return schedule.projectStart;
        case DataDateChoice:
            return schedule.dataDate;
        case TodayChoice:
            return todayMidnight();
        default:
            return customStart;
    }
}

ptime PageLayoutSettings::rangeFinish(const ScheduleDates& schedule) const
{
    switch (rangeFinishChoice) {
        case ProjectFinishChoice:
            return schedule.projectFinish;
        case DataDateChoice:
            return schedule.dataDate;
        case TodayChoice:
            return todayMidnight();
        default:
            return customFinish;
    }
}

wxString PageLayoutSettings::rangeRefusal(const ScheduleDates& schedule) const
{
    const ptime start = rangeStart(schedule);
    const ptime finish = rangeFinish(schedule);
    if (start.is_special() || finish.is_special() || start <= finish)
        return wxString();
    // The dates as Page Layout shows them: the project finish by its last
    // day of work.
    const ptime shownFinish = rangeFinishChoice == ProjectFinishChoice
                                  ? ptime(projectLastMoment(schedule).date())
                                  : finish;
    return wxString::Format(
        "The print range starts on %s, after it finishes on %s.\n\nChoose a start on or before "
        "the finish.",
        toWxDateTime(start).Format("%m/%d/%Y"), toWxDateTime(shownFinish).Format("%m/%d/%Y"));
}

bool PageLayoutSettings::save(TiXmlElement& layout) const
{
    TiXmlElement e("pagelayout");
    setAttribute(e, "range_start", fileText(pageLayoutDateChoiceName(rangeStartChoice)));
    setAttribute(e, "range_finish", fileText(pageLayoutDateChoiceName(rangeFinishChoice)));
    if (rangeStartChoice == CustomChoice)
        setAttribute(e, "custom_start_date", dateText(customStart));
    if (rangeFinishChoice == CustomChoice)
        setAttribute(e, "custom_finish_date", dateText(customFinish));
    setAttribute(e, "fitpages", wholeText(fitPages));
    setAttribute(e, "userscale", wholeText(userScale));
    setAttribute(e, "buffer", wholeText(buffer));
    setAttribute(e, "coversheet", boolText(coverSheet));
    setAttribute(e, "footerlocation", nameOf(kFooterLocations, footerLocation));
    setAttribute(e, "footerpages", nameOf(kFooterPages, footerPages));
    setAttribute(e, "description", fileText(description));
    if (!logo1Path.empty())
        setAttribute(e, "logo1path", fileText(logo1Path));
    if (!logo2Path.empty())
        setAttribute(e, "logo2path", fileText(logo2Path));
    // Logo 2 left empty where the built-in logo was there to take is the
    // user's choice: without this a reader could not tell it from a file
    // that never had one, and would put the built-in logo back. Without a
    // built-in logo (a program that registered none) the two read alike.
    if (!logo2.IsOk() && logo2Path.empty() && builtInLogo.IsOk())
        setAttribute(e, "logo2cleared", boolText(true));
    writeLogo(e, 1, logo1);
    writeLogo(e, 2, logo2);
    layout.InsertEndChild(e);
    return true;
}

bool PageLayoutSettings::load(const TiXmlElement& layout)
{
    const TiXmlElement* found = layout.FirstChildElement("pagelayout");
    if (!found)
        return false;
    const TiXmlElement& e = *found;

    readRangeEnd(e, "start", "range_start", "custom_start_date", rangeStartChoice, customStart);
    readRangeEnd(e, "finish", "range_finish", "custom_finish_date", rangeFinishChoice,
                 customFinish);

    fitPages = parseWholeLenient(attributeText(e, "fitpages").value_or(""));
    if (const auto scale = attributeText(e, "userscale"))
        userScale = parseWholeLenient(*scale);
    if (const auto margin = attributeText(e, "buffer"))
        buffer = parseWholeLenient(*margin);
    coverSheet = parseBool(attributeText(e, "coversheet").value_or(""));
    readCode(e, "footerlocation", kFooterLocations, footerLocation);
    readCode(e, "footerpages", kFooterPages, footerPages);
    description = textFromFile(attributeText(e, "description").value_or(""));

    bool logo1FromData = false;
    bool logo2FromData = false;
    // Every element from the first "logo" on counts, whatever its name.
    for (const TiXmlElement* child = e.FirstChildElement("logo"); child;
         child = child->NextSiblingElement()) {
        const auto id = attributeText(*child, "id");
        const auto length = attributeText(*child, "content-length");
        if (!id || !length)
            continue;
        const int number = parseWholeLenient(*id);
        if (number == 0)
            continue;
        wxImage& target = number == 1 ? logo1 : logo2;
        target =
            decodeEmbeddedPicture(child->GetText(), parseWholeLenient(*length), wxBITMAP_TYPE_PNG);
        (number == 1 ? logo1FromData : logo2FromData) = target.IsOk();
    }

    // A path is only a fall-back for a logo whose data is missing: the file
    // it names may be gone, changed, or not a picture at all.
    const auto path1 = attributeText(e, "logo1path");
    if (!path1 || logo1FromData) {
        logo1Path.clear();
    } else {
        logo1Path = textFromFile(*path1);
        if (fileExists(logo1Path)) {
            const wxImage loaded = loadPictureFile(logo1Path);
            if (loaded.IsOk())
                logo1 = loaded;
        }
    }

    const auto path2 = attributeText(e, "logo2path");
    if (!path2 || logo2FromData) {
        logo2Path.clear();
        // Only a file that does not say logo 2 was cleared gets the
        // built-in one; files written before the record was kept say
        // nothing, and read as they always did.
        const bool cleared = parseBool(attributeText(e, "logo2cleared").value_or(""));
        if (!logo2.IsOk() && !cleared)
            logo2 = builtInLogo;
    } else {
        logo2Path = textFromFile(*path2);
        const wxImage loaded = fileExists(logo2Path) ? loadPictureFile(logo2Path) : wxImage();
        logo2 = loaded.IsOk() ? loaded : builtInLogo;
    }

    setUp_ = true;
    return true;
}
