/*
 * Loads one JSON file in stages: a quick event scanner feeds a tree builder, and when the scanner
 * gives up, the library's own parser takes the same text from the start and decides whether it is
 * valid. Text that this parser rejects too is parsed once more, just to find where the error is.
 * Read and syntax failures are recorded through Fail, so the loading methods can return plain
 * booleans.
 */
#include "data/AssetReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/JsonEventScanner.h"

namespace {

// nlohmann's non-throwing parse only says that the text is broken; a second, SAX pass over the same
// text recovers where and why, so the person can fix it.
class SyntaxErrorLocator : public nlohmann::json_sax<nlohmann::json> {
public:
    // Stays empty until parse_error is called; the value callbacks return true merely to keep the
    // parser going up to the broken spot.
    std::string detail;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) override {
        detail = ex.what();
        return false;
    }
};

// Builds the tree from the quick scanner's events, the way nlohmann's own parser builds it from its own.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // The false turns exceptions off in the library's builder. It writes straight into the
    // caller's document, which must outlive this object and may hold a partial tree after a failed
    // scan.
    explicit TreeBuilder(nlohmann::json& document) : builder_(document, false) {}

    bool null() override { return builder_.null(); }
    bool boolean(bool value) override { return builder_.boolean(value); }
    bool number_integer(number_integer_t value) override { return builder_.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) override { return builder_.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) override {
        return builder_.number_float(value, text);
    }
    bool string(string_t& value) override { return builder_.string(value); }
    bool binary(binary_t& value) override { return builder_.binary(value); }
    bool start_object(std::size_t elements) override { return builder_.start_object(elements); }
    bool key(string_t& name) override { return builder_.key(name); }
    bool end_object() override { return builder_.end_object(); }
    bool start_array(std::size_t elements) override { return builder_.start_array(elements); }
    bool end_array() override { return builder_.end_array(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return false;
    }

private:
    // Comes from the library's detail namespace, which is not part of its public interface, so a
    // library update can change it.
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> builder_;
};

std::string DescribeSyntaxError(std::string_view text) {
    SyntaxErrorLocator locator;
    nlohmann::json::sax_parse(text, &locator);
    // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 5:
    // syntax error while parsing ..."; its location is what we need, the prefix is noise.
    const std::string& what = locator.detail;
    const size_t at = what.find("parse error at ");
    // When the marker is not found, the whole message is kept so that the reason is not lost.
    return at == std::string::npos ? "syntax error: " + what : what.substr(at);
}

}  // namespace

bool AssetReader::LoadFile(const std::string& dataDir) {
    std::string text;
    // Text is parsed only after a successful read; whichever step fails has already recorded its
    // error.
    return ReadFile(dataDir, text) && LoadText(text);
}

bool AssetReader::ReadFile(const std::string& dataDir, std::string& text) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / fileName_;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("", "cannot read " + path.string());
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    // Calling str() on an rvalue stream lets it hand over its buffer instead of copying the whole
    // file.
    text = std::move(contents).str();
    return true;
}

bool AssetReader::LoadText(std::string_view text) {
    TreeBuilder builder(document_);
    if (JsonEventScanner::Scan(text, builder)) return true;
    // The assignment replaces whatever the failed scan left in document_. With exceptions off,
    // broken text gives a discarded value, which the next check looks for.
    document_ = nlohmann::json::parse(text, nullptr, false);
    if (document_.is_discarded()) {
        Fail("", DescribeSyntaxError(text));
        return false;
    }
    return true;
}

void AssetReader::Fail(std::string_view path, std::string_view message) {
    // An empty path means the document root and is written as "/", so a file a.json that cannot be
    // opened reads "a.json: /: cannot read ...".
    if (!error_.empty()) return;
    error_ = fileName_ + ": " + (path.empty() ? std::string("/") : std::string(path)) + ": " +
             std::string(message);
}
