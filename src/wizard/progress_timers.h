// The installing caption's dots.
#pragma once

#include <cstdint>
#include <string>

// Set to 1 by the install request, stepped by the dots timer; touched on
// the window's thread only.
extern int32_t gDotCounter;

// n dots, or "" when n <= 0.
std::string RepeatDots(int32_t n);
