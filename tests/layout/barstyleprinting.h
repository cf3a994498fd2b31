// Readable failure messages for bar styles: a style prints as its "bar"
// element, with the sizes that element leaves out.
#pragma once

#include <ostream>

#include <tinyxml.h>

#include "layout/barstylelist.h"
#include "layout/barstylexml.h"
#include "layout/drawingxml.h"

// googletest finds PrintTo by argument-dependent look-up, so these overloads have to stay in the
// namespace of the types they print.
inline void PrintTo(const FontDescription& font, std::ostream* out)
{
    *out << fontText(font);
}

// Runs the style through saveBars(). The writer stores 0 by 0 for an end without a symbol, so
// without the appended sizes two unequal styles could print alike.
inline void PrintTo(const BarDrawingInfo& style, std::ostream* out)
{
    BarStyleList list;
    list.addBar(style);
    TiXmlElement layout("layout");
    saveBars(layout, list);
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    layout.FirstChildElement("bars")->FirstChildElement("bar")->Accept(&printer);
    *out << printer.Str() << " stored sizes " << style.leftEndpoint.width << "x"
         << style.leftEndpoint.height << " and " << style.rightEndpoint.width << "x"
         << style.rightEndpoint.height;
}

// Borrows the left end of a default style; the other parts of the output are defaults.
inline void PrintTo(const BarEndpointInfo& end, std::ostream* out)
{
    BarDrawingInfo style;
    style.leftEndpoint = end;
    PrintTo(style, out);
}

inline void PrintTo(const BarInfo& bar, std::ostream* out)
{
    BarDrawingInfo style;
    style.bar = bar;
    PrintTo(style, out);
}
