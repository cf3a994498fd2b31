// How a layout's chart is printed: the stretch of time on paper, fitting or
// scaling, the margin around the range, the cover sheet, the footer with its
// description and logos.
#pragma once

#include <cstdint>

#include <wx/image.h>
#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "layout/scheduledates.h"

class TiXmlElement;

enum PageLayoutDateChoice : int32_t {
    ProjectStartChoice = 0,
    ProjectFinishChoice = 1,
    DataDateChoice = 2,
    TodayChoice = 3,
    CustomChoice = 4,
};

// "Project Start", "Project Finish", "Data Date", "Today", "Custom"; the
// empty text for another value.
wxString pageLayoutDateChoiceName(int32_t choice);
// The choice whose name equals the text exactly; any other text is Custom.
PageLayoutDateChoice pageLayoutDateChoiceFromName(const wxString& name);

class PageLayoutSettings {
public:
    enum FooterLocation : int32_t { FooterBottom = 0, FooterRight = 1 };
    enum FooterPages : int32_t { FirstPage = 0, LastPage = 1, AllPages = 2, NoPages = 3 };

    // Placeholder values until reset or read (isSetUp() false): the range
    // from project start to project finish, custom dates today at 00:00,
    // fit 1 page, 100 %, buffer 7, no cover sheet, footer at the bottom on
    // no pages, no logos. The built-in logo is taken from registeredBuiltInLogo().
    PageLayoutSettings();

    // The values a layout prints with before anyone changed them: as the
    // constructor, but with the cover sheet, the footer on all pages, logo
    // 2 the built-in logo and the project's title as description; set up.
    void reset(const wxString& projectTitle);

    bool isSetUp() const { return setUp_; }

    // Where the printed range starts: the project start, the data date,
    // today at 00:00, or (for every other choice) the custom start date.
    boost::posix_time::ptime rangeStart(const ScheduleDates& schedule) const;
    // Where it finishes: the project finish, the data date, today at 00:00,
    // or (for every other choice) the custom finish date.
    boost::posix_time::ptime rangeFinish(const ScheduleDates& schedule) const;
    // Why the range cannot be printed, for the user; empty when it can. A
    // range that starts after it finishes would print pages without the
    // schedule on them.
    wxString rangeRefusal(const ScheduleDates& schedule) const;

    // Appends a "pagelayout" element; each valid logo as a "logo" child
    // holding its PNG bytes in base64, and an empty logo 2 as cleared. A
    // custom date that is unset is written as the empty text. True.
    bool save(TiXmlElement& layout) const;

    // Reads the "pagelayout" child of the layout element and sets the set-up
    // flag. Embedded logo data is preferred; a logo path is opened only when
    // its logo has no readable data, and only when it names a regular file
    // of a bounded size. Logo 2 read from nowhere is the built-in logo,
    // unless the element records that it was cleared. Without a
    // "pagelayout" child nothing changes and the result is false.
    bool load(const TiXmlElement& layout);

    int32_t rangeStartChoice = ProjectStartChoice;
    int32_t rangeFinishChoice = ProjectFinishChoice;
    boost::posix_time::ptime customStart;
    boost::posix_time::ptime customFinish;
    // Pages across to which printing fits the chart.
    int32_t fitPages = 1;
    // Percent of the chart's own size.
    int32_t userScale = 100;
    // Project base units printed before the range start and after its
    // finish.
    int32_t buffer = 7;
    wxString logo1Path;
    wxString logo2Path;
    wxImage logo1;
    wxImage logo2;
    wxImage builtInLogo;
    bool coverSheet = false;
    int32_t footerLocation = FooterBottom;
    int32_t footerPages = NoPages;
    wxString description;

private:
    bool setUp_ = false;
};
