// The error for content that is missing or broken: a file that cannot be
// read, or a piece that the game needs and the content does not hold.
#pragma once

#include <stdexcept>

namespace eng {

// The message names the file, or the class and the piece that is missing.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace eng
