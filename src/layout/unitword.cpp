#include "layout/unitword.h"

#include <sstream>

#include "layout/valueerror.h"

std::string unitWordText(schedule::BaseUnit unit)
{
    std::ostringstream out;
    out << unit;
    return out.str();
}

schedule::BaseUnit parseUnitWord(std::string_view text)
{
    std::istringstream in{std::string(text)};
    schedule::BaseUnit unit = schedule::Day;
    if (!(in >> unit))
        throw ValueConversionError(conversionMessage("not a unit word", text));
    return unit;
}
