/*
 * Sets both process-wide locales to classic; streams constructed earlier keep theirs.
 */
#include "game/shell/FixCultureRuntime.h"

#include <clocale>
#include <locale>

namespace cw {

void FixCultureRuntime::FixCulture() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

}  // namespace cw
