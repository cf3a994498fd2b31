// The length of one print job, for the view it prints: while a PrintJob
// lives the view knows it prints and which printout, so the chart leaves
// out what is for the screen only (selection frames, handles). Every path
// that puts pages on paper or into a file holds one; the preview on screen
// does not.
#pragma once

#include "view/projectview.h"

class PrintJob {
public:
    PrintJob(ProjectView& view, wxPrintout& printout) : view_(view)
    {
        view_.setPrintJob(&printout);
    }
    ~PrintJob() { view_.setPrintJob(nullptr); }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

private:
    ProjectView& view_;
};
