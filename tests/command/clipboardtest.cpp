// Copy and paste of activities through the system clipboard, as the view's
// Copy and Paste commands do it.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>

#include "bundlesource.h"
#include "command/simpleactivitydataobject.h"

namespace clipboardtest {

namespace {

TEST(Clipboard, ActivitiesCopiedArePastedBackWithTheirRelationships)
{
    qvtest::BundleSource source;
    source.add("A10", 3);
    source.add("A20", 4);
    source.link("A10", "A20", Relationship::StartToStart, 2);

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    // The clipboard takes the object over.
    ASSERT_TRUE(wxTheClipboard->SetData(new SimpleActivityDataObject(source.copy({"A20", "A10"}))));
    wxTheClipboard->Close();

    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->IsSupported(activityDataFormat()));
    SimpleActivityDataObject pasted;
    ASSERT_TRUE(wxTheClipboard->GetData(pasted)) << pasted.readError();
    wxTheClipboard->Clear();
    wxTheClipboard->Close();

    const ActivityBundle& bundle = pasted.bundle();
    ASSERT_EQ(2u, bundle.activities.size());
    EXPECT_EQ("A20", bundle.activities[0].getId());
    EXPECT_EQ(schedule::BaseSpan(3, schedule::Day), bundle.activities[1].duration());
    ASSERT_EQ(1u, bundle.relationships.size());
    EXPECT_EQ(&bundle.activities[1], bundle.relationships[0].getPredecessor());
    EXPECT_EQ(&bundle.activities[0], bundle.relationships[0].getSuccessor());
    EXPECT_EQ(schedule::BaseSpan(2, schedule::Day), bundle.relationships[0].getLag());

    // Without data of the format there is nothing to paste.
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_FALSE(wxTheClipboard->IsSupported(activityDataFormat()));
    wxTheClipboard->Close();
}

}  // namespace

}  // namespace clipboardtest
