#pragma once
// Every number the game writes or reads uses "." and no digit grouping, whatever the
// machine's language: the process's C locale and the C++ global locale are set to the
// classic one. The game's own number text (engine/core/NumberText.h) never depends on the
// locale; this covers everything else that formats numbers (streams, printf, strtod, libraries).

namespace cw {

class FixCultureRuntime {
public:
    /// Sets the classic locale for the C and C++ routines. Runs when the game starts;
    /// calling it again does it again (a library may have changed the locale meanwhile).
    static void FixCulture();
};

}  // namespace cw
