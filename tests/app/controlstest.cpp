// The small controls of the dialogs: the colour button and its shared
// custom colours, the font button, and the grid whose columns fill its
// width.
#include <dlfcn.h>

#include <algorithm>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/colorbutton.h"
#include "app/columnsizegrid.h"
#include "app/fontbutton.h"
#include "modalscript.h"
#include "shellfixture.h"

namespace controlstest {

// Colours in failure messages.
void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_str();
}

namespace {

// The desktop's colour and font choosers are native; a test sets them the
// way the user's clicks would, through the toolkit itself.
struct Rgba {
    double red, green, blue, alpha;
};

// Presses the native dialog's OK or Cancel.
void answerNativeDialog(wxDialog& dialog, int answer)
{
    using Respond = void (*)(void*, int);
    auto respond = reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    ASSERT_NE(respond, nullptr);
    const int okResponse = -5;
    const int cancelResponse = -6;
    respond(dialog.GetHandle(), answer == wxID_OK ? okResponse : cancelResponse);
}

void chooseInNativeColourDialog(wxDialog& dialog, const wxColour& colour)
{
    using Selection = void* (*)(void*);
    using SetRgba = void (*)(void*, const Rgba*);
    auto selection = reinterpret_cast<Selection>(
        dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
    auto set =
        reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(set, nullptr);
    const Rgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    set(selection(dialog.GetHandle()), &rgba);
    answerNativeDialog(dialog, wxID_OK);
}

void chooseInNativeFontDialog(wxDialog& dialog, const char* description)
{
    using SetFont = void (*)(void*, const char*);
    auto set = reinterpret_cast<SetFont>(dlsym(RTLD_DEFAULT, "gtk_font_chooser_set_font"));
    ASSERT_NE(set, nullptr);
    set(dialog.GetHandle(), description);
    answerNativeDialog(dialog, wxID_OK);
}

class Controls : public ::testing::Test {
protected:
    Controls()
        : frame_(new wxFrame(nullptr, wxID_ANY, "controls", wxDefaultPosition, wxSize(600, 400)))
    {
        frame_->Show();
    }
    ~Controls() override
    {
        frame_->Destroy();
        shelltest::pump();
    }

    wxFrame* frame_;
};

wxColour pixel(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace

TEST_F(Controls, ColourButtonSwatchFitsTheButton)
{
    struct Case {
        wxSize made;
        wxSize button;
        wxSize swatch;
    };
    for (const Case& c : {Case{{10, 10}, {13, 13}, {5, 5}}, Case{{40, 20}, {40, 20}, {32, 12}},
                          Case{{13, 30}, {13, 30}, {5, 22}}}) {
        SCOPED_TRACE(c.made.GetWidth());
        auto* button =
            new ColorButton(frame_, wxID_ANY, wxColour(255, 0, 0), wxDefaultPosition, c.made);
        EXPECT_EQ(button->GetSize(), c.button);
        EXPECT_EQ(button->swatch().GetSize(), c.swatch);
        button->Destroy();
    }

    auto* button =
        new ColorButton(frame_, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxSize(40, 20));
    EXPECT_EQ(button->getColour(), *wxWHITE);
    button->setColour(wxColour(0, 0, 255));
    EXPECT_EQ(button->getColour(), wxColour(0, 0, 255));
    // The border outlines the colour.
    EXPECT_EQ(pixel(button->swatch(), 16, 6), wxColour(0, 0, 255));
    EXPECT_EQ(pixel(button->swatch(), 16, 0), *wxBLACK);
    // Without the swatch the picture is blank, of the same size.
    button->setShowSwatch(false);
    button->setColour(wxColour(0, 255, 0));
    EXPECT_EQ(button->swatch().GetSize(), wxSize(32, 12));
    EXPECT_EQ(pixel(button->swatch(), 16, 6), *wxWHITE);
    EXPECT_EQ(pixel(button->swatch(), 16, 0), *wxWHITE);
}

TEST(ColourButton, CustomColoursAreMostRecentFirst)
{
    wxColourData data;
    for (int i = 0; i < 16; ++i)
        data.SetCustomColour(i, wxColour(i, i, i));
    ColorButton::pushCustomColour(data, *wxRED);
    ColorButton::pushCustomColour(data, *wxBLUE);
    EXPECT_EQ(data.GetCustomColour(0), *wxBLUE);
    EXPECT_EQ(data.GetCustomColour(1), *wxRED);
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(data.GetCustomColour(i), wxColour(i - 2, i - 2, i - 2)) << i;
    // The same colour twice takes the first two places.
    ColorButton::pushCustomColour(data, *wxBLUE);
    EXPECT_EQ(data.GetCustomColour(0), *wxBLUE);
    EXPECT_EQ(data.GetCustomColour(1), *wxBLUE);
    EXPECT_EQ(data.GetCustomColour(2), *wxRED);
}

TEST_F(Controls, ChoosingAColourInTheDialog)
{
    auto* button =
        new ColorButton(frame_, wxID_ANY, wxColour(10, 20, 30), wxDefaultPosition, wxSize(40, 20));
    const wxColourData before = ColorButton::sharedColourData();
    {
        qvtest::ModalScript script(
            {[](wxDialog& dialog) { answerNativeDialog(dialog, wxID_CANCEL); }});
        EXPECT_FALSE(button->chooseColour());
        EXPECT_EQ(script.shown(), 1u);
    }
    EXPECT_EQ(button->getColour(), wxColour(10, 20, 30));
    EXPECT_EQ(ColorButton::sharedColourData().GetCustomColour(0), before.GetCustomColour(0));

    {
        qvtest::ModalScript script(
            {[](wxDialog& dialog) { chooseInNativeColourDialog(dialog, wxColour(200, 100, 0)); },
             [](wxDialog& dialog) { chooseInNativeColourDialog(dialog, wxColour(0, 100, 200)); }});
        EXPECT_TRUE(button->chooseColour());
        EXPECT_EQ(button->getColour(), wxColour(200, 100, 0));
        auto* other = new ColorButton(frame_, wxID_ANY);
        EXPECT_TRUE(other->chooseColour());
        EXPECT_EQ(other->getColour(), wxColour(0, 100, 200));
    }
    // Both buttons share one list.
    const wxColourData& shared = ColorButton::sharedColourData();
    EXPECT_EQ(shared.GetCustomColour(0), wxColour(0, 100, 200));
    EXPECT_EQ(shared.GetCustomColour(1), wxColour(200, 100, 0));
    EXPECT_EQ(pixel(button->swatch(), 16, 6), wxColour(200, 100, 0));
}

TEST_F(Controls, FontButtonKeepsItsFontUntilOneIsChosen)
{
    auto* button = new FontButton(frame_, wxID_ANY, wxString("ignored"));
    EXPECT_EQ(button->GetLabel(), "Font...");
    EXPECT_TRUE(button->HasFlag(wxBU_EXACTFIT));
    wxFont* start = wxTheFontList->FindOrCreateFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                    wxFONTWEIGHT_NORMAL, false, "Liberation Sans");
    button->font = start;
    button->textColour = wxColour(1, 2, 3);

    {
        qvtest::ModalScript script(
            {[](wxDialog& dialog) { answerNativeDialog(dialog, wxID_CANCEL); }});
        EXPECT_FALSE(button->chooseFont());
    }
    EXPECT_EQ(button->font, start);
    EXPECT_EQ(button->textColour, wxColour(1, 2, 3));

    {
        qvtest::ModalScript script(
            {[](wxDialog& dialog) { chooseInNativeFontDialog(dialog, "DejaVu Serif Bold 14"); }});
        EXPECT_TRUE(button->chooseFont());
    }
    ASSERT_NE(button->font, nullptr);
    EXPECT_EQ(button->font->GetPointSize(), 14);
    EXPECT_EQ(button->font->GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(button->font->GetFaceName(), "DejaVu Serif");
    // One of the font list's own fonts.
    EXPECT_EQ(button->font,
              wxTheFontList->FindOrCreateFont(14, button->font->GetFamily(), wxFONTSTYLE_NORMAL,
                                              wxFONTWEIGHT_BOLD, false, "DejaVu Serif"));
}

namespace {

// A grid without row labels whose client area is `width` wide.
AdvancedColumnSizeGrid* makeGrid(wxWindow* parent, int columns, int width)
{
    auto* grid =
        new AdvancedColumnSizeGrid(parent, wxID_ANY, wxDefaultPosition, wxSize(width, 200));
    grid->CreateGrid(2, columns);
    grid->SetRowLabelSize(0);
    grid->SetClientSize(width, 200);
    EXPECT_EQ(grid->GetClientSize().GetWidth(), width);
    return grid;
}

std::vector<int> widths(const wxGrid& grid)
{
    std::vector<int> result;
    for (int i = 0; i < grid.GetNumberCols(); ++i)
        result.push_back(grid.GetColSize(i));
    return result;
}

}  // namespace

TEST_F(Controls, GridSharesTheWidthByWeight)
{
    struct Case {
        std::vector<int> sizes;
        int clientWidth;
        std::vector<int> expected;
    };
    const int slack = AdvancedColumnSizeGrid::kSlack;
    const Case cases[] = {
        // Fixed 100, then 300 shared: shares of 150, each one pixel less.
        {{100, -1, -1}, 407, {100, 149, 149}},
        // 100 in three: 33.33 each; the third gets the pixel the fractions
        // make up.
        {{-1, -1, -1}, 100 + slack, {32, 32, 33}},
        // 1002 in four: 250.5 each, the extra pixel every second column.
        {{-1, -1, -1, -1}, 1002 + slack, {249, 250, 249, 250}},
        // Weights 1 and 3 of 400.
        {{-1, -3}, 400 + slack, {99, 299}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientWidth);
        AdvancedColumnSizeGrid* grid =
            makeGrid(frame_, static_cast<int>(c.sizes.size()), c.clientWidth);
        grid->setColumnSizes(c.sizes);
        grid->layoutColumns();
        EXPECT_EQ(widths(*grid), c.expected);
        grid->Destroy();
    }
}

TEST_F(Controls, GridAutoSizesColumnsWithoutSizes)
{
    AdvancedColumnSizeGrid* grid = makeGrid(frame_, 3, 600);
    grid->SetCellValue(0, 0, "short");
    grid->SetCellValue(0, 1, "a good deal longer text in the middle column");
    grid->SetCellValue(0, 2, "medium text");
    grid->layoutColumns();

    // Every column is auto-sized; its content width is its weight.
    const std::vector<int> sizes = grid->columnSizes();
    ASSERT_EQ(sizes.size(), 3u);
    int weights = 0;
    for (int size : sizes) {
        EXPECT_LT(size, 0);
        weights -= size;
    }
    const std::vector<int> shown = widths(*grid);
    EXPECT_LT(shown[0], shown[2]);
    EXPECT_LT(shown[2], shown[1]);
    const int available = 600 - AdvancedColumnSizeGrid::kSlack;
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        total += shown[i];
        const double share = static_cast<double>(available) / weights * -sizes[i];
        EXPECT_NEAR(shown[i], share - 1, 1.0) << i;
    }
    // Each column is one pixel short of its share, and the last fraction
    // may be lost.
    EXPECT_GE(total, available - 4);
    EXPECT_LE(total, available - 3);

    // A column added later is auto-sized too; a fixed one stays fixed.
    grid->AppendCols(1);
    grid->SetCellValue(0, 3, "x");
    grid->setColumnSizes({80});
    grid->layoutColumns();
    EXPECT_EQ(grid->GetColSize(0), 80);
    EXPECT_EQ(grid->columnSizes().size(), 4u);
}

// A grid too narrow for its auto-sized columns' content cuts no text: each
// column is at least as wide as the widest text in it, header included,
// and the columns run past the client width, where the grid scrolls.
TEST_F(Controls, GridTooNarrowForItsContentCutsNoText)
{
    AdvancedColumnSizeGrid* grid = makeGrid(frame_, 3, 250);
    const wxString texts[2][3] = {{"Finish to Start", "03/22/2025", "Pour the slab"},
                                  {"Start to Start", "12/31/2025", "Roof"}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            grid->SetCellValue(row, col, texts[row][col]);
    grid->SetColLabelValue(2, "Description of the work");
    grid->layoutColumns();

    const auto widthOf = [grid](const wxString& text, const wxFont& font) {
        int width = 0;
        int height = 0;
        grid->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
        return width;
    };
    int total = 0;
    for (int col = 0; col < 3; ++col) {
        SCOPED_TRACE(col);
        int widest = 0;
        for (int row = 0; row < 2; ++row)
            widest = std::max(widest, widthOf(texts[row][col], grid->GetDefaultCellFont()));
        EXPECT_GT(grid->GetColSize(col), widest);
        EXPECT_GT(grid->GetColSize(col),
                  widthOf(grid->GetColLabelValue(col), grid->GetLabelFont()));
        total += grid->GetColSize(col);
    }
    EXPECT_GT(total, 250);
    grid->Destroy();
}

TEST_F(Controls, GridKeepsTheTypedValueWhenResizedWhileEditing)
{
    AdvancedColumnSizeGrid* grid = makeGrid(frame_, 2, 400);
    grid->setColumnSizes({-1, -1});
    grid->SetGridCursor(1, 1);
    grid->EnableCellEditControl();
    ASSERT_TRUE(grid->IsCellEditControlShown());
    wxGridCellEditor* editor = grid->GetCellEditor(1, 1);
    auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    editor->DecRef();
    ASSERT_NE(text, nullptr);
    text->SetValue("typed");

    grid->SetClientSize(600, 200);
    wxSizeEvent size(grid->GetSize(), grid->GetId());
    size.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(size);

    // The editor stays open with what is typed (a floated pane's window is
    // laid out anew as the first key opens a cell): the typing is stored
    // only when the cell is left. The columns are laid out at the new width
    // all the same, and the editor moves with its cell.
    EXPECT_TRUE(grid->IsCellEditControlShown());
    EXPECT_EQ(text->GetValue(), "typed");
    EXPECT_EQ(grid->GetCellValue(1, 1), "");
    EXPECT_EQ(widths(*grid), (std::vector<int>{295, 296}));
    const wxRect cell = grid->CellToRect(1, 1);
    EXPECT_NEAR(text->GetRect().x, cell.x, 1);
    EXPECT_EQ(text->GetRect().width, cell.width);
    grid->SaveEditControlValue();
    grid->HideCellEditControl();
    EXPECT_EQ(grid->GetCellValue(1, 1), "typed");
}

}  // namespace controlstest
