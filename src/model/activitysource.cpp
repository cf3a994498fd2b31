/*
 * Defines the interface's virtual destructor out of line, once for all sources.
 */
#include "model/activitysource.h"

ActivitySource::~ActivitySource() = default;
