// Collects the routine registration lines of the game sources into the
// sorted dispatch table, its declarations, and one header per source file
// declaring that file's routines (for the tests that run them).
//
//   gen_dispatch <file-list> <source-root> <out-dir>
//
// writes <out-dir>/dispatch_entries.inc, <out-dir>/dispatch_routines.inc and,
// for <source-root>/game/x/y.cpp, <out-dir>/game/x/y.routines.h.
//
// A line GAME_ROUTINE(0xADDR, name) defines and registers a routine;
// GAME_ENTRY(0xADDR, name) registers another address for an existing one.
// Two registrations of one address are an error naming both places.
// Outputs are rewritten only when their contents change.
//
// Every game source waits for this tool, so it is kept to the C library and
// a few containers (a scanner of its own rather than <regex>), which compile
// in a fraction of the time.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Registration {
    std::string name;
    std::string where;
};

[[noreturn]] void cannot_write(const std::string& path) {
    std::fprintf(stderr, "gen_dispatch: cannot write %s\n", path.c_str());
    std::exit(1);
}

bool read_file(const std::string& path, std::string* text) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    text->clear();
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) text->append(chunk, n);
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    return ok;
}

// Every folder on the way to path's parent.
void make_parent_folders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) cannot_write(path);
    }
}

void write_if_changed(const std::string& path, const std::string& text) {
    make_parent_folders(path);
    std::string old;
    if (read_file(path, &old) && old == text) return;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) cannot_write(path);
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if ((std::fclose(out) != 0) || !written) cannot_write(path);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_name_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

// A cursor over one line; each step either matches and moves on or fails
// and leaves the cursor where it was.
struct Scan {
    const std::string& line;
    size_t at;

    char peek() const { return at < line.size() ? line[at] : '\0'; }
    void spaces() {
        while (at < line.size() && is_space(line[at])) ++at;
    }
    bool literal(const char* text) {
        const size_t n = std::strlen(text);
        if (line.compare(at, n, text) != 0) return false;
        at += n;
        return true;
    }
    // "0x" and one to six hexadecimal digits.
    bool address(unsigned long* value) {
        if (!literal("0x")) return false;
        const size_t start = at;
        while (at < line.size() && at - start < 6 && is_hex(line[at])) ++at;
        if (at == start) return false;
        *value = std::strtoul(line.substr(start, at - start).c_str(), nullptr, 16);
        return true;
    }
    bool name(std::string* value) {
        if (!is_name_start(peek())) return false;
        const size_t start = at;
        while (at < line.size() && is_name_char(line[at])) ++at;
        *value = line.substr(start, at - start);
        return true;
    }
    // "0xADDR , name )" with spaces anywhere between, after the opening
    // parenthesis.
    bool address_and_name(unsigned long* at_address, std::string* value) {
        spaces();
        if (!address(at_address)) return false;
        spaces();
        if (!literal(",")) return false;
        spaces();
        if (!name(value)) return false;
        spaces();
        return literal(")");
    }
};

// GAME_ROUTINE(0xADDR, name) or GAME_ENTRY(0xADDR, name) at the start of
// the line, after spaces.
bool registration(const std::string& line, unsigned long* address, std::string* name) {
    Scan s{line, 0};
    s.spaces();
    if (!s.literal("GAME_")) return false;
    if (!s.literal("ROUTINE(") && !s.literal("ENTRY(")) return false;
    return s.address_and_name(address, name);
}

std::string hex6(unsigned long address) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06lX", address);
    return hex;
}

// path below root, as root-relative text; empty when it is not below it.
std::string below(const std::string& path, std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/')
        return {};
    std::string rel = path.substr(root.size() + 1);
    // A ".." anywhere leads out of root again.
    for (size_t start = 0; start <= rel.size();) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        if (rel.compare(start, end - start, "..") == 0) return {};
        start = end + 1;
    }
    return rel;
}

// y.cpp -> y.routines.h (the last extension of the file name replaced).
std::string routines_header(const std::string& rel) {
    const size_t slash = rel.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = rel.rfind('.');
    if (dot == std::string::npos || dot <= name) return rel + ".routines.h";
    return rel.substr(0, dot) + ".routines.h";
}

std::string file_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: gen_dispatch <file-list> <source-root> <out-dir>\n", stderr);
        return 2;
    }
    std::string list_text;
    if (!read_file(argv[1], &list_text)) {
        std::fprintf(stderr, "gen_dispatch: cannot read %s\n", argv[1]);
        return 1;
    }
    std::map<unsigned long, Registration> table;
    std::set<std::string> names;
    std::map<std::string, std::set<std::string>> names_by_file;
    const std::string root = argv[2];
    const std::string out_dir = argv[3];
    bool failed = false;
    for (const std::string& file : lines_of(list_text)) {
        if (file.empty()) continue;
        std::string text;
        if (!read_file(file, &text)) {
            std::fprintf(stderr, "gen_dispatch: cannot read %s\n", file.c_str());
            return 1;
        }
        int number = 0;
        for (const std::string& line : lines_of(text)) {
            ++number;
            const std::string where = file + ":" + std::to_string(number);
            if (line.find("GAME_") == std::string::npos) continue;
            unsigned long address = 0;
            std::string name;
            if (!registration(line, &address, &name)) continue;
            auto [it, inserted] = table.emplace(address, Registration{name, where});
            if (!inserted) {
                std::fprintf(stderr, "%s: error: address 0x%s is already registered for %s at %s\n", where.c_str(),
                             hex6(address).c_str(), it->second.name.c_str(), it->second.where.c_str());
                failed = true;
            }
            names.insert(name);
            names_by_file[file].insert(name);
        }
        names_by_file[file];
    }
    if (failed) return 1;

    std::string t = "// Generated by gen_dispatch from the routine registrations.\n";
    for (const auto& [address, reg] : table) t += "VANTREL_DISPATCH_ENTRY(0x" + hex6(address) + ", " + reg.name + ")\n";
    std::string r = "// Generated by gen_dispatch from the routine registrations.\n";
    for (const std::string& name : names) r += "VANTREL_DECLARE_ROUTINE(" + name + ")\n";
    write_if_changed(out_dir + "/dispatch_entries.inc", t);
    write_if_changed(out_dir + "/dispatch_routines.inc", r);
    for (const auto& [path, file_names] : names_by_file) {
        const std::string rel = below(path, root);
        if (rel.empty()) {
            std::fprintf(stderr, "gen_dispatch: %s is not under %s\n", path.c_str(), root.c_str());
            return 1;
        }
        std::string h = "// Generated by gen_dispatch: the routines of " + file_name(path) +
                        ".\n#pragma once\n\nnamespace game {\n";
        for (const std::string& name : file_names) h += "void " + name + "();\n";
        h += "}  // namespace game\n";
        write_if_changed(out_dir + "/" + routines_header(rel), h);
    }
    return 0;
}
