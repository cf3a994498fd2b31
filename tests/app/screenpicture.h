// What the whole screen shows, as the window manager stacks it: the
// desktop's own dialogs (its file chooser, its message boxes) hold no
// windows of ours to take a picture of. Read from the display itself, once
// the dialog has drawn, into the artifact folder.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "realinput.h"
#include "testenv.h"

namespace qvtest {

inline void keepScreenPicture(const std::string& name)
{
    waitForQuiet();
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root),
                                                    gdk_window_get_height(root));
    ASSERT_NE(picture, nullptr) << name;
    const std::string path = artifactDir() + "/" + name;
    EXPECT_TRUE(gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr)) << path;
    g_object_unref(picture);
}

}  // namespace qvtest
