// The scripted driver: one command a line, acted on as each line arrives.
#pragma once

#include <iosfwd>

#include "app/driver.h"

// Runs commands until the input ends. Returns 0, 2 after a bad line, or 1 when
// `out` cannot be written; either stops the script with a message naming the
// line on `err`.
int runScript(Driver& d, std::istream& in, std::ostream& out, std::ostream& err, bool& leftGame);
