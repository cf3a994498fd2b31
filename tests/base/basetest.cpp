/*
 * Checks three small services reached through free functions: message boxes, the clock and text
 * conversion. The first two take a substitute for the length of a scope: a scoped object installs
 * it, and the end of the inner block brings the default back, which both tests then check.
 */
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/notifier.h"
#include "base/text.h"

namespace basetest {

TEST(Notifier, RecordsMessagesAndAnswersFromScript)
{
    qrv::RecordingNotifier recorder;
    {
        qrv::ScopedNotifier use(recorder);
        // One scripted answer serves one question, so the second question below falls back to its
        // default button.
        recorder.scriptAnswers({wxNO});
        EXPECT_EQ(qrv::showMessage("Save?", "Quorvia", wxYES_NO), wxNO);
        EXPECT_EQ(qrv::showMessage("Again?", "Quorvia", wxYES_NO), wxYES);  // default button
        EXPECT_EQ(qrv::showMessage("Loop", "Loop Detected", wxOK | wxICON_ERROR), wxOK);
    }
    ASSERT_EQ(recorder.messages().size(), 3u);
    EXPECT_EQ(recorder.messages()[2].caption, "Loop Detected");
    EXPECT_TRUE(recorder.messages()[2].style & wxICON_ERROR);

    // Uninstalled: the logging default answers and the recorder hears nothing.
    EXPECT_EQ(qrv::showMessage("x", "y", wxYES_NO | wxNO_DEFAULT), wxNO);
    EXPECT_EQ(recorder.messages().size(), 3u);
}

TEST(Clock, InjectableNowAndToday)
{
    using boost::posix_time::time_from_string;
    const qrv::FixedClock fixed(time_from_string("2012-05-11 10:20:30.123456"));
    {
        qrv::ScopedClock use(fixed);
        EXPECT_EQ(qrv::now(), time_from_string("2012-05-11 10:20:30.123456"));
        EXPECT_EQ(qrv::nowSeconds(), time_from_string("2012-05-11 10:20:30"));
        EXPECT_EQ(qrv::today(), boost::gregorian::date(2012, 5, 11));
    }
    // Outside the scope the real clock answers, so every day but the fixed one passes.
    EXPECT_NE(qrv::today(), boost::gregorian::date(2012, 5, 11));
}

TEST(Text, Utf8RoundTrip)
{
    const wxString s = wxString::FromUTF8("Zürich – 東京");
    EXPECT_EQ(qrv::toUtf8(s), "Zürich – 東京");
    EXPECT_EQ(qrv::fromUtf8(qrv::toUtf8(s)), s);
}

}  // namespace basetest
