// Puts the listing comments of game routines in their column.
//
//   listing_columns FILE...        rewrite the files in place
//   listing_columns --check FILE...  report files that are not in the layout
//
// clang-format aligns trailing comments only with their neighbours; game
// routines keep the 68000 listing in one column, so that a routine reads as
// two columns: the kit line, then the instruction it stands for. A trailing
// comment starts at column kColumn, or two spaces after the code when the
// code is longer. Only lines inside a body (indented) are touched; lines
// that are only a comment, and comments inside string literals, are left
// alone.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr size_t kColumn = 61;

// The position of a trailing "//" outside string and character literals and
// preceded by code, or npos.
size_t trailing_comment(const std::string& line) {
    bool in_string = false, in_char = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        char c = line[i];
        if (in_string || in_char) {
            if (c == '\\') ++i;
            else if (in_string && c == '"') in_string = false;
            else if (in_char && c == '\'') in_char = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '\'') in_char = true;
        else if (c == '/' && line[i + 1] == '*') return std::string::npos;
        else if (c == '/' && line[i + 1] == '/') {
            size_t code_end = line.find_last_not_of(' ', i == 0 ? 0 : i - 1);
            if (i == 0 || code_end == std::string::npos || line[code_end] == ' ') return std::string::npos;
            return i;
        }
    }
    return std::string::npos;
}

std::string layout(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    bool continued = false;  // inside a macro continued with backslashes
    while (std::getline(in, line)) {
        bool indented = line.size() > 1 && line[0] == ' ';
        size_t at = continued || !indented ? std::string::npos : trailing_comment(line);
        continued = !line.empty() && line.back() == '\\';
        if (at != std::string::npos) {
            size_t code_end = line.find_last_not_of(' ', at - 1) + 1;
            size_t column = code_end + 2 > kColumn ? code_end + 2 : kColumn;
            line = line.substr(0, code_end) + std::string(column - code_end, ' ') + line.substr(at);
        }
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = argc > 1 && std::string(argv[1]) == "--check";
    int first = check ? 2 : 1;
    if (first >= argc) {
        std::cerr << "usage: listing_columns [--check] FILE...\n";
        return 2;
    }
    int bad = 0;
    for (int i = first; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "listing_columns: cannot read " << argv[i] << "\n";
            return 2;
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str(), want = layout(text);
        if (want == text) continue;
        if (check) {
            std::cerr << argv[i] << ": listing comments are not in column " << kColumn + 1 << "\n";
            ++bad;
            continue;
        }
        std::ofstream out(argv[i], std::ios::binary | std::ios::trunc);
        out << want;
        if (!out) {
            std::cerr << "listing_columns: cannot write " << argv[i] << "\n";
            return 2;
        }
    }
    return bad ? 1 : 0;
}
