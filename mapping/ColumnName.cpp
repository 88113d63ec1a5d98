#include "mapping/ColumnName.h"

#include <algorithm>
#include <vector>

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The runs of letters and digits of a name, in lower case; everything else separates them.
std::vector<std::string> Words(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    for (char c : name) {
        if (IsAsciiLetter(c) || IsDigit(c)) {
            word += Lower(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string key;
    for (const std::string& word : words) key += word;
    return key;
}

bool AllDigits(std::string_view word) { return std::all_of(word.begin(), word.end(), IsDigit); }

// Takes the number out of a name's words: a word of digits, or one digit ending a word of letters
// ("sev1"). Returns 1 to 3 for one such digit, 0 when the name carries no number and -1 for any
// other number (a year, a second digit), which no row takes.
int TakeNumber(std::vector<std::string>* words) {
    int found = 0;
    std::string number;
    std::vector<std::string> rest;
    for (std::string& word : *words) {
        if (AllDigits(word)) {
            ++found;
            number = word;
        } else if (word.size() >= 2 && IsDigit(word.back()) && !IsDigit(word[word.size() - 2])) {
            ++found;
            number = word.substr(word.size() - 1);
            rest.push_back(word.substr(0, word.size() - 1));
        } else {
            rest.push_back(word);
        }
    }
    if (found == 0) return 0;
    *words = std::move(rest);
    return found == 1 && number.size() == 1 && number[0] >= '1' && number[0] <= '3' ? number[0] - '0' : -1;
}

bool Contains(std::span<const std::string_view> list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Every name of the table as a key (its words joined), with its row, in table order.
struct TableKey {
    std::string key;
    const AttributeNames* row;
};

const std::vector<TableKey>& TableKeys() {
    static const std::vector<TableKey> keys = [] {
        std::vector<TableKey> all;
        for (const AttributeNames& row : HeaderNameTable()) {
            for (std::string_view name : row.names) all.push_back({Joined(Words(name)), &row});
        }
        return all;
    }();
    return keys;
}

// The table row one key names, with the rank of the name; a name with a number names only
// numbered rows.
bool LookUp(const std::string& key, int number, NameMatch* match) {
    if (number < 0) return false;
    const std::vector<TableKey>& keys = TableKeys();
    for (size_t rank = 0; rank < keys.size(); ++rank) {
        if (keys[rank].key != key || (number > 0 && !keys[rank].row->numbered)) continue;
        match->names = keys[rank].row;
        match->rank = static_cast<int>(rank) + 1;
        match->number = number;
        return true;
    }
    return false;
}

void AddUnit(const UnitWord& unit, std::string_view written, NameMatch* match) {
    if (match->measure == UnitMeasure::None) match->measure = unit.measure;
    if (match->scale == UnitScale::None) match->scale = unit.scale;
    match->unitWords = match->unitWords.empty() ? std::string(written) : std::string(written) + " " + match->unitWords;
}

// Takes a unit word or an ending word off the end of the last word when it is written joined to
// it ("dbhcm", "plotno"); returns whether it did.
bool TakeJoinedEnding(std::string* last, NameMatch* match) {
    for (const UnitWord& unit : JoinedUnitWords()) {
        if (last->size() > unit.word.size() && last->ends_with(unit.word)) {
            last->resize(last->size() - unit.word.size());
            AddUnit(unit, unit.word, match);
            return true;
        }
    }
    for (std::string_view ending : NameSuffixWords()) {
        if (last->size() > ending.size() && last->ends_with(ending)) {
            last->resize(last->size() - ending.size());
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view TrimColumnName(std::string_view field) {
    const auto trim = [](std::string_view text, std::string_view characters) {
        const size_t first = text.find_first_not_of(characters);
        if (first == std::string_view::npos) return std::string_view();
        return text.substr(first, text.find_last_not_of(characters) - first + 1);
    };
    return trim(trim(field, " "), " \"'");
}

NameMatch MatchColumnName(std::string_view name) {
    NameMatch match;
    if (name.find('%') != std::string_view::npos) {
        match.measure = UnitMeasure::Percent;
        match.unitWords.assign(1, '%');
    }
    std::vector<std::string> words = Words(name);
    const int number = TakeNumber(&words);
    // Each step takes one word, or the end of one, off the name; a name has few words.
    while (!words.empty()) {
        if (LookUp(Joined(words), number, &match)) return match;
        std::string& last = words.back();
        if (const std::optional<UnitWord> unit = FindUnitWord(last)) {
            AddUnit(*unit, last, &match);
            words.pop_back();
        } else if (Contains(NameSuffixWords(), last)) {
            words.pop_back();
        } else if (TakeJoinedEnding(&last, &match)) {
        } else if (words.size() > 1 && Contains(NamePrefixWords(), words.front())) {
            words.erase(words.begin());
        } else {
            break;
        }
    }
    return NameMatch{};
}
