// File > Print (Ctrl+P) and the toolbar's Print sent by their ids to the
// project window, with the print job answered through the print-job seam as
// a printer would: the job prints while the view knows it prints (paper
// shows no selection marks), a finished job keeps the user's printer
// choices, a failed one says so and a cancelled one says nothing, and
// neither changes the settings. Also what every printed page carries: the
// program's logo in the footer, and the resource graph's page row in the
// network view as in the bar chart.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/print.h>

#include "app/embeddedgraphics.h"
#include "app/shellhooks.h"
#include "dialogs/dialoghooks.h"
#include "layout/layoutdata.h"
#include "layout/looseimage.h"
#include "layout/loosetext.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourceassignment.h"
#include "model/resourcelibrary.h"
#include "print/previewcontrolbar.h"
#include "print/printcommands.h"
#include "print/printsettings.h"
#include "print/quorviaprintout.h"
#include "printfixture.h"
#include "projectviewfixture.h"
#include "resource/utilizationwindow.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace printcommandtest {

namespace {

class PrintShell : public pvtest::ViewShell {
public:
    PrintShell()
        : ViewShell(Options{boost::gregorian::date(2024, 3, 4), false, [](ShellHooks& hooks) {
                                // The fixture answers New Project itself.
                                const auto askNewProject = hooks.askNewProject;
                                installDialogHooks(hooks);
                                installPrintHooks(hooks);
                                hooks.askNewProject = askNewProject;
                            }})
    {
    }
    ~PrintShell() { setPrintRunner({}); }
};

void command(ProjectView& view, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    view.ProcessEvent(event);
    pvtest::pump();
}

// A page drawn at one device pixel per logical unit (A4 landscape at 96
// pixels an inch), white where nothing is drawn.
class PagePicture {
public:
    static constexpr int kWidth = 1123;
    static constexpr int kHeight = 794;

