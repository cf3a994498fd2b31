// Texts the resource dialogs share: the type names and icons, the maximum
// with its units, and the numbers written with 17 significant digits.
#pragma once

#include <wx/string.h>

#include "model/resource.h"

// 0 Labor (and any other value), 1 Non-Labor, 2 Material.
int resourceImageIndex(Resource::Type type);
// "Labor", "Non-Labor", "Material"; empty for another value.
wxString resourceTypeText(Resource::Type type);
// The number with 17 significant digits in the shortest form ("8", "2.5",
// "1.1000000000000001"), whatever the user's locale.
wxString seventeenDigits(double value);
// The maximum, a space and the units label.
wxString maximumText(const Resource& resource);
