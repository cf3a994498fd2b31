// Dragging the start end of a finished activity: its finish lies before
// the data date, and the start stops at the finish however far the pointer
// goes.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "chart/activityregions.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "mousefixture.h"
#include "realinput.h"
#include "sampleinput.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace finishedbartest {

namespace {

using boost::posix_time::ptime;
using mouseinput::SampleWindow;

class FinishedBar : public SampleWindow {};

TEST_F(FinishedBar, ItsStartDraggedPastItsFinishStopsThere)
{
    // A1040 was done from Saturday 22 March to Saturday 26 April 2025; the
    // data date is 12 May.
    const Activity& steel = *schedule().findActivity("A1040");
    ASSERT_TRUE(steel.isFinished());
    const ptime finish(boost::gregorian::date(2025, 4, 26));
    ASSERT_EQ(steel.currentFinish(), finish);
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();

    const wxPoint from = startOf("A1040");
    const wxPoint past = finishOf("A1040") + wxPoint(60, 0);
    mouseinput::dragTo(canvas, from, past);
    EXPECT_LE(steel.currentStart(), steel.currentFinish());
    qvtest::releaseButton(1);
    ASSERT_FALSE(ActiveMouseAction::get());

    // The start stands at the finish's last instant; the finish stays.
    EXPECT_EQ(steel.currentStart(), finish - boost::posix_time::microseconds(1))
        << boost::posix_time::to_simple_string(steel.currentStart());
    EXPECT_EQ(steel.currentFinish(), finish);
    EXPECT_EQ(document_->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Activity Change");
    // The bar is still drawn, its start end at its finish end.
    showPainted();
    ASSERT_NE(pvtest::barOf(canvas, "A1040"), nullptr);
    EXPECT_LE(startOf("A1040").x, finishOf("A1040").x);
}

}  // namespace

}  // namespace finishedbartest
