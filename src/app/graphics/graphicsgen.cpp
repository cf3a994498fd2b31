// graphicsgen: turns the list of embedded images into C++ source holding
// their PNG bytes. Theme pictures are copied byte for byte; drawn, badged and
// disabled pictures are rendered with cairo.
//
//   graphicsgen <images.txt> <theme folder or "-"> <output.cpp>
//
// With "-" for the theme, or when a theme file is missing, a neutral
// placeholder is drawn instead, so the program still builds.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "draw.h"

namespace {

// Reads a picture list into entries, turns each into PNG bytes and writes those out as C++ arrays
// with one table at the end. main runs readList and then writeSource, which asks the Generator for
// one picture at a time. There, png either copies a theme file or calls render, which takes a
// surface from base and paints the badge on it. A grey recipe leads from base back into render for
// the entry it names. Errors end the program through die, and the output is opened last, so a bad
// recipe leaves the earlier output as it was.
struct Entry {
    int group = 0;
    std::string name;
    // A prefix, theme:, draw: or grey:, followed by a theme file, a drawing's name or another
    // entry's name.
    std::string recipe;
    // Kept without its '+'. Empty means no badge.
    std::string badge;
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Takes over the caller's reference, so the surface is destroyed with the returned pointer and
// must not be destroyed by hand.
Surface adopt(cairo_surface_t* s)
{
    return Surface(s, &cairo_surface_destroy);
}

[[noreturn]] void die(const std::string& message)
{
    std::cerr << "graphicsgen: " << message << "\n";
    std::exit(1);
}

bool startsWith(const std::string& s, const std::string& prefix)
{
    // compare stops at the end of a short string, so "the" against "theme:" is simply unequal.
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::vector<Entry> readList(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        die("cannot read " + path);
    std::vector<Entry> entries;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Skipped lines have already been counted, so the number in an error message matches the
        // line in the file.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Entry e;
        // Fields are split at white space, so a name or recipe cannot contain a space. A group
        // that is not a number fails here too.
        if (!(fields >> e.group >> e.name >> e.recipe))
            die(path + ":" + std::to_string(number) + ": expected group, name and recipe");
        // The badge is optional: when the line ends after the recipe, the read fails and the badge
        // stays empty.
        if (fields >> e.badge && !startsWith(e.badge, "+"))
            die(path + ":" + std::to_string(number) + ": a badge starts with '+'");
        if (!e.badge.empty())
            e.badge.erase(0, 1);
        entries.push_back(e);
    }
    return entries;
}

// Gives an empty string when the file cannot be opened. writeSource relies on that when there is
// no output yet.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// cairo hands over the PNG in pieces, so each call appends to the string that encodePng passed as
// the closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string encodePng(cairo_surface_t* surface)
{
    std::string png;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS)
        die("cannot encode a PNG");
    return png;
}

// The disabled look: grey, lighter and half transparent.
Surface greyed(cairo_surface_t* source)
{
    const int w = cairo_image_surface_get_width(source);
    const int h = cairo_image_surface_get_height(source);
    Surface out = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // Drawing still pending has to reach the pixel memory before it is read directly.
    cairo_surface_flush(source);
    const unsigned char* in = cairo_image_surface_get_data(source);
    unsigned char* to = cairo_image_surface_get_data(out.get());
    // Rows may be padded, so they are stepped by the stride in bytes and not by the width.
    const int inStride = cairo_image_surface_get_stride(source);
    const int toStride = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(in + y * inStride);
        auto* dst = reinterpret_cast<uint32_t*>(to + y * toStride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src[x];
            const double a = (p >> 24) & 0xff;
            const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Premultiplied: mix the grey with a light grey of the same alpha.
            const double grey = 0.5 * (0.30 * r + 0.59 * g + 0.11 * b) + 0.5 * 0.8 * a;
            // Colour and alpha shrink by the same factor, which keeps the pixel premultiplied.
            // Opaque red has a = 255 and r = 255, so grey is 140.25; the result is colour 77 with
            // alpha 140.
            const double fade = 0.55;
            const auto c = static_cast<uint32_t>(std::lround(grey * fade));
            const auto na = static_cast<uint32_t>(std::lround(a * fade));
            dst[x] = (na << 24) | (c << 16) | (c << 8) | c;
        }
    }
    // Tells cairo that the pixels changed without its drawing calls, before a badge is painted on
    // them.
    cairo_surface_mark_dirty(out.get());
    return out;
}

class Generator {
public:
    // Needs the whole list, not one entry at a time, because a grey recipe may name an entry
    // anywhere in it.
    Generator(std::vector<Entry> entries, std::string theme)
        : entries_(std::move(entries)), theme_(std::move(theme))
    {
    }

