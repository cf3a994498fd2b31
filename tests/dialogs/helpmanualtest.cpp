// The manual the program ships: a help book the HTML help controller reads,
// whose contents carry every topic number the program's Help buttons ask
// for, each pointing at a page of the book.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/html/helpdata.h>

#include <set>

namespace helpmanualtest {

namespace {

const wxString kBook = wxString::FromUTF8(QV_HELP_DIR) + "/manual.hhp";

}  // namespace

TEST(HelpManual, EveryTopicTheProgramAsksForIsInTheBook)
{
    wxHtmlHelpData data;
    ASSERT_TRUE(data.AddBook(kBook)) << kBook;
    std::set<int> ids;
    const wxHtmlHelpDataItems& contents = data.GetContentsArray();
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const wxHtmlHelpDataItem& item = contents[i];
        ids.insert(item.id);
        const wxString page = item.page.BeforeFirst('#');
        EXPECT_TRUE(wxFileName::FileExists(wxString::FromUTF8(QV_HELP_DIR) + "/" + page))
            << page;
    }
    // The Help buttons of the code library, the reports, the Format window
    // and its pages, the activity editor options, the imports, the exports
    // and the checker settings.
    for (int id : {1018, 1021, 1022, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1033, 1034,
                   1037})
        EXPECT_EQ(ids.count(id), 1u) << id;
    // The chapters the manual promises.
    const wxString chapters[] = {"Getting started",
                                 "The views",
                                 "Scheduling and progress updates",
                                 "The ZAV Ivizozi",
                                 "Storepoints and comparisons",
                                 "Filters and layouts",
                                 "Printing and reports",
                                 "Import and export"};
    for (const wxString& chapter : chapters) {
        bool found = false;
        for (std::size_t i = 0; i < contents.size(); ++i)
            found = found || contents[i].name == chapter;
        EXPECT_TRUE(found) << chapter;
    }
}

}  // namespace helpmanualtest
