/*
 * Routes message boxes to one process-wide notifier, which starts as a fallback that logs the text
 * and answers with the default button.
 */
#include "base/notifier.h"

#include <glog/logging.h>

namespace qrv {

namespace {

class LoggingNotifier : public Notifier {
public:
    int messageBox(const wxString& message, const wxString& caption, long style) override
    {
        LOG(WARNING) << caption.ToStdString(wxConvUTF8) << ": " << message.ToStdString(wxConvUTF8);
        return defaultAnswer(style);
    }
};

LoggingNotifier loggingNotifier;
Notifier* currentNotifier = &loggingNotifier;

}  // namespace

int defaultAnswer(long style)
{
    // Either bit of wxYES_NO is enough to enter here; wxCANCEL plays no part.
    if (style & wxYES_NO)
        return (style & wxNO_DEFAULT) ? wxNO : wxYES;
    return wxOK;
}

Notifier& notifier()
{
    return *currentNotifier;
}

Notifier* setNotifier(Notifier* n)
{
    // The fallback is reported as null, so passing the result back, as ScopedNotifier does,
    // reinstates it.
    Notifier* previous = currentNotifier;
    currentNotifier = n ? n : &loggingNotifier;
    return previous == &loggingNotifier ? nullptr : previous;
}

int showMessage(const wxString& message, const wxString& caption, long style)
{
    return notifier().messageBox(message, caption, style);
}

int RecordingNotifier::messageBox(const wxString& message, const wxString& caption, long style)
{
    messages_.push_back({message, caption, style});
    // clear() leaves next_ alone, so the script carries on.
    if (next_ < answers_.size())
        return answers_[next_++];
    return defaultAnswer(style);
}

}  // namespace qrv