    // `scale` draws the page that many times finer, as a printer of
    // higher resolution does; coordinates stay the page's own.
    explicit PagePicture(int scale = 1)
        : scale_(scale),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth * scale, kHeight * scale)),
          cr_(cairo_create(surface_))
    {
    }
    ~PagePicture()
    {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    PagePicture(const PagePicture&) = delete;
    PagePicture& operator=(const PagePicture&) = delete;

    static PrintGeometry paper()
    {
        PrintGeometry geometry;
        geometry.screenPpi = 96;
        geometry.printerPpi = 96;
        geometry.pageWidth = kWidth;
        geometry.pageHeight = kHeight;
        return geometry;
    }

    // Plans the printout on this paper and draws `page`.
    bool print(QuorviaPrintout& printout, int page)
    {
        if (!printout.planPages(paper(), 6, 13, 6, 13))
            return false;
        const bool drawn = printout.renderPage(page, cr_, scale_);
        cairo_surface_flush(surface_);
        return drawn;
    }

    wxColour at(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const uint32_t pixel = *reinterpret_cast<const uint32_t*>(
            data + y * cairo_image_surface_get_stride(surface_) + 4 * x);
        return wxColour((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
    }

    // Pixels inside `area` (the whole page by default) within 12 of
    // `colour` in each channel.
    long count(const wxColour& colour, wxRect area = wxRect(0, 0, kWidth, kHeight)) const
    {
        area.Intersect(wxRect(0, 0, kWidth, kHeight));
        long n = 0;
        for (int y = area.y; y < area.GetBottom(); ++y)
            for (int x = area.x; x < area.GetRight(); ++x) {
                const wxColour c = at(x, y);
                if (std::abs(c.Red() - colour.Red()) <= 12 &&
                    std::abs(c.Green() - colour.Green()) <= 12 &&
                    std::abs(c.Blue() - colour.Blue()) <= 12)
                    ++n;
            }
        return n;
    }

    // Pixels inside `area` that are not white.
    long ink(wxRect area) const
    {
        area.Intersect(wxRect(0, 0, kWidth, kHeight));
        long n = 0;
        for (int y = area.y; y < area.GetBottom(); ++y)
            for (int x = area.x; x < area.GetRight(); ++x)
                if (at(x, y) != *wxWHITE)
                    ++n;
        return n;
    }

    void save(const std::string& name) const
    {
        cairo_surface_write_to_png(surface_, (qvtest::artifactDir() + "/" + name).c_str());
    }

    int scale() const { return scale_; }

private:
    int scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using printtest::kHandleColour;
using printtest::SelectedNetworkMarks;

TEST(PrintCommand, PrintsWithoutSelectionMarksAndKeepsTheUsersChoices)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(5));
    ASSERT_TRUE(view.servesCommand(viewcmd::Print));
    SelectedNetworkMarks marks(view);
    const wxColour highlight = view.highlightColour();

    // On screen (and in the preview) the selection is framed.
    PagePicture screen;
    {
        QuorviaPrintout preview("t", &view);
        ASSERT_TRUE(screen.print(preview, 1));
    }
    screen.save("print-selection-preview.png");
    ASSERT_GT(screen.count(highlight), 200) << "the loose text's selection frame";
    ASSERT_GT(screen.count(kHandleColour), 20) << "the picture's handles";

    struct Case {
        int id;
        const char* name;
    };
    for (const Case& c : {Case{viewcmd::Print, "menu"}, Case{viewcmd::ToolbarPrint, "toolbar"}}) {
        SCOPED_TRACE(c.name);
        printSettingsOf(view).printData.SetNoCopies(1);
        printSettingsOf(view).printData.SetOrientation(wxLANDSCAPE);
        int jobs = 0;
        PagePicture paper;
        setPrintRunner([&](wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) {
            ++jobs;
            EXPECT_EQ(parent, static_cast<wxWindow*>(view.getFrameWindow()));
            EXPECT_TRUE(view.isPrinting());
            EXPECT_EQ(view.currentPrintout(), &printout);
            auto* ours = dynamic_cast<QuorviaPrintout*>(&printout);
            EXPECT_NE(ours, nullptr);
            if (ours)
                EXPECT_TRUE(paper.print(*ours, 1));
            // The user asks for two portrait copies in the print dialog.
            data.GetPrintData().SetNoCopies(2);
            data.GetPrintData().SetOrientation(wxPORTRAIT);
            return wxPRINTER_NO_ERROR;
        });
        command(view, c.id);
        EXPECT_EQ(jobs, 1);
        paper.save(std::string("print-selection-paper-") + c.name + ".png");
        EXPECT_EQ(paper.count(highlight), 0) << "no selection frame on paper";
        EXPECT_EQ(paper.count(kHandleColour), 0) << "no handles on paper";
        EXPECT_GT(paper.count(wxColour(40, 160, 60)), 1000) << "the picture itself is printed";

        // After the job the view draws for the screen again, and the next
        // job starts from the user's choices.
        EXPECT_FALSE(view.isPrinting());
        EXPECT_EQ(view.currentPrintout(), nullptr);
        EXPECT_EQ(view.selectedLooseText(), marks.text);
        EXPECT_EQ(printSettingsOf(view).printData.GetNoCopies(), 2);
        EXPECT_EQ(printSettingsOf(view).printData.GetOrientation(), wxPORTRAIT);
        EXPECT_TRUE(shell.notifier.messages().empty());
    }
}

// The document framework asks a view for its printout: the project view
// answers with the project's own, titled with the document's title, and
// Print and Print Preview take theirs from the same question (once to
// print; twice for a preview, one to show and one to print from it).
TEST(PrintCommand, TheViewAnswersWithTheProjectsPrintoutAndThePrintCommandsAskIt)
{
    static int asked = 0;
    asked = 0;
    pvtest::ViewShell::Options options{boost::gregorian::date(2024, 3, 4), false,
                                       [](ShellHooks& hooks) {
                                           const auto askNewProject = hooks.askNewProject;
                                           installDialogHooks(hooks);
                                           installPrintHooks(hooks);
                                           hooks.askNewProject = askNewProject;
                                           const auto made = hooks.createPrintout;
                                           hooks.createPrintout = [made](ProjectViewBase& view) {
                                               ++asked;
                                               return made ? made(view) : nullptr;
                                           };
                                       }};
    pvtest::ViewShell shell(options);
    ProjectDocument* document = shell.newProject(3);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);

    const std::unique_ptr<wxPrintout> made(view.OnCreatePrintout());
    auto* ours = dynamic_cast<QuorviaPrintout*>(made.get());
    ASSERT_NE(ours, nullptr) << "the framework's blank printout";
    EXPECT_EQ(ours->view(), &view);
    EXPECT_EQ(ours->GetTitle(), document->GetTitle());
    EXPECT_EQ(asked, 1);

    setPrintRunner([](wxWindow*, wxPrintout& printout, wxPrintDialogData&) {
        EXPECT_NE(dynamic_cast<QuorviaPrintout*>(&printout), nullptr);
        return wxPRINTER_CANCELLED;
    });
    command(view, viewcmd::Print);
    setPrintRunner({});
    EXPECT_EQ(asked, 2);
    command(view, viewcmd::PrintPreview);
    EXPECT_EQ(asked, 4);
    if (PrintPreviewControlBar* bar = PrintPreviewControlBar::current())
        if (wxWindow* frame = bar->GetParent())
            frame->Close(true);
    pvtest::pump();
}

