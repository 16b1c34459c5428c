#pragma once

// The text lives in the core, so the command-line tool says the same.
#include "common/notyetavailable.h"
