#pragma once

#include <string>
#include <string_view>
#include <vector>

// Checks that a page or picture is well formed the way an XML reader sees it: tags close in order,
// attribute values are quoted, and every & in text or values starts one of the entities the writers
// use. HTML's <meta> and the doctype need no closing. Returns what is wrong, or nothing.
inline std::string MarkupProblem(std::string_view text) {
    std::vector<std::string> open;
    auto entityAt = [&text](size_t at) {
        for (std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"}) {
            if (text.substr(at, entity.size()) == entity) return true;
        }
        return false;
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '&' && !entityAt(i)) return "a bare & at " + std::to_string(i);
        if (c == '>') return "a bare > at " + std::to_string(i);
        if (c != '<') {
            ++i;
            continue;
        }
        if (text.substr(i, 2) == "<!") {
            i = text.find('>', i) + 1;
            continue;
        }
        const bool closing = text.substr(i, 2) == "</";
        size_t at = i + (closing ? 2 : 1);
        const size_t nameEnd = text.find_first_of(" />", at);
        if (nameEnd == std::string_view::npos) return "an unfinished tag at " + std::to_string(i);
        const std::string name(text.substr(at, nameEnd - at));
        at = nameEnd;
        while (at < text.size() && text[at] != '>' && text.substr(at, 2) != "/>") {
            if (text[at] == ' ') {
                ++at;
                continue;
            }
            const size_t equals = text.find('=', at);
            if (equals == std::string_view::npos || text[equals + 1] != '"') {
                return "an unquoted attribute in <" + name + "> at " + std::to_string(at);
            }
            const size_t end = text.find('"', equals + 2);
            if (end == std::string_view::npos) return "an unfinished attribute in <" + name + ">";
            for (size_t v = equals + 2; v < end; ++v) {
                if (text[v] == '<') return "a < inside an attribute of <" + name + ">";
                if (text[v] == '&' && !entityAt(v)) return "a bare & inside an attribute of <" + name + ">";
            }
            at = end + 1;
        }
        if (at >= text.size()) return "an unfinished tag <" + name + ">";
        const bool selfClosed = text.substr(at, 2) == "/>";
        i = at + (selfClosed ? 2 : 1);
        if (closing) {
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
            open.pop_back();
        } else if (!selfClosed && name != "meta") {
            open.push_back(name);
        }
    }
    return open.empty() ? std::string() : "<" + open.back() + "> is never closed";
}
