/*
 * Holds one shared image, created empty on first use; registering again replaces it.
 */
#include "layout/builtinlogo.h"

namespace {

wxImage& logoSlot()
{
    static wxImage logo;
    return logo;
}

}  // namespace

void registerBuiltInLogo(const wxImage& logo)
{
    logoSlot() = logo;
}

wxImage registeredBuiltInLogo()
{
    return logoSlot();
}
