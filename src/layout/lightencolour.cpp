/*
 * Lightens or darkens a colour one channel at a time, dropping transparency and handing an invalid
 * colour back unchanged.
 */
#include "layout/lightencolour.h"

#include "base/colourspace.h"

wxColour lightenColour(const wxColour& colour, double amount)
{
    if (!colour.IsOk())
        return colour;
    return wxColour(qrv::lightenChannel(colour.Red(), amount),
                    qrv::lightenChannel(colour.Green(), amount),
                    qrv::lightenChannel(colour.Blue(), amount), wxALPHA_OPAQUE);
}
