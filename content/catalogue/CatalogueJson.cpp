#include "content/catalogue/CatalogueJson.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace cw {

namespace {

int LineOfByte(std::string_view text, size_t byte) {
    if (byte > text.size()) byte = text.size();
    int line = 1;
    for (size_t i = 0; i + 1 < byte; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Walks a document a second time, after the parser gave up, to learn which field it was in:
// it keeps the path of keys and indices and stops at the first error with its position.
class ErrorLocator : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        Value();
        m_frames.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& k) override {
        m_frames.back().key = k;
        return true;
    }
    bool end_object() override {
        m_frames.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Value();
        m_frames.push_back({true, 0, {}});
        return true;
    }
    bool end_array() override {
        m_frames.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        m_position = position;
        m_path = Path();
        return false;
    }

    size_t Position() const { return m_position; }
    const std::string& ErrorPath() const { return m_path; }

private:
    struct Frame {
        bool array;
        size_t started;  // elements of an array begun so far
        std::string key;
    };

    // A value begins: in an array it is the next element.
    bool Value() {
        if (!m_frames.empty() && m_frames.back().array) ++m_frames.back().started;
        return true;
    }
    // The field the parser is in; in an array, the element about to begin.
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i < m_frames.size(); ++i) {
            const Frame& f = m_frames[i];
            const bool last = i + 1 == m_frames.size();
            if (f.array) {
                // An element still open counts itself; the failing one has not begun yet.
                const size_t index = last ? f.started : f.started - 1;
                path += "[" + std::to_string(index) + "]";
            } else if (!f.key.empty()) {
                path += (path.empty() ? "" : ".") + f.key;
            }
        }
        return path;
    }

    std::vector<Frame> m_frames;
    size_t m_position = 0;
    std::string m_path;
};

}  // namespace

bool ParseCatalogueJson(std::string_view text, CatalogueReport& report, Json& out) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        report.AddFileProblem(CatalogueSeverity::Error, "", std::string("malformed JSON: ") + e.what(),
                              LineOfByte(text, e.byte));
    } catch (const Json::exception& e) {
        // A number beyond a double (out_of_range): say where it is.
        ErrorLocator locator;
        Json::sax_parse(text.begin(), text.end(), &locator);
        report.AddFileProblem(CatalogueSeverity::Error, locator.ErrorPath(),
                              std::string("the value cannot be read: ") + e.what(),
                              LineOfByte(text, locator.Position()));
    }
    return false;
}

bool LoadCatalogueJson(const std::string& path, CatalogueReport& report, Json& out) {
    report.source = path;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        report.AddFileProblem(CatalogueSeverity::Error, "", "cannot open the catalogue file");
        return false;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    return ParseCatalogueJson(buffer.str(), report, out);
}

}  // namespace cw
