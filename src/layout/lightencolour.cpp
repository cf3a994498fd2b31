#include "layout/lightencolour.h"

#include "model/colourspace.h"

wxColour lightenColour(const wxColour& colour, double amount)
{
    if (!colour.IsOk())
        return colour;
    return wxColour(lightenChannel(colour.Red(), amount), lightenChannel(colour.Green(), amount),
                    lightenChannel(colour.Blue(), amount), wxALPHA_OPAQUE);
}
