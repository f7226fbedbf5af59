#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// A quick, strict reader of plain JSON text that hands each value to a nlohmann SAX handler, as
// nlohmann::json::sax_parse would, several times faster. It knows only the plain part of the grammar:
// strings without escapes whose bytes are printable ASCII, and no byte order mark. Anything else,
// valid JSON or not, makes Scan return false, and the caller reads the text with nlohmann instead.
class JsonEventScanner {
public:
    using Handler = nlohmann::json_sax<nlohmann::json>;

    // False when the text is not plain JSON or the handler stopped the scan.
    static bool Scan(std::string_view text, Handler& handler);

private:
    JsonEventScanner(std::string_view text, Handler& handler) : text_(text), handler_(handler) {}

    bool Value(int depth);
    bool Object(int depth);
    bool Array(int depth);
    bool String(std::string& out);
    bool Number();
    bool Digits();
    bool Literal(std::string_view word);
    void SkipSpace();
    bool Take(char c);

    std::string_view text_;
    Handler& handler_;
    size_t at_ = 0;
    std::string buffer_;
};
