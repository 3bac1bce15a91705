// The item list text of saves: any text reads without a fault, as no entries or as one
// entry per piece of the id list.

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/persistence/ItemListText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<cw::ItemListText::Entry> entries;
    if (cw::ItemListText::Read(text, entries)) {
        CW_FUZZ_CHECK(entries.size() <= text.size());
    } else {
        CW_FUZZ_CHECK(entries.empty());
    }
    return 0;
}
