#include "stemmer.h"

#include <array>
#include <string_view>

namespace stemruns {
namespace {

// A word under stemming. The stem of a suffix rule is the part before the suffix; the
// measure m of a stem is the number of vowel-consonant sequences in it ([C](VC){m}[V]).
class Word {
public:
    explicit Word(std::string text) : w_(std::move(text)) {}
    const std::string& text() const { return w_; }

    bool endsWith(std::string_view suffix) const {
        return w_.size() >= suffix.size() && std::string_view(w_).substr(w_.size() - suffix.size()) == suffix;
    }
    // Length of the stem left when SUFFIX is taken away (the word must end with it).
    std::size_t stemLength(std::string_view suffix) const { return w_.size() - suffix.size(); }

    void replaceEnd(std::string_view suffix, std::string_view replacement) {
        w_.replace(stemLength(suffix), suffix.size(), replacement);
    }

    bool consonant(std::size_t i) const {
        switch (w_[i]) {
        case 'a': case 'e': case 'i': case 'o': case 'u': return false;
        case 'y': return i == 0 || !consonant(i - 1);
        default: return true;
        }
    }

    int measure(std::size_t length) const {
        int m = 0;
        std::size_t i = 0;
        while (i < length && consonant(i)) ++i;
        while (i < length) {
            while (i < length && !consonant(i)) ++i;
            if (i >= length) break;
            while (i < length && consonant(i)) ++i;
            ++m;
        }
        return m;
    }

    bool hasVowel(std::size_t length) const {
        for (std::size_t i = 0; i < length; ++i)
            if (!consonant(i)) return true;
        return false;
    }

    bool endsInDoubleConsonant(std::size_t length) const {
        return length >= 2 && w_[length - 1] == w_[length - 2] && consonant(length - 1);
    }

    // Consonant, vowel, consonant at the end, the last not w, x or y ("hop", not "snow").
    bool endsInShortSyllable(std::size_t length) const {
        if (length < 3 || !consonant(length - 1) || consonant(length - 2) || !consonant(length - 3)) return false;
        char last = w_[length - 1];
        return last != 'w' && last != 'x' && last != 'y';
    }

    void dropLast() { w_.pop_back(); }
    void append(char c) { w_.push_back(c); }

private:
    std::string w_;
};

struct Rule {
    std::string_view suffix;
    std::string_view replacement;
};

// Only the longest suffix of a table that matches counts; the tables list longer suffixes
// before the shorter ones they end with.
template <std::size_t N, typename Condition>
void applyFirst(Word& word, const std::array<Rule, N>& rules, Condition condition) {
    for (const Rule& rule : rules) {
        if (!word.endsWith(rule.suffix)) continue;
        if (condition(word.stemLength(rule.suffix))) word.replaceEnd(rule.suffix, rule.replacement);
        return;
    }
}

void step1ab(Word& word) {
    if (word.endsWith("sses")) word.replaceEnd("sses", "ss");
    else if (word.endsWith("ies")) word.replaceEnd("ies", "i");
    else if (!word.endsWith("ss") && word.endsWith("s")) word.replaceEnd("s", "");

    if (word.endsWith("eed")) {
        if (word.measure(word.stemLength("eed")) > 0) word.replaceEnd("eed", "ee");
        return;
    }
    std::string_view removed;
    for (std::string_view suffix : {std::string_view("ed"), std::string_view("ing")})
        if (word.endsWith(suffix) && word.hasVowel(word.stemLength(suffix))) removed = suffix;
    if (removed.empty()) return;
    word.replaceEnd(removed, "");
    const std::size_t length = word.text().size();
    if (word.endsWith("at") || word.endsWith("bl") || word.endsWith("iz")) {
        word.append('e');
    } else if (word.endsInDoubleConsonant(length)) {
        char last = word.text().back();
        if (last != 'l' && last != 's' && last != 'z') word.dropLast();
    } else if (word.measure(length) == 1 && word.endsInShortSyllable(length)) {
        word.append('e');
    }
}

void step1c(Word& word) {
    if (word.endsWith("y") && word.hasVowel(word.stemLength("y"))) word.replaceEnd("y", "i");
}

constexpr std::array<Rule, 20> kStep2 = {{
    {"ational", "ate"}, {"tional", "tion"}, {"enci", "ence"}, {"anci", "ance"}, {"izer", "ize"},
    {"abli", "able"}, {"alli", "al"}, {"entli", "ent"}, {"eli", "e"}, {"ousli", "ous"},
    {"ization", "ize"}, {"ation", "ate"}, {"ator", "ate"}, {"alism", "al"}, {"iveness", "ive"},
    {"fulness", "ful"}, {"ousness", "ous"}, {"aliti", "al"}, {"iviti", "ive"}, {"biliti", "ble"},
}};

constexpr std::array<Rule, 7> kStep3 = {{
    {"icate", "ic"}, {"ative", ""}, {"alize", "al"}, {"iciti", "ic"}, {"ical", "ic"}, {"ful", ""}, {"ness", ""},
}};

// "ement" comes before "ment" before "ent".
constexpr std::array<Rule, 19> kStep4 = {{
    {"al", ""}, {"ance", ""}, {"ence", ""}, {"er", ""}, {"ic", ""}, {"able", ""}, {"ible", ""},
    {"ant", ""}, {"ement", ""}, {"ment", ""}, {"ent", ""}, {"ion", ""}, {"ou", ""}, {"ism", ""},
    {"ate", ""}, {"iti", ""}, {"ous", ""}, {"ive", ""}, {"ize", ""},
}};

void step4(Word& word) {
    // "-ion" goes only after s or t ("adoption", not "onion").
    for (const Rule& rule : kStep4) {
        if (!word.endsWith(rule.suffix)) continue;
        std::size_t length = word.stemLength(rule.suffix);
        bool allowed = word.measure(length) > 1;
        if (rule.suffix == "ion")
            allowed = allowed && length > 0 && (word.text()[length - 1] == 's' || word.text()[length - 1] == 't');
        if (allowed) word.replaceEnd(rule.suffix, "");
        return;
    }
}

void step5(Word& word) {
    if (word.endsWith("e")) {
        std::size_t length = word.stemLength("e");
        int m = word.measure(length);
        if (m > 1 || (m == 1 && !word.endsInShortSyllable(length))) word.dropLast();
    }
    const std::size_t length = word.text().size();
    if (word.measure(length) > 1 && word.endsInDoubleConsonant(length) && word.text().back() == 'l')
        word.dropLast();
}

bool isLowercaseAscii(const std::string& word) {
    for (char c : word)
        if (c < 'a' || c > 'z') return false;
    return true;
}

}  // namespace

std::string porterStem(std::string text) {
    if (text.size() <= 2 || !isLowercaseAscii(text)) return text;
    Word word(std::move(text));
    step1ab(word);
    step1c(word);
    applyFirst(word, kStep2, [&word](std::size_t length) { return word.measure(length) > 0; });
    applyFirst(word, kStep3, [&word](std::size_t length) { return word.measure(length) > 0; });
    step4(word);
    step5(word);
    return word.text();
}

}  // namespace stemruns
