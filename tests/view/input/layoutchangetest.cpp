// A change of the chart's scale made with the mouse or the toolbar, on a
// copy of the sample opened from its file: the timescale stretched by a
// drag, the toolbar's Zoom Out. Each is a change of the project: the title
// marks it, Ctrl+S writes it (the file opened again shows the scale), and
// the save takes the mark away. Zoom In after a stretch past full size
// leaves the chart as large as it is: a step goes from the scale shown.
#include <cmath>

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "chart/schedulevisualizer.h"
#include "layout/layoutdata.h"
#include "mousefixture.h"
#include "project/projectdata.h"
#include "projecthands.h"
#include "realinput.h"
#include "tempdir.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/visualwindow.h"

namespace layoutchangetest {

namespace {

const char* const kSample = QV_SAMPLES_DIR "/riverside-clinic.qvx";

class ScaleChange : public hands::ProjectHands {
protected:
    void SetUp() override
    {
        ProjectHands::SetUp();
        if (HasFatalFailure())
            return;
        path_ = dir_.at("sample.qvx");
        ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(kSample), path_));
        openFile(path_);
    }

    double scale() { return view().getVisualizer()->getDeviceUnitsPerBaseUnit(0); }
    // The project window's title, as its tab shows it.
    wxString title() { return view().getFrameWindow()->GetTitle(); }
    bool marked() { return title().EndsWith("*"); }

    // The timescale dragged from `from` to `to` (its own client x).
    void stretch(int from, int to)
    {
        TimescaleWindow& timescale = *view().getTimescale();
        const int y = timescale.GetClientSize().y / 2;
        hands::dragAndRelease(timescale, wxPoint(from, y), wxPoint(to, y));
        showPainted();
    }

    void clickToolbar(int id)
    {
        wxToolBar* tools = main_->GetToolBar();
        ASSERT_NE(tools, nullptr);
        ASSERT_TRUE(qvtest::clickTool(*tools, id));
        showPainted();
    }

    // Ctrl+S typed on the table, where the keys go back after a click on a
    // row; waits until the document is saved.
    void saveWithKeys()
    {
        ListControlView& table = *view().getTable();
        const std::vector<const Activity*> rows = view().getOrganization()->getActivities();
        ASSERT_FALSE(rows.empty());
        qvtest::clickAt(table, pvtest::descriptionCellOf(table, rows.front()->getId()));
        ASSERT_EQ(qvtest::realFocus(), &table) << qvtest::describeFocus();
        qvtest::pressKey('S', wxMOD_CONTROL);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !document_->IsModified(); }))
            << "Ctrl+S saved nothing";
    }

    // The bar chart's scale the file holds, as the file opened again shows
    // it.
    double savedScale()
    {
        wxDocManager& docs = *shell_->app().docManager();
        if (!docs.CloseDocuments(true))
            return -1;
        openFile(path_);
        return scale();
    }

    qvtest::TempDir dir_;
    wxString path_;
};

TEST_F(ScaleChange, AStretchedTimescaleIsMarkedSavedAndReadBack)
{
    ASSERT_DOUBLE_EQ(scale(), ScheduleVisualizer::kFullScale);
    ASSERT_FALSE(marked()) << title();
    ASSERT_FALSE(document_->IsModified());

    stretch(200, 400);
    const double stretched = scale();
    ASSERT_GT(stretched, 1.5 * ScheduleVisualizer::kFullScale) << "the drag stretched nothing";
    EXPECT_TRUE(qvtest::waitUntil([&] { return marked(); })) << title();
    EXPECT_TRUE(document_->IsModified());

    // Zoom In on a chart past full size leaves it as it is.
    clickToolbar(cmd::ZoomIn);
    EXPECT_DOUBLE_EQ(scale(), stretched) << "Zoom In made the chart smaller";

    saveWithKeys();
    EXPECT_TRUE(qvtest::waitUntil([&] { return !marked(); })) << title();
    EXPECT_NEAR(savedScale(), stretched, 1e-6);
}

