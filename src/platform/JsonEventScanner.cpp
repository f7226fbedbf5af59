/*
 * Reads JSON by recursive descent with a single cursor, at_, and reports each value to the handler
 * as soon as it is read. Value picks a reader by the first character, and Object and Array call
 * back into Value. A false from a reader or from the handler ends the whole scan. Events already
 * sent are not taken back, so after a false the caller must discard what the handler has built.
 */
#include "platform/JsonEventScanner.h"

#include <charconv>
#include <cstdint>

namespace {

// Deeper documents are left to nlohmann, which does not recurse.
constexpr int MAX_DEPTH = 256;
// What nlohmann passes for a container whose size it does not know yet.
constexpr std::size_t UNKNOWN_SIZE = static_cast<std::size_t>(-1);

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool JsonEventScanner::Scan(std::string_view text, Handler& handler) {
    JsonEventScanner scanner(text, handler);
    if (!scanner.Value(0)) return false;
    scanner.SkipSpace();
    // Anything but white space after the top-level value fails the scan; this also catches "01",
    // where Number stops after the 0.
    return scanner.at_ == text.size();
}

bool JsonEventScanner::Value(int depth) {
    SkipSpace();
    if (at_ == text_.size()) return false;
    switch (text_[at_]) {
        case '{':
            // The top-level value is at depth 0, so 256 nested containers pass and the 257th
            // fails, which bounds the recursion.
            return depth < MAX_DEPTH && Object(depth + 1);
        case '[':
            return depth < MAX_DEPTH && Array(depth + 1);
        case '"':
            // buffer_ is shared by keys, strings and number text. Each use hands it to the handler
            // before the next one overwrites it.
            return String(buffer_) && handler_.string(buffer_);
        case 't':
            return Literal("true") && handler_.boolean(true);
        case 'f':
            return Literal("false") && handler_.boolean(false);
        case 'n':
            return Literal("null") && handler_.null();
        default:
            return Number();
    }
}

bool JsonEventScanner::Object(int depth) {
    ++at_;
    if (!handler_.start_object(UNKNOWN_SIZE)) return false;
    SkipSpace();
    if (Take('}')) return handler_.end_object();
    // A comma must be followed by another key, so a trailing comma fails, as the next round finds
    // '}' instead of a quote.
    do {
        SkipSpace();
        if (at_ == text_.size() || text_[at_] != '"' || !String(buffer_) || !handler_.key(buffer_))
            return false;
        SkipSpace();
        if (!Take(':') || !Value(depth)) return false;
        SkipSpace();
    } while (Take(','));
    return Take('}') && handler_.end_object();
}

bool JsonEventScanner::Array(int depth) {
    ++at_;
    if (!handler_.start_array(UNKNOWN_SIZE)) return false;
    SkipSpace();
    if (Take(']')) return handler_.end_array();
    do {
        if (!Value(depth)) return false;
        SkipSpace();
    } while (Take(','));
    return Take(']') && handler_.end_array();
}

// Only printable ASCII without escapes; the opening quote is at at_.
bool JsonEventScanner::String(std::string& out) {
    // Skips the opening quote. The text is copied only once the closing quote is found, so out is
    // unchanged on failure.
    const size_t first = ++at_;
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c == '"') {
            out.assign(text_.substr(first, at_ - first));
            ++at_;
            return true;
        }
        // Bytes of multi-byte UTF-8 fail this test whether char is signed or not: they are
        // negative or above 0x7e.
        if (c < 0x20 || c > 0x7e || c == '\\') return false;
        ++at_;
    }
    return false;
}

// The grammar is checked here; the conversions are those of nlohmann: a whole number as a signed or
// unsigned 64-bit integer while it fits, anything else as the nearest double, which must be finite.
bool JsonEventScanner::Number() {
    const size_t first = at_;
    Take('-');
    // A leading 0 stands alone, so Digits is tried only when the number starts with something
    // else.
    if (!Take('0') && !Digits()) return false;
    bool whole = true;
    if (Take('.')) {
        whole = false;
        if (!Digits()) return false;
    }
    if (Take('e') || Take('E')) {
        whole = false;
        if (!Take('+')) Take('-');
        if (!Digits()) return false;
    }
    const char* begin = text_.data() + first;
    const char* end = text_.data() + at_;
    // "-5" is reported as signed and "5" as unsigned. 18446744073709551616 is one too large for
    // uint64_t, so its conversion fails and it goes on to the double below.
    if (whole) {
        if (*begin == '-') {
            int64_t value = 0;
            auto [stop, failure] = std::from_chars(begin, end, value);
            if (failure == std::errc() && stop == end) return handler_.number_integer(value);
        } else {
            uint64_t value = 0;
            auto [stop, failure] = std::from_chars(begin, end, value);
            if (failure == std::errc() && stop == end) return handler_.number_unsigned(value);
        }
    }
    double value = 0.0;
    auto [stop, failure] = std::from_chars(begin, end, value);
    // A value out of double's range, such as 1e999, fails the scan.
    if (failure != std::errc() || stop != end) return false;
    buffer_.assign(begin, end);
    return handler_.number_float(value, buffer_);
}

// At least one digit.
bool JsonEventScanner::Digits() {
    const size_t first = at_;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    return at_ > first;
}

// Advances only on a full match; a text that ends early gives a shorter substring and so no match.
bool JsonEventScanner::Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
}

void JsonEventScanner::SkipSpace() {
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++at_;
    }
}

bool JsonEventScanner::Take(char c) {
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
}
