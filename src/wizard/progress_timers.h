// The start timer, which sets off the progress climb and the install, and
// the dots timer of the installing caption.
#pragma once

#include <cstdint>
#include <string>

// Set to 1 by the install request, stepped by the dots timer; touched on
// the window's thread only.
extern int32_t gDotCounter;

// n dots, or "" when n <= 0.
std::string RepeatDots(int32_t n);

void OnStartTimer();
void OnDotsTimer();
