// A unit's identity. The program that supplies the window definition names
// its units (the enumerators); the runtime and the kit only carry them.
#pragma once

enum class Unit : int;

namespace rt {

// Unit 0 of every definition is the window itself.
constexpr Unit kWindowUnit = Unit(0);

}  // namespace rt
