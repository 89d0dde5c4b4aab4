// The dispatch table against the address list kept beside the game's sources
// (game/dispatch_addresses.txt): every listed address is registered for the
// listed routine, nothing unlisted is registered, and the stand-ins are
// marked as such. A lost registration fails here by its address.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds an array of address and name pairs by expanding the included entries through a macro,
// then compares it with a text list. read_list turns the text into a map ordered by address and
// collects faults for lines that break the form; differences then looks up each registration in
// that map, removes it once found, and reports what remains as unregistered. Faults are plain
// strings in a fixed order: line faults first, then faults in table order, then leftovers by
// address. One test runs this on the real table and list file, the other feeds small hand-written
// lists to the same function.
struct Registered {
    uint32_t address;
    const char* name;
};

// The generated table with its routines' names.
#define VANTREL_DISPATCH_ENTRY(address, name) {address, #name},
// The macro gives each included entry an initializer with its own trailing comma and turns the
// routine identifier into a string, so the names compared are spelled exactly as in the entries.
// It has to be defined before the include.
const Registered registered_table[] = {
#include "dispatch_entries.inc"
};
#undef VANTREL_DISPATCH_ENTRY

struct Listed {
    std::string name;
    bool stand_in;
};

std::string hex6(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", address);
    return text;
}

// Goes by the underscore spelling anywhere in the name, whereas the list marks the same thing with
// a separate hyphenated word.
bool names_a_stand_in(const std::string& name) { return name.find("stand_in") != std::string::npos; }

// Reads the list: "ADDRESS name" or "ADDRESS name stand-in" a line, in
// strictly increasing address order; blank lines and lines starting with #
// are skipped. Every line that breaks the form is a fault of its own.
std::map<uint32_t, Listed> read_list(const std::string& text, std::vector<std::string>* faults) {
    std::map<uint32_t, Listed> listed;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Starts below zero so that address 000000 would pass as a first line.
    long previous = -1;
    while (std::getline(in, line)) {
        // Counted before the skip, so the number in a fault matches the text with its comments and
        // blank lines.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + " \"" + line + "\": ";
        std::istringstream words(line);
        std::string address_text, name, mark, extra;
        words >> address_text >> name >> mark >> extra;
        // Checked on the text because strtoul would accept a prefix: 0x042A has six characters but
        // its x fails here, though it would convert to 0x42A. Six digits also keep the value at or
        // below 0xFFFFFF, which fits a long.
        const bool six_digits =
            address_text.size() == 6 && address_text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
        const unsigned long address = std::strtoul(address_text.c_str(), nullptr, 16);
        if (!six_digits || name.empty() || !(mark.empty() || mark == "stand-in") || !extra.empty()) {
            faults->push_back(where + "not \"ADDRESS name\" or \"ADDRESS name stand-in\"");
            continue;
        }
        if (static_cast<long>(address) <= previous) {
            faults->push_back(where +
                              (static_cast<long>(address) == previous ? "listed twice" : "out of address order"));
            continue;
        }
        previous = static_cast<long>(address);
        listed[static_cast<uint32_t>(address)] = Listed{name, mark == "stand-in"};
    }
    return listed;
}

// Every difference between the list and the registrations, by address.
std::vector<std::string> differences(const std::string& list_text, const Registered* table, size_t size) {
    std::vector<std::string> faults;
    std::map<uint32_t, Listed> listed = read_list(list_text, &faults);
    for (size_t i = 0; i < size; ++i) {
        const std::string at = hex6(table[i].address) + " " + table[i].name;
        auto it = listed.find(table[i].address);
        // A second registration of one address also ends here, since the first has already been
        // erased from the map.
        if (it == listed.end()) {
            faults.push_back(at + ": registered but not listed");
            continue;
        }
        if (it->second.name != table[i].name) {
            faults.push_back(at + ": listed for " + it->second.name);
        } else if (it->second.stand_in != names_a_stand_in(table[i].name)) {
            faults.push_back(
                at + (it->second.stand_in ? ": marked as a stand-in but is none" : ": a stand-in not marked as one"));
        }
        // Erased even when the name or mark differs, so one address does not turn up again as
        // listed but not registered.
        listed.erase(it);
    }
    for (const auto& [address, entry] : listed)
        faults.push_back(hex6(address) + " " + entry.name + ": listed but not registered");
    return faults;
}

