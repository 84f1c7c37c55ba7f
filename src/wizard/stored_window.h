// The wizard window as stored: the record, the eighteen units with their
// initial values, and the handler bindings.
#pragma once

#include "runtime/window_def.h"

const rt::WindowDef& StoredWindowDefinition();
