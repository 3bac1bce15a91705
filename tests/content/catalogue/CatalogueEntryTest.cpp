/*
 * Tries out the field readers of CatalogueEntry on a small creature format defined here. Read
 * parses a text, goes through the creatures and their parts and fills plain structs, while the
 * problems gather in the report its caller hands in. The tests compare either the filled structs
 * or the report's lines, mostly word for word. Since those lines begin with the file's name, Read
 * sets the source before it parses anything.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueEntry.h"

namespace cw {
namespace {

// A small catalogue of the reader's own: creatures with a few typed fields and a list of parts.
struct Creature {
    std::string name;
    // These defaults remain when the file leaves a field out: a creature with only a name has 10
    // health and speed 1.
    int32_t health = 10;
    float speed = 1;
    bool tame = false;
    Color colour = Color::White();
    Vector3 size{1, 1, 1};
    std::vector<std::string> cries;
    std::vector<std::string> parts;
};

// Does not stop at a bad field: the reader reports it and the next one is still read, so one pass
// can find several problems. The returned list therefore says nothing about errors; only the
// report does.
std::vector<Creature> Read(const std::string& text, CatalogueReport& report) {
    report.source = "creatures.json";
    std::vector<Creature> out;
    Json root;
    // If the text cannot be parsed the list stays empty, and the reason is already in the report.
    if (!ParseCatalogueJson(text, report, root)) return out;
    const CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    file.CheckKnown({"creatures"});
    file.EachEntry(
        "creatures", "creature",
        [&](const CatalogueEntry& e, size_t) {
            // Must name every field read below, or a correct field would be reported as unknown.
            e.CheckKnown({"name", "health", "speed", "tame", "colour", "size", "cries", "parts"});
            Creature c;
            e.NonEmptyText("name", c.name, Need::Required);
            // Both bounds belong to the range: 1 and 1000 are accepted, 0 is reported.
            e.Int("health", c.health, Need::Optional, 1, 1000);
            e.Float("speed", c.speed, Need::Optional, 0.1f, 50);
            e.Flag("tame", c.tame);
            e.Colour("colour", c.colour);
            e.Vector("size", c.size);
            e.Texts("cries", c.cries);
            e.Each("parts", [&](const CatalogueEntry& part, size_t) {
                std::string shape;
                // A part without a readable shape is reported and adds nothing to the list.
                if (part.Text("shape", shape, Need::Required)) c.parts.push_back(shape);
            });
            out.push_back(c);
        },
        Need::Required);
    return out;
}

TEST(CatalogueEntry, ReadsEveryKindOfFieldAndKeepsDefaultsOfAbsentOnes) {
    CatalogueReport report;
    const auto creatures = Read(R"({"creatures": [
        {"name": "Wolf", "health": 80, "speed": 6.5, "tame": false, "colour": "#808080",
         "size": [0.5, 0.8, 1.4], "cries": ["wolf_howl", "wolf_growl"], "parts": [{"shape": "box"}]},
        {"name": "Deer"}]})",
                                report);
    // Fatal, and checked first, so that a failure prints the report before any element is read.
    ASSERT_TRUE(report.problems.empty()) << report.ToText();
    ASSERT_EQ(creatures.size(), 2u);
    EXPECT_EQ(creatures[0].health, 80);
    EXPECT_FLOAT_EQ(creatures[0].speed, 6.5f);
    // The hexadecimal pair 80 is 8 * 16 = 128, and the colour holds it as a share of 255, about
    // 0.502.
    EXPECT_FLOAT_EQ(creatures[0].colour.r, 128 / 255.0f);
    EXPECT_FLOAT_EQ(creatures[0].size.z, 1.4f);
    EXPECT_EQ(creatures[0].cries, (std::vector<std::string>{"wolf_howl", "wolf_growl"}));
    EXPECT_EQ(creatures[0].parts, (std::vector<std::string>{"box"}));
    // The Deer gives only its name, so the struct's defaults must have survived the reading.
    EXPECT_EQ(creatures[1].health, 10);
    EXPECT_FLOAT_EQ(creatures[1].speed, 1.0f);
}

// The text in what becomes part of the test's name, so it may hold only letters and digits and
// must differ from case to case.
struct BadField {
    const char* what;
    std::string entry;     // the creature, as written in the file
    std::string expected;  // the report's line, in full
};
// GoogleTest finds this by its name and uses it to print a parameter; otherwise it would show the
// struct as raw bytes.
void PrintTo(const BadField& c, std::ostream* os) {
    *os << c.what;
}

class CatalogueEntryBadField : public ::testing::TestWithParam<BadField> {};

// A valid Deer goes first, so the bad entry always has index 1. Exactly one problem is allowed,
// which rules out follow-up errors, and its line is compared in full.
TEST_P(CatalogueEntryBadField, IsReportedWithFileEntryAndField) {
    const BadField& c = GetParam();
    CatalogueReport report;
    Read(R"({"creatures": [{"name": "Deer"}, )" + c.entry + "]}", report);
    ASSERT_EQ(report.problems.size(), 1u) << report.ToText();
    EXPECT_EQ(report.Describe(report.problems[0]), c.expected);
}

// The large numbers guard against silent narrowing. 4294967295 is above 2147483647, the largest
// signed 32-bit number, and 18446744073709551615 does not fit a signed 64-bit one either; cut down
// to 32 bits, both would turn into -1. The report must show them as written. In the same way 1e300
// fits a double but not a float, which ends near 3.4e38. An entry with no name is known by its
// index alone.
INSTANTIATE_TEST_SUITE_P(
    Fields, CatalogueEntryBadField,
    ::testing::Values(
        BadField{
            "WrongKind", R"({"name": "Wolf", "health": "lots"})",
            R"(creatures.json: error: creature "Wolf" (creatures[1]), field "health": must be a whole number)"},
        BadField{
            "BelowItsRange", R"({"name": "Wolf", "health": 0})",
            R"(creatures.json: error: creature "Wolf" (creatures[1]), field "health": is 0; it must lie in [1, 1000])"},
        BadField{"UnsignedAboveTheSignedRange", R"({"name": "Wolf", "health": 18446744073709551615})",
                 "creatures.json: error: creature \"Wolf\" (creatures[1]), field \"health\": is "
                 "18446744073709551615, "
                 "out of range: it does not fit a 32-bit whole number"},
        BadField{"AboveThirtyTwoBits", R"({"name": "Wolf", "health": 4294967295})",
                 "creatures.json: error: creature \"Wolf\" (creatures[1]), field \"health\": is 4294967295, "
                 "out of range: it does not fit a 32-bit whole number"},
        // The bounds as written in the code, not their double expansion (0.10000000149011612).
        BadField{
            "FloatBelowItsRange", R"({"name": "Wolf", "speed": 0.05})",
            R"(creatures.json: error: creature "Wolf" (creatures[1]), field "speed": is 0.05; it must lie in [0.1, 50])"},
        BadField{
            "FloatBeyondTheGamesPrecision", R"({"name": "Wolf", "speed": 1e300})",
            "creatures.json: error: creature \"Wolf\" (creatures[1]), field \"speed\": is 1e+300, out of "
            "range: it does not fit a number of the game's precision"},
        BadField{
            "MisspeltField", R"({"name": "Wolf", "healht": 3})",
            "creatures.json: warning: creature \"Wolf\" (creatures[1]), field \"healht\": unknown field (did "
            "you mean \"health\"?); it is ignored"},
        BadField{
            "UnknownFieldFarFromAnyName", R"({"name": "Wolf", "colourful": 3})",
            R"(creatures.json: warning: creature "Wolf" (creatures[1]), field "colourful": unknown field; it is ignored)"},
        BadField{
            "BadColour", R"({"name": "Wolf", "colour": "grey"})",
            R"(creatures.json: error: creature "Wolf" (creatures[1]), field "colour": must be a colour written "#RRGGBB")"},
        BadField{
            "ShortVector", R"({"name": "Wolf", "size": [1, 2]})",
            R"(creatures.json: error: creature "Wolf" (creatures[1]), field "size": must be three numbers [x, y, z])"},
        BadField{
            "TextInAList", R"({"name": "Wolf", "cries": ["a", 3]})",
            R"(creatures.json: error: creature "Wolf" (creatures[1]), field "cries[1]": must be a text)"},
        BadField{
            "FieldOfAPart", R"({"name": "Wolf", "parts": [{"shape": "box"}, {"shape": 4}]})",
            R"(creatures.json: error: creature "Wolf" (creatures[1]), field "parts[1].shape": must be a text)"},
        BadField{
            "MissingName", R"({"health": 4})",
            R"(creatures.json: error: creature "creatures[1]", field "name": missing; it must be a non-empty text)"},
        BadField{"NotAnObject", R"(7)",
                 R"(creatures.json: error: creature "creatures[1]": must be an object)"}),
    [](const ::testing::TestParamInfo<BadField>& param) { return std::string(param.param.what); });

TEST(CatalogueEntry, ANumberBeyondADoubleNamesItsLineAndField) {
    CatalogueReport report;
    const auto creatures = Read(
        "{\"creatures\": [\n  {\"name\": \"Deer\"},\n  {\"name\": \"Wolf\", \"speed\": 1e400}]}", report);
    EXPECT_TRUE(creatures.empty());
    ASSERT_EQ(report.problems.size(), 1u) << report.ToText();
    const std::string line = report.Describe(report.problems[0]);
    // Only the start of the line is compared, so the words after it are free to change.
    EXPECT_EQ(
        line.rfind("creatures.json:3: error: field \"creatures[1].speed\": the value cannot be read", 0), 0u)
        << line;
}

TEST(CatalogueEntry, TheFileItselfIsCheckedAndEveryProblemIsReported) {
    CatalogueReport report;
    Read(R"([1, 2])", report);
    // Compares the whole text, including the closing line with the counts.
    EXPECT_EQ(report.ToText(),
              "creatures.json: error: the file must hold a JSON object\n"
              "creatures.json: 1 error, 0 warnings\n");

    CatalogueReport many;
    // The misspelt list gives the warning, -1 is below the range that starts at 1, and a number is
    // no flag: two errors and one warning. The correct list stands beside the misspelt one because
    // it is required, and its absence would be an error of its own.
    Read(R"({"creaturs": [], "creatures": [{"name": "A", "health": -1}, {"name": "B", "tame": 1}]})", many);
    EXPECT_EQ(many.ErrorCount(), 2u) << many.ToText();
    EXPECT_EQ(many.WarningCount(), 1u) << many.ToText();
    EXPECT_NE(many.ToText().find("field \"creaturs\": unknown field (did you mean \"creatures\"?)"),
              std::string::npos);
}

}  // namespace
}  // namespace cw
