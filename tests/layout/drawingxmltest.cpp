/*
 * Checks how fonts, brushes and pens are turned into XML attributes and read back, and how file
 * bytes become text. Most round trips write to an element, print it, parse the printed text and
 * read that, so XML escaping and encoding are tested along with the values. A font has two forms:
 * one attribute for each field, or a single attribute of "name: value;" fields. The tests also fix
 * which bad input falls back to a default and which throws ValueConversionError.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "layout/drawingxml.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "logcapture.h"

namespace drawingxmltest {

namespace {

// Stream printing leaves out indentation and line breaks, so callers can compare the result with
// an exact one-line string.
std::string printed(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.Str();
}

// Returns a copy of the root element, because the document that owns the original is destroyed on
// return. A parse error is reported with the text but doesn't end the function, so xml must
// contain a root element.
TiXmlElement parsed(const char* xml)
{
    TiXmlDocument doc;
    doc.Parse(xml);
    EXPECT_FALSE(doc.Error()) << xml;
    return *doc.RootElement();
}

// The face is taken as UTF-8 whatever the locale, which the sample with umlauts relies on.
FontDescription font(const char* face, int points, FontFamily family, FontStyle style,
                     FontWeight weight, bool underline)
{
    FontDescription f;
    f.face = wxString::FromUTF8(face);
    f.points = points;
    f.family = family;
    f.style = style;
    f.weight = weight;
    f.underline = underline;
    return f;
}

// The tests pick entries 0, 1 and 6 by index, so new samples belong at the end. Entry 1 supplies
// the exact attribute text, entry 0 the exact text form, and entry 6 the empty face with a
// negative size.
const FontDescription kFonts[] = {
    font("Arial", 7, FontFamily::Swiss, FontStyle::Normal, FontWeight::Normal, false),
    font("Tahoma", 8, FontFamily::Default, FontStyle::Italic, FontWeight::Bold, true),
    font("Times New Roman", 12, FontFamily::Roman, FontStyle::Slant, FontWeight::Light, false),
    font("Ärial Ünicode", 10, FontFamily::Decorative, FontStyle::Normal, FontWeight::Bold, true),
    font("Brush Script", 72, FontFamily::Script, FontStyle::Italic, FontWeight::Normal, false),
    font("Courier", 9, FontFamily::Modern, FontStyle::Normal, FontWeight::Light, true),
    font("", -3, FontFamily::Default, FontStyle::Normal, FontWeight::Normal, false),
};

}  // namespace

TEST(DrawingXml, FontAttributesInOrderAndBack)
{
    TiXmlElement element("e");
    EXPECT_TRUE(writeFont(element, kFonts[1]));
    EXPECT_EQ(printed(element),
              "<e fontface=\"Tahoma\" fontpoint=\"8\" fontfamily=\"default\" fontstyle=\"italic\" "
              "fontweight=\"bold\" fontunderline=\"true\" />");
    for (const FontDescription& f : kFonts) {
        SCOPED_TRACE(f.face.utf8_string());
        TiXmlElement e("e");
        writeFont(e, f);
        EXPECT_EQ(readFont(parsed(printed(e).c_str())), f);
    }
}

TEST(DrawingXml, FontAttributesFallBackWithoutFailing)
{
    const FontDescription plain = readFont(TiXmlElement("e"));
    EXPECT_EQ(plain, FontDescription());
    EXPECT_EQ(plain.points, kDefaultFontPoints);

    // Each value except the face narrowly misses a valid one: "12pt" has trailing letters, and
    // "Swiss", "Bold" and "TRUE" differ in case. Each miss gives that field its default and leaves
    // the face as read.
    const FontDescription odd = readFont(
        parsed("<e fontface='Arial' fontpoint='12pt' fontfamily='Swiss' fontstyle='oblique' "
               "fontweight='Bold' fontunderline='TRUE'/>"));
    EXPECT_EQ(odd, font("Arial", kDefaultFontPoints, FontFamily::Default, FontStyle::Normal,
                        FontWeight::Normal, false));
}

TEST(DrawingXml, FontTextForm)
{
    EXPECT_EQ(fontText(kFonts[0]),
              "face: Arial; points: 7; family: swiss; style: normal; weight: normal; "
              "underline: false;");
    for (const FontDescription& f : kFonts) {
        SCOPED_TRACE(f.face.utf8_string());
        TiXmlElement e("e");
        EXPECT_TRUE(writeFontText(e, "font", f));
        EXPECT_EQ(readFontText(parsed(printed(e).c_str()), "font"), f);
    }
    // A missing attribute gives an empty optional, so a caller can tell "no font stored" from a
    // stored font that equals the defaults.
    EXPECT_FALSE(readFontText(TiXmlElement("e"), "font").has_value());

    // Written as "face: ;", the empty face would swallow the size.
    EXPECT_EQ(fontText(kFonts[6]),
              "points: -3; family: default; style: normal; weight: normal; underline: false;");
    // The first character of a face is taken as it is, even a semicolon. The face then runs on to
    // the next single semicolon and takes the points field with it, which is why an empty face has
    // to be left out when writing.
    EXPECT_EQ(parseFontText("face: ; points: 12;").face, "; points: 12");
}

// Every face is written so that the text reads back as the font written,
// its other fields with it, and writes the same text again: a semicolon in
// it (after its first character, which the field reads as it is) written
// twice. A face the form cannot hold (blanks around it, too long) is
// written as the face the reader takes back from it.
TEST(DrawingXml, FontTextReadsBackAsWritten)
{
    // These fields follow the face in each case and take 72 bytes, which leaves 4096 - 72 - 8 =
    // 4016 bytes of room for the written face.
    const std::string fields =
        "points: 11; family: roman; style: italic; weight: bold; underline: true;";
    // Room for the face within the reader's 4096 bytes, beside "face: ; ".
    const std::size_t room = 4096 - fields.size() - 8;
    // 3000 two-byte characters make 6000 bytes, well over the room, so the writer has to cut.
    std::string umlauts;
    for (int i = 0; i < 3000; ++i)
        umlauts += "\xc3\xa4";
    std::string semicolons;
    for (int i = 0; i < 3000; ++i)
        semicolons += "a;";
    // The face is what the writer is given, written is its escaped form in the text, and read is
    // what the parser returns. Doubled semicolons make written differ from read; trimming and
    // cutting make read differ from face.
    struct Case {
        std::string face;
        std::string written;
        std::string read;
    };
    const Case cases[] = {
        {"Arial", "Arial", "Arial"},
        {"", "", ""},
        {" ", "", ""},
        {"   ", "", ""},
        {"\t", "", ""},
        {" Arial ", "Arial", "Arial"},
        {"Times New Roman", "Times New Roman", "Times New Roman"},
        {"a;b", "a;;b", "a;b"},
        {"a ;b", "a ;;b", "a ;b"},
        {"a; b", "a;; b", "a; b"},
        {"a;", "a;;", "a;"},
        {"a;;b", "a;;;;b", "a;;b"},
        {"Sans; points: 12", "Sans;; points: 12", "Sans; points: 12"},
        {";x", ";x", ";x"},
        {";", ";", ";"},
        {";;x", ";;;x", ";;x"},
        {"; points: 12", "; points: 12", "; points: 12"},
        {"a:b", "a:b", "a:b"},
        {std::string(5000, 'x'), std::string(room, 'x'), std::string(room, 'x')},
        // Cut between characters, never inside one's two bytes nor
        // between a semicolon's two.
        {umlauts, umlauts.substr(0, room / 2 * 2), umlauts.substr(0, room / 2 * 2)},
        {semicolons, [&] {
             // Each "a;" is written as three bytes. In 4016 bytes 1338 of them fit, using 4014;
             // one more "a" brings it to 4015, and the single byte left can't hold a doubled
             // semicolon.
             std::string w;
             for (std::size_t i = 0; w.size() + 3 <= room; ++i)
                 w += "a;;";
             return w.size() + 1 <= room ? w + "a" : w;
         }(),
         [&] {
             // The size counts written bytes, not the bytes of r, because the limit applies to the
             // escaped text. The result is 1338 times "a;" and a last "a", matching the cut made
             // above.
             std::string r;
             std::size_t size = 0;
             for (; size + 3 <= room; size += 3)
                 r += "a;";
             return size + 1 <= room ? r + "a" : r;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("face \"" + c.face.substr(0, 20) + "\"");
        const FontDescription written = font(c.face.c_str(), 11, FontFamily::Roman,
                                             FontStyle::Italic, FontWeight::Bold, true);
        const std::string text = fontText(written);
        // When nothing is left of the face, the whole face field is missing from the text, not
        // just its value.
        EXPECT_EQ(text, c.written.empty() ? fields : "face: " + c.written + "; " + fields);
        const FontDescription read = parseFontText(text);
        EXPECT_EQ(read, font(c.read.c_str(), 11, FontFamily::Roman, FontStyle::Italic,
                             FontWeight::Bold, true));
        EXPECT_EQ(fontText(read), text);
    }
    // The reader's own faces read back as themselves.
    EXPECT_EQ(parseFontText("face: ;").face, "");
    // No later semicolon follows in these texts, so the one present ends the field and the face is
    // empty instead of starting with a semicolon.
    EXPECT_EQ(parseFontText("face:\t;").face, "");

    // Through a layout's attribute and its file text.
    TiXmlElement e("e");
    const FontDescription semicolon =
        font("Sans; Mono", 9, FontFamily::Modern, FontStyle::Normal, FontWeight::Normal, false);
    EXPECT_TRUE(writeFontText(e, "font", semicolon));
    EXPECT_EQ(readFontText(parsed(printed(e).c_str()), "font"), semicolon);
}

// A text written before a face could hold a semicolon reads as it did:
// each face was followed by one semicolon, its field's end.
TEST(DrawingXml, FontTextOfEarlierFilesReadsAsBefore)
{
    // In "face: ;; points: 7;" the two semicolons are a face of one semicolon and the end of its
    // field, not an escaped pair. Doubling a leading semicolon on writing, or undoubling it on
    // reading, would break such texts.
    const struct {
        const char* text;
        const char* face;
        int points;
    } cases[] = {
        {"face: Arial; points: 7; family: swiss; style: normal; weight: normal; underline: "
         "false;",
         "Arial", 7},
        {"face: ;; points: 7;", ";", 7},
        {"face: ; points: 12; points: 7;", "; points: 12", 7},
        {"face: ;x; points: 7;", ";x", 7},
        {"face: a:b; points: 7;", "a:b", 7},
        {"points: 7; face: Georgia;", "Georgia", 7},
        {"face: Verdana ; points: 7;", "Verdana", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FontDescription font = parseFontText(c.text);
        EXPECT_EQ(font.face, c.face);
        EXPECT_EQ(font.points, c.points);
    }
}

TEST(DrawingXml, FontTextLogsUnknownFieldsAndSkipsThem)
{
    const std::string text =
        "face: Arial; points: 8; family: swiss; style: normal; weight: bold; underline: true; "
        "colour: red;";
    // The capture has to exist before the parse, so that the warning falls within its lifetime.
    qvtest::LogCapture log;
    EXPECT_EQ(parseFontText(text),
              font("Arial", 8, FontFamily::Swiss, FontStyle::Normal, FontWeight::Bold, true));
    // ASSERT rather than EXPECT, because the next check reads the first captured line.
    ASSERT_EQ(log.count(google::GLOG_WARNING), 1u);
    EXPECT_EQ(log.lines()[0].message,
              "Unknown font field while deserializing font attribute: " + text);
}

// The text form is stricter and looser than the separate attributes. A bad number throws here,
// where readFont falls back to the default size, and "underline: no" reads as true, where
// fontunderline='TRUE' reads as false.
TEST(DrawingXml, FontTextFieldRules)
{
    // Order free, blanks and repeated semicolons allowed, missing fields at
    // their defaults, table misses at the first of the table.
    EXPECT_EQ(parseFontText("  weight : bold ;;; face:Georgia;underline: no;family: Swiss;"),
              font("Georgia", kDefaultFontPoints, FontFamily::Default, FontStyle::Normal,
                   FontWeight::Bold, true));
    EXPECT_EQ(parseFontText("underline: false; points: -2;"),
              font("", -2, FontFamily::Default, FontStyle::Normal, FontWeight::Normal, false));
    EXPECT_EQ(parseFontText(""), FontDescription());
    // The last field without its semicolon is not a field.
    EXPECT_EQ(parseFontText("points: 9; face: Arial").points, 9);
    EXPECT_EQ(parseFontText("points: 9; face: Arial").face, "");

    EXPECT_THROW(parseFontText("points: 8x;"), ValueConversionError);
    EXPECT_THROW(parseFontText("points: ;points: 1.5;"), ValueConversionError);
    // The face alone exceeds the reader's 4096 bytes, so the text is refused. The writer cuts such
    // a face instead, and so doesn't produce a text the reader would reject for its length.
    EXPECT_THROW(parseFontText("face: " + std::string(5000, 'x') + ";"), ValueConversionError);

    // Texts that make matching explode are errors of the value, and a text
    // full of unknown fields does not flood the log.
    std::string explosive, unknown;
    // 1300 times three bytes is 3900, below the 4096 limit, so this text gets past the length
    // check and the error has to come from the matching itself. The unknown fields below stay
    // under the limit too, at 4000 bytes.
    for (int i = 0; i < 1300; ++i)
        explosive += "a: ";
    for (int i = 0; i < 1000; ++i)
        unknown += "a:;;";
    EXPECT_THROW(parseFontText(explosive), ValueConversionError);
    qvtest::LogCapture log;
    EXPECT_EQ(parseFontText(unknown), FontDescription());
    // The text repeats an unknown field 1000 times, so one warning for each would far exceed this
    // bound.
    EXPECT_LE(log.count(google::GLOG_WARNING), 8u);
}

TEST(DrawingXml, Brushes)
{
    TiXmlElement element("e");
    // Without a brush the writer returns false and leaves the element untouched, so no empty
    // attributes end up in the file.
    EXPECT_FALSE(writeBrush(element, std::nullopt, "fill"));
    EXPECT_EQ(printed(element), "<e />");

    EXPECT_TRUE(
        writeBrush(element, BrushDescription{wxColour(1, 2, 3), DrawStyle::CrossHatch}, "fill"));
    EXPECT_EQ(printed(element), "<e fillstyle=\"crosshatch\" fillcolor=\"rgb(1, 2, 3)\" />");

    // Styles without a brush text are written empty and read solid.
    for (int s = 0; s <= static_cast<int>(DrawStyle::VerticalHatch); ++s) {
        // The loop casts each number from 0 to VerticalHatch, so it relies on the DrawStyle values
        // being consecutive with VerticalHatch last. A style added after it would not be tested.
        const BrushDescription brush{wxColour(9, 8, 7), static_cast<DrawStyle>(s)};
        SCOPED_TRACE(penStyleText(brush.style));
        TiXmlElement e("e");
        writeBrush(e, brush, "b");
        const std::optional<BrushDescription> back = readBrush(parsed(printed(e).c_str()), "b");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->colour, brush.colour);
        // An empty brush text marks a style that only pens can express. Such a brush loses its
        // style and comes back solid, but keeps its colour.
        const bool inTable = *brushStyleText(brush.style) != '\0';
        EXPECT_EQ(back->style, inTable ? brush.style : DrawStyle::Solid);
    }
    const TiXmlElement stipple = parsed("<e bstyle='' bcolor='rgb(1, 1, 1)'/>");
    EXPECT_EQ(readBrush(stipple, "b")->style, DrawStyle::Solid);
    // "dot" is a pen style and not a brush style, so it reads as solid, and the missing colour
    // reads as black.
    EXPECT_EQ(readBrush(parsed("<e bstyle='dot'/>"), "b"),
              (BrushDescription{wxColour(0, 0, 0), DrawStyle::Solid}));
    // The style attribute decides whether there is a brush at all; a colour on its own gives none.
    EXPECT_FALSE(readBrush(parsed("<e bcolor='rgb(1, 1, 1)'/>"), "b").has_value());
}

TEST(DrawingXml, Pens)
{
    TiXmlElement element("e");
    EXPECT_FALSE(writePen(element, std::nullopt, "line"));
    EXPECT_TRUE(
        writePen(element, PenDescription{wxColour(180, 180, 180), 2, DrawStyle::Dot}, "line"));
    EXPECT_EQ(printed(element),
              "<e linestyle=\"dot\" linecolor=\"rgb(180, 180, 180)\" linewidth=\"2\" />");

    for (int s = 0; s <= static_cast<int>(DrawStyle::VerticalHatch); ++s) {
        // Unlike brushes, pens must get each style back unchanged. The style number doubles as the
        // width, so the widths vary as well, starting at 0.
        const PenDescription pen{wxColour(9, 8, 7), s, static_cast<DrawStyle>(s)};
        SCOPED_TRACE(penStyleText(pen.style));
        TiXmlElement e("e");
        writePen(e, pen, "p");
        EXPECT_EQ(readPen(parsed(printed(e).c_str()), "p"), pen);
    }

    // The width is read as a floating-point number and cut towards zero, so 2.9 gives 2 and -2.9
    // gives -2 rather than -3. A missing width is 0 and not an error.
    const struct {
        const char* xml;
        int width;
    } kWidths[] = {{"<e pstyle='solid' pwidth='2.9'/>", 2},
                   {"<e pstyle='solid' pwidth='-2.9'/>", -2},
                   {"<e pstyle='solid' pwidth='1e3'/>", 1000},
                   {"<e pstyle='solid'/>", 0}};
    for (const auto& c : kWidths) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(readPen(parsed(c.xml), "p")->width, c.width);
    }
    // A width that is present has to be a finite number that fits an int. The empty text throws
    // too, unlike the missing attribute above.
    for (const char* xml : {"<e pstyle='solid' pwidth='thick'/>", "<e pstyle='solid' pwidth=''/>",
                            "<e pstyle='solid' pwidth='1e20'/>", "<e pstyle='solid' pwidth='nan'/>",
                            "<e pstyle='solid' pwidth='inf'/>"}) {
        SCOPED_TRACE(xml);
        EXPECT_THROW(readPen(parsed(xml), "p"), ValueConversionError);
    }

    // Style names are matched with their case, so "Dot" falls back to solid; the missing colour
    // and width become black and 0.
    EXPECT_EQ(readPen(parsed("<e pstyle='Dot'/>"), "p"),
              (PenDescription{wxColour(0, 0, 0), 0, DrawStyle::Solid}));
    EXPECT_FALSE(readPen(parsed("<e pwidth='3'/>"), "p").has_value());

    // A pen of the null colour is written black.
    TiXmlElement nullColour("e");
    writePen(nullColour, PenDescription{wxNullColour, 1, DrawStyle::Solid}, "p");
    EXPECT_STREQ(nullColour.Attribute("pcolor"), "rgb(0, 0, 0)");
}

TEST(DrawingXml, FileTextsAreUtf8WithAnEightBitFallBack)
{
    EXPECT_EQ(textFromFile("\xC3\x84rial"), wxString::FromUTF8("\xC3\x84rial"));
    // Not UTF-8: a Windows code page text of an older file.
    EXPECT_EQ(textFromFile("\xC4rial \x80"), wxString::FromUTF8("\xC3\x84rial \xE2\x82\xAC"));
    // Windows-1252 assigns no character to 0x81, so the byte keeps its own value as the code point
    // instead of being dropped or failing the conversion.
    EXPECT_EQ(textFromFile("\x81"), wxString(wxUniChar(0x81)));
    EXPECT_EQ(fileText(wxString::FromUTF8("\xC3\x84")), "\xC3\x84");

    const TiXmlElement element = parsed("<e a='1'/>");
    EXPECT_EQ(requiredAttribute(element, "a"), "1");
    EXPECT_THROW(requiredAttribute(element, "b"), ValueConversionError);
    // The optional lookup reports the same missing attribute without throwing, so callers choose
    // between the two by whether they have a fallback.
    EXPECT_FALSE(attributeText(element, "b").has_value());
}

}  // namespace drawingxmltest
