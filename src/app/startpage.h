// What the shell asks of the start page: the window itself and a fresh
// list of recent projects before it is shown. The start page window lives
// in a library above this one.
#pragma once

#include <wx/window.h>

class StartPage {
public:
    virtual ~StartPage() = default;
    virtual wxWindow* window() = 0;
    virtual void refreshRecentProjects() = 0;
};