TEST_F(ScaleChange, ZoomOutFromTheToolbarIsMarkedAndSaved)
{
    clickToolbar(cmd::ZoomOut);
    const double zoomed = scale();
    ASSERT_DOUBLE_EQ(zoomed, ScheduleVisualizer::kFullScale / 1.5);
    EXPECT_TRUE(qvtest::waitUntil([&] { return marked(); })) << title();
    saveWithKeys();
    EXPECT_FALSE(marked()) << title();
    EXPECT_NEAR(savedScale(), zoomed, 1e-6);
}

// Zoom goes from the scale the chart shows: in from a stretch narrower than
// the smallest zoom it grows to the smallest zoom, and out from there it
// does not grow back.
TEST_F(ScaleChange, ZoomStepsGoFromTheScaleShown)
{
    stretch(400, 40);
    const double squeezed = scale();
    ASSERT_LT(squeezed, ProjectView::kMinZoom * ScheduleVisualizer::kFullScale);
    clickToolbar(cmd::ZoomOut);
    EXPECT_DOUBLE_EQ(scale(), squeezed) << "Zoom Out made the chart larger";
    clickToolbar(cmd::ZoomIn);
    EXPECT_DOUBLE_EQ(scale(), ProjectView::kMinZoom * ScheduleVisualizer::kFullScale);

    // Stretched to between two steps: Zoom In goes on from there.
    stretch(300, 400);
    const double between = scale();
    ASSERT_LT(between, ScheduleVisualizer::kFullScale / 1.5);
    clickToolbar(cmd::ZoomIn);
    EXPECT_NEAR(scale(), between * 1.5, 1e-9);
}

// The wheel over the chart and over the table changes nothing of the
// project: no mark, nothing to save.
// Saved for a change, the file holds where the chart was scrolled to.
TEST_F(ScaleChange, ScrollingIsNoChangeAndIsWrittenWithOne)
{
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();
    ListControlView& table = *view().getTable();
    showPainted();
    ASSERT_EQ(canvas.GetVisibleRowsBegin(), 0u);
    const wxSize client = canvas.GetClientSize();
    qvtest::wheelAt(canvas, wxPoint(client.x / 2, client.y / 2), -2);
    ASSERT_TRUE(qvtest::waitUntil([&] { return canvas.GetVisibleRowsBegin() > 0; }))
        << "the wheel over the chart scrolled nothing";
    const std::size_t row = canvas.GetVisibleRowsBegin();
    qvtest::wheelAt(table, wxPoint(table.GetClientSize().x / 2, table.GetClientSize().y / 2), -1);
    ASSERT_TRUE(qvtest::waitUntil([&] { return canvas.GetVisibleRowsBegin() > row; }))
        << "the wheel over the table scrolled nothing";
    showPainted();
    EXPECT_FALSE(marked()) << title();
    EXPECT_FALSE(document_->IsModified());

    // A zoom is a change: saved with it, the file holds the rows scrolled.
    const std::size_t scrolled = canvas.GetVisibleRowsBegin();
    ASSERT_GT(scrolled, 0u);
    clickToolbar(cmd::ZoomOut);
    EXPECT_TRUE(qvtest::waitUntil([&] { return marked(); })) << title();
    const std::vector<const Activity*> shownRows = view().getOrganization()->getActivities();
    ASSERT_GT(shownRows.size(), scrolled);
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, shownRows.at(scrolled)->getId()));
    ASSERT_EQ(canvas.GetVisibleRowsBegin(), scrolled);
    ASSERT_EQ(qvtest::realFocus(), &table) << qvtest::describeFocus();
    qvtest::pressKey('S', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return !document_->IsModified(); }))
        << "Ctrl+S saved nothing";
    wxDocManager& docs = *shell_->app().docManager();
    ASSERT_TRUE(docs.CloseDocuments(true));
    openFile(path_);
    EXPECT_EQ(view().activeLayout()->viewSettings().barChartVertical, int(scrolled));
}

}  // namespace

}  // namespace layoutchangetest