    // The PNG bytes of an entry.
    std::string png(const Entry& e)
    {
        // A plain theme picture skips decoding. With a badge, or when the file is missing, the
        // picture has to go through render.
        if (startsWith(e.recipe, "theme:") && e.badge.empty()) {
            const std::string path = themeFile(e.recipe.substr(6));
            if (!path.empty())
                return readFile(path);
        }
        return encodePng(render(e, 0).get());
    }

private:
    // An empty result covers both "no theme" and "file not there", and callers treat the two
    // alike.
    std::string themeFile(const std::string& relative) const
    {
        if (theme_ == "-")
            return std::string();
        const std::string path = theme_ + "/" + relative;
        return std::ifstream(path).good() ? path : std::string();
    }

    // The first entry wins if a name occurs twice. An unknown name ends the program, so the
    // reference is valid.
    const Entry& byName(const std::string& name) const
    {
        for (const Entry& e : entries_)
            if (e.name == name)
                return e;
        die("no image named " + name);
    }

    // Makes the picture without its own badge. Each call returns a new surface, so render can
    // paint on it freely. depth counts the grey steps taken so far.
    Surface base(const Entry& e, int depth)
    {
        if (startsWith(e.recipe, "theme:")) {
            const std::string path = themeFile(e.recipe.substr(6));
            if (path.empty()) {
                std::cerr << "graphicsgen: " << e.recipe
                          << " not installed; drawing a placeholder\n";
                Surface s = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16));
                cairo_t* cr = cairo_create(s.get());
                gfx::drawPlaceholder(cr);
                cairo_destroy(cr);
                return s;
            }
            Surface s = adopt(cairo_image_surface_create_from_png(path.c_str()));
            // cairo reports a failed load through the status of the returned surface, not through
            // a null pointer.
            if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
                die("cannot decode " + path);
            return s;
        }
        if (startsWith(e.recipe, "draw:")) {
            const gfx::Drawing* d = gfx::findDrawing(e.recipe.substr(5));
            if (!d)
                die("no drawing " + e.recipe);
            Surface s = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d->width, d->height));
            cairo_t* cr = cairo_create(s.get());
            d->paint(cr);
            cairo_destroy(cr);
            return s;
        }
        if (startsWith(e.recipe, "grey:")) {
            // The listed entry has depth 0, so five grey recipes in a row still work and a sixth
            // stops. Two entries naming each other end here instead of recursing forever.
            if (depth > 4)
                die("disabled images refer to each other: " + e.name);
            // Calls render and not base, so the named picture's badge is greyed with it. A badge
            // of this entry is painted afterwards in full colour.
            return greyed(render(byName(e.recipe.substr(5)), depth + 1).get());
        }
        die("unknown recipe " + e.recipe + " of " + e.name);
    }

    Surface render(const Entry& e, int depth)
    {
        Surface s = base(e, depth);
        if (!e.badge.empty()) {
            cairo_t* cr = cairo_create(s.get());
            const bool known = gfx::drawBadge(cr, e.badge);
            cairo_destroy(cr);
            if (!known)
                die("unknown badge " + e.badge + " of " + e.name);
        }
        return s;
    }

    std::vector<Entry> entries_;
    std::string theme_;
};

void writeSource(const std::string& path, const std::vector<Entry>& entries, Generator& generator)
{
    std::ostringstream out;
    out << "// Generated by graphicsgen from images.txt at build time.\n"
           "#include \"app/embeddedimagedata.h\"\n\nnamespace {\n\n";
    // The index names the array, as in kData0, and the table loop below uses the same index, so
    // both must walk the list in the same order.
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string png = generator.png(entries[i]);
        out << "// " << entries[i].name << "\nconst unsigned char kData" << i << "[] = {";
        for (size_t b = 0; b < png.size(); ++b) {
            if (b % 16 == 0)
                out << "\n   ";
            char hex[8];
            // Without the cast a signed char such as 0x89 would be widened and print as
            // 0xffffff89. One item takes six characters and a terminator, which fits in hex.
            std::snprintf(hex, sizeof hex, " 0x%02x,", static_cast<unsigned char>(png[b]));
            out << hex;
        }
        out << "\n};\n\n";
    }
    out << "}  // namespace\n\nconst EmbeddedImageData kEmbeddedImages[] = {\n";
    for (size_t i = 0; i < entries.size(); ++i)
        out << "    {\"" << entries[i].name << "\", " << entries[i].group << ", kData" << i
            << ", sizeof kData" << i << "},\n";
    out << "};\n\nconst std::size_t kEmbeddedImageCount = " << entries.size() << ";\n";

    // Written only when changed, so an unchanged list recompiles nothing.
    if (readFile(path) == out.str())
        return;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << out.str();
    // Text may still sit in the stream's buffer, so a full disk may show only after the flush.
    if (!file.flush())
        die("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        die("usage: graphicsgen <images.txt> <theme folder or -> <output.cpp>");
    std::vector<Entry> entries = readList(argv[1]);
    Generator generator(entries, argv[2]);
    writeSource(argv[3], entries, generator);
    return 0;
}
