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
// Two registrations of one address are an error naming both places, and so
// is a call in the not-yet-written form (JSR_UNWRITTEN, BSR_UNWRITTEN,
// TAIL_UNWRITTEN) of an address or name that is registered now: the change
// that writes a routine replaces those calls.
// Outputs are rewritten only when their contents change.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Registration {
    std::string name;
    std::string where;
};

void write_if_changed(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text) return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << "gen_dispatch: cannot write " << path << "\n";
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: gen_dispatch <file-list> <source-root> <out-dir>\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "gen_dispatch: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::regex line_re(
        R"(^\s*GAME_(ROUTINE|ENTRY)\(\s*0x([0-9A-Fa-f]{1,6})\s*,\s*([A-Za-z_][A-Za-z0-9_]*)\s*\))");
    const std::regex unwritten_re(
        R"(\b(?:JSR|BSR)_UNWRITTEN\([^,]+,\s*0x([0-9A-Fa-f]{1,6})\s*,\s*([A-Za-z_][A-Za-z0-9_]*)\s*\)|\bTAIL_UNWRITTEN\(\s*0x([0-9A-Fa-f]{1,6})\s*,\s*([A-Za-z_][A-Za-z0-9_]*)\s*\))");
    struct Unwritten {
        unsigned long address;
        std::string name;
        std::string where;
    };
    std::vector<Unwritten> unwritten;
    std::map<unsigned long, Registration> table;
    std::set<std::string> names;
    std::map<std::string, std::set<std::string>> names_by_file;
    const std::filesystem::path root(argv[2]);
    const std::string out_dir = argv[3];
    bool failed = false;
    std::string file;
    while (std::getline(list, file)) {
        if (file.empty()) continue;
        std::ifstream src(file);
        if (!src) {
            std::cerr << "gen_dispatch: cannot read " << file << "\n";
            return 1;
        }
        std::string line;
        int number = 0;
        while (std::getline(src, line)) {
            ++number;
            if (line.find("_UNWRITTEN(") != std::string::npos) {
                for (std::sregex_iterator u(line.begin(), line.end(), unwritten_re), end; u != end; ++u) {
                    const std::smatch& um = *u;
                    bool tail = um[3].matched;
                    unwritten.push_back({std::stoul(um[tail ? 3 : 1].str(), nullptr, 16), um[tail ? 4 : 2].str(),
                                         file + ":" + std::to_string(number)});
                }
            }
            if (line.find("GAME_") == std::string::npos) continue;
            std::smatch m;
            if (!std::regex_search(line, m, line_re)) continue;
            unsigned long address = std::stoul(m[2].str(), nullptr, 16);
            std::string where = file + ":" + std::to_string(number);
            auto [it, inserted] = table.emplace(address, Registration{m[3].str(), where});
            if (!inserted) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "%06lX", address);
                std::cerr << where << ": error: address 0x" << hex << " is already registered for " << it->second.name
                          << " at " << it->second.where << "\n";
                failed = true;
            }
            names.insert(m[3].str());
            names_by_file[file].insert(m[3].str());
        }
        names_by_file[file];
    }
    for (const auto& u : unwritten) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%06lX", u.address);
        auto at = table.find(u.address);
        if (at != table.end()) {
            std::cerr << u.where << ": error: 0x" << hex << " is written now (" << at->second.name << " at "
                      << at->second.where << "): call it directly\n";
            failed = true;
        } else if (names.count(u.name)) {
            std::cerr << u.where << ": error: " << u.name << " is written now, at another address than 0x" << hex
                      << ": call it directly\n";
            failed = true;
        }
    }
    if (failed) return 1;

    std::ostringstream t;
    t << "// Generated by gen_dispatch from the routine registrations.\n";
    for (const auto& [address, reg] : table) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%06lX", address);
        t << "VANTREL_DISPATCH_ENTRY(" << hex << ", " << reg.name << ")\n";
    }
    std::ostringstream r;
    r << "// Generated by gen_dispatch from the routine registrations.\n";
    for (const auto& name : names) r << "VANTREL_DECLARE_ROUTINE(" << name << ")\n";
    write_if_changed(out_dir + "/dispatch_entries.inc", t.str());
    write_if_changed(out_dir + "/dispatch_routines.inc", r.str());
    for (const auto& [path, file_names] : names_by_file) {
        std::filesystem::path rel = std::filesystem::path(path).lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") {
            std::cerr << "gen_dispatch: " << path << " is not under " << root.string() << "\n";
            return 1;
        }
        rel.replace_extension(".routines.h");
        std::ostringstream h;
        h << "// Generated by gen_dispatch: the routines of " << std::filesystem::path(path).filename().string()
          << ".\n#pragma once\n\nnamespace game {\n";
        for (const auto& name : file_names) h << "void " << name << "();\n";
        h << "}  // namespace game\n";
        write_if_changed(out_dir + "/" + rel.string(), h.str());
    }
    return 0;
}
