// The item catalogue: any JSON text gives a database or a report with errors, never a
// fault, an exception or an allocation the size of the text's numbers.

#include <cstdint>
#include <string_view>

#include "content/items/ItemCatalogue.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    cw::CatalogueReport report;
    const auto database = cw::ParseItemCatalogue(text, report);
    CW_FUZZ_CHECK((database == nullptr) == report.HasErrors());
    if (database) {
        for (const auto& category : database->Categories())
            for (const auto& item : category.Items()) CW_FUZZ_CHECK(item->StackSize() >= 1);
    }
    report.ToText();
    return 0;
}