TEST(PrintCommand, FailedOrCancelledJobChangesNothing)
{
    struct Case {
        wxPrinterError outcome;
        const char* message;
    };
    const Case cases[] = {
        {wxPRINTER_ERROR,
         "There was a problem printing. Ensure that your printer is installed and set up "
         "correctly and that you have a default printer."},
        {wxPRINTER_CANCELLED, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        PrintShell shell;
        ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(3));
        bool printing = false;
        setPrintRunner([&](wxWindow*, wxPrintout&, wxPrintDialogData& data) {
            printing = view.isPrinting();
            data.GetPrintData().SetNoCopies(5);
            data.GetPrintData().SetOrientation(wxPORTRAIT);
            return c.outcome;
        });
        command(view, viewcmd::Print);
        EXPECT_TRUE(printing);
        EXPECT_FALSE(view.isPrinting());
        EXPECT_EQ(view.currentPrintout(), nullptr);
        EXPECT_EQ(printSettingsOf(view).printData.GetNoCopies(), 1);
        EXPECT_EQ(printSettingsOf(view).printData.GetOrientation(), wxLANDSCAPE);
        if (c.message) {
            ASSERT_EQ(shell.notifier.messages().size(), 1u);
            EXPECT_EQ(shell.notifier.messages()[0].message, c.message);
            EXPECT_EQ(shell.notifier.messages()[0].caption, "Message");
        } else {
            EXPECT_TRUE(shell.notifier.messages().empty());
        }
    }
}

TEST(PrintedPage, FooterCarriesTheProgramsLogo)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(5));
    QuorviaPrintout printout("t", &view);
    PagePicture page;
    ASSERT_TRUE(page.print(printout, 1));
    page.save("print-page-with-logo.png");

    // A layout never printed gets the defaults, the program's logo as its
    // second logo, which the footer shows at its right end.
    ASSERT_TRUE(view.activeLayout()->pageLayout().logo2.IsOk());
    const PageRegions regions = printout.regionsOfPage(1);
    ASSERT_TRUE(regions.hasFooter);
    const wxRect logo = regions.logo2Image;
    ASSERT_GT(logo.width, 0);
    ASSERT_GT(logo.height, 0);
    EXPECT_LE(logo.GetRight(), regions.footer.GetRight());
    // The logo's mark is sea blue on white; its name dark blue.
    EXPECT_GT(page.count(wxColour(0x1d, 0x4e, 0x89), logo), 100);
    EXPECT_GT(page.count(wxColour(0x13, 0x31, 0x5c), logo), 20);
}

// A labour resource `name` (at most 3, 8 hours at 12.5 an hour), assigned
// to each activity named with the allocation beside it.
void addCrew(ProjectDocument* document, const wxString& name,
             const std::vector<std::pair<const char*, double>>& assignments)
{
    ActivityManager& schedule = pvtest::ViewShell::scheduleOf(document);
    ResourceLibrary& library = schedule.resourceLibrary();
    const auto crew = std::make_shared<Resource>(name, Resource::Labor, "hours", 3,
                                                 schedule::Hour, 8, 12.5, 0);
    ASSERT_TRUE(library.addResource(crew));
    for (const auto& [id, units] : assignments)
        ASSERT_TRUE(library.addAssignment(ResourceAssignment(
            schedule.findActivity(id), crew, ResourceAssignment::Base, units,
            ResourceAssignment::Start)));
}

// The shown resource graph's only resource chosen in its list and drawn.
void showTheOnlyResource(ProjectView& view)
{
    auto* window = dynamic_cast<ResourceUtilizationWindow*>(view.getResourceWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->resourceList()->GetItemCount(), 1);
    window->resourceList()->Select(0);
    window->showResource(window->getSelectedResource());
    pvtest::pump();
}

