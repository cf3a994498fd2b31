/*
 * Checks the pictures compiled into the program: that they decode, that those with a fixed place
 * in the interface have the right size, and that the cursors come into being. The store behind
 * them is reached through static calls, where a picture is added under a name and then looked up
 * by it. The first bitmap added under a name stays, so the tests that add their own data use names
 * starting with "test_", which clash with none of the program's. Data that cannot be decoded and
 * names nobody added both answer with an invalid bitmap, but only the former logs a warning.
 */
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "app/embeddedgraphics.h"
#include "logcapture.h"
#include "testenv.h"

namespace embeddedgraphicstest {

namespace {

// Every name windows and dialogs ask for, grouped as they are registered.
const char* const kBranding[] = {"about_png",
                                 "goldseal_png",
                                 "new_project_welcome_png",
                                 "quorvia_logo_header_png",
                                 "quorvia_logo_white_png",
                                 "quorvia_icon_16_png",
                                 "quorvia_icon_32_png",
                                 "quorvia_icon_48_png"};
// One name for each of the eleven cursors checked below. Their size is not fixed here; it only has
// to be above zero.
const char* const kCursorImages[] = {"cur_network_activity_fs_png",
                                     "cur_network_activity_png",
                                     "cur_network_image_png",
                                     "cur_network_text_hover_png",
                                     "cur_network_text_png",
                                     "cur_tie_ff_png",
                                     "cur_tie_finish_png",
                                     "cur_tie_fs_png",
                                     "cur_tie_sf_png",
                                     "cur_tie_ss_png",
                                     "cur_tie_start_png"};
// Shown in 16 x 16 image lists, toolbars and menus.
const char* const kSmall[] = {"activity_codes_png",
                              "calendar__minus_disabled_png",
                              "calendar_month_default_png",
                              "calendar_relation_disabled_png",
                              "cpm_check_png",
                              "default_png",
                              "quorvia_document_16_png",
                              "predecessors_png",
                              "dates_small_png",
                              "dialog_error_png",
                              "dialog_information_png",
                              "go_down_png",
                              "go_next_png",
                              "go_previous_png",
                              "go_up_png",
                              "help_browser_png",
                              "system_software_update_png",
                              "application_block_png",
                              "application_form_png",
                              "arrow_return_180_png",
                              "arrow_return_png",
                              "block_png",
                              "book_question_png",
                              "calendar__minus_png",
                              "calendar__plus_png",
                              "calendar_month_png",
                              "calendar_relation_png",
                              "chart_png",
                              "clipboard_paste_png",
                              "cursor_png",
                              "disk_black_png",
                              "document_copy_png",
                              "document_pdf_png",
                              "document_png",
                              "drive_download_png",
                              "folder_horizontal_open_png",
                              "folder_open_table_png",
                              "funnel_png",
                              "image_png",
                              "information_white_png",
                              "magnifier__pencil_png",
                              "magnifier_zoom_in_png",
                              "magnifier_zoom_out_png",
                              "magnifier_png",
                              "node_design_png",
                              "node_select_child_png",
                              "printer_png",
                              "scissors_png",
                              "spell_check_png",
                              "sticky_notes_pin_png",
                              "table_insert_row_png",
                              "table_select_column_png",
                              "tables_stacks_png",
                              "ui_text_field_png",
                              "user_png",
                              "car_yellowed_png",
                              "lorry_png",
                              "money_disabled_png",
                              "money_png"};

// Builds a one-coloured PNG of the given size in memory, so a test can tell pictures apart by size
// without files on disk. wxWidgets' PNG handler must be installed for the saving to work.
std::string pngOf(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    // The string needs its full length first, because CopyTo fills an existing buffer. PNG data
    // contains zero bytes, so the length has to come from size() and not from a terminator.
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Returns the very reference addPng gives, so that a test can compare addresses as well as
// pictures.
const wxBitmap& add(const wxString& name, const std::string& bytes)
{
    return EmbeddedGraphics::addPng(name, reinterpret_cast<const unsigned char*>(bytes.data()),
                                    bytes.size());
}

// Puts every picture on one sheet, and the large ones on their own, in the
// artifacts folder for people to look at.
void saveContactSheet(const std::vector<const char*>& names)
{
    const int cell = 40, columns = 16;
    // The row count is rounded up: 78 names give (78 + 15) / 16 = 5 rows, a sheet of 640 x 200
    // pixels.
    wxImage sheet(cell * columns, cell * static_cast<int>((names.size() + columns - 1) / columns));
    sheet.SetRGB(wxRect(0, 0, sheet.GetWidth(), sheet.GetHeight()), 236, 236, 236);
    for (size_t i = 0; i < names.size(); ++i) {
        // ConvertToImage makes a separate image, so the scaling below leaves the stored bitmap as
        // it is.
        wxImage image = EmbeddedGraphics::getBitmap(names[i]).ConvertToImage();
        // Anything over 36 pixels either way is squeezed to 36 x 36 without keeping its
        // proportions, which leaves at least two pixels free on each side of the cell.
        if (image.GetWidth() > cell - 4 || image.GetHeight() > cell - 4)
            image.Rescale(cell - 4, cell - 4, wxIMAGE_QUALITY_HIGH);
        // Cells fill row by row: picture 17 lands in column 1 of row 1, at 40, 40.
        const int x = static_cast<int>(i % columns) * cell,
                  y = static_cast<int>(i / columns) * cell;
        // Centred in its cell: a 16 x 16 picture starts 12 pixels in. Composing lets the grey of
        // the sheet show through transparent parts.
        sheet.Paste(image, x + (cell - image.GetWidth()) / 2, y + (cell - image.GetHeight()) / 2,
                    wxIMAGE_ALPHA_BLEND_COMPOSE);
    }
    sheet.SaveFile(qvtest::artifactDir() + "/embedded-graphics.png", wxBITMAP_TYPE_PNG);
    for (const char* name : kBranding)
        EmbeddedGraphics::getBitmap(name).SaveFile(
            wxString(qvtest::artifactDir()) + "/embedded-" + name + ".png", wxBITMAP_TYPE_PNG);
}

// Registers the program's pictures, checks each by name, then the cursors, and writes the contact
// sheet last, once the bitmaps are known to be valid.
TEST(EmbeddedGraphics, EveryNamedPictureDecodesAndTheCursorsAreMade)
{
    // The capture has to exist before the registration, since a picture that fails to decode shows
    // up as a warning at that moment.
    qvtest::LogCapture log;
    registerEmbeddedGraphics();
    EXPECT_EQ(log.count(google::GLOG_WARNING), 0u);

    std::vector<const char*> all;
    for (const auto& group :
         {std::vector<const char*>(std::begin(kBranding), std::end(kBranding)),
          std::vector<const char*>(std::begin(kCursorImages), std::end(kCursorImages)),
          std::vector<const char*>(std::begin(kSmall), std::end(kSmall))})
        all.insert(all.end(), group.begin(), group.end());
    // 8 branding, 11 cursor and 59 small pictures. Adding a name to a table or dropping one means
    // changing this number too.
    ASSERT_EQ(all.size(), 78u);

    for (const char* name : all) {
        const wxBitmap& bitmap = EmbeddedGraphics::getBitmap(name);
        // Stops the test here, because wxWidgets asserts when an invalid bitmap is asked for its
        // size.
        ASSERT_TRUE(bitmap.IsOk()) << name;
        EXPECT_GT(bitmap.GetWidth(), 0) << name;
    }
    // An image list has a single size for all its pictures, so one of another size would not fit
    // in.
    for (const char* name : kSmall)
        EXPECT_EQ(EmbeddedGraphics::getBitmap(name).GetSize(), wxSize(16, 16)) << name;
    // The dialogs lay these out at fixed sizes.
    EXPECT_EQ(EmbeddedGraphics::getBitmap("about_png").GetSize(), wxSize(300, 425));
    EXPECT_EQ(EmbeddedGraphics::getBitmap("new_project_welcome_png").GetSize(), wxSize(180, 320));

    // The cursors are objects of their own beside the bitmaps, so a decoded picture does not yet
    // prove that its cursor was made.
    for (const wxCursor* cursor :
         {&EmbeddedGraphics::cur_network_activity_fs, &EmbeddedGraphics::cur_network_activity,
          &EmbeddedGraphics::cur_network_text, &EmbeddedGraphics::cur_network_text_hover,
          &EmbeddedGraphics::cur_network_image, &EmbeddedGraphics::cur_tie_ff,
          &EmbeddedGraphics::cur_tie_finish, &EmbeddedGraphics::cur_tie_fs,
          &EmbeddedGraphics::cur_tie_sf, &EmbeddedGraphics::cur_tie_ss,
          &EmbeddedGraphics::cur_tie_start})
        EXPECT_TRUE(cursor->IsOk());

    // Registering again decodes nothing new and changes nothing.
    const wxBitmap before = EmbeddedGraphics::getBitmap("user_png");
    registerEmbeddedGraphics();
    // IsSameAs compares the shared data behind the two bitmaps and not their pixels, so even an
    // identical picture decoded afresh would fail here.
    EXPECT_TRUE(EmbeddedGraphics::getBitmap("user_png").IsSameAs(before));

    saveContactSheet(all);
}

// A lookup that finds nothing must not log, unlike adding data that cannot be decoded.
TEST(EmbeddedGraphics, UnknownNameGivesTheNullBitmapSilently)
{
    qvtest::LogCapture log;
    EXPECT_FALSE(EmbeddedGraphics::getBitmap("no_such_picture_png").IsOk());
    EXPECT_FALSE(EmbeddedGraphics::getBitmap("").IsOk());
    EXPECT_TRUE(log.lines().empty());
}

TEST(EmbeddedGraphics, FirstRegistrationOfANameWins)
{
    // The two pictures differ in size, so the size found afterwards tells which one was kept: 2 x
    // 3 is the first.
    const wxBitmap& first = add("test_first_png", pngOf(2, 3));
    const wxBitmap& second = add("test_first_png", pngOf(5, 7));
    // Equal addresses show that the second call answered with the stored entry and not with a new
    // bitmap.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(EmbeddedGraphics::getBitmap("test_first_png").GetSize(), wxSize(2, 3));
}

TEST(EmbeddedGraphics, UndecodableDataLeavesAnInvalidBitmap)
{
    qvtest::LogCapture log;
    // Half of a real PNG still begins with the right signature but breaks off early, which takes
    // the decoder further than the plain text below does.
    std::string truncated = pngOf(4, 4);
    truncated.resize(truncated.size() / 2);
    // The first entry spells out the pair type, which the shorter entries after it take on.
    for (const auto& [name, bytes] :
         {std::pair<const char*, std::string>{"test_garbage_png", "not a png"},
          {"test_truncated_png", truncated},
          {"test_empty_png", ""}}) {
        EXPECT_FALSE(add(name, bytes).IsOk()) << name;
        EXPECT_FALSE(EmbeddedGraphics::getBitmap(name).IsOk()) << name;
        // The log gathers the warnings of all three rounds, but each message carries its picture's
        // name, so an earlier one cannot satisfy a later check.
        EXPECT_TRUE(log.contains(std::string("Cannot decode the embedded image '") + name + "'",
                                 google::GLOG_WARNING));
    }
}

}  // namespace

}  // namespace embeddedgraphicstest