std::string list_path() {
    const char* src = std::getenv("VANTREL_SOURCE_DIR");
    return std::string(src ? src : VANTREL_SOURCE_DIR_DEFAULT) + "/game/dispatch_addresses.txt";
}

TEST(DispatchAddresses, TheTableHoldsExactlyTheListedAddresses) {
    std::ifstream in(list_path());
    // Stops here because an unreadable file would give empty text and report every registration as
    // unlisted.
    ASSERT_TRUE(in) << "cannot read " << list_path();
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<std::string> faults =
        differences(text.str(), registered_table, sizeof registered_table / sizeof registered_table[0]);
    std::string report;
    for (const std::string& fault : faults) report += "  " + fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " differences from " << list_path() << ":\n" << report;
}

TEST(DispatchAddresses, EveryKindOfDifferenceIsNamedByItsAddress) {
    const Registered table[] = {
        {0x00042A, "halt_loop"}, {0x000434, "spin_loop"}, {0x01CC80, "segmented_motion_stand_in"}};
    const char* const exact =
        "# a comment\n\n00042A halt_loop\n000434 spin_loop\n01CC80 segmented_motion_stand_in stand-in\n";
    struct Case {
        const char* what;
        const char* list;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"the list as registered", exact, {}},
        {"a registration lost",
         "00042A halt_loop\n000434 spin_loop\n01CC80 segmented_motion_stand_in stand-in\n023922 enemy_02341A_update\n",
         {"0x023922 enemy_02341A_update: listed but not registered"}},
        {"a registration not listed",
         "00042A halt_loop\n01CC80 segmented_motion_stand_in stand-in\n",
         {"0x000434 spin_loop: registered but not listed"}},
        {"another routine at the address",
         "00042A halt_loop\n000434 m68k_000434\n01CC80 segmented_motion_stand_in stand-in\n",
         {"0x000434 spin_loop: listed for m68k_000434"}},
        {"a stand-in without its mark",
         "00042A halt_loop\n000434 spin_loop\n01CC80 segmented_motion_stand_in\n",
         {"0x01CC80 segmented_motion_stand_in: a stand-in not marked as one"}},
        {"a mark on a routine",
         "00042A halt_loop stand-in\n000434 spin_loop\n01CC80 segmented_motion_stand_in stand-in\n",
         {"0x00042A halt_loop: marked as a stand-in but is none"}},
        {"a line twice",
         "00042A halt_loop\n00042A halt_loop\n000434 spin_loop\n01CC80 segmented_motion_stand_in stand-in\n",
         {"line 2 \"00042A halt_loop\": listed twice"}},
        {"a line out of order",
         "000434 spin_loop\n00042A halt_loop\n01CC80 segmented_motion_stand_in stand-in\n",
         {"line 2 \"00042A halt_loop\": out of address order", "0x00042A halt_loop: registered but not listed"}},
        {"a malformed line",
         "0x042A halt_loop\n000434 spin_loop\n01CC80 segmented_motion_stand_in standin\n",
         {"line 1 \"0x042A halt_loop\": not \"ADDRESS name\" or \"ADDRESS name stand-in\"",
          "line 3 \"01CC80 segmented_motion_stand_in standin\": not \"ADDRESS name\" or \"ADDRESS name stand-in\"",
          "0x00042A halt_loop: registered but not listed",
          "0x01CC80 segmented_motion_stand_in: registered but not listed"}},
    };
    for (const Case& c : cases) {
        // The vectors are compared whole, so wording and order both count. The 3 is the size of
        // table and has to grow with it.
        EXPECT_EQ(differences(c.list, table, 3), c.faults) << c.what;
    }
}

}  // namespace