TEST(PrintedPage, ResourceGraphHasItsPageRowInTheNetworkViewToo)
{
    PrintShell shell;
    ProjectDocument* document = shell.newProject(4);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    ASSERT_NO_FATAL_FAILURE(addCrew(document, "Crew", {{"A1", 2}, {"A2", 3}}));
    view.getFrameWindow()->SetSize(1400, 900);
    view.showResourceGraph(true);
    view.switchViewType(1);
    pvtest::pump();
    ASSERT_TRUE(view.isResourceGraphShown()) << "the graph stays shown in the network view";
    ASSERT_NO_FATAL_FAILURE(showTheOnlyResource(view));

    QuorviaPrintout printout("t", &view);
    PagePicture page;
    ASSERT_TRUE(printout.planPages(PagePicture::paper(), 6, 13, 6, 13));
    ASSERT_EQ(printout.pageRows(), 2) << "the network's row and the graph's row";
    const PageRegions graph = printout.regionsOfPage(2);
    EXPECT_TRUE(graph.resourceGraphShown);
    EXPECT_FALSE(graph.chartShown);
    EXPECT_FALSE(graph.legendShown);
    EXPECT_FALSE(graph.leftLineNumbersShown);
    EXPECT_FALSE(graph.rightLineNumbersShown);
    EXPECT_FALSE(printout.regionsOfPage(1).resourceGraphShown);
    ASSERT_TRUE(page.print(printout, 2));
    page.save("print-network-resource-graph.png");
    wxRect inside = graph.resourceGraph;
    inside.Deflate(3);
    EXPECT_GT(page.ink(inside), 500) << "the graph's bars and curve";
}

// The legend beside the printed resource graph: the resource's name in
// bold, then its five figures. The name is their heading: the blank paper
// under it (below the tails of its g's) is wider than the blank between any
// two lines of figures, on a screen's paper and on a finer printer's.
TEST(PrintedPage, ResourceLegendNameStandsClearOfTheFigures)
{
    PrintShell shell;
    ProjectDocument* document = shell.newProject(4);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    ASSERT_NO_FATAL_FAILURE(addCrew(document, "Rigging gang", {{"A1", 2}}));
    view.getFrameWindow()->SetSize(1400, 900);
    view.showResourceGraph(true);
    pvtest::pump();
    ASSERT_NO_FATAL_FAILURE(showTheOnlyResource(view));

    QuorviaPrintout printout("t", &view);
    ASSERT_TRUE(printout.planPages(PagePicture::paper(), 6, 13, 6, 13));
    const int graphPage = printout.pageRows();
    const PageRegions regions = printout.regionsOfPage(graphPage);
    ASSERT_TRUE(regions.legendShown);
    for (const int scale : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "drawn " << scale << " times finer");
        PagePicture page(scale);
        ASSERT_TRUE(page.print(printout, graphPage));
        if (scale == 1)
            page.save("print-resource-legend.png");

        // The rows of the legend, inside its frame, that hold ink, gathered
        // into runs: the name first, then a run per line of figures.
        wxRect legend = regions.resourceLegend;
        legend.Deflate(2);
        legend = wxRect(legend.x * scale, legend.y * scale, legend.width * scale,
                        legend.height * scale);
        auto rowHasInk = [&](int y) {
            for (int x = legend.x; x <= legend.GetRight(); ++x)
                if (page.at(x, y) != *wxWHITE)
                    return true;
            return false;
        };
        std::vector<std::pair<int, int>> runs;  // first and last row of each
        for (int y = legend.y; y <= legend.GetBottom(); ++y) {
            if (!rowHasInk(y))
                continue;
            if (!runs.empty() && runs.back().second == y - 1)
                runs.back().second = y;
            else
                runs.emplace_back(y, y);
        }
        ASSERT_EQ(runs.size(), 6u) << "the name and five lines of figures";
        auto blankAfter = [&](size_t run) { return runs[run + 1].first - runs[run].second - 1; };
        int widestBetweenFigures = 0;
        for (size_t run = 1; run + 1 < runs.size(); ++run)
            widestBetweenFigures = std::max(widestBetweenFigures, blankAfter(run));
        EXPECT_GT(blankAfter(0), widestBetweenFigures)
            << "blank rows under the name (rows " << runs[0].first << " to " << runs[0].second
            << ") before the figures (from row " << runs[1].first << ")";
    }
}

}  // namespace

}  // namespace printcommandtest
