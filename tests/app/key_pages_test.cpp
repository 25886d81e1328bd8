// The pages that list the keys give the keys of the demo's table (app/keys.h), in its order,
// each with its effect in the table's words: the README's table, the manual page's KEYS and
// the metainfo's list. A page that is behind the table is named, with what it lacks.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/key_table.h"

namespace {

// A key as a page lists it: how the page names it, and what it says of it.
struct PageKey {
    std::string name;
    std::string text;
};

std::vector<std::string> lines_of(const char* page) {
    std::ifstream in(std::string(OMBRIVEL_SOURCE_DIR) + "/" + page);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string trimmed(const std::string& text) {
    const std::size_t from = text.find_first_not_of(" \t");
    const std::size_t to = text.find_last_not_of(" \t");
    return from == std::string::npos ? "" : text.substr(from, to - from + 1);
}

// The README's "## Keys" table: "| name | effect |", after the heading row and the rule.
std::vector<PageKey> readme_keys(const std::vector<std::string>& lines) {
    std::vector<PageKey> keys;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != "## Keys") {
        ++i;
    }
    while (i < lines.size() && lines[i].rfind("|", 0) != 0) {
        ++i;
    }
    for (i += 2; i < lines.size() && lines[i].rfind("|", 0) == 0; ++i) {
        const std::size_t bar = lines[i].find('|', 1);
        const std::size_t end = lines[i].find('|', bar + 1);
        keys.push_back({trimmed(lines[i].substr(1, bar - 1)),
                        trimmed(lines[i].substr(bar + 1, end - bar - 1))});
    }
    return keys;
}

// The manual page's KEYS: ".TP", ".B name", then its text, up to the next request.
std::vector<PageKey> manual_keys(const std::vector<std::string>& lines) {
    std::vector<PageKey> keys;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != ".SH KEYS") {
        ++i;
    }
    for (++i; i < lines.size() && lines[i].rfind(".SH", 0) != 0; ++i) {
        if (lines[i] == ".TP" && i + 1 < lines.size() && lines[i + 1].rfind(".B ", 0) == 0) {
            keys.push_back({lines[i + 1].substr(3), ""});
            for (i += 2; i < lines.size() && lines[i].rfind(".", 0) != 0; ++i) {
                keys.back().text += lines[i] + " ";
            }
            --i;
        }
    }
    return keys;
}

// The metainfo's list: each "<li>name effect</li>".
std::vector<PageKey> metainfo_keys(const std::vector<std::string>& lines) {
    std::vector<PageKey> keys;
    for (const std::string& line : lines) {
        const std::size_t open = line.find("<li>");
        const std::size_t close = line.find("</li>");
        if (open != std::string::npos && close != std::string::npos) {
            const std::string item = line.substr(open + 4, close - open - 4);
            const std::size_t space = item.find(' ');
            keys.push_back({item.substr(0, space), item.substr(space + 1)});
        }
    }
    return keys;
}

// Whether text says effect, its first letter in either case.
bool says(const std::string& text, std::string effect) {
    if (text.find(effect) != std::string::npos) {
        return true;
    }
    effect[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(effect[0])));
    return text.find(effect) != std::string::npos;
}

// Whether the page names the key of the table: its entry starts with the key's name
// ("Esc, or closing the window").
bool names(const PageKey& key, const TableKey& table_key) {
    return key.name.rfind(table_key.name, 0) == 0;
}

// What the page lacks, says otherwise or lists beyond the table, one line each; empty when
// it keeps up.
std::string behind(const std::vector<PageKey>& keys) {
    std::string findings;
    std::size_t after = 0; // where the previous key of the table stands on the page, plus one
    for (const TableKey& table_key : kTableKeys) {
        std::size_t i = 0;
        while (i < keys.size() && !names(keys[i], table_key)) {
            ++i;
        }
        if (i == keys.size()) {
            findings +=
                "lacks " + std::string(table_key.name) + ", which " + table_key.effect + "\n";
        } else if (!says(keys[i].text, table_key.effect)) {
            findings += "says of " + std::string(table_key.name) + " '" + keys[i].text +
                        "', not that it " + table_key.effect + "\n";
        } else if (i < after) {
            findings += "lists " + std::string(table_key.name) + " out of the table's order\n";
        }
        after = i < keys.size() ? i + 1 : after;
    }
    for (const PageKey& key : keys) {
        bool known = false;
        for (const TableKey& table_key : kTableKeys) {
            known = known || names(key, table_key);
        }
        if (!known) {
            findings += "lists " + key.name + ", which the table has not\n";
        }
    }
    return findings;
}

TEST(KeyPages, EachPageListsTheKeysOfTheTable) {
    struct Page {
        const char* file;
        std::vector<PageKey> (*keys)(const std::vector<std::string>&);
    };
    const Page pages[] = {{"README.md", readme_keys},
                          {"data/ombrivel4k.1.in", manual_keys},
                          {"data/ombrivel4k.metainfo.xml.in", metainfo_keys}};
    for (const Page& page : pages) {
        const std::vector<std::string> lines = lines_of(page.file);
        ASSERT_FALSE(lines.empty()) << "cannot read " << page.file;
        const std::string findings = behind(page.keys(lines));
        if (!findings.empty()) {
            ADD_FAILURE() << page.file << " is behind the keys of src/app/keys.h:\n" << findings;
        }
    }
}

} // namespace
